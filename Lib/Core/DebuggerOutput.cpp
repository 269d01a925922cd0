/*
 * Writes log records to stderr, but only while a debugger is attached to the process. The sink's
 * filter asks IsDebuggerAttached, which looks up the tracer's process id in /proc/self/status and
 * caches the answer for RecheckInterval. Records that pass are formatted and reach Write through
 * the backend's consume. Threads share the cached answer through atomics.
 */
#include "Core/DebuggerOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <boost/log/exceptions.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/utility/exception_handler.hpp>
#include <boost/make_shared.hpp>

namespace KySdk {

namespace {

// A failed open gives an empty text, which TracerPidOf turns into 0, so the process then counts as
// not being debugged.
std::string ReadOwnStatus() {
    std::string text;
    int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<size_t>(count));
        } else if (count < 0 && errno == EINTR) {
            // A signal interrupted the read before data arrived, so it is tried again; end of file
            // or another error ends the loop with the text read so far.
            continue;
        } else {
            break;
        }
    }
    ::close(fd);
    return text;
}

// The steady clock keeps changes of the system time from stretching or shortening the recheck
// interval.
int64_t NowInNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

bool DebuggerOutput::IsDebuggerAttached() {
    // One look at the status file per interval keeps a busy log cheap; two threads
    // that look at the same moment both store the same answer.
    static std::atomic<bool> everChecked{false};
    static std::atomic<int64_t> checkedAt{0};
    static std::atomic<bool> attached{false};
    const int64_t now = NowInNanoseconds();
    const int64_t interval =
        std::chrono::duration_cast<std::chrono::nanoseconds>(RecheckInterval).count();
    // The age test alone is not enough on the first call: soon after boot the steady clock may
    // still be below the interval, and the initial false would pass for a real answer.
    if (everChecked.load(std::memory_order_acquire) &&
        now - checkedAt.load(std::memory_order_relaxed) < interval) {
        return attached.load(std::memory_order_relaxed);
    }
    const bool isAttached = TracerPidOf(ReadOwnStatus()) != 0;
    attached.store(isAttached, std::memory_order_relaxed);
    checkedAt.store(now, std::memory_order_relaxed);
    // Stored last and with release order, so a thread whose acquire load sees true also sees an
    // answer and its time.
    everChecked.store(true, std::memory_order_release);
    return isAttached;
}

long DebuggerOutput::TracerPidOf(const std::string& statusText) {
    static const std::string key = "TracerPid:";
    std::istringstream lines(statusText);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, key.size(), key) == 0) {
            // strtol skips the tab after the key: "TracerPid:\t4321" gives 4321, and 0 means that
            // no tracer is attached.
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
        }
    }
    return 0;
}

void DebuggerOutput::Write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

void DebuggerOutputBackend::consume(const boost::log::record_view&,
                                    const string_type& formattedRecord) {
    // The line end is joined to the record so that both go out in one write.
    DebuggerOutput::Write(formattedRecord + "\n");
}

boost::shared_ptr<boost::log::sinks::sink> MakeDebuggerSink(const boost::log::formatter& format) {
    using Sink = boost::log::sinks::synchronous_sink<DebuggerOutputBackend>;
    auto sink = boost::make_shared<Sink>();
    sink->set_formatter(format);
    // Boost.Log runs the filter before the formatter, so a record is not formatted for this sink
    // while no debugger is attached.
    sink->set_filter([](const boost::log::attribute_value_set&) {
        return DebuggerOutput::IsDebuggerAttached();
    });
    // Exceptions from formatting or writing are swallowed here, so they do not reach the code that
    // logs.
    sink->set_exception_handler(boost::log::make_exception_suppressor());
    return sink;
}

}  // namespace KySdk

#pragma once
// Debugger output for Linux: while a tracer (a debugger, strace) is attached to the
// process, each log record goes to standard error; otherwise nowhere.
#include <chrono>
#include <string>

#include <boost/log/expressions/formatter.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/sink.hpp>
#include <boost/shared_ptr.hpp>

namespace KySdk {

class DebuggerOutput {
public:
    // How long one look at /proc/self/status stays valid; attaching or detaching a
    // tracer is noticed within this time.
    static constexpr std::chrono::milliseconds RecheckInterval{100};

    // True while a tracer is attached to the process (TracerPid non-zero).
    static bool IsDebuggerAttached();
    // The TracerPid value of a /proc/<pid>/status text; 0 when absent or unreadable.
    static long TracerPidOf(const std::string& statusText);
    // Writes one complete text to standard error and flushes it.
    static void Write(const std::string& text);
};

// Sink backend that writes each formatted record, followed by a line feed, to the
// debugger output.
class DebuggerOutputBackend
    : public boost::log::sinks::basic_formatted_sink_backend<char,
                                                              boost::log::sinks::synchronized_feeding> {
public:
    void consume(const boost::log::record_view& record, const string_type& formattedRecord);
};

// A synchronous sink around DebuggerOutputBackend whose filter passes records only
// while a debugger is attached; `format` gives the text before the line feed.
boost::shared_ptr<boost::log::sinks::sink> MakeDebuggerSink(const boost::log::formatter& format);

}  // namespace KySdk

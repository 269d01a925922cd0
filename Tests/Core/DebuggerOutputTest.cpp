// Debugger output: records reach standard error while a tracer is attached, and only then.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>

#include "Core/DebuggerOutput.h"
#include "Support/LogFolder.h"
#include "Core/Logger.h"

using namespace KySdk;
using namespace KySdk::Testing;

namespace {

// Tests how an attached tracer is detected and what that does to log records. This first test
// gives status texts straight to the parser: a missing line counts as 0, and a last line without a
// newline still reads as 17. The later test takes the live route, with Tracer forking a child that
// seizes this process while StandardErrorCapture collects what is logged before, during and after.
// Each change of state is followed by WaitForRecheck.
TEST(DebuggerOutputTest, TracerPidIsReadFromTheStatusText) {
    const struct {
        const char* status;
        long tracerPid;
    } table[] = {
        {"Name:\tKySdkTests\nState:\tR (running)\nTracerPid:\t0\nUid:\t0\n", 0},
        {"Name:\tKySdkTests\nTracerPid:\t4242\nUid:\t0\n", 4242},
        {"TracerPid:\t17", 17},
        {"Name:\tKySdkTests\nUid:\t0\n", 0},
        {"", 0},
    };
    for (const auto& row : table) EXPECT_EQ(DebuggerOutput::TracerPidOf(row.status), row.tracerPid) << row.status;
}

// A child process that traces this one (PTRACE_SEIZE, which does not stop it) until
// it is told to go; its exit ends the tracing.
class Tracer {
public:
    // The child never returns from RunTracer. The parent blocks until the child sends one byte
    // with the outcome of ptrace, so true means that tracing has already begun.
    bool Attach() {
        if (pipe(toTracer_) != 0 || pipe(fromTracer_) != 0) return false;
        const pid_t tracee = getpid();
        pid_ = fork();
        if (pid_ == 0) RunTracer(tracee);
        char answer = '0';
        return pid_ > 0 && read(fromTracer_[0], &answer, 1) == 1 && answer == '1';
    }
    void Detach() {
        if (pid_ <= 0) return;
        const char go = 'x';
        (void)!write(toTracer_[1], &go, 1);
        // Returns once the child has exited, so tracing is over when Detach ends. Clearing pid_
        // then makes the destructor's second call harmless.
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    ~Tracer() {
        Detach();
        for (int fd : {toTracer_[0], toTracer_[1], fromTracer_[0], fromTracer_[1]}) {
            if (fd >= 0) close(fd);
        }
    }

private:
    [[noreturn]] void RunTracer(pid_t tracee) {
        const char attached = ptrace(PTRACE_SEIZE, tracee, nullptr, nullptr) == 0 ? '1' : '0';
        (void)!write(fromTracer_[1], &attached, 1);
        pollfd told{toTracer_[0], POLLIN, 0};
        // Each 10 ms timeout gives poll a result of 0 and one more round of serving the tracee;
        // the byte from Detach ends the loop. After a refused attach the loop is skipped.
        while (attached == '1' && poll(&told, 1, 10) == 0) {
            int status = 0;  // pass on any signal that stops the tracee
            // A traced process stops at a signal until its tracer resumes it, so without this the
            // test process could hang. WNOHANG keeps the loop free to notice the byte from Detach.
            if (waitpid(tracee, &status, WNOHANG | __WALL) > 0 && WIFSTOPPED(status)) {
                ptrace(PTRACE_CONT, tracee, nullptr, reinterpret_cast<void*>(static_cast<long>(WSTOPSIG(status))));
            }
        }
        // Leaves without running exit handlers or flushing the stdio buffers copied from the
        // parent, which could otherwise print the same text twice.
        _exit(0);
    }

    // In both pipes [0] is the read end and [1] the write end; -1 marks an end that was never
    // opened, which the destructor skips.
    int toTracer_[2] = {-1, -1};
    int fromTracer_[2] = {-1, -1};
    pid_t pid_ = 0;
};

// Sends this process's standard error into a file for the object's lifetime.
class StandardErrorCapture {
public:
    explicit StandardErrorCapture(const std::string& path) : path_(path) {
        // Text buffered earlier must leave through the old descriptor before 2 is redirected.
        std::fflush(stderr);
        saved_ = dup(2);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, 2);
        close(file);
    }
    ~StandardErrorCapture() { Restore(); }
    // May be called repeatedly: saved_ becomes -1 after the first call, and later ones only read
    // the file again.
    std::string Restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, 2);
            close(saved_);
            saved_ = -1;
        }
        return ReadFile(path_);
    }

private:
    std::string path_;
    int saved_ = -1;
};

void WaitForRecheck() { std::this_thread::sleep_for(DebuggerOutput::RecheckInterval * 3); }

class DebuggerOutputRecordTest : public LogFolderTest {};

TEST_F(DebuggerOutputRecordTest, RecordsGoToStandardErrorOnlyWhileATracerIsAttached) {
    StandardErrorCapture capture(folder_ + "/stderr.txt");
    WaitForRecheck();
    KY_LOG(Ok, "before attaching", Warning);
    Tracer tracer;
    if (!tracer.Attach()) {
        // Standard error is put back before the skip is reported.
        capture.Restore();
        GTEST_SKIP() << "this process may not be traced here";
    }
    WaitForRecheck();
    EXPECT_TRUE(DebuggerOutput::IsDebuggerAttached());
    // Must stay directly above the traced KY_LOG call, since the expected text contains that
    // call's line number.
    const int line = __LINE__ + 1;
    KY_LOG(Ok, "while traced", Warning);
    KY_LOG(Ok, "below the threshold", Debug);
    tracer.Detach();
    WaitForRecheck();
    EXPECT_FALSE(DebuggerOutput::IsDebuggerAttached());
    KY_LOG(Ok, "after detaching", Warning);
    const std::string output = capture.Restore();

    const std::string expected = TimeStampPattern() + " <warn>  \\[DebuggerOutputTest\\.cpp:" +
                                 std::to_string(line) + "\\] while traced\n";
    // regex_match has to cover the whole output, so a stray record from before, after or below the
    // threshold fails here too.
    EXPECT_TRUE(std::regex_match(output, std::regex(expected))) << output;
    EXPECT_EQ(Count("while traced"), 1u);  // the file gets it as well
}

}  // namespace

// A host process that had many event channels ends normally: it logs in many times,
// starts notifications on every system object, deletes them all and returns from main
// while the library's sockets are still closing and its receive cycles still run on the
// HTTP library's thread pool. The process must exit cleanly, within a bound, every time,
// also while its sockets close toward a server that ignores the close and holds the
// connections open, and right after a storm of sockets that such a server refused.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "Support/ChildProcess.h"
#include "Support/LogFolder.h"

namespace KySdk {
namespace Testing {
namespace {

using std::chrono::milliseconds;

// What the sanitizers add to the exit of a process: ThreadSanitizer sleeps for a second,
// LeakSanitizer searches the heap.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr milliseconds SanitizerExitWork{1000};
#else
constexpr milliseconds SanitizerExitWork{0};
#endif

// ThreadSanitizer makes every login many times slower: fewer systems and runs there.
#if defined(__SANITIZE_THREAD__)
constexpr int ManySystems = 60;
constexpr int ManySystemsRuns = 3;
#else
constexpr int ManySystems = 80;
constexpr int ManySystemsRuns = 4;
#endif

// How long a run may take at all (logins and notifications of many systems under the
// sanitizers included); a child still running then has hung.
constexpr milliseconds RunDeadline{120000};

struct ExitCase {
    const char* name;
    int systems;
    int runs;
    bool serverIgnoresCloses;  // and holds every connection open
    std::optional<std::string> openingText;  // what every socket meets at once; then nothing more
    milliseconds wait;                       // between the starts and the deletes
    milliseconds exitBound;                  // from the return of main to the end of the process
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class ProcessExitThreadTest : public ::testing::TestWithParam<ExitCase> {
protected:
    void SetUp() override {
        const Fake::FakeLumenhaven::Options options{Fake::CertificateKind::Trusted, 4};
        server_ = std::make_unique<Fake::FakeLumenhaven>(options);
        server_->InstallLoginFlow();
        folder_ = MakeTempFolder("kysdk-exit");
    }
    void TearDown() override {
        server_.reset();
        RemoveFolder(folder_);
    }

    // Events for every open socket while the child runs, so that receive cycles are
    // under way when the child deletes its systems and returns.
    void PushEventsUntil(const std::atomic<bool>& done) {
        const std::string message = Fake::EventMessage({Fake::EventDocument(Fake::EventSpec("ev-exit"))});
        while (!done) {
            server_->WebSockets().PushText(message);
            std::this_thread::sleep_for(milliseconds(25));
        }
    }

    std::unique_ptr<Fake::FakeLumenhaven> server_;
    std::string folder_;
};

// A number that the child printed after `key` and a blank (-1 when absent).
long long Printed(const ChildOutcome& outcome, const std::string& key) {
    const auto found = outcome.output.find(key + " ");
    return found == std::string::npos ? -1 : std::stoll(outcome.output.substr(found + key.size() + 1));
}

// The time from the child's "returning <ns>" line to its end.
milliseconds ExitTime(const ChildOutcome& outcome) {
    const long long returned = Printed(outcome, "returning");
    if (returned < 0) return milliseconds(-1);
    const long long ended =
        std::chrono::duration_cast<std::chrono::nanoseconds>(outcome.end.time_since_epoch()).count();
    return milliseconds((ended - returned) / 1000000);
}

TEST_P(ProcessExitThreadTest, TheProcessExitsCleanlyAndPromptly) {
    const ExitCase c = GetParam();
    server_->WebSockets().SetIgnoreCloseFrames(c.serverIgnoresCloses);
    server_->WebSockets().SetOpeningText(c.openingText);
    for (int run = 1; run <= c.runs; ++run) {
        // A server that refuses every socket sends nothing after its refusal.
        std::atomic<bool> done{c.openingText.has_value()};
        std::thread pusher([&] { PushEventsUntil(done); });
        const std::vector<std::string> arguments = {std::to_string(server_->Port()), std::to_string(c.systems),
                                                    std::to_string(c.wait.count()), folder_};
        const ChildOutcome outcome = RunChild(KYSDK_EXIT_PROGRAM, arguments, RunDeadline);
        done = true;
        pusher.join();
        ASSERT_TRUE(outcome.started);
        EXPECT_TRUE(outcome.ExitedCleanly()) << "run " << run << ": " << outcome.Describe();
        const milliseconds exitTime = ExitTime(outcome);
        EXPECT_GE(exitTime.count(), 0) << "run " << run << " never returned from main";
        EXPECT_LT(exitTime.count(), (c.exitBound + SanitizerExitWork).count()) << "run " << run;
        std::printf("[ exit    ] %s run %d: %s; starts %lld ms, deletes %lld ms, exit %lld ms after main, "
                    "%lld ms in all\n",
                    c.name, run, outcome.ExitedCleanly() ? "clean" : "FAILED", Printed(outcome, "started"),
                    Printed(outcome, "deleted"), static_cast<long long>(exitTime.count()),
                    static_cast<long long>(outcome.duration.count()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exits, ProcessExitThreadTest,
    // A server that answers the closes: they end at once. One that ignores them and
    // holds the connections: the exit shuts the sockets of the closes under way. After
    // 12 s of a storm with the channel's own pauses (sockets refused at about 0, 1, 3
    // and 7 s), the first closes have long given up and still hold their sockets.
    ::testing::Values(ExitCase{"ManySystems", ManySystems, ManySystemsRuns, false, std::nullopt,
                               milliseconds(1000), milliseconds(3000)},
                      ExitCase{"ServerIgnoresCloses", 20, 2, true, std::nullopt, milliseconds(1000),
                               milliseconds(4000)},
                      ExitCase{"AfterAStormOfHeldSockets", 2, 1, true, std::string("Forbidden"),
                               milliseconds(12000), milliseconds(5000)}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Testing
}  // namespace KySdk

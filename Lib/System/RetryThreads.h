#pragma once
// The threads on which event channels pause and subscribe again after a failed receive
// cycle: one per channel while it retries, each ending by itself, so that no pause and
// no re-subscription ever holds a thread of the HTTP library's pool.
//
// They are counted, so that the exit of the process can ask them to stop and wait for
// them (for ExitWait at most) before the static objects that they use go. Made on first
// use, never destroyed.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace KySdk {

class RetryThreads {
public:
    static constexpr std::chrono::milliseconds ExitWait{1000};
    // The name of the retry threads, as the system lists them.
    static constexpr const char* ThreadName = "kysdk-retry";

    static RetryThreads& Instance();

    // Runs `body` on a thread of its own; false when no thread could be started (also
    // once the process exits).
    bool Start(std::function<void()> body);
    // True once the process exits: a retry thread then stops at its next look.
    bool Stopping() const { return stopping_.load(); }

    RetryThreads(const RetryThreads&) = delete;
    RetryThreads& operator=(const RetryThreads&) = delete;

private:
    RetryThreads() = default;
    ~RetryThreads() = delete;  // lives until the process ends

    static void StopAtExit();
    void Run(std::function<void()> body);

    std::mutex mutex_;
    std::condition_variable ended_;
    int running_ = 0;
    std::atomic<bool> stopping_{false};
};

}  // namespace KySdk

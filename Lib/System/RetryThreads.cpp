#include "System/RetryThreads.h"

#include <cstdlib>
#include <thread>
#include <utility>

#include "Core/Utilities.h"
#include "System/SocketReaper.h"

namespace KySdk {

RetryThreads& RetryThreads::Instance() {
    static RetryThreads* const threads = [] {
        // Exit handlers run in the reverse order of their registration: the reaper's
        // wait at exit, registered first, comes after this one's.
        SocketReaper::Instance();
        auto* made = new RetryThreads();
        std::atexit(&RetryThreads::StopAtExit);
        return made;
    }();
    return *threads;
}

bool RetryThreads::Start(std::function<void()> body) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (stopping_) return false;
    try {
        std::thread(&RetryThreads::Run, this, std::move(body)).detach();
    } catch (...) {
        return false;
    }
    ++running_;
    return true;
}

void RetryThreads::Run(std::function<void()> body) {
    NameThisThread(ThreadName);
    try {
        body();
    } catch (...) {
        // Nothing leaves a retry thread.
    }
    body = nullptr;  // what it holds goes before the thread counts as ended
    std::lock_guard<std::mutex> guard(mutex_);
    --running_;
    ended_.notify_all();
}

void RetryThreads::StopAtExit() {
    RetryThreads& threads = Instance();
    std::unique_lock<std::mutex> lock(threads.mutex_);
    threads.stopping_ = true;
    threads.ended_.wait_for(lock, ExitWait, [&threads] { return threads.running_ == 0; });
}

}  // namespace KySdk

#include "System/ConnectionMonitor.h"

#include "Core/Logger.h"
#include "Http/HttpClient.h"

namespace KySdk {
namespace Orrery {

namespace {

std::atomic<long long> cycleLengthMs{ConnectionMonitor::DefaultCycleLength.count()};

// Waits on the steady clock; the stop request ends the wait at once.
class SteadyClock : public ConnectionMonitor::Clock {
public:
    void Wait(std::chrono::milliseconds length, const ConnectionMonitor::StopSignal& stop) override {
        stop.WaitFor(length);
    }
};

std::mutex clockMutex;
std::shared_ptr<ConnectionMonitor::Clock> chosenClock;  // null: the steady clock

std::shared_ptr<ConnectionMonitor::Clock> CurrentClock() {
    std::lock_guard<std::mutex> guard(clockMutex);
    return chosenClock ? chosenClock : std::make_shared<SteadyClock>();
}

}  // namespace

bool ConnectionMonitor::StopSignal::WaitFor(std::chrono::milliseconds length) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return wake_.wait_for(lock, length, [this] { return set_.load(); });
}

void ConnectionMonitor::StopSignal::Set() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        set_ = true;
    }
    wake_.notify_all();
}

void ConnectionMonitor::SetCycleLength(std::chrono::milliseconds length) {
    cycleLengthMs = length.count() > 0 ? length.count() : DefaultCycleLength.count();
}

std::chrono::milliseconds ConnectionMonitor::CycleLength() {
    return std::chrono::milliseconds(cycleLengthMs.load());
}

void ConnectionMonitor::SetClock(std::shared_ptr<Clock> clock) {
    std::lock_guard<std::mutex> guard(clockMutex);
    chosenClock = std::move(clock);
}

ConnectionMonitor::~ConnectionMonitor() { Stop(); }

void ConnectionMonitor::Start(Target& target) {
    if (thread_.joinable()) return;
    flags_ = std::make_shared<Flags>();
    flags_->reachable = true;
    thread_ = std::thread(&ConnectionMonitor::Run, &target, flags_, CurrentClock(), CycleLength());
}

void ConnectionMonitor::Stop() {
    try {
        if (!thread_.joinable()) return;
        flags_->stop.Set();
        flags_->requests.cancel();
        if (thread_.get_id() == std::this_thread::get_id()) {
            // Called from a notification callback: the thread cannot wait for itself.
            // It sees the stop flag as soon as the callback returns and ends by itself.
            thread_.detach();
        } else {
            thread_.join();
        }
        flags_.reset();
    } catch (...) {
        // Stopping never fails the operation that stops the monitor.
    }
}

bool ConnectionMonitor::IsReachable() const { return !flags_ || flags_->reachable; }

void ConnectionMonitor::Run(Target* target, std::shared_ptr<Flags> flags, std::shared_ptr<Clock> clock,
                            std::chrono::milliseconds cycle) {
    // Every request of this thread (a check, the re-subscription after a restore) ends
    // as soon as the monitor is stopped.
    const HttpClient::CancelScope cancelOnStop(flags->requests.get_token());
    int count = 0;
    for (;;) {
        if (flags->stop.IsSet()) return;
        if (count < CyclesBeforeCheck) {
            ++count;
        } else if (RunCheck(*target, *flags)) {
            count = 0;
        }
        // A check that threw keeps the count, so the next cycle checks again.
        if (flags->stop.IsSet()) return;
        clock->Wait(cycle, flags->stop);
    }
}

bool ConnectionMonitor::RunCheck(Target& target, Flags& flags) {
    try {
        const bool answered = target.CheckConnection();
        // A check cut short by the stop request says nothing about the connection.
        if (flags.stop.IsSet()) return true;
        if (answered && !flags.reachable) ReportRestore(target, flags);
        if (!answered && flags.reachable) ReportLoss(target, flags);
        return true;
    } catch (...) {
        // Also an exception that left the caller's callback: the flag keeps its value,
        // so the transition is reported again by the next check.
        return false;
    }
}

void ConnectionMonitor::ReportLoss(Target& target, Flags& flags) {
    target.SendInternalNotification(1);
    if (flags.stop.IsSet()) return;  // the callback may have destroyed the target
    KY_LOG(Ok, "Connection to the Lumenhaven system was lost", Warning);
    flags.reachable = false;
}

void ConnectionMonitor::ReportRestore(Target& target, Flags& flags) {
    target.SendInternalNotification(2);
    if (flags.stop.IsSet()) return;  // the callback may have destroyed the target
    target.ReconnectEventChannel();
    KY_LOG(Ok, "Connection to the Lumenhaven system has been restored", Warning);
    flags.reachable = true;
}

}  // namespace Orrery
}  // namespace KySdk

#include "System/ConnectionMonitor.h"

#include "Core/Logger.h"

namespace KySdk {
namespace Orrery {

namespace {

std::atomic<long long> cycleLengthMs{ConnectionMonitor::DefaultCycleLength.count()};

}  // namespace

void ConnectionMonitor::SetCycleLength(std::chrono::milliseconds length) {
    cycleLengthMs = length.count() > 0 ? length.count() : DefaultCycleLength.count();
}

std::chrono::milliseconds ConnectionMonitor::CycleLength() {
    return std::chrono::milliseconds(cycleLengthMs.load());
}

ConnectionMonitor::~ConnectionMonitor() { Stop(); }

void ConnectionMonitor::Start(Target& target) {
    if (thread_.joinable()) return;
    flags_ = std::make_shared<Flags>();
    flags_->reachable = true;
    flags_->stop = false;
    thread_ = std::thread(&ConnectionMonitor::Run, &target, flags_, CycleLength());
}

void ConnectionMonitor::Stop() {
    try {
        if (!thread_.joinable()) return;
        {
            std::lock_guard<std::mutex> guard(flags_->wakeMutex);
            flags_->stop = true;
        }
        flags_->wake.notify_all();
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

void ConnectionMonitor::Run(Target* target, std::shared_ptr<Flags> flags, std::chrono::milliseconds cycle) {
    int count = 0;
    for (;;) {
        if (flags->stop) return;
        if (count < CyclesBeforeCheck) {
            ++count;
        } else if (RunCheck(*target, *flags)) {
            count = 0;
        }
        // A check that threw keeps the count, so the next cycle checks again.
        if (flags->stop) return;
        Sleep(*flags, cycle);
    }
}

bool ConnectionMonitor::RunCheck(Target& target, Flags& flags) {
    try {
        const bool answered = target.CheckConnection();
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
    if (flags.stop) return;  // the callback may have destroyed the target
    KY_LOG(Ok, "Connection to the Lumenhaven system was lost", Warning);
    flags.reachable = false;
}

void ConnectionMonitor::ReportRestore(Target& target, Flags& flags) {
    target.SendInternalNotification(2);
    if (flags.stop) return;  // the callback may have destroyed the target
    target.ReconnectEventChannel();
    KY_LOG(Ok, "Connection to the Lumenhaven system has been restored", Warning);
    flags.reachable = true;
}

void ConnectionMonitor::Sleep(Flags& flags, std::chrono::milliseconds cycle) {
    std::unique_lock<std::mutex> lock(flags.wakeMutex);
    flags.wake.wait_for(lock, cycle, [&flags] { return flags.stop.load(); });
}

}  // namespace Orrery
}  // namespace KySdk

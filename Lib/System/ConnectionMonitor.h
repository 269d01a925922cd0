#pragma once
// The connection monitor of one system resource: a thread that asks the server for the
// system resource every 16th cycle of one second, keeps a reachable flag and, each time
// an answer changes that flag, lets the watched resource tell the caller.
//
// The thread shares only its flags with the resource (through a record that the thread
// keeps alive by itself), so that a resource destroyed by its own notification callback,
// which runs on this thread, never leaves the thread touching freed memory: Stop called
// on the monitor thread detaches it, and the thread leaves without another look at the
// resource.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <pplx/pplxtasks.h>

namespace KySdk {
namespace Orrery {

class ConnectionMonitor {
public:
    // What the monitor needs from the resource it watches.
    class Target {
    public:
        virtual ~Target() = default;
        // One reachability check (a GET of the system resource); true when it answered.
        virtual bool CheckConnection() = 0;
        // Hands one notification (1 lost, 2 restored) to the caller's callback, if any.
        // The callback may destroy the target: nothing of the target is used after it
        // unless the monitor is still running.
        virtual int SendInternalNotification(int type) = 0;
        // Subscribes the event channel again after a restore (nothing while it is closed).
        virtual void ReconnectEventChannel() = 0;
    };

    // The stop request of one monitor, as its clock sees it.
    class StopSignal {
    public:
        bool IsSet() const { return set_.load(); }
        // Waits up to `length` (of real time) for the stop request; true once it is set.
        bool WaitFor(std::chrono::milliseconds length) const;

    private:
        friend class ConnectionMonitor;
        void Set();

        std::atomic<bool> set_{false};
        mutable std::mutex mutex_;
        mutable std::condition_variable wake_;
    };

    // How the monitor waits out one cycle. The default clock waits on the steady clock;
    // a test puts in a clock of its own to run the monitor on a time it controls.
    class Clock {
    public:
        virtual ~Clock() = default;
        // Waits one cycle of `length`, or less when the stop request comes.
        virtual void Wait(std::chrono::milliseconds length, const StopSignal& stop) = 0;
    };

    // The cycles that pass between two checks: a check runs on every 16th cycle.
    static constexpr int CyclesBeforeCheck = 15;
    static constexpr std::chrono::milliseconds DefaultCycleLength{1000};

    // The length of one cycle for monitors started afterwards (tests shorten it);
    // a length of 0 or less restores the default.
    static void SetCycleLength(std::chrono::milliseconds length);
    static std::chrono::milliseconds CycleLength();
    // The clock of monitors started afterwards; null restores the steady clock.
    static void SetClock(std::shared_ptr<Clock> clock);

    ConnectionMonitor() = default;
    ~ConnectionMonitor();
    ConnectionMonitor(const ConnectionMonitor&) = delete;
    ConnectionMonitor& operator=(const ConnectionMonitor&) = delete;

    // Starts the thread for the target (reachable true, stop false). Nothing when it
    // already runs.
    void Start(Target& target);
    // Asks the thread to end and waits for it: for its running sleep or its running
    // check, both of which the stop request cuts short (the check's requests end at
    // once, and their failure is not taken for a lost connection), or for a callback
    // that is running. On the monitor thread itself (a callback that destroys its system
    // object) it does not wait: the thread is detached and leaves on its own. Never throws.
    void Stop();
    bool IsRunning() const { return thread_.joinable(); }
    // The reachable flag as the last check left it (true before the first check).
    bool IsReachable() const;

private:
    struct Flags {
        StopSignal stop;
        std::atomic<bool> reachable{true};
        // Cancelled with the stop request: ends the requests of a running check.
        pplx::cancellation_token_source requests;
    };

    static void Run(Target* target, std::shared_ptr<Flags> flags, std::shared_ptr<Clock> clock,
                    std::chrono::milliseconds cycle);
    // One check with its transition; false when an exception ended it early.
    static bool RunCheck(Target& target, Flags& flags);
    static void ReportLoss(Target& target, Flags& flags);
    static void ReportRestore(Target& target, Flags& flags);

    std::shared_ptr<Flags> flags_;
    std::thread thread_;
};

}  // namespace Orrery
}  // namespace KySdk

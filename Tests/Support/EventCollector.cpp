/*
 * Routes a plain callback to one process-wide collector, whose mutex guards the ids and the hook.
 * An event counts for waiters only after its hook has finished or thrown, and it is deleted after
 * that.
 */
#include "Support/EventCollector.h"

namespace KySdk {
namespace Testing {

EventCollector& EventCollector::Instance() {
    static EventCollector collector;
    return collector;
}

void EventCollector::Callback(IKyEvent* event) { Instance().Receive(event); }

void EventCollector::Reset() {
    std::lock_guard<std::mutex> guard(mutex_);
    ids_.clear();
    hook_ = nullptr;
}

void EventCollector::SetHook(std::function<void(IKyEvent&)> hook) {
    std::lock_guard<std::mutex> guard(mutex_);
    hook_ = std::move(hook);
}

bool EventCollector::WaitForCount(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return ids_.size() >= count; });
}

std::vector<std::string> EventCollector::Ids() {
    std::lock_guard<std::mutex> guard(mutex_);
    return ids_;
}

// Records and deletes the event also when the hook throws.
void EventCollector::Receive(IKyEvent* event) {
    // The hook is copied under the lock but run without it, so it may block or call back into the
    // collector without a deadlock.
    std::function<void(IKyEvent&)> hook;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        hook = hook_;
    }
    // Declared before the counter's guard and so destroyed after it: running has dropped by the
    // time the id is recorded and waiters wake.
    struct Finally {
        EventCollector& collector;
        IKyEvent* event;
        ~Finally() { collector.Done(event); }
    } finally{*this, event};
    if (hook) {
        ++running;
        struct Leave {
            std::atomic<int>& count;
            ~Leave() { --count; }
        } leave{running};
        hook(*event);
    }
}

void EventCollector::Done(IKyEvent* event) {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        ids_.push_back(event->id);
    }
    changed_.notify_all();
    event->Delete();
}

}  // namespace Testing
}  // namespace KySdk

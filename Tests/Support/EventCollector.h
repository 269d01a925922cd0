#pragma once
// What the event callback received, for the tests of events and the event channel: a
// collector behind a plain event callback, with waits for a number of events.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "IKyEvent.h"

namespace KySdk {
namespace Testing {

// The events' ids in order, each event deleted at once. A hook, when set, runs inside
// the callback first (it may sleep or throw).
class EventCollector {
public:
    static EventCollector& Instance();
    static void Callback(IKyEvent* event);

    void Reset();
    void SetHook(std::function<void(IKyEvent&)> hook);
    bool WaitForCount(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    std::vector<std::string> Ids();

    std::atomic<int> running{0};  // callbacks inside the hook right now

private:
    void Receive(IKyEvent* event);
    void Done(IKyEvent* event);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> ids_;
    std::function<void(IKyEvent&)> hook_;
};

}  // namespace Testing
}  // namespace KySdk

#pragma once
// Helpers for the tests of events and the event channel: a collector behind a plain
// event callback, system resources wired straight to the fake system (for cases that a
// login cannot reach), and waits with a deadline.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "IKyEvent.h"
#include "Json/JsonObject.h"
#include "KyLoginInfo.h"
#include "System/OrrSystem.h"
#include "Core/TextField.h"
#include "System/WsClient.h"

namespace KySdk {
namespace Testing {

// What the event callback received: the events' ids in order, each event deleted at
// once. A hook, when set, runs inside the callback first (it may sleep or throw).
class EventCollector {
public:
    static EventCollector& Instance() {
        static EventCollector collector;
        return collector;
    }

    static void Callback(IKyEvent* event) { Instance().Receive(event); }

    void Reset() {
        std::lock_guard<std::mutex> guard(mutex_);
        ids_.clear();
        hook_ = nullptr;
    }

    void SetHook(std::function<void(IKyEvent&)> hook) {
        std::lock_guard<std::mutex> guard(mutex_);
        hook_ = std::move(hook);
    }

    bool WaitForCount(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return ids_.size() >= count; });
    }

    std::vector<std::string> Ids() {
        std::lock_guard<std::mutex> guard(mutex_);
        return ids_;
    }

    std::atomic<int> running{0};  // callbacks inside the hook right now

private:
    void Receive(IKyEvent* event) {
        std::function<void(IKyEvent&)> hook;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            hook = hook_;
        }
        struct Done {
            IKyEvent* event;
            EventCollector& collector;
            ~Done() {
                {
                    std::lock_guard<std::mutex> guard(collector.mutex_);
                    collector.ids_.push_back(event->id);
                }
                collector.changed_.notify_all();
                event->Delete();
            }
        } done{event, *this};
        if (hook) {
            ++running;
            struct Leave {
                std::atomic<int>& count;
                ~Leave() { --count; }
            } leave{running};
            hook(*event);
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> ids_;
    std::function<void(IKyEvent&)> hook_;
};

// A login record for the fake system.
inline KyLoginInfo FakeRecord(uint16_t port, bool useSsl, const std::string& token, const std::string& user = "",
                              const std::string& password = "") {
    KyLoginInfo info;
    info.useSsl = useSsl;
    info.port = port;
    CopyText(info.ipAddress, Fake::FakeLumenhaven::Host());
    CopyText(info.authToken, token);
    CopyText(info.username, user);
    CopyText(info.password, password);
    return info;
}

// The fake's system document as the library reads it.
inline JsonObject FakeSystemDocument(const Fake::LoginFlow& flow = {}) {
    return JsonObject::Parse(Fake::SystemDocument(flow).Dump());
}

// Polls `condition` every 10 ms until it holds or `timeout` passes.
template <typename Condition>
bool Within(std::chrono::milliseconds timeout, Condition condition) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

template <typename Action>
std::chrono::milliseconds TimeOf(Action action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

}  // namespace Testing
}  // namespace KySdk

#pragma once
// The fake server's thread-safe record of every request it received, and of the HTTP
// connections that have ended.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <vector>

#include "FakeLumenhaven/FakeHttp.h"

namespace Fake {

class RequestLog {
public:
    // Stores a copy, setting its index; wakes the waiters.
    void Add(Request& request);
    std::vector<Request> All() const;
    std::vector<Request> Matching(const std::string& method, const std::string& path) const;
    size_t Count() const;
    // True once at least `count` requests are recorded; false after the timeout.
    bool WaitFor(size_t count, std::chrono::milliseconds timeout) const;
    void Clear();

    // An HTTP connection has ended (not one handed on to a WebSocket).
    void ConnectionEnded(size_t connectionId);
    // True once the connection has ended; false after the timeout.
    bool WaitForConnectionEnd(size_t connectionId, std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Request> requests_;
    std::set<size_t> endedConnections_;
};

}  // namespace Fake

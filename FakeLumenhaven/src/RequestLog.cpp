/*
 * Records requests and ended connections under one mutex, so that a thread can look them up or
 * block until they arrive. Add and ConnectionEnded change the state and then wake the waiters,
 * whose predicates are checked again under the lock. Readers get copies, which later additions
 * don't touch.
 */
#include "FakeLumenhaven/RequestLog.h"

namespace Fake {

void RequestLog::Add(Request& request) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The index is written into the caller's request as well as the stored copy; it restarts
        // at 0 after Clear.
        request.index = requests_.size();
        requests_.push_back(request);
    }
    changed_.notify_all();
}

std::vector<Request> RequestLog::All() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<Request> RequestLog::Matching(const std::string& method, const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Request> found;
    for (const auto& request : requests_)
        if (request.method == method && request.path == path) found.push_back(request);
    return found;
}

size_t RequestLog::Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

bool RequestLog::WaitFor(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counts what is stored now, so requests logged before the call count too; false means the
    // timeout passed first.
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void RequestLog::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Ended connections stay recorded; only the requests go.
    requests_.clear();
}

void RequestLog::ConnectionEnded(size_t connectionId) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        endedConnections_.insert(connectionId);
    }
    changed_.notify_all();
}

bool RequestLog::WaitForConnectionEnd(size_t connectionId, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return endedConnections_.count(connectionId) > 0; });
}

}  // namespace Fake

#pragma once
// Maps (method, decoded path) to the handler that answers it, with per-route faults.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "FakeLumenhaven/FakeHttp.h"

namespace Fake {

class Router {
public:
    Router();
    void On(const std::string& method, const std::string& path, Handler handler);
    void Remove(const std::string& method, const std::string& path);
    bool Has(const std::string& method, const std::string& path) const;
    // Answers requests that no route takes (by default a 404 with an error object).
    void SetFallback(Handler handler);
    // Overrides the fault and delay of whatever a route answers, until cleared.
    void SetFault(const std::string& method, const std::string& path, Fault fault);
    void SetDelay(const std::string& method, const std::string& path, std::chrono::milliseconds delay);
    void ClearFault(const std::string& method, const std::string& path);
    // The reply for a request. A handler that throws gives a 500 error reply.
    Reply Dispatch(const Request& request) const;

private:
    using Key = std::pair<std::string, std::string>;
    struct Override {
        std::optional<Fault> fault;
        std::optional<std::chrono::milliseconds> delay;
    };
    // Handlers are shared, not copied, per request: a collection route's handler holds
    // all its items, and copying it for every page would make listing quadratic.
    using SharedHandler = std::shared_ptr<const Handler>;
    mutable std::mutex mutex_;
    std::map<Key, SharedHandler> routes_;
    std::map<Key, Override> overrides_;
    SharedHandler fallback_;
};

// The fake's answer to a request nobody routed.
Reply NotFoundReply(const Request& request);

}  // namespace Fake

/*
 * Maps a method and exact path to a handler and runs it, with faults and delays laid over the
 * reply. Routes and overrides are separate tables with the same key, so a fault can be set before
 * its route exists and outlives the route's removal. One mutex guards both tables and the
 * fallback, and Dispatch holds it only while looking things up.
 */
#include "FakeLumenhaven/Router.h"

#include <exception>

namespace Fake {

Reply NotFoundReply(const Request& request) {
    return Reply::Error(404, "NotFound", "No resource for " + request.method + " " + request.path);
}

Router::Router() : fallback_(std::make_shared<const Handler>(NotFoundReply)) {}

void Router::On(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces an earlier handler for the same key. A dispatch already running keeps the old one
    // alive through its shared pointer.
    routes_[{method, path}] = std::make_shared<const Handler>(std::move(handler));
}

void Router::Remove(const std::string& method, const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_.erase({method, path});
}

bool Router::Has(const std::string& method, const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return routes_.count({method, path}) > 0;
}

void Router::SetFallback(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty handler restores the 404 reply, so fallback_ can be called without a check.
    fallback_ = std::make_shared<const Handler>(handler ? std::move(handler) : Handler(NotFoundReply));
}

void Router::SetFault(const std::string& method, const std::string& path, Fault fault) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Creates the entry if needed and leaves a delay set earlier in place, as SetDelay does with a
    // fault.
    overrides_[{method, path}].fault = fault;
}

void Router::SetDelay(const std::string& method, const std::string& path, std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(mutex_);
    overrides_[{method, path}].delay = delay;
}

void Router::ClearFault(const std::string& method, const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Erases the whole entry, so a delay for this key goes as well.
    overrides_.erase({method, path});
}

Reply Router::Dispatch(const Request& request) const {
    SharedHandler handler;
    Override override;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const Key key{request.method, request.path};
        auto route = routes_.find(key);
        handler = route != routes_.end() ? route->second : fallback_;
        auto found = overrides_.find(key);
        if (found != overrides_.end()) override = found->second;
    }
    Reply reply;
    try {
        reply = (*handler)(request);  // outside the lock: handlers may use the server
    } catch (const std::exception& error) {
        reply = Reply::Error(500, "OperationFailed", std::string("Handler failed: ") + error.what());
    }
    // Applied last, so an override wins over the handler's own fault or delay and also affects 404
    // and 500 replies.
    if (override.fault) reply.fault = *override.fault;
    if (override.delay) reply.delay = *override.delay;
    return reply;
}

}  // namespace Fake

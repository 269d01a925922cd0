/*
 * Tracks the fake server's WebSocket connections and lets tests push to them, drop them and wait
 * for them. A session reports in through Opened, MessageReceived and Closed; settings such as a
 * refusal or an opening text are stored here to be read back. One mutex guards the shared state,
 * and peers are held weakly, so the hub doesn't keep a session alive. Calls into peers and the
 * connect hook are made after the mutex is released, so they may call back into the hub.
 */
#include "FakeLumenhaven/WebSocketHub.h"

namespace Fake {

std::vector<std::shared_ptr<WebSocketPeer>> WebSocketHub::OpenPeers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::shared_ptr<WebSocketPeer>> peers;
    // A peer already destroyed but not yet reported through Closed fails to lock and is skipped,
    // so the result can be shorter than OpenCount.
    for (const auto& entry : open_)
        if (auto peer = entry.second.lock()) peers.push_back(std::move(peer));
    return peers;
}

size_t WebSocketHub::PushText(const std::string& text) {
    auto peers = OpenPeers();
    for (auto& peer : peers) peer->SendText(text);
    return peers.size();
}

bool WebSocketHub::PushTextTo(size_t id, const std::string& text) {
    std::shared_ptr<WebSocketPeer> peer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = open_.find(id);
        if (found != open_.end()) peer = found->second.lock();
    }
    if (!peer) return false;
    peer->SendText(text);
    return true;
}

size_t WebSocketHub::DropAll() {
    auto peers = OpenPeers();
    for (auto& peer : peers) peer->Drop();
    return peers.size();
}

bool WebSocketHub::WaitForConnections(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counts upgrades since the start, closed ones included, so a connection that has come and
    // gone still satisfies the wait.
    return changed_.wait_for(lock, timeout, [&] { return upgrades_.size() >= count; });
}

bool WebSocketHub::WaitForOpenCount(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Equality, not a minimum: waiting for 0 is how a test sees that its sockets have ended.
    return changed_.wait_for(lock, timeout, [&] { return open_.size() == count; });
}

size_t WebSocketHub::ConnectionCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return upgrades_.size();
}

size_t WebSocketHub::OpenCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_.size();
}

size_t WebSocketHub::CloseFrameCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return closeFrames_;
}

std::vector<Request> WebSocketHub::Upgrades() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return upgrades_;
}

std::vector<std::string> WebSocketHub::Received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

void WebSocketHub::SetIgnoreCloseFrames(bool ignore) {
    std::lock_guard<std::mutex> lock(mutex_);
    ignoreCloseFrames_ = ignore;
}

void WebSocketHub::SetRefusal(std::optional<Reply> refusal) {
    std::lock_guard<std::mutex> lock(mutex_);
    refusal_ = std::move(refusal);
}

void WebSocketHub::SetOpeningText(std::optional<std::string> text) {
    std::lock_guard<std::mutex> lock(mutex_);
    openingText_ = std::move(text);
}

void WebSocketHub::SetDropOnOpen(bool drop) {
    std::lock_guard<std::mutex> lock(mutex_);
    dropOnOpen_ = drop;
}

void WebSocketHub::OnConnect(std::function<void(size_t)> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    onConnect_ = std::move(hook);
}

bool WebSocketHub::IgnoreCloseFrames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ignoreCloseFrames_;
}

std::optional<Reply> WebSocketHub::Refusal() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return refusal_;
}

std::optional<std::string> WebSocketHub::OpeningText() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return openingText_;
}

bool WebSocketHub::DropOnOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropOnOpen_;
}

size_t WebSocketHub::Opened(const std::shared_ptr<WebSocketPeer>& peer, const Request& upgrade) {
    size_t id;
    std::function<void(size_t)> hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        upgrades_.push_back(upgrade);
        // Ids are the upgrade count, so they start at 1, are not reused, and id - 1 is the index
        // in Upgrades().
        id = upgrades_.size();
        open_[id] = peer;
        // Copied so the hook can run unlocked; a hook that calls PushTextTo would otherwise
        // deadlock on mutex_.
        hook = onConnect_;
    }
    changed_.notify_all();
    if (hook) hook(id);
    return id;
}

void WebSocketHub::Closed(size_t id, bool byCloseFrame) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A second report for the same id is ignored, so one socket adds at most one close frame.
        if (open_.erase(id) == 0) return;
        if (byCloseFrame) ++closeFrames_;
    }
    changed_.notify_all();
}

void WebSocketHub::MessageReceived(std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.push_back(std::move(text));
}

}  // namespace Fake

#pragma once
// The fake server's event WebSockets: which are open, what the clients sent, and the
// hooks a test uses to push messages or break the connection.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "FakeLumenhaven/FakeHttp.h"

namespace Fake {

// One open WebSocket, as the hub sees it (implemented by the server's sessions).
class WebSocketPeer {
public:
    virtual ~WebSocketPeer() = default;
    virtual void SendText(std::string text) = 0;  // queued; sent in order
    virtual void Drop() = 0;                      // closes the TCP connection without a close frame
};

class WebSocketHub {
public:
    // ---- for tests ----
    // Sends a text message to every open socket; returns how many got it.
    size_t PushText(const std::string& text);
    // Sends to one socket (ids count from 1 in the order of connection); false when it is not open.
    bool PushTextTo(size_t id, const std::string& text);
    // Abruptly drops every open socket; returns how many.
    size_t DropAll();
    // Waits until `count` sockets have connected since the server started.
    bool WaitForConnections(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // Waits until exactly `count` sockets are open.
    bool WaitForOpenCount(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    size_t ConnectionCount() const;  // accepted since the start
    size_t OpenCount() const;
    size_t CloseFrameCount() const;  // close handshakes the clients started (and the server answered)
    std::vector<Request> Upgrades() const;       // the accepted upgrade requests, in order
    std::vector<std::string> Received() const;   // text the clients sent
    // When on, sockets that connect afterwards never answer (nor even read) a close frame
    // or the TLS close alert, and hold their TCP connection open until the client closes
    // it (or the server stops).
    void SetIgnoreCloseFrames(bool ignore);
    // When set, upgrade requests get this reply instead of a WebSocket.
    void SetRefusal(std::optional<Reply> refusal);
    // What every socket that opens afterwards meets at once, so that the client gives it
    // up as soon as it is open: a text message (a refusal, a malformed message), or the
    // TCP connection dropped. With SetIgnoreCloseFrames the given-up sockets stay open:
    // together they make a reconnect storm.
    void SetOpeningText(std::optional<std::string> text);
    void SetDropOnOpen(bool drop);
    // Called on a server thread for each accepted socket, with its id.
    void OnConnect(std::function<void(size_t id)> hook);

    // ---- for the server's sessions ----
    bool IgnoreCloseFrames() const;
    std::optional<Reply> Refusal() const;
    std::optional<std::string> OpeningText() const;
    bool DropOnOpen() const;
    size_t Opened(const std::shared_ptr<WebSocketPeer>& peer, const Request& upgrade);
    void Closed(size_t id, bool byCloseFrame);
    void MessageReceived(std::string text);

private:
    std::vector<std::shared_ptr<WebSocketPeer>> OpenPeers() const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<size_t, std::weak_ptr<WebSocketPeer>> open_;
    std::vector<Request> upgrades_;
    std::vector<std::string> received_;
    size_t closeFrames_ = 0;
    bool ignoreCloseFrames_ = false;
    std::optional<Reply> refusal_;
    std::optional<std::string> openingText_;
    bool dropOnOpen_ = false;
    std::function<void(size_t)> onConnect_;
};

}  // namespace Fake

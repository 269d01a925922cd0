#pragma once
// The fake server's network side (internal): one listener on 127.0.0.1 whose
// connections are told apart by their first bytes (TLS or plain HTTP), HTTP sessions
// with keep-alive, and WebSocket sessions reached by an upgrade request.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include "FakeLumenhaven/FakeCertificates.h"
#include "FakeLumenhaven/RequestLog.h"
#include "FakeLumenhaven/Router.h"
#include "FakeLumenhaven/WebSocketHub.h"

namespace Fake {

// Something the server can end at shutdown (a connection in any of its stages).
class Connection : public std::enable_shared_from_this<Connection> {
public:
    virtual ~Connection() = default;
    virtual void Abort() = 0;  // closes the socket on the connection's own strand
};

// The live connections, so that shutdown can end every one of them.
class ConnectionRegistry {
public:
    size_t Add(const std::shared_ptr<Connection>& connection);
    void Remove(size_t token);
    void AbortAll();

private:
    std::mutex mutex_;
    size_t next_ = 1;
    std::map<size_t, std::weak_ptr<Connection>> live_;
};

// Everything the sessions share; kept alive by every session that uses it.
struct ServerState {
    explicit ServerState(CertificateKind kind);
    boost::asio::ssl::context ssl;
    Router router;
    RequestLog log;
    WebSocketHub webSockets;
    ConnectionRegistry connections;
    std::atomic<bool> stopping{false};
    std::atomic<size_t> nextConnectionId{1};
};

// Accepts connections on 127.0.0.1 at the given port (0: an ephemeral one) until Stop.
class Listener : public std::enable_shared_from_this<Listener> {
public:
    Listener(boost::asio::io_context& context, std::shared_ptr<ServerState> state, const std::string& address,
             uint16_t port = 0);
    uint16_t Port() const { return port_; }
    void Start();
    void Stop();

private:
    void Accept();

    boost::asio::io_context& context_;
    std::shared_ptr<ServerState> state_;
    boost::asio::ip::tcp::acceptor acceptor_;
    uint16_t port_ = 0;
};

}  // namespace Fake

#pragma once
// Shuts the TCP connection beneath one WebSocket client of the HTTP library, which hands
// out neither the socket nor the client's own network thread.
//
// Why: when a peer never answers a close and keeps the connection open, the WebSocket
// library gives up after its own time-outs, yet one read stays pending on the socket
// (the TLS layer starts it again once the time-out has cancelled the others). The
// client's network thread then waits in its reactor for good, and so does the thread of
// the HTTP library's pool that joins it. Shutting the socket ends that read at once, and
// the close with it.
//
// How: the TLS handshake names the client's network thread (an OpenSSL info callback on
// the client's TLS context runs on it); while that thread waits in its reactor, the
// reactor's epoll descriptor is the first argument of its system call, and the
// reactor's registered descriptors hold the socket. Each descriptor is checked by its
// inode before it is shut, and the thread by its start time, so that a thread or a
// descriptor number used again never leads to another connection. Linux only.
#include <atomic>
#include <memory>

#include <boost/asio/ssl/context.hpp>

namespace KySdk {

class SocketShutter {
public:
    // Lets the connection made with `context` name its network thread to `shutter`.
    // Called by the client's TLS context callback, before its handshake.
    static void Watch(boost::asio::ssl::context& context, const std::shared_ptr<SocketShutter>& shutter);

    // Shuts the connection's socket for reading and writing. False when it cannot be
    // found now: the handshake has not begun, the network thread has ended, or it is not
    // waiting in its reactor at the moment (a later call may succeed).
    bool Shut() const;

private:
    void NameThread();

    std::atomic<long long> startTime_{-1};  // of the network thread, in clock ticks after boot
    std::atomic<int> thread_{0};             // its thread id; set after startTime_
};

}  // namespace KySdk

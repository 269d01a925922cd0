#pragma once
// Closes and frees the WebSocket clients that event channels give up, so that no
// caller's thread and no thread of the HTTP library's pool ever waits for a close.
//
// The HTTP library's WebSocket client waits in its destructor for its close handshake,
// and forever for a connect that is still pending. So the reaper frees a client only
// once its opening and then its close have ended, both observed by continuations; its
// own worker threads (a few at most) then free the client, which at that point takes no
// time.
//
// A peer that never answers the close and keeps the TCP connection open would hold the
// close for good: the WebSocket library gives up after its own time-outs, but leaves a
// read pending on the socket, and the thread of the pool that ends the client waits
// for that read (SocketShutter.h). So a close that has not ended CloseBound after the
// release has its socket shut, which ends it at once, whatever the peer does.
//
// Lifetime: the one reaper is made on first use and never destroyed, so that a pool
// thread that lets go of a socket while the process exits still finds it whole. At exit
// it shuts the sockets of every close still under way and waits a bounded time for them
// (see ExitWait); whatever is left then stays with the reaper until the process ends.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <optional>

#include <cpprest/ws_client.h>

#include "System/SocketShutter.h"

namespace KySdk {

class SocketReaper {
public:
    using Client = web::websockets::client::websocket_client;
    using Clock = std::chrono::steady_clock;

    // A client not freed this long after its release has its socket shut; the peer has
    // had as long to answer the close as the WebSocket library waits for the answer.
    static constexpr std::chrono::milliseconds CloseBound{5000};
    // The socket of a client that is still not freed is shut again this often.
    static constexpr std::chrono::milliseconds ShutAgain{1000};
    // How long the exit of the process waits for clients that are still closing.
    static constexpr std::chrono::milliseconds ExitWait{3000};
    // Worker threads that free closed clients and keep the time of the closes, at most.
    static constexpr int MaximumWorkers = 4;
    // The name of the worker threads, as the system lists them.
    static constexpr const char* WorkerName = "kysdk-close";

    static SocketReaper& Instance();

    // Counts a client that a channel has made; it is live until the reaper frees it.
    void Opened();
    // From now on the reaper alone owns the client. `opening` is its connect (pending or
    // done); none when the connect was never started. `shutter` finds the client's
    // socket. The reaper waits for the opening, asks the client to close, and frees it
    // when the close has ended. Never blocks.
    void Release(std::unique_ptr<Client> client, std::optional<pplx::task<void>> opening,
                 std::shared_ptr<const SocketShutter> shutter);

    // Clients made and not yet freed (open, closing, or waiting to be freed).
    std::size_t Live() const;
    // Waits until every client has been freed; false on time-out.
    bool WaitForNone(std::chrono::milliseconds timeout);

    SocketReaper(const SocketReaper&) = delete;
    SocketReaper& operator=(const SocketReaper&) = delete;

private:
    struct Entry;
    using Entries = std::list<std::shared_ptr<Entry>>;

    SocketReaper() = default;
    ~SocketReaper() = delete;  // lives until the process ends

    static void WaitAtExit();
    void Close(std::shared_ptr<Entry> entry);
    void Free(std::shared_ptr<Entry> entry);
    // Under the mutex.
    void StartWorker();
    std::shared_ptr<Entry> FirstOverdue(Clock::time_point now) const;
    Clock::time_point NextDue() const;
    void RunWorker();
    void ShutEverySocket();

    mutable std::mutex mutex_;
    std::condition_variable changed_;  // live_ went down
    std::condition_variable work_;     // a client to free, or a close to keep the time of
    Entries released_;                 // released and not yet freed
    std::deque<std::shared_ptr<Entry>> closed_;  // waiting to be freed
    int workers_ = 0;
    std::size_t live_ = 0;
};

}  // namespace KySdk

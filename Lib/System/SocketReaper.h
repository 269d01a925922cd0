#pragma once
// Closes and frees the WebSocket clients that event channels give up, so that no
// caller's thread and no thread of the HTTP library's pool ever waits for a close.
//
// The HTTP library's WebSocket client waits in its destructor for its close handshake,
// which a server that ignores the close draws out to about ten seconds, and forever for
// a connect that is still pending. So the reaper frees a client only once its opening and
// then its close have ended, both observed by continuations; its own worker threads (a
// few at most) then free the client, which at that point takes no time.
//
// Lifetime: the one reaper is made on first use and never destroyed, so that a pool
// thread that lets go of a socket while the process exits still finds it whole. At exit
// it waits a bounded time for the clients still closing (see ExitWait); whatever is left
// then stays with the reaper until the process ends.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include <cpprest/ws_client.h>

namespace KySdk {

class SocketReaper {
public:
    using Client = web::websockets::client::websocket_client;

    // How long the exit of the process waits for clients that are still closing.
    static constexpr std::chrono::milliseconds ExitWait{3000};
    // Worker threads that free closed clients, at most.
    static constexpr int MaximumWorkers = 4;

    static SocketReaper& Instance();

    // Counts a client that a channel has made; it is live until the reaper frees it.
    void Opened();
    // From now on the reaper alone owns the client. `opening` is its connect (pending or
    // done); none when the connect was never started. The reaper waits for the opening,
    // asks the client to close, and frees it when the close has ended. Never blocks.
    void Release(std::unique_ptr<Client> client, std::optional<pplx::task<void>> opening);

    // Clients made and not yet freed (open, closing, or waiting to be freed).
    std::size_t Live() const;
    // Waits until every client has been freed; false on time-out.
    bool WaitForNone(std::chrono::milliseconds timeout);

    SocketReaper(const SocketReaper&) = delete;
    SocketReaper& operator=(const SocketReaper&) = delete;

private:
    struct Entry;

    SocketReaper() = default;
    ~SocketReaper() = delete;  // lives until the process ends

    static void WaitAtExit();
    void Close(std::shared_ptr<Entry> entry);
    void Free(std::shared_ptr<Entry> entry);
    void RunWorker();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<Client>> closed_;  // waiting to be freed
    int workers_ = 0;
    std::size_t live_ = 0;
};

}  // namespace KySdk

#include "System/SocketReaper.h"

#include <cstdlib>
#include <thread>
#include <utility>

#include <openssl/ssl.h>
#include <pplx/threadpool.h>

namespace KySdk {

// One client on its way out. A failed close request is asked once more: the client then
// hands back the task of the close that is already under way.
struct SocketReaper::Entry {
    explicit Entry(std::unique_ptr<Client> made) : client(std::move(made)) {}
    std::unique_ptr<Client> client;
    bool askedAgain = false;
};

SocketReaper& SocketReaper::Instance() {
    static SocketReaper* const reaper = [] {
        // A closing client needs the HTTP library's thread pool and its scheduler, and
        // OpenSSL. Set up first, their own teardown at exit comes after the wait of
        // WaitAtExit, which exit handlers run in the reverse order of their registration.
        crossplat::threadpool::shared_instance();
        pplx::get_ambient_scheduler();
        OPENSSL_init_ssl(0, nullptr);
        auto* made = new SocketReaper();
        std::atexit(&SocketReaper::WaitAtExit);
        return made;
    }();
    return *reaper;
}

void SocketReaper::WaitAtExit() { Instance().WaitForNone(ExitWait); }

void SocketReaper::Opened() {
    std::lock_guard<std::mutex> guard(mutex_);
    ++live_;
}

void SocketReaper::Release(std::unique_ptr<Client> client, std::optional<pplx::task<void>> opening) {
    if (!client) return;
    auto entry = std::make_shared<Entry>(std::move(client));
    if (!opening) return Free(std::move(entry));  // never connected: nothing to close
    // A client whose connect is pending cannot be closed yet: asked now, the close
    // would be lost, and the connection stay open once the connect succeeds.
    opening->then([this, entry](pplx::task<void> opened) {
        try {
            opened.wait();
        } catch (...) {
            // A failed opening has closed the connection already; the close below
            // only hands back its end.
        }
        Close(entry);
    });
}

void SocketReaper::Close(std::shared_ptr<Entry> entry) {
    pplx::task<void> closing;
    try {
        closing = entry->client->close();
    } catch (...) {
        return Free(std::move(entry));
    }
    closing.then([this, entry](pplx::task<void> closed) {
        try {
            closed.wait();
        } catch (...) {
            // The connection was already on its way down: wait for that end instead.
            if (!entry->askedAgain) {
                entry->askedAgain = true;
                return Close(entry);
            }
        }
        Free(entry);
    });
}

// Queues the client for a worker, starting one when fewer than MaximumWorkers run.
// Continuations of the pool call this: it only takes the lock and may start a thread.
void SocketReaper::Free(std::shared_ptr<Entry> entry) {
    std::lock_guard<std::mutex> guard(mutex_);
    closed_.push_back(std::move(entry->client));
    if (workers_ >= MaximumWorkers || workers_ >= static_cast<int>(closed_.size())) return;
    try {
        std::thread(&SocketReaper::RunWorker, this).detach();
        ++workers_;
    } catch (...) {
        // No thread to be had now: a running worker or the next release frees it.
    }
}

void SocketReaper::RunWorker() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!closed_.empty()) {
        std::unique_ptr<Client> client = std::move(closed_.front());
        closed_.pop_front();
        lock.unlock();
        client.reset();  // closed already: the destructor has nothing left to wait for
        lock.lock();
        --live_;
        changed_.notify_all();
    }
    --workers_;
}

std::size_t SocketReaper::Live() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return live_;
}

bool SocketReaper::WaitForNone(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return live_ == 0; });
}

}  // namespace KySdk

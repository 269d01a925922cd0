#include "System/SocketReaper.h"

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include <openssl/ssl.h>
#include <pplx/threadpool.h>

#include "Core/Utilities.h"

namespace KySdk {

// One client on its way out. A failed close request is asked once more: the client then
// hands back the task of the close that is already under way.
struct SocketReaper::Entry {
    Entry(std::unique_ptr<Client> made, std::shared_ptr<const SocketShutter> socket)
        : client(std::move(made)), shutter(std::move(socket)) {}
    std::unique_ptr<Client> client;
    std::shared_ptr<const SocketShutter> shutter;
    Clock::time_point due = Clock::now() + CloseBound;  // when the socket is shut next
    bool askedAgain = false;
    Entries::iterator position;  // in released_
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

// Every close still under way has its socket shut at once: the pool's threads, which the
// exit joins, then wait for none of them.
void SocketReaper::WaitAtExit() {
    SocketReaper& reaper = Instance();
    reaper.ShutEverySocket();
    reaper.WaitForNone(ExitWait);
}

void SocketReaper::Opened() {
    std::lock_guard<std::mutex> guard(mutex_);
    ++live_;
}

void SocketReaper::Release(std::unique_ptr<Client> client, std::optional<pplx::task<void>> opening,
                           std::shared_ptr<const SocketShutter> shutter) {
    if (!client) return;
    auto entry = std::make_shared<Entry>(std::move(client), std::move(shutter));
    {
        std::lock_guard<std::mutex> guard(mutex_);
        entry->position = released_.insert(released_.end(), entry);
        if (workers_ == 0) StartWorker();  // keeps the time of the close
    }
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
    closed_.push_back(std::move(entry));
    if (workers_ < MaximumWorkers && workers_ < static_cast<int>(closed_.size())) StartWorker();
    work_.notify_one();
}

void SocketReaper::StartWorker() {
    try {
        std::thread(&SocketReaper::RunWorker, this).detach();
        ++workers_;
    } catch (...) {
        // No thread to be had now: a running worker or the next release does the work.
    }
}

std::shared_ptr<SocketReaper::Entry> SocketReaper::FirstOverdue(Clock::time_point now) const {
    const auto overdue =
        std::find_if(released_.begin(), released_.end(), [now](const auto& entry) { return entry->due <= now; });
    return overdue == released_.end() ? nullptr : *overdue;
}

SocketReaper::Clock::time_point SocketReaper::NextDue() const {
    Clock::time_point next = Clock::time_point::max();
    for (const auto& entry : released_) next = std::min(next, entry->due);
    return next;
}

// Frees the closed clients and shuts the sockets of the closes that overrun. The last
// worker stays as long as a close is under way, to keep its time; the others end when
// nothing waits to be freed.
void SocketReaper::RunWorker() {
    NameThisThread(WorkerName);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (!closed_.empty()) {
            std::shared_ptr<Entry> entry = std::move(closed_.front());
            closed_.pop_front();
            released_.erase(entry->position);
            lock.unlock();
            entry->client.reset();  // closed already: the destructor has nothing left to wait for
            entry.reset();
            lock.lock();
            --live_;
            changed_.notify_all();
            continue;
        }
        const Clock::time_point now = Clock::now();
        if (std::shared_ptr<Entry> overdue = FirstOverdue(now)) {
            overdue->due = now + ShutAgain;
            lock.unlock();
            if (overdue->shutter) overdue->shutter->Shut();
            lock.lock();
            continue;
        }
        if (released_.empty() || workers_ > 1) break;
        work_.wait_until(lock, NextDue());
    }
    --workers_;
}

void SocketReaper::ShutEverySocket() {
    std::vector<std::shared_ptr<const SocketShutter>> shutters;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        for (const auto& entry : released_)
            if (entry->shutter) shutters.push_back(entry->shutter);
    }
    for (const auto& shutter : shutters) shutter->Shut();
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

#include "System/WsClient.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <locale>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl.hpp>
#include <cpprest/ws_client.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <pplx/threadpool.h>

#include "System/EventSubscription.h"
#include "Http/HttpClient.h"
#include "Http/HttpRequest.h"
#include "Http/HttpResponse.h"
#include "Json/JsonObject.h"
#include "Events/KyEvent.h"
#include "Core/LoginInfo.h"
#include "Core/Logger.h"
#include "Http/MediaTypes.h"
#include "Core/Utilities.h"

namespace KySdk {

namespace ws = web::websockets::client;

namespace {

std::atomic<long long> initialRetryPauseMs{WsClient::DefaultInitialRetryPause.count()};

const char* const RefusalMessage = "Forbidden";

// Releases WebSocket clients on a thread of its own. The HTTP library's client waits in
// its destructor for a pending connection and for the close handshake, which a server
// that ignores the close draws out; no caller's thread and no pool thread waits for it.
// The thread runs only while clients wait for release and is joined at process exit.
class SocketReaper {
public:
    static SocketReaper& Instance() {
        static SocketReaper reaper;
        return reaper;
    }

    void Opened() {
        std::lock_guard<std::mutex> guard(mutex_);
        ++live_;
    }

    void Release(std::unique_ptr<ws::websocket_client> client) {
        if (!client) return;
        std::lock_guard<std::mutex> guard(mutex_);
        queue_.push_back(std::move(client));
        if (running_) return;
        if (thread_.joinable()) thread_.join();  // it has left its loop already
        running_ = true;
        thread_ = std::thread(&SocketReaper::Run, this);
    }

    std::size_t Live() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return live_;
    }

    bool WaitForNone(std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, timeout, [this] { return live_ == 0; });
    }

    ~SocketReaper() {
        std::thread last;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            last = std::move(thread_);
        }
        if (last.joinable()) last.join();
    }

private:
    // The thread pool of the HTTP library must outlive this object, which joins its
    // thread at exit while clients may still be released: made first, it is destroyed last.
    SocketReaper() { crossplat::threadpool::shared_instance(); }

    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!queue_.empty()) {
            std::unique_ptr<ws::websocket_client> client = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            try {
                client.reset();
            } catch (...) {
                // A client that fails to close is gone all the same.
            }
            lock.lock();
            --live_;
            changed_.notify_all();
        }
        running_ = false;
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<ws::websocket_client>> queue_;
    std::thread thread_;
    bool running_ = false;
    std::size_t live_ = 0;
};

// Waits for a task's end in the background, so that its failure is always observed
// (an unobserved failed task ends the process).
template <typename T>
void Observe(pplx::task<T> task) {
    task.then([](pplx::task<T> done) {
        try {
            done.wait();
        } catch (...) {
        }
    });
}

// Certificate chain and host name are checked by OpenSSL itself, whatever verify
// callback the WebSocket library installs on top.
void RequireVerifiedPeer(boost::asio::ssl::context& context, const std::string& host) {
    context.set_verify_mode(boost::asio::ssl::verify_peer);
    X509_VERIFY_PARAM* parameters = SSL_CTX_get0_param(context.native_handle());
    boost::system::error_code notAnAddress;
    boost::asio::ip::make_address(host, notAnAddress);
    if (!notAnAddress) {
        X509_VERIFY_PARAM_set1_ip_asc(parameters, host.c_str());
    } else {
        X509_VERIFY_PARAM_set_hostflags(parameters, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        X509_VERIFY_PARAM_set1_host(parameters, host.c_str(), host.size());
    }
}

std::string BareHost(const std::string& host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
    return host;
}

std::string TrimWhiteSpace(const std::string& text) {
    const std::locale locale;
    auto isSpace = [&locale](char c) { return std::isspace(c, locale); };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string DescriptionOf(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown exception";
}

}  // namespace

// One WebSocket client of the HTTP library with the state of its receive chain. The
// chain holds it while a receive is pending; the client goes to the reaper when the
// last holder lets go.
struct EventSocket {
    explicit EventSocket(const ws::websocket_client_config& config)
        : client(std::make_unique<ws::websocket_client>(config)) {
        SocketReaper::Instance().Opened();
    }
    ~EventSocket() {
        if (client) SocketReaper::Instance().Release(std::move(client));
    }
    EventSocket(const EventSocket&) = delete;
    EventSocket& operator=(const EventSocket&) = delete;

    std::unique_ptr<ws::websocket_client> client;
    // A receive cycle is handling a message or reconnecting.
    std::atomic<bool> busy{false};
};

namespace {

// The socket whose receive cycle runs on this thread, if any: a close or a reconnect
// from within that cycle (the event callback, the cycle's own re-subscription) cannot
// wait for the cycle to end.
thread_local const EventSocket* cycleOnThisThread = nullptr;

class CycleScope {
public:
    explicit CycleScope(const EventSocket* socket) : previous_(cycleOnThisThread) { cycleOnThisThread = socket; }
    ~CycleScope() { cycleOnThisThread = previous_; }
    CycleScope(const CycleScope&) = delete;
    CycleScope& operator=(const CycleScope&) = delete;

private:
    const EventSocket* previous_;
};

}  // namespace

// What a subscription asks for.
struct Subscription {
    std::string link;
    std::vector<std::string> situationTypes;
    bool userNotification = false;
};

class WsChannel : public std::enable_shared_from_this<WsChannel> {
public:
    WsChannel(const KyLoginInfo& record, std::string version)
        : record_(CopyLoginInfo(record)), version_(std::move(version)) {}

    bool Connect(const std::string& address, const Subscription& subscription, KyEventCallback callback);
    bool Reconnect(const EventSocket* expected);
    void Close();
    void SetHeader(const std::string& name, const std::string& value);
    void OnMessage(const std::string& text);
    const std::string& Version() const { return version_; }
    bool IsConnected() const { return connected_; }

private:
    using Lock = std::unique_lock<std::recursive_mutex>;

    bool StopRequested() const { return stopRequests_.load() > 0; }
    bool IsCurrent(const EventSocket& socket) const { return currentSocket_.load() == &socket; }
    void Notify();
    bool LockUnlessStopping(Lock& lock, const EventSocket* expected);
    std::shared_ptr<EventSocket> OpenSocket(const std::string& location, const HeaderMap& headers);
    void WaitForHandshake(pplx::task<void>& opening);
    void Install(std::shared_ptr<EventSocket> socket);
    // Opens the socket to `address` with the handshake headers and makes it current
    // (the mutex held); false, with an Error record, when the handshake fails.
    bool OpenAndInstall(const std::string& address);
    void Retire(std::shared_ptr<EventSocket> socket, bool giveWayToClose);
    void WaitUntilIdle(const EventSocket& socket, bool giveWayToClose);
    void DropSubscription();
    bool PostSubscription(const Subscription& subscription, std::string& location, std::string& cookie) const;

    void ReceiveNext(const std::shared_ptr<EventSocket>& socket);
    void RunCycle(const std::shared_ptr<EventSocket>& socket, pplx::task<std::string> received);
    void HandleReceived(const std::shared_ptr<EventSocket>& socket, pplx::task<std::string>& received);
    void ReconnectFromCycle(const std::shared_ptr<EventSocket>& socket, const std::string& reason);
    bool PauseBeforeRetry(const EventSocket& socket, std::chrono::milliseconds pause);
    void DeliverEvent(const JsonObject& element);

    std::recursive_mutex mutex_;  // held by Connect, Reconnect and Close
    std::atomic<int> stopRequests_{0};
    std::atomic<bool> connected_{false};
    std::atomic<KyEventCallback> callback_{nullptr};
    // Guarded by mutex_:
    Subscription subscription_;
    HeaderMap headers_;
    std::shared_ptr<EventSocket> current_;
    uint64_t epoch_ = 0;  // changes with every new socket and every close
    // The current socket, for the receive chain's checks without the mutex.
    std::atomic<const EventSocket*> currentSocket_{nullptr};
    // Wakes pauses and waits for an idle cycle.
    std::mutex wakeMutex_;
    std::condition_variable wake_;

    const LoginInfoPtr record_;
    const std::string version_;
};

void WsChannel::Notify() {
    { std::lock_guard<std::mutex> guard(wakeMutex_); }
    wake_.notify_all();
}

// Takes the mutex, giving up as soon as a close is asked for, or when the socket of the
// receive chain that asks (if any) has been replaced: a re-subscription never holds up
// a close or the installation of a fresh socket.
bool WsChannel::LockUnlessStopping(Lock& lock, const EventSocket* expected) {
    auto givesUp = [this, expected] { return StopRequested() || (expected != nullptr && !IsCurrent(*expected)); };
    while (!lock.try_lock()) {
        if (givesUp()) return false;
        std::unique_lock<std::mutex> wait(wakeMutex_);
        wake_.wait_for(wait, std::chrono::milliseconds(10), givesUp);
    }
    if (givesUp()) {
        lock.unlock();
        return false;
    }
    return true;
}

void WsChannel::SetHeader(const std::string& name, const std::string& value) {
    Lock lock(mutex_);
    headers_[name] = value;
}

void WsChannel::DropSubscription() {
    subscription_ = Subscription();
    headers_.clear();
    callback_ = nullptr;
}

bool WsChannel::Connect(const std::string& address, const Subscription& subscription, KyEventCallback callback) {
    Lock lock(mutex_);
    connected_ = false;
    if (current_) Retire(std::move(current_), false);
    subscription_ = subscription;
    callback_ = callback;
    if (OpenAndInstall(address)) return true;
    DropSubscription();
    return false;
}

bool WsChannel::OpenAndInstall(const std::string& address) {
    try {
        Install(OpenSocket(address, HandshakeHeaders(headers_, record_->authToken)));
        connected_ = true;
        return true;
    } catch (const std::exception& error) {
        KY_LOG_EXCEPTION(UnableToConnect, "Threw while attempting to connect to the event websocket", error, Error);
    } catch (...) {
        KY_LOG(UnableToConnect, "Threw while attempting to connect to the event websocket: unknown exception", Error);
    }
    return false;
}

bool WsChannel::Reconnect(const EventSocket* expected) {
    Subscription subscription;
    uint64_t epoch = 0;
    {
        Lock lock(mutex_, std::defer_lock);
        if (!LockUnlessStopping(lock, expected)) return false;
        // A chain whose socket has been replaced leaves the fresh channel alone.
        if (expected != nullptr && current_.get() != expected) return false;
        connected_ = false;
        if (subscription_.link.empty()) return false;
        subscription = subscription_;
        epoch = epoch_;
    }
    // The request runs without the mutex, so that a close never waits for it.
    std::string location;
    std::string cookie;
    if (!PostSubscription(subscription, location, cookie)) return false;

    Lock lock(mutex_, std::defer_lock);
    if (!LockUnlessStopping(lock, expected)) return false;
    if (epoch != epoch_ || subscription_.link.empty()) return false;  // closed or renewed meanwhile
    headers_.clear();
    headers_[CookieHeader] = cookie;
    // The old socket stays current until the new one is open: a failed attempt
    // leaves the channel as it was, and its receive chain tries again.
    return OpenAndInstall(location);
}

bool WsChannel::PostSubscription(const Subscription& subscription, std::string& location,
                                 std::string& cookie) const {
    HttpRequest request;
    request.SetMethod(kHttpPost);
    request.SetPath(subscription.link);
    request.SetBody(NotificationRequestBody(subscription.situationTypes, subscription.userNotification));
    request.GetHeaders()[ContentTypeHeader] = ResourceMediaType;
    request.GetHeaders()[CookieHeader] = AuthTokenCookieValue(record_->authToken);
    const HttpClient client(record_->ipAddress, record_->port, record_->useSsl);
    HttpResponse response = client.Send(request);
    // An error reply with a user name and password known is answered once more with the
    // credentials, as every other request of the library is.
    if (!response.IsSuccess() && response.GetStatus() != 0 && record_->username[0] != '\0' &&
        record_->password[0] != '\0') {
        KY_LOG(Ok, "Token authentication failed, retrying with credentials.", Info);
        request.GetHeaders()[UserHeader] = Base64Encode(record_->username);
        request.GetHeaders()[PasswordHeader] = Base64Encode(record_->password);
        response = client.Send(request);
    }
    if (!response.IsSuccess()) return false;
    location = response.GetHeader().GetLocation();
    cookie = response.GetHeader().GetSetCookie();
    return true;
}

void WsChannel::Close() {
    ++stopRequests_;
    Notify();
    {
        Lock lock(mutex_);
        if (current_) {
            std::shared_ptr<EventSocket> socket = std::move(current_);
            DropSubscription();
            Retire(std::move(socket), false);
        }
        ++epoch_;
        connected_ = false;
    }
    --stopRequests_;
    Notify();
}

std::shared_ptr<EventSocket> WsChannel::OpenSocket(const std::string& location, const HeaderMap& headers) {
    const web::uri address(EventSocketAddress(location, record_->ipAddress, record_->port));
    const std::string host = BareHost(address.host());
    ws::websocket_client_config config;
    for (const auto& header : headers) {
        if (HoldsLineBreak(header.first) || HoldsLineBreak(header.second))
            throw std::invalid_argument("a handshake header holds a line break");
        config.headers()[header.first] = header.second;
    }
    config.set_validate_certificates(true);
    config.set_server_name(host);
    config.set_ssl_context_callback(
        [host](boost::asio::ssl::context& context) { RequireVerifiedPeer(context, host); });
    auto socket = std::make_shared<EventSocket>(config);
    pplx::task<void> opening = socket->client->connect(address);
    WaitForHandshake(opening);
    try {
        opening.get();
    } catch (...) {
        // The failure goes on as a copy: the original belongs to the client, which is
        // released in the background as soon as this function has left.
        throw std::runtime_error(DescriptionOf(std::current_exception()));
    }
    return socket;
}

// Waits for the handshake to end; a close asked for meanwhile ends the wait (the
// half-open client is then released in the background).
void WsChannel::WaitForHandshake(pplx::task<void>& opening) {
    std::unique_lock<std::mutex> wait(wakeMutex_);
    while (!opening.is_done()) {
        if (StopRequested()) {
            Observe(opening);
            throw std::runtime_error("the event channel was closed during the handshake");
        }
        wake_.wait_for(wait, std::chrono::milliseconds(10));
    }
}

// Makes the open socket the current one, retires the one it replaces and starts the
// socket's receive chain. Under the mutex.
void WsChannel::Install(std::shared_ptr<EventSocket> socket) {
    std::shared_ptr<EventSocket> previous = std::move(current_);
    current_ = socket;
    currentSocket_ = socket.get();
    ++epoch_;
    Notify();
    if (previous) Retire(std::move(previous), true);
    ReceiveNext(socket);
}

// Closes a socket that is no longer current and waits for its running cycle, if any.
// Under the mutex.
void WsChannel::Retire(std::shared_ptr<EventSocket> socket, bool giveWayToClose) {
    if (currentSocket_.load() == socket.get()) currentSocket_ = nullptr;
    Notify();
    try {
        Observe(socket->client->close());
    } catch (...) {
        // A client that cannot start its close is released all the same.
    }
    WaitUntilIdle(*socket, giveWayToClose);
}

void WsChannel::WaitUntilIdle(const EventSocket& socket, bool giveWayToClose) {
    if (cycleOnThisThread == &socket) return;  // the cycle is this very call's caller
    const auto deadline = std::chrono::steady_clock::now() + WsClient::CloseWait;
    std::unique_lock<std::mutex> wait(wakeMutex_);
    wake_.wait_until(wait, deadline, [&] { return !socket.busy.load() || (giveWayToClose && StopRequested()); });
}

void WsChannel::ReceiveNext(const std::shared_ptr<EventSocket>& socket) {
    pplx::task<std::string> received;
    try {
        received = socket->client->receive().then([](pplx::task<ws::websocket_incoming_message> message) {
            const ws::websocket_incoming_message incoming = message.get();
            if (incoming.message_type() != ws::websocket_message_type::text_message)
                return pplx::task_from_result(std::string());
            return incoming.extract_string();
        });
    } catch (...) {
        received = pplx::task_from_exception<std::string>(std::current_exception());
    }
    auto self = shared_from_this();
    received.then([self, socket](pplx::task<std::string> done) { self->RunCycle(socket, std::move(done)); });
}

void WsChannel::RunCycle(const std::shared_ptr<EventSocket>& socket, pplx::task<std::string> received) {
    socket->busy = true;
    try {
        CycleScope scope(socket.get());
        HandleReceived(socket, received);
    } catch (...) {
        // Nothing leaves a cycle; the checks below decide how the chain goes on.
    }
    const bool goOn = IsCurrent(*socket) && !StopRequested();
    {
        std::lock_guard<std::mutex> guard(wakeMutex_);
        socket->busy = false;
    }
    wake_.notify_all();
    if (goOn) ReceiveNext(socket);
}

void WsChannel::HandleReceived(const std::shared_ptr<EventSocket>& socket, pplx::task<std::string>& received) {
    std::string text;
    try {
        text = received.get();
    } catch (...) {
        // The connection dropped or was closed.
        ReconnectFromCycle(socket, DescriptionOf(std::current_exception()));
        return;
    }
    if (!IsCurrent(*socket) || StopRequested()) return;
    try {
        OnMessage(TrimWhiteSpace(text));
    } catch (...) {
        ReconnectFromCycle(socket, DescriptionOf(std::current_exception()));
    }
}

void WsChannel::ReconnectFromCycle(const std::shared_ptr<EventSocket>& socket, const std::string& reason) {
    if (StopRequested() || !IsCurrent(*socket)) return;
    if (Reconnect(socket.get())) return;
    std::chrono::milliseconds pause = WsClient::InitialRetryPause();
    while (!StopRequested() && IsCurrent(*socket)) {
        if (!PauseBeforeRetry(*socket, pause)) return;
        KY_LOG(Failure, "Reconnecting WS eventloop due to an exception: " + reason, Error);
        if (Reconnect(socket.get())) return;
        pause = std::min(pause * 2, WsClient::MaximumRetryPause);
    }
}

// False when a close or a new socket ended the pause: the chain then stops trying.
bool WsChannel::PauseBeforeRetry(const EventSocket& socket, std::chrono::milliseconds pause) {
    std::unique_lock<std::mutex> wait(wakeMutex_);
    return !wake_.wait_for(wait, pause, [&] { return StopRequested() || !IsCurrent(socket); });
}

void WsChannel::OnMessage(const std::string& text) {
    if (text == RefusalMessage) {
        KY_LOG(Ok, "Unable to subscribe to event websocket, Forbidden", Trace);
        throw std::runtime_error("the event websocket refused the subscription");
    }
    if (text.empty()) return;
    web::json::value parsed = web::json::value::parse(text);  // throws for text that is not JSON
    if (!parsed.is_object()) throw std::runtime_error("the event message is not a JSON object");
    const JsonObject message(std::move(parsed));
    for (const JsonObject& element : message.GetObjectArray("events")) DeliverEvent(element);
}

// One event to the callback, which then owns it. An exception that leaves the callback
// ends neither the message nor the channel.
void WsChannel::DeliverEvent(const JsonObject& element) {
    auto event = std::make_unique<KyEvent>();
    event->WireFromChannel(*record_, element, version_);
    if (Logger::Passes(Trace)) {
        KY_LOG(Ok,
               std::string("Event received: Time=") + event->time + " Type=" + event->situationType +
                   " ID=" + event->id + " SourceID=" + event->sourceDeviceId,
               Trace);
    }
    const KyEventCallback callback = callback_.load();
    if (callback == nullptr) return;  // nobody to own it: the event goes
    try {
        callback(event.release());
    } catch (const std::exception& error) {
        KY_LOG_EXCEPTION(Failure, "The event callback threw", error, Error);
    } catch (...) {
        KY_LOG(Failure, "The event callback threw an unknown exception", Error);
    }
}

// ---- WsClient ----

void WsClient::SetInitialRetryPause(std::chrono::milliseconds pause) {
    initialRetryPauseMs = pause.count() > 0 ? pause.count() : DefaultInitialRetryPause.count();
}

std::chrono::milliseconds WsClient::InitialRetryPause() {
    return std::chrono::milliseconds(initialRetryPauseMs.load());
}

std::size_t WsClient::LiveSocketCount() { return SocketReaper::Instance().Live(); }

bool WsClient::WaitForReleasedSockets(std::chrono::milliseconds timeout) {
    return SocketReaper::Instance().WaitForNone(timeout);
}

WsClient::WsClient(const KyLoginInfo& record, const std::string& version)
    : channel_(std::make_shared<WsChannel>(record, version)) {}

WsClient::~WsClient() {
    try {
        channel_->Close();
    } catch (...) {
    }
}

bool WsClient::Connect(const std::string& address, const std::string& link, KyEventCallback callback,
                       const std::vector<std::string>& situationTypes, bool userNotification) {
    return channel_->Connect(address, Subscription{link, situationTypes, userNotification}, callback);
}

bool WsClient::Reconnect() { return channel_->Reconnect(nullptr); }

void WsClient::Close() { channel_->Close(); }

void WsClient::SetHeader(const std::string& name, const std::string& value) { channel_->SetHeader(name, value); }

std::string WsClient::GetVersion() const { return channel_->Version(); }

bool WsClient::IsConnected() const { return channel_->IsConnected(); }

void WsClient::OnMessage(const std::string& text) { channel_->OnMessage(text); }

}  // namespace KySdk

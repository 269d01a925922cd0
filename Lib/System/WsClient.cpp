#include "System/WsClient.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl.hpp>
#include <cpprest/ws_client.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "System/EventSubscription.h"
#include "System/RetryThreads.h"
#include "System/SocketReaper.h"
#include "System/SocketShutter.h"
#include "Http/HttpClient.h"
#include "Http/HttpRequest.h"
#include "Http/HttpResponse.h"
#include "Http/Authentication.h"
#include "Json/JsonObject.h"
#include "Json/JsonParser.h"
#include "Events/KyEvent.h"
#include "Core/LoginInfo.h"
#include "Core/Logger.h"
#include "Http/MediaTypes.h"
#include "Core/TextUtilities.h"
#include "Core/Utilities.h"

namespace KySdk {

namespace ws = web::websockets::client;

namespace {

std::atomic<long long> firstRetryPauseMs{WsClient::RetryTiming().firstPause.count()};
std::atomic<long long> longestRetryPauseMs{WsClient::RetryTiming().longestPause.count()};
std::atomic<long long> settleTimeMs{WsClient::RetryTiming().settleTime.count()};

const char* const RefusalMessage = "Forbidden";

long long NowInNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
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

// The text without the white space (of the "C" locale) at either end, as a view of it.
std::string_view TrimWhiteSpace(std::string_view text) {
    constexpr std::string_view whiteSpace = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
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
// client belongs to this record only until the channel retires the socket (or gives it
// up unopened): it then goes to the reaper, which alone owns it from there, with the
// shutter that finds its TCP connection. The chain's continuations hold this record,
// never the client itself.
class EventSocket {
public:
    explicit EventSocket(ws::websocket_client_config config) : shutter_(std::make_shared<SocketShutter>()) {
        WatchConnection(config, shutter_);
        client_ = std::make_unique<ws::websocket_client>(config);
        SocketReaper::Instance().Opened();
    }
    ~EventSocket() {
        try {
            HandOff();
        } catch (...) {
        }
    }
    EventSocket(const EventSocket&) = delete;
    EventSocket& operator=(const EventSocket&) = delete;

    // Starts the handshake; the task ends when it has completed or failed.
    pplx::task<void> Connect(const web::uri& address) {
        std::lock_guard<std::mutex> guard(mutex_);
        opening_ = client_->connect(address);
        return *opening_;
    }

    // The next message: a finished task when one has arrived already, a failed one once
    // the client has gone to the reaper. Never throws.
    pplx::task<ws::websocket_incoming_message> Receive() {
        try {
            std::lock_guard<std::mutex> guard(mutex_);
            if (!client_) throw std::runtime_error("the event socket has been closed");
            return client_->receive();
        } catch (...) {
            return pplx::task_from_exception<ws::websocket_incoming_message>(std::current_exception());
        }
    }

    // Gives the client to the reaper, which closes and frees it; later calls do nothing.
    void HandOff() {
        std::unique_ptr<ws::websocket_client> client;
        std::optional<pplx::task<void>> opening;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            client = std::move(client_);
            opening = std::exchange(opening_, std::nullopt);
        }
        if (client) SocketReaper::Instance().Release(std::move(client), std::move(opening), shutter_);
    }

    void MarkInstalled() { installedAt_ = NowInNanoseconds(); }
    // Whether the socket has served the channel: it delivered an event, or it carried
    // the channel for at least `time` since it was installed.
    bool Settled(std::chrono::milliseconds time) const {
        return deliveredEvent.load() || NowInNanoseconds() - installedAt_.load() >=
                                            std::chrono::duration_cast<std::chrono::nanoseconds>(time).count();
    }

    // A receive cycle is handling a message.
    std::atomic<bool> busy{false};
    // An event of this socket's messages has been delivered.
    std::atomic<bool> deliveredEvent{false};

private:
    // The TLS context of the client's connection names its network thread to the shutter.
    static void WatchConnection(ws::websocket_client_config& config, const std::shared_ptr<SocketShutter>& shutter) {
        auto configure = config.get_ssl_context_callback();
        config.set_ssl_context_callback([configure, shutter](boost::asio::ssl::context& context) {
            if (configure) configure(context);
            SocketShutter::Watch(context, shutter);
        });
    }

    const std::shared_ptr<SocketShutter> shutter_;
    std::mutex mutex_;
    std::unique_ptr<ws::websocket_client> client_;
    std::optional<pplx::task<void>> opening_;
    std::atomic<long long> installedAt_{0};
};

namespace {

// The socket whose receive cycle runs on this thread, if any: a close or a new
// subscription from within that cycle (the event callback) cannot wait for the cycle
// to end.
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

// The text of a received message; empty for a message that is not text. The HTTP
// library hands a message over only once its payload is complete in memory, and gives
// its text as a task that has already finished: the text is taken on the spot, with no
// continuation. (The message's body stream, which could be read in place, casts the
// text's buffer to a buffer of bytes: undefined behaviour, which the sanitizers report.)
std::string TextOf(const ws::websocket_incoming_message& message) {
    if (message.message_type() != ws::websocket_message_type::text_message) return std::string();
    return message.extract_string().get();
}

}  // namespace

// What a subscription asks for.
struct Subscription {
    std::string link;
    std::vector<std::string> situationTypes;
    bool userNotification = false;
};

class WsChannel : public std::enable_shared_from_this<WsChannel> {
public:
    WsChannel(const KyLoginInfo& record, const std::string& version)
        : connection_(Orrery::Connection::Make(record, version)) {}

    bool Connect(const std::string& address, const Subscription& subscription, KyEventCallback callback);
    bool Reconnect(const EventSocket* expected);
    void Close();
    void SetHeader(const std::string& name, const std::string& value);
    // The number of events that the message delivered.
    size_t OnMessage(std::string_view text);
    const std::string& Version() const { return connection_->Version(); }
    bool IsConnected() const { return connected_; }

private:
    using Lock = std::unique_lock<std::recursive_mutex>;

    const KyLoginInfo& Record() const { return connection_->Record(); }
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

    using Received = pplx::task<ws::websocket_incoming_message>;
    // Runs a cycle once the socket's next message (or its failure) is there.
    void ReceiveNext(const std::shared_ptr<EventSocket>& socket, Received next);
    void RunCycle(const std::shared_ptr<EventSocket>& socket, Received received);
    // The description of what failed the message's handling, if anything did.
    std::optional<std::string> HandleReceived(EventSocket& socket, Received& received);
    void DeliverEvent(const JsonObject& element);

    // Re-subscription after a failed cycle, on a retry thread: never on the pool.
    void RetryAfterFailure(const std::shared_ptr<EventSocket>& socket, const std::string& reason);
    void RetryFailedSockets();
    void RetryUntilReplaced(const std::shared_ptr<EventSocket>& socket, const std::string& reason);
    std::chrono::milliseconds TakeRetryPause();
    bool PauseBeforeRetry(const EventSocket& socket, std::chrono::milliseconds pause);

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
    // The failed socket that waits for the retry thread, and the pause before the next
    // attempt (0: the first pause); guarded by retryMutex_.
    std::mutex retryMutex_;
    std::shared_ptr<EventSocket> failed_;
    std::string failure_;
    bool retrying_ = false;
    std::chrono::milliseconds nextPause_{0};

    // The channel's copy of the record, which every event it delivers shares.
    const Orrery::ConnectionPtr connection_;
};

void WsChannel::Notify() {
    { std::lock_guard<std::mutex> guard(wakeMutex_); }
    wake_.notify_all();
}

// Takes the mutex, giving up as soon as a close is asked for, or when the failed socket
// that a retry thread renews (if any) has been replaced: a re-subscription never holds
// up a close or the installation of a fresh socket.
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
    {
        std::lock_guard<std::mutex> guard(retryMutex_);
        nextPause_ = std::chrono::milliseconds(0);  // a new subscription starts afresh
    }
    if (OpenAndInstall(address)) return true;
    DropSubscription();
    return false;
}

bool WsChannel::OpenAndInstall(const std::string& address) {
    try {
        Install(OpenSocket(address, HandshakeHeaders(headers_, Record().authToken)));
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
        // A retry for a socket that has been replaced leaves the fresh channel alone.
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
    // leaves the channel as it was, and the retry thread tries again.
    return OpenAndInstall(location);
}

bool WsChannel::PostSubscription(const Subscription& subscription, std::string& location,
                                 std::string& cookie) const {
    HttpRequest request;
    request.SetMethod(kHttpPost);
    request.SetPath(subscription.link);
    request.SetBody(NotificationRequestBody(subscription.situationTypes, subscription.userNotification));
    request.GetHeaders()[ContentTypeHeader] = ResourceMediaType;
    request.GetHeaders()[CookieHeader] = TokenCookieValue(ReadText(Record().authToken));
    const HttpClient& client = connection_->Client();
    HttpResponse response = client.Send(request);
    // An error reply with a user name and password known is answered once more with the
    // credentials, as every other request of the library is.
    const std::string username = ReadText(Record().username);
    const std::string password = ReadText(Record().password);
    if (RetriesWithCredentials(response, username, password)) {
        KY_LOG(Ok, "Token authentication failed, retrying with credentials.", Info);
        AddCredentialHeaders(request, username, password);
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
    const web::uri address(EventSocketAddress(location, Record().ipAddress, Record().port));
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
    pplx::task<void> opening = socket->Connect(address);
    WaitForHandshake(opening);
    try {
        opening.get();
    } catch (...) {
        // The failure goes on as a copy: the original belongs to the client, which goes
        // to the reaper as soon as this function has left.
        throw std::runtime_error(DescriptionOf(std::current_exception()));
    }
    return socket;
}

// Waits for the handshake to end; a close asked for meanwhile ends the wait (the
// reaper then waits for the half-open client's handshake, closes it and frees it).
void WsChannel::WaitForHandshake(pplx::task<void>& opening) {
    std::unique_lock<std::mutex> wait(wakeMutex_);
    while (!opening.is_done()) {
        if (StopRequested() || RetryThreads::Instance().Stopping())
            throw std::runtime_error("the event channel was closed during the handshake");
        wake_.wait_for(wait, std::chrono::milliseconds(10));
    }
}

// Makes the open socket the current one, retires the one it replaces and starts the
// socket's receive chain. Under the mutex.
void WsChannel::Install(std::shared_ptr<EventSocket> socket) {
    std::shared_ptr<EventSocket> previous = std::move(current_);
    current_ = socket;
    currentSocket_ = socket.get();
    socket->MarkInstalled();
    ++epoch_;
    Notify();
    if (previous) Retire(std::move(previous), true);
    ReceiveNext(socket, socket->Receive());
}

// Hands a socket that is no longer current to the reaper, which closes it in the
// background, and waits for its running cycle, if any. Under the mutex.
void WsChannel::Retire(std::shared_ptr<EventSocket> socket, bool giveWayToClose) {
    if (currentSocket_.load() == socket.get()) currentSocket_ = nullptr;
    Notify();
    socket->HandOff();
    WaitUntilIdle(*socket, giveWayToClose);
}

void WsChannel::WaitUntilIdle(const EventSocket& socket, bool giveWayToClose) {
    if (cycleOnThisThread == &socket) return;  // the cycle is this very call's caller
    const auto deadline = std::chrono::steady_clock::now() + WsClient::CloseWait;
    std::unique_lock<std::mutex> wait(wakeMutex_);
    wake_.wait_until(wait, deadline, [&] { return !socket.busy.load() || (giveWayToClose && StopRequested()); });
}

void WsChannel::ReceiveNext(const std::shared_ptr<EventSocket>& socket, Received next) {
    auto self = shared_from_this();
    next.then([self, socket](Received received) { self->RunCycle(socket, std::move(received)); });
}

// One cycle on a thread of the pool. It handles the message received and then, in
// order, every message that has arrived meanwhile, so that a burst of messages costs
// one hop of the pool and not one per message; the next receive goes to a
// continuation only when no message waits. A close or a new socket ends the cycle
// after the message in hand. A failed cycle ends the chain: the socket stays current
// while the retry thread pauses and subscribes again, and a new socket brings its own
// chain.
void WsChannel::RunCycle(const std::shared_ptr<EventSocket>& socket, Received received) {
    socket->busy = true;
    std::optional<std::string> failure;
    bool goOn = false;
    try {
        CycleScope scope(socket.get());
        for (;;) {
            failure = HandleReceived(*socket, received);
            goOn = IsCurrent(*socket) && !StopRequested();
            if (failure || !goOn) break;
            received = socket->Receive();
            if (!received.is_done()) break;
        }
    } catch (...) {
        failure = DescriptionOf(std::current_exception());
        goOn = IsCurrent(*socket) && !StopRequested();
    }
    {
        std::lock_guard<std::mutex> guard(wakeMutex_);
        socket->busy = false;
    }
    wake_.notify_all();
    if (!goOn) return;
    try {
        if (failure) {
            RetryAfterFailure(socket, *failure);
        } else {
            ReceiveNext(socket, std::move(received));
        }
    } catch (...) {
        // Nothing leaves a cycle.
    }
}

std::optional<std::string> WsChannel::HandleReceived(EventSocket& socket, Received& received) {
    std::optional<ws::websocket_incoming_message> message;
    try {
        message.emplace(received.get());
    } catch (...) {
        return DescriptionOf(std::current_exception());  // the connection dropped or was closed
    }
    if (!IsCurrent(socket) || StopRequested()) return std::nullopt;
    try {
        const std::string text = TextOf(*message);
        if (OnMessage(TrimWhiteSpace(text)) > 0) socket.deliveredEvent = true;
    } catch (...) {
        return DescriptionOf(std::current_exception());
    }
    return std::nullopt;
}

// Hands the failed socket to the channel's retry thread, starting one unless it runs.
// A socket that served the channel (it delivered an event, or it lasted the settle
// time) brings the pause back to the first.
void WsChannel::RetryAfterFailure(const std::shared_ptr<EventSocket>& socket, const std::string& reason) {
    {
        std::lock_guard<std::mutex> guard(retryMutex_);
        if (socket->Settled(WsClient::GetRetryTiming().settleTime)) nextPause_ = std::chrono::milliseconds(0);
        failed_ = socket;
        failure_ = reason;
        if (retrying_) return;  // the running thread takes it up
        retrying_ = true;
    }
    bool started = false;
    try {
        auto self = shared_from_this();
        started = RetryThreads::Instance().Start([self] { self->RetryFailedSockets(); });
    } catch (...) {
    }
    if (started) return;
    std::lock_guard<std::mutex> guard(retryMutex_);
    retrying_ = false;
    failed_.reset();
}

void WsChannel::RetryFailedSockets() {
    for (;;) {
        std::shared_ptr<EventSocket> socket;
        std::string reason;
        {
            std::lock_guard<std::mutex> guard(retryMutex_);
            if (!failed_) {
                retrying_ = false;
                return;
            }
            socket = std::move(failed_);
            reason = std::move(failure_);
        }
        RetryUntilReplaced(socket, reason);
    }
}

// Pauses and subscribes again as long as the failed socket is current: until an attempt
// replaces it, a close or another subscription ends the channel's use of it, or the
// process exits. Every attempt writes its record first.
void WsChannel::RetryUntilReplaced(const std::shared_ptr<EventSocket>& socket, const std::string& reason) {
    while (!StopRequested() && IsCurrent(*socket) && !RetryThreads::Instance().Stopping()) {
        if (!PauseBeforeRetry(*socket, TakeRetryPause())) return;
        KY_LOG(Failure, "Reconnecting WS eventloop due to an exception: " + reason, Error);
        if (Reconnect(socket.get())) return;
    }
}

// The pause before the next attempt; each one doubles the next, up to the longest.
std::chrono::milliseconds WsChannel::TakeRetryPause() {
    const WsClient::RetryTiming timing = WsClient::GetRetryTiming();
    std::lock_guard<std::mutex> guard(retryMutex_);
    const std::chrono::milliseconds pause =
        nextPause_.count() > 0 ? std::min(nextPause_, timing.longestPause) : timing.firstPause;
    nextPause_ = std::min(pause * 2, timing.longestPause);
    return pause;
}

// False when a close, a new socket or the exit of the process ended the pause: the
// retry thread then stops trying. The wait looks at the exit every ExitCheck.
bool WsChannel::PauseBeforeRetry(const EventSocket& socket, std::chrono::milliseconds pause) {
    constexpr std::chrono::milliseconds ExitCheck{100};
    const auto end = std::chrono::steady_clock::now() + pause;
    auto ended = [&] { return StopRequested() || !IsCurrent(socket) || RetryThreads::Instance().Stopping(); };
    std::unique_lock<std::mutex> wait(wakeMutex_);
    while (!ended()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) return true;
        wake_.wait_until(wait, std::min(end, now + ExitCheck), ended);
    }
    return false;
}

size_t WsChannel::OnMessage(std::string_view text) {
    if (text == RefusalMessage) {
        KY_LOG(Ok, "Unable to subscribe to event websocket, Forbidden", Trace);
        throw std::runtime_error("the event websocket refused the subscription");
    }
    if (text.empty()) return 0;
    // The library's own parser (the first member of a name wins); throws for text that
    // is not JSON.
    web::json::value parsed = ParseJsonText(text);
    if (!parsed.is_object()) throw std::runtime_error("the event message is not a JSON object");
    const JsonObject message(std::move(parsed));
    const std::vector<JsonObject> events = message.GetObjectArray("events");
    for (const JsonObject& element : events) DeliverEvent(element);
    return events.size();
}

// One event to the callback, which then owns it. An exception that leaves the callback
// ends neither the message nor the channel.
void WsChannel::DeliverEvent(const JsonObject& element) {
    auto event = std::make_unique<KyEvent>();
    event->WireFromChannel(connection_, element);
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

void WsClient::SetRetryTiming(const RetryTiming& timing) {
    const RetryTiming defaults;
    auto valueOr = [](std::chrono::milliseconds value, std::chrono::milliseconds fallback) {
        return (value.count() > 0 ? value : fallback).count();
    };
    firstRetryPauseMs = valueOr(timing.firstPause, defaults.firstPause);
    longestRetryPauseMs = valueOr(timing.longestPause, defaults.longestPause);
    settleTimeMs = valueOr(timing.settleTime, defaults.settleTime);
}

WsClient::RetryTiming WsClient::GetRetryTiming() {
    RetryTiming timing;
    timing.firstPause = std::chrono::milliseconds(firstRetryPauseMs.load());
    timing.longestPause = std::max(timing.firstPause, std::chrono::milliseconds(longestRetryPauseMs.load()));
    timing.settleTime = std::chrono::milliseconds(settleTimeMs.load());
    return timing;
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

void WsClient::OnMessage(std::string_view text) { channel_->OnMessage(text); }

}  // namespace KySdk

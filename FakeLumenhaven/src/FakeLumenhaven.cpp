/*
 * Runs the fake HTTP server and defines the routes of its login flow. The constructor opens the
 * listener and starts threads that all run one io_context, on which the connections of ServerCore
 * are served; Stop undoes this, and the destructor calls it. Routes go to the router inside the
 * shared ServerState, and the handlers made here own copies of their data because they run later
 * on the server's threads. InstallLoginFlow registers a whole set of routes in one call, while the
 * request methods read the log that the connections fill.
 */
#include "FakeLumenhaven/FakeLumenhaven.h"

#include <boost/asio/io_context.hpp>

#include <atomic>
#include <cstdlib>

#include "FakeLumenhaven/ConfigurationDocuments.h"
#include "FakeLumenhaven/DeviceDocuments.h"
#include "FakeLumenhaven/UserDocuments.h"
#include "ServerCore.h"

namespace Fake {
namespace {

// Reads a non-negative decimal query value; fallback when absent or not a number.
size_t QueryNumber(const Request& request, const std::string& name, size_t fallback) {
    if (!request.HasQuery(name)) return fallback;
    const std::string text = request.Query(name);
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // An empty text also leaves end at a terminator, so it needs its own test. "12x" stops at the
    // x and "-1" is negative, so both give the fallback. A number too large becomes the largest
    // long long, which ServeCollection cuts down with std::min.
    if (text.empty() || *end != '\0' || value < 0) return fallback;
    return static_cast<size_t>(value);
}

// What the login flow's documents put in front of their link paths for a request:
// "" for relative links, else the request's scheme and Host ("https://127.0.0.1:5000").
std::string LinkBase(const LoginFlow& flow, const Request& request) {
    if (!flow.absoluteLinks) return "";
    return (request.tls ? "https://" : "http://") + request.Header("Host");
}

bool CredentialsAccepted(const LoginFlow& flow, const Request& request) {
    const std::string user = request.Header("X-Orrery-User");
    const std::string password = request.Header("X-Orrery-Password");
    if (user.empty() || password.empty()) return false;
    // Even here both headers must be present and non-empty, as the line above has already turned
    // the others away.
    if (flow.acceptAnyCredentials) return true;
    // The headers carry Base64 text, so the expected values are encoded instead of the received
    // ones being decoded.
    return user == Base64Encode(flow.username) && password == Base64Encode(flow.password);
}

bool TokenAccepted(const LoginFlow& flow, const Request& request) {
    // The token may stand anywhere in the Cookie header, among other cookies. An empty token is
    // ruled out first because find would report it as present in any header.
    return !flow.token.empty() && request.Header("Cookie").find(flow.token) != std::string::npos;
}

// The system's own device and the logged-in user, each read again through the link that
// the system document names.
Json HostDeviceDocument() {
    DeviceSpec spec("dev-host", "Fake Lumenhaven host");
    spec.type = "core";
    spec.model = "TS-900";
    spec.ip = "192.0.2.1";
    spec.status = {};
    Json document = DeviceDocument(spec);
    // Must stay the path under which InstallLoginFlow serves this document; the same holds for the
    // user document below.
    document["_links"]["self"] = "/devices/host";
    return document;
}

Json CurrentUserDocument(const LoginFlow& flow) {
    Json document = UserDocument(UserSpec("user-1", flow.username));
    document["_links"]["self"] = "/users/current";
    return document;
}

// Credentials or the token are enough. Every accepted request is sent the token as a cookie, so a
// client that logged in with credentials can go on with a non-empty token alone.
Reply SystemReply(const LoginFlow& flow, const Request& request) {
    if (!CredentialsAccepted(flow, request) && !TokenAccepted(flow, request))
        return Reply::Error(401, "Unauthenticated", "The credentials or the token were not accepted");
    return Reply::Document(SystemDocument(flow, LinkBase(flow, request)))
        .WithHeader("Set-Cookie", flow.token + flow.cookieAttributes);
}

Reply SubscriptionReply(const LoginFlow& flow, const Request& request) {
    const std::string location = flow.absoluteWebSocketLocation
                                     ? "wss://localhost:" + request.Header("Host").substr(
                                                                request.Header("Host").rfind(':') + 1) +
                                           flow.webSocketPath
                                     : flow.webSocketPath;
    return Reply::Document(Json::Object({{"_type", "NotificationSubscription"}}), 201)
        .WithHeader("Location", location)
        .WithHeader("Set-Cookie", flow.webSocketCookie);
}

// A create link's reply: 201 with the new resource's id and Location.
Handler CreatedHandler(const std::string& path) {
    // Shared, so that copies of the handler count together, and atomic, because requests may run
    // on several threads. The first ids are "new-1" and "new-2".
    auto counter = std::make_shared<std::atomic<int>>(0);
    return [path, counter](const Request&) {
        const std::string id = "new-" + std::to_string(++*counter);
        return Reply::Document(SimpleResource(id, id, path + "/" + id), 201).WithHeader("Location", path + "/" + id);
    };
}

}  // namespace

FakeLumenhaven::FakeLumenhaven() : FakeLumenhaven(Options{}) {}

FakeLumenhaven::FakeLumenhaven(CertificateKind certificate) : FakeLumenhaven(Options{certificate, 2, 0}) {}

FakeLumenhaven::FakeLumenhaven(Options options)
    : context_(std::make_unique<boost::asio::io_context>()),
      state_(std::make_shared<ServerState>(options.certificate)),
      listener_(std::make_shared<Listener>(*context_, state_, options.address, options.port)),
      address_(options.address) {
    // The listener is bound by its constructor, so the port is known before any thread runs, also
    // when the system chose it.
    port_ = listener_->Port();
    // Queues the first accept before the threads start; a run() that found no work would return at
    // once and end its thread.
    listener_->Start();
    const int threads = options.threads > 0 ? options.threads : 1;
    for (int i = 0; i < threads; ++i) {
        threads_.emplace_back([context = context_.get()] {
            // run() returns normally when the context is stopped or out of work, which ends the
            // thread. After an exception it may be called again without a restart, so the loop
            // simply re-enters it.
            for (;;) {
                try {
                    context->run();
                    return;
                } catch (...) {
                    // A fault inside one handler must not take the server down.
                }
            }
        });
    }
}

FakeLumenhaven::~FakeLumenhaven() { Stop(); }

// Joins the server's threads, so it must be called from some other thread. A second call, such as
// the destructor's after an explicit Stop, finds threads_ empty and has nothing left to join.
void FakeLumenhaven::Stop() {
    // The flag must be set before AbortAll: a connection that registers too late to be aborted
    // then finds it set and closes itself.
    state_->stopping = true;
    listener_->Stop();
    state_->connections.AbortAll();
    // Every operation ends once its socket is closed; give them a moment, then force.
    for (int i = 0; i < 500 && !context_->stopped(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above makes 500 rounds of 10 ms, about 5 seconds, and ends early once run() is out
    // of work, because that marks the context as stopped.
    context_->stop();
    for (auto& thread : threads_) thread.join();
    threads_.clear();
}

std::string FakeLumenhaven::BaseUrl(bool tls) const {
    // Both schemes use the same port, since the first bytes of each connection decide between TLS
    // and plain HTTP.
    return std::string(tls ? "https" : "http") + "://" + address_ + ":" + std::to_string(port_);
}

void FakeLumenhaven::On(const std::string& method, const std::string& path, Reply reply) {
    state_->router.On(method, path, [reply](const Request&) { return reply; });
}

void FakeLumenhaven::On(const std::string& method, const std::string& path, Handler handler) {
    state_->router.On(method, path, std::move(handler));
}

void FakeLumenhaven::OnSequence(const std::string& method, const std::string& path, std::vector<Reply> replies) {
    // An empty list has no last reply to repeat, so it takes the route away instead.
    if (replies.empty()) return Remove(method, path);
    auto next = std::make_shared<std::atomic<size_t>>(0);
    state_->router.On(method, path, [replies = std::move(replies), next](const Request&) {
        const size_t turn = (*next)++;
        // With replies A and B the requests get A, B, B and so on: the last one repeats.
        return replies[turn < replies.size() ? turn : replies.size() - 1];
    });
}

void FakeLumenhaven::Remove(const std::string& method, const std::string& path) { state_->router.Remove(method, path); }
void FakeLumenhaven::SetFallback(Handler handler) { state_->router.SetFallback(std::move(handler)); }

void FakeLumenhaven::SetFault(const std::string& method, const std::string& path, Fault fault) {
    state_->router.SetFault(method, path, fault);
}

void FakeLumenhaven::SetDelay(const std::string& method, const std::string& path, std::chrono::milliseconds delay) {
    state_->router.SetDelay(method, path, delay);
}

void FakeLumenhaven::ClearFault(const std::string& method, const std::string& path) {
    state_->router.ClearFault(method, path);
}

void FakeLumenhaven::ServeCollection(const std::string& path, const std::string& arrayKey, std::vector<Json> items,
                                     size_t pageSize, std::vector<std::pair<std::string, std::string>> actions) {
    // Pages of zero items would never get a client through the collection.
    if (pageSize == 0) pageSize = 1;
    // Copied now, so the link style is that of the login flow installed at this moment. A later
    // InstallLoginFlow does not change collections that are already served.
    const LoginFlow flow = flow_;
    On("GET", path, [=](const Request& request) {
        // Both ends are clamped to the list. With 5 items and pageSize 2, start=2 gives items 2
        // and 3 and a next link to start=4; that page holds item 4 alone and has no next link. A
        // start beyond the end gives an empty page, and count can shrink a page but not enlarge
        // it.
        const size_t start = std::min(QueryNumber(request, "start", 0), items.size());
        const size_t wanted = std::min(QueryNumber(request, "count", pageSize), pageSize);
        const size_t end = std::min(start + wanted, items.size());
        CollectionPage page;
        page.arrayKey = arrayKey;
        page.items.assign(items.begin() + static_cast<std::ptrdiff_t>(start),
                          items.begin() + static_cast<std::ptrdiff_t>(end));
        page.startIndex = static_cast<int>(start);
        page.totalItems = static_cast<int>(items.size());
        page.self = path;
        page.linkBase = LinkBase(flow, request);
        page.actions = actions;
        // With count=0 the end equals the start, so a next link would send the client back to the
        // same empty page.
        if (wanted > 0 && end < items.size()) page.next = path + "?start=" + std::to_string(end);
        return Reply::Document(CollectionDocument(page));
    });
}

void FakeLumenhaven::InstallLoginFlow(LoginFlow flow) {
    // Must precede the collections below, because ServeCollection takes the link style from flow_.
    flow_ = flow;
    On("GET", kVersionsPath, Reply::Document(VersionsDocument(flow.supportedVersions)));
    On("GET", kSystemPath, [flow](const Request& request) { return SystemReply(flow, request); });
    On("PATCH", kSystemPath, [flow](const Request& request) {
        return Reply::Document(SystemDocument(flow, LinkBase(flow, request)));
    });
    On("POST", kEventSubscriptionPath, [flow](const Request& request) { return SubscriptionReply(flow, request); });
    for (const auto& collection : SystemCollections()) {
        // A collection or create link that already has a route keeps it, so a test can serve its
        // own items by registering them before this call. The others start out empty.
        if (!state_->router.Has("GET", collection.path)) ServeCollection(collection.path, collection.relation, {});
        for (const auto& action : collection.actions)
            if (!state_->router.Has("POST", action.second)) On("POST", action.second, CreatedHandler(action.second));
    }
    On("GET", "/devices/host", Reply::Document(HostDeviceDocument()));
    On("GET", "/users/current", Reply::Document(CurrentUserDocument(flow)));
    On("GET", kClusterPath, Reply::Document(ClusterDocument()));
    On("GET", kClusterTimePath, Reply::Document(TimeConfigDocument()));
}

std::vector<Request> FakeLumenhaven::Requests() const { return state_->log.All(); }

std::vector<Request> FakeLumenhaven::RequestsTo(const std::string& method, const std::string& path) const {
    return state_->log.Matching(method, path);
}

size_t FakeLumenhaven::RequestCount() const { return state_->log.Count(); }

bool FakeLumenhaven::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    return state_->log.WaitFor(count, timeout);
}

bool FakeLumenhaven::WaitForConnectionEnd(size_t connectionId, std::chrono::milliseconds timeout) const {
    return state_->log.WaitForConnectionEnd(connectionId, timeout);
}

void FakeLumenhaven::ClearRequests() { state_->log.Clear(); }

WebSocketHub& FakeLumenhaven::WebSockets() { return state_->webSockets; }

}  // namespace Fake

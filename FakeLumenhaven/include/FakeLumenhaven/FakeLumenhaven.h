#pragma once
// FakeLumenhaven: an in-process fake of a Lumenhaven system for the KySdk tests.
//
// A real server on 127.0.0.1 at an ephemeral port, built on Boost.Beast/Asio. One port
// speaks both HTTPS and plain HTTP (each connection is told apart by its first bytes),
// with keep-alive, and secure WebSockets by an upgrade request on a TLS connection.
// Its certificates come from a throwaway CA made at start-up (FakeCertificates.h);
// the test process trusts that CA through SSL_CERT_FILE (Fake::TrustTestCa(), called
// by Tests/TestMain.cpp), so the library runs with full certificate validation.
//
//   Fake::FakeLumenhaven server;          // listens at once on 127.0.0.1:server.Port()
//   server.InstallLoginFlow();            // versions, system document, token cookie, ...
//   server.ServeCollection("/data_sources", "data_sources",
//                          {Fake::DataSourceDocument({"ds-1", "Lobby"})});
//   server.On("GET", "/devices/dev-9", Fake::Reply::Error(404, "NotFound", "gone"));
//   server.On("POST", "/tags", [](const Fake::Request& request) {
//       return request.body.empty() ? Fake::Reply::Error(400, "InvalidValue", "empty")
//                                   : Fake::Reply::NoContent();
//   });
//   ... log in to "127.0.0.1" : server.Port() with "admin" / "admin" ...
//   auto requests = server.Requests();    // every request, in arrival order
//   EXPECT_EQ(requests[2].target, "/system?embed=...");        // as sent, still encoded
//   EXPECT_EQ(requests[2].Query("embed"), "{...}");             // decoded
//   EXPECT_EQ(requests[2].Header("x-orrery-user"), "YWRtaW4=");  // names case-insensitive
//   EXPECT_TRUE(requests[0].tls);
//
// Routes: On(method, decoded path, Reply or Handler); a later On() for the same route
// replaces it. An unrouted request gets 404 {"code":"NotFound","message":...}.
// Handlers run on the server's threads; one that throws gives a 500 error reply.
// Faults: a Reply can carry a delay (WithDelay) and a transport fault
// (Fault::CloseMidReply, Fault::NeverAnswer); Reply::Html, MalformedJson, EmptyJson and
// Error give the bad bodies; Reply::Endless and Reply::Large bodies without end or far
// larger than any document, Trickled a reply that arrives a few bytes at a time;
// SetFault/SetDelay impose a fault on whatever a route answers.
// Login flow (InstallLoginFlow, LoginFlow in ProtocolDocuments.h): "admin"/"admin" or the
// issued token "auth_token=fake-token-0001" by default; links are relative paths unless
// LoginFlow::absoluteLinks; every linked collection answers empty until a test serves it.
// Records: Requests(), RequestsTo(method, path), WaitForRequests(n, timeout), ClearRequests(),
// WaitForConnectionEnd(connectionId, timeout).
// WebSockets: an upgrade request on any path is accepted (and recorded, with
// webSocketUpgrade set). WebSockets() gives the hub: PushText, PushTextTo, DropAll,
// WaitForConnections, WaitForOpenCount, SetIgnoreCloseFrames, SetRefusal, SetOpeningText,
// SetDropOnOpen, OnConnect, Upgrades() (the handshake requests, Cookie included),
// Received(), counts.
// The destructor ends every connection, stops the server threads and joins them.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FakeLumenhaven/FakeCertificates.h"
#include "FakeLumenhaven/FakeDocuments.h"
#include "FakeLumenhaven/FakeHttp.h"
#include "FakeLumenhaven/FakeJson.h"
#include "FakeLumenhaven/WebSocketHub.h"

namespace boost::asio { class io_context; }

namespace Fake {

struct ServerState;
class Listener;

class FakeLumenhaven {
public:
    struct Options {
        CertificateKind certificate = CertificateKind::Trusted;
        int threads = 2;
        uint16_t port = 0;  // 0: an ephemeral port; another: that port (a server that comes back)
        // The loopback address to listen on; the certificate names 127.0.0.1 and
        // 127.0.0.2, so a second server at 127.0.0.2 stands for another host.
        std::string address = Host();
    };

    FakeLumenhaven();
    explicit FakeLumenhaven(CertificateKind certificate);
    explicit FakeLumenhaven(Options options);
    ~FakeLumenhaven();
    FakeLumenhaven(const FakeLumenhaven&) = delete;
    FakeLumenhaven& operator=(const FakeLumenhaven&) = delete;

    uint16_t Port() const { return port_; }
    static std::string Host() { return "127.0.0.1"; }
    // The address it listens on (Host() unless Options::address says otherwise).
    const std::string& Address() const { return address_; }
    // "https://<address>:<port>" or "http://<address>:<port>".
    std::string BaseUrl(bool tls = true) const;

    // ---- answers ----
    void On(const std::string& method, const std::string& path, Reply reply);
    void On(const std::string& method, const std::string& path, Handler handler);
    // Answers the replies in turn; the last one keeps answering.
    void OnSequence(const std::string& method, const std::string& path, std::vector<Reply> replies);
    void Remove(const std::string& method, const std::string& path);
    void SetFallback(Handler handler);  // for unrouted requests; null restores the 404
    void SetFault(const std::string& method, const std::string& path, Fault fault);
    void SetDelay(const std::string& method, const std::string& path, std::chrono::milliseconds delay);
    void ClearFault(const std::string& method, const std::string& path);

    // A paged collection at path: items under arrayKey, pageSize per page with "next"
    // links ("<path>?start=N"); honours the "start" and "count" queries ("count" 0: no
    // items, only the header with the total). Replaces the route's GET. `actions` are
    // further links of the collection document (full relation -> path), such as the
    // create link of a resource's own sub-collection.
    void ServeCollection(const std::string& path, const std::string& arrayKey, std::vector<Json> items,
                         size_t pageSize = 100, std::vector<std::pair<std::string, std::string>> actions = {});

    // Installs the routes of a whole login: GET /system/versions; GET /system (checks the
    // credential headers or the Cookie token, 401 {"code":"Unauthenticated"} otherwise;
    // replies with the system document and Set-Cookie token); PATCH /system; POST of the
    // event subscription (201, Location, Set-Cookie); an empty collection for every
    // linked collection that has no route yet, a 201 for every create link, a device
    // document for the host device, a user document for the current user, and the
    // cluster and its time configuration (ConfigurationDocuments.h).
    void InstallLoginFlow(LoginFlow flow = {});
    const LoginFlow& Login() const { return flow_; }

    // ---- records ----
    std::vector<Request> Requests() const;
    std::vector<Request> RequestsTo(const std::string& method, const std::string& path) const;
    size_t RequestCount() const;
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // True once the HTTP connection of that id (Request::connectionId) has ended, by
    // either side; false after the timeout.
    bool WaitForConnectionEnd(size_t connectionId, std::chrono::milliseconds timeout) const;
    void ClearRequests();

    // ---- WebSockets ----
    WebSocketHub& WebSockets();

private:
    void Stop();

    std::unique_ptr<boost::asio::io_context> context_;
    std::shared_ptr<ServerState> state_;
    std::shared_ptr<Listener> listener_;
    std::vector<std::thread> threads_;
    uint16_t port_ = 0;
    std::string address_;
    LoginFlow flow_;
};

}  // namespace Fake

// Tests of the fake Lumenhaven system itself, spoken to with cpprestsdk's HTTP and
// WebSocket clients as plain clients (certificate and host-name validation on).
#include <gtest/gtest.h>

// Beast before cpprestsdk: cpprestsdk defines a macro U that Boost's headers trip over.
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <cpprest/http_client.h>
#include <cpprest/json.h>
#include <cpprest/ws_client.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "FakeLumenhaven/SituationDocuments.h"

namespace {

using namespace std::chrono_literals;
using Fake::FakeLumenhaven;
using Fake::Json;
using Fake::Reply;
using web::http::http_request;
using web::http::http_response;
using web::http::methods;
using web::http::client::http_client;
using web::http::client::http_client_config;
namespace ws = web::websockets::client;

// Builds a client that checks the server's certificate chain and host name, so a successful call
// over https also proves the certificate. Tests of unanswered requests pass a shorter or longer
// timeout than the default.
http_client ClientFor(const std::string& baseUrl, std::chrono::seconds timeout = 10s) {
    http_client_config config;
    config.set_validate_certificates(true);
    config.set_timeout(timeout);
    return http_client(baseUrl, config);
}

// Requests without a body. (cpprestsdk's set_body trips UndefinedBehaviorSanitizer's
// vptr check inside its own headers, so bodies go through the Beast client below.)
http_response Send(http_client& client, const web::http::method& method, const std::string& target,
                   const std::vector<std::pair<std::string, std::string>>& headers = {}) {
    http_request request(method);
    request.set_request_uri(target);
    for (const auto& header : headers) request.headers().add(header.first, header.second);
    // get() blocks until the response head is in and rethrows a failed request as an exception,
    // which the tests of certificates and timeouts catch. The body may still be on its way, so
    // reading it can fail later on its own.
    return client.request(request).get();
}

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using BeastResponse = http::response<http::string_body>;

// A bare Beast client holding one connection to the fake server, plain or TLS (with
// certificate and host-name validation against the trusted test CA).
class BeastConnection {
public:
    // Connects, and for TLS also completes the handshake, before returning; failures throw, so a
    // constructed object is ready for Exchange. One of plain_ and secure_ is filled, and tls_ says
    // which.
    BeastConnection(const FakeLumenhaven& server, bool tls) : tls_(tls) {
        const net::ip::tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), server.Port());
        if (!tls) {
            plain_.emplace(context_);
            plain_->connect(endpoint);
            return;
        }
        // Trust comes from OpenSSL's default locations, so the test CA has to be found there or
        // the handshake fails. The verify mode is set before the stream is made, because a stream
        // takes it over from the context when created.
        ssl_.set_default_verify_paths();
        ssl_.set_verify_mode(net::ssl::verify_peer);
        secure_.emplace(context_, ssl_);
        // The chain check alone would accept a trusted certificate for another host; this callback
        // adds the name check and must be in place before the handshake.
        secure_->set_verify_callback(net::ssl::host_name_verification("127.0.0.1"));
        beast::get_lowest_layer(*secure_).connect(endpoint);
        secure_->handshake(net::ssl::stream_base::client);
    }

    // Takes the request by value because it completes it with the Host header and the length
    // headers that fit the body. Callers set the body and further headers beforehand.
    BeastResponse Exchange(http::request<http::string_body> request) {
        request.set(http::field::host, "127.0.0.1");
        request.prepare_payload();
        return tls_ ? Exchange(*secure_, request) : Exchange(*plain_, request);
    }

private:
    template <class Stream>
    static BeastResponse Exchange(Stream& stream, const http::request<http::string_body>& request) {
        http::write(stream, request);
        // A fresh buffer for each reply works because a request is sent only after the previous
        // reply was read, so no bytes of a following reply can land in it and be lost.
        beast::flat_buffer buffer;
        BeastResponse response;
        http::read(stream, buffer, response);
        return response;
    }

    bool tls_;
    // Declared before the streams that use it, as is ssl_, so that the streams are destroyed
    // first.
    net::io_context context_;
    net::ssl::context ssl_{net::ssl::context::tls_client};
    std::optional<beast::tcp_stream> plain_;
    std::optional<beast::ssl_stream<beast::tcp_stream>> secure_;
};

// 11 is Beast's notation for HTTP/1.1, where a connection stays open unless a side asks to close
// it; the keep-alive test depends on that.
http::request<http::string_body> BeastRequest(http::verb verb, const std::string& target, const std::string& body = "") {
    http::request<http::string_body> request(verb, target, 11);
    request.body() = body;
    return request;
}

std::string HeaderOf(const http_response& response, const std::string& name) {
    auto found = response.headers().find(name);
    return found == response.headers().end() ? std::string() : found->second;
}

web::json::value JsonOf(http_response response) {
    // true makes extract_string ignore the content type, which is needed because the fake's
    // resource type is not one cpprestsdk accepts as text.
    return web::json::value::parse(response.extract_string(true).get());
}

// ---------------------------------------------------------------- TLS and plain HTTP

TEST(FakeLumenhavenTest, OnePortServesTlsAndPlainHttp) {
    // The two base URLs differ by scheme and share the port, so the server has to recognise TLS
    // from the bytes it gets. The requests go out one after the other, which is why index 0 is the
    // TLS one.
    FakeLumenhaven server;
    server.On("GET", "/ping", Reply::Document(Json::Object({{"pong", true}})));
    auto secure = ClientFor(server.BaseUrl(true));
    auto plain = ClientFor(server.BaseUrl(false));

    EXPECT_EQ(Send(secure, methods::GET, "/ping").status_code(), 200);
    EXPECT_EQ(Send(plain, methods::GET, "/ping").status_code(), 200);

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].tls);
    EXPECT_FALSE(requests[1].tls);
    EXPECT_NE(requests[0].connectionId, requests[1].connectionId);
}

// cpprestsdk's pool decides by itself when to reuse a connection, so keep-alive is
// checked with a bare Beast client that holds one connection on purpose.
TEST(FakeLumenhavenTest, KeepAliveServesSeveralRequestsPerConnection) {
    FakeLumenhaven server;
    server.On("GET", "/ping", Reply::NoContent());
    // Each pass opens one connection and sends two requests, plain first and then TLS. The log
    // therefore holds four entries: 0 and 1 share a connection id, 2 and 3 share another.
    for (bool tls : {false, true}) {
        BeastConnection connection(server, tls);
        for (int i = 0; i < 2; ++i) {
            BeastResponse response = connection.Exchange(BeastRequest(http::verb::get, "/ping"));
            EXPECT_EQ(response.result_int(), 204);
            EXPECT_TRUE(response.keep_alive());
        }
    }
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_FALSE(requests[0].tls);
    EXPECT_EQ(requests[0].connectionId, requests[1].connectionId);
    EXPECT_TRUE(requests[2].tls);
    EXPECT_EQ(requests[2].connectionId, requests[3].connectionId);
    EXPECT_NE(requests[1].connectionId, requests[2].connectionId);
}

TEST(FakeLumenhavenTest, TrustedCertificateValidatesForLoopbackNameAndAddress) {
    FakeLumenhaven server;
    server.On("GET", "/ping", Reply::NoContent());
    // One certificate must cover both spellings, since the client compares the host in its URL
    // with the names in the certificate.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        auto client = ClientFor("https://" + host + ":" + std::to_string(server.Port()));
        EXPECT_EQ(Send(client, methods::GET, "/ping").status_code(), 204) << host;
    }
}

TEST(FakeLumenhavenTest, UntrustedAndWrongHostCertificatesAreRejected) {
    for (auto kind : {Fake::CertificateKind::UntrustedCa, Fake::CertificateKind::WrongHost}) {
        // A server is made for each kind because the certificate is chosen at construction. Both
        // kinds must look the same to the client: a failed request.
        FakeLumenhaven server(kind);
        server.On("GET", "/ping", Reply::NoContent());
        auto client = ClientFor(server.BaseUrl(true));
        EXPECT_THROW(Send(client, methods::GET, "/ping"), web::http::http_exception)
            << "kind " << static_cast<int>(kind);
        EXPECT_EQ(server.RequestCount(), 0u) << "a rejected handshake carries no request";
        // Plain HTTP on the same port does not depend on the certificate.
        auto plain = ClientFor(server.BaseUrl(false));
        EXPECT_EQ(Send(plain, methods::GET, "/ping").status_code(), 204);
    }
}

// ---------------------------------------------------------------- records

TEST(FakeLumenhavenTest, RecordsEveryPartOfARequest) {
    FakeLumenhaven server;
    // Routes are registered with the decoded path: the request's /data%20sources/x reaches this
    // one, while target keeps the encoded text and the query.
    server.On("POST", "/data sources/x", Reply::NoContent());
    BeastConnection connection(server, true);
    // The query is split at & before decoding, so %26 ends up inside the value: name becomes "a
    // b&c" and not two parameters. flag has no = and still counts as present.
    auto post = BeastRequest(http::verb::post, "/data%20sources/x?name=a%20b%26c&count=0&flag", R"({"_type":"NewTag"})");
    post.set("X-Orrery-User", "YWRtaW4=");
    post.set("Cookie", "auth_token=t1");
    post.set(http::field::content_type, "application/json");
    EXPECT_EQ(connection.Exchange(post).result_int(), 204);

    ASSERT_TRUE(server.WaitForRequests(1, 2s));
    const Fake::Request request = server.Requests().at(0);
    EXPECT_EQ(request.index, 0u);
    EXPECT_TRUE(request.tls);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/data%20sources/x?name=a%20b%26c&count=0&flag");
    EXPECT_EQ(request.path, "/data sources/x");
    EXPECT_EQ(request.Query("name"), "a b&c");
    EXPECT_EQ(request.Query("count"), "0");
    EXPECT_TRUE(request.HasQuery("flag"));
    EXPECT_FALSE(request.HasQuery("start"));
    EXPECT_EQ(request.Header("x-orrery-user"), "YWRtaW4=");
    EXPECT_EQ(request.Header("COOKIE"), "auth_token=t1");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_FALSE(request.HasHeader("X-Orrery-Password"));
    EXPECT_EQ(request.body, R"({"_type":"NewTag"})");
    EXPECT_EQ(server.RequestsTo("POST", "/data sources/x").size(), 1u);
    EXPECT_TRUE(server.RequestsTo("GET", "/data sources/x").empty());
}

// With no route and no fallback the server answers by itself: a 404 whose JSON body has a code and
// a message, the same members as Reply::Error gives.
TEST(FakeLumenhavenTest, UnroutedRequestGetsNotFoundErrorObject) {
    FakeLumenhaven server;
    auto client = ClientFor(server.BaseUrl());
    http_response response = Send(client, methods::GET, "/nowhere");
    EXPECT_EQ(response.status_code(), 404);
    EXPECT_EQ(HeaderOf(response, "Content-Type"), "application/json");
    web::json::value error = JsonOf(response);
    EXPECT_EQ(error.at("code").as_string(), "NotFound");
    EXPECT_FALSE(error.at("message").as_string().empty());
}

TEST(FakeLumenhavenTest, HandlersSequencesAndFallbackAnswer) {
    FakeLumenhaven server;
    server.On("GET", "/echo", [](const Fake::Request& request) {
        return Reply::Text(200, request.Query("say"));
    });
    // Replies are used up in order and the last one then repeats: the three calls below get 401,
    // 204 and 204.
    server.OnSequence("GET", "/flaky", {Reply::Error(401, "Unauthenticated", "first"), Reply::NoContent()});
    // Takes over for paths without a route, in place of the built-in 404; /echo and /flaky are
    // unaffected.
    server.SetFallback([](const Fake::Request&) { return Reply::Text(418, "teapot"); });
    auto client = ClientFor(server.BaseUrl());

    EXPECT_EQ(Send(client, methods::GET, "/echo?say=hi").extract_string(true).get(), "hi");
    EXPECT_EQ(Send(client, methods::GET, "/flaky").status_code(), 401);
    EXPECT_EQ(Send(client, methods::GET, "/flaky").status_code(), 204);
    EXPECT_EQ(Send(client, methods::GET, "/flaky").status_code(), 204);
    EXPECT_EQ(Send(client, methods::GET, "/other").status_code(), 418);
}

TEST(FakeLumenhavenTest, ThrowingHandlerGivesServerError) {
    FakeLumenhaven server;
    // The return type is spelled out because a lambda that merely throws would be deduced as
    // returning void and would not fit a handler that returns Reply.
    server.On("GET", "/boom", [](const Fake::Request&) -> Reply { throw std::runtime_error("broken"); });
    auto client = ClientFor(server.BaseUrl());
    http_response response = Send(client, methods::GET, "/boom");
    EXPECT_EQ(response.status_code(), 500);
    EXPECT_EQ(JsonOf(response).at("code").as_string(), "OperationFailed");
}

// ---------------------------------------------------------------- faults

struct BodyCase {
    const char* name;
    Reply reply;
    int status;
    std::string contentType;
    std::string body;
};

TEST(FakeLumenhavenTest, BadBodiesArriveAsConfigured) {
    const std::string resource = "application/vnd.tarno.resource+json; version=5.0";
    const std::vector<BodyCase> cases = {
        {"html", Reply::Html(), 200, "text/html", "<html><body>Lumenhaven</body></html>"},
        {"malformed", Reply::MalformedJson(), 200, resource, "{\"id\": \"truncated"},
        {"empty", Reply::EmptyJson(), 200, resource, ""},
        {"error", Reply::Error(409, "Conflict", "taken"), 409, "application/json",
         R"({"code":"Conflict","message":"taken"})"},
    };
    FakeLumenhaven server;
    auto client = ClientFor(server.BaseUrl());
    for (const auto& item : cases) {
        // Registering the same method and path again replaces the earlier answer, which lets the
        // cases share one path and one client.
        server.On("GET", "/case", item.reply);
        http_response response = Send(client, methods::GET, "/case");
        EXPECT_EQ(response.status_code(), item.status) << item.name;
        EXPECT_EQ(HeaderOf(response, "Content-Type"), item.contentType) << item.name;
        EXPECT_EQ(response.extract_string(true).get(), item.body) << item.name;
    }
}

TEST(FakeLumenhavenTest, DelayedReplyArrivesLate) {
    FakeLumenhaven server;
    // A delay can come with the reply, as for /slow, or be laid over a route afterwards, as for
    // /fast. Both are checked against 190 ms, a little under the shorter delay of 200 ms.
    server.On("GET", "/slow", Reply::NoContent().WithDelay(300ms));
    server.On("GET", "/fast", Reply::NoContent());
    server.SetDelay("GET", "/fast", 200ms);
    auto client = ClientFor(server.BaseUrl());
    for (const char* path : {"/slow", "/fast"}) {
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_EQ(Send(client, methods::GET, path).status_code(), 204);
        EXPECT_GE(std::chrono::steady_clock::now() - begin, 190ms) << path;
    }
    // ClearFault takes a delay away too, not just a fault; the answer must then come in under the
    // same 190 ms.
    server.ClearFault("GET", "/fast");
    const auto begin = std::chrono::steady_clock::now();
    Send(client, methods::GET, "/fast");
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 190ms);
}

TEST(FakeLumenhavenTest, ConnectionClosedMidReplyFailsTheClient) {
    FakeLumenhaven server;
    // /cut fails by its own reply, while /doc has an ordinary reply with the fault set over it.
    // Either way the client must see an error.
    server.On("GET", "/cut", Reply::Failing(Fake::Fault::CloseMidReply));
    server.On("GET", "/doc", Reply::Document(Json::Object({{"id", "abc"}, {"name", "a longer name to cut"}})));
    server.SetFault("GET", "/doc", Fake::Fault::CloseMidReply);
    for (bool tls : {true, false}) {
        auto client = ClientFor(server.BaseUrl(tls));
        for (const char* path : {"/cut", "/doc"}) {
            // Reading the body belongs inside the check: depending on where the cut falls, the
            // head may arrive whole and Send succeed, and the error then comes from
            // extract_string.
            EXPECT_ANY_THROW({
                http_response response = Send(client, methods::GET, path);
                response.extract_string(true).get();
            }) << path << " tls " << tls;
        }
    }
    // Two schemes times two paths; a client that silently retried would push the count higher.
    EXPECT_EQ(server.RequestCount(), 4u);
}

TEST(FakeLumenhavenTest, NeverAnsweredRequestTimesOutAtTheClient) {
    FakeLumenhaven server;
    server.On("GET", "/hang", Reply::Failing(Fake::Fault::NeverAnswer));
    // The server holds the request without answering, so this one-second timeout is what ends it.
    // The request is logged although no reply was sent.
    auto client = ClientFor(server.BaseUrl(), 1s);
    EXPECT_THROW(Send(client, methods::GET, "/hang"), web::http::http_exception);
    EXPECT_EQ(server.RequestsTo("GET", "/hang").size(), 1u);
}

// The first `atLeast` bytes of the raw reply to a plain GET of `target` on a connection
// of its own, which is then closed.
std::string RawReplyStart(const FakeLumenhaven& server, const std::string& target, size_t atLeast) {
    net::io_context context;
    net::ip::tcp::socket socket(context);
    socket.connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), server.Port()));
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    net::write(socket, net::buffer(request));
    std::string received;
    char chunk[16384];
    // Appends whole reads of up to 16384 bytes, so the result may be longer than atLeast. If the
    // server ended the reply earlier, read_some would throw at end of file instead of a short text
    // being returned.
    while (received.size() < atLeast) {
        const size_t got = socket.read_some(net::buffer(chunk));
        received.append(chunk, got);
    }
    return received;
}

TEST(FakeLumenhavenTest, EndlessBodyKeepsComingAsChunks) {
    FakeLumenhaven server;
    server.On("GET", "/endless", Reply::Endless());
    // 4 MiB is 64 chunks of the size asserted below: a chunked body gives its sizes in
    // hexadecimal, and 10000 is 65536 bytes.
    const std::string start = RawReplyStart(server, "/endless", 4 * 1024 * 1024);
    EXPECT_EQ(start.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    EXPECT_NE(start.find("Transfer-Encoding: chunked\r\n"), std::string::npos);
    EXPECT_NE(start.find("Content-Type: application/vnd.tarno.resource+json; version=5.0\r\n"), std::string::npos);
    EXPECT_NE(start.find("\r\n\r\n10000\r\n{\"pad\":\"xxxx"), std::string::npos);
    EXPECT_EQ(start.find('}'), std::string::npos);
    ASSERT_EQ(server.RequestCount(), 1u);
    // RawReplyStart closed its socket on returning, and that is what ends the stream; the server
    // must record the end of the connection within 5 seconds.
    EXPECT_TRUE(server.WaitForConnectionEnd(server.Requests()[0].connectionId, 5s))
        << "the stream ends when the client goes away";
}

TEST(FakeLumenhavenTest, LargeBodyHasItsLengthAndIsOneJsonObject) {
    FakeLumenhaven server;
    // The size is that of the whole body including the JSON around the padding: {"pad":" takes 8
    // bytes and the closing "} 2, leaving 300000 - 10 letters. A size too small for this frame
    // cuts it off, so 5 bytes give {"pad, which is not valid JSON.
    server.On("GET", "/large", Reply::Large(300000));
    server.On("GET", "/tiny", Reply::Large(5, "text/plain"));
    auto client = ClientFor(server.BaseUrl());
    http_response response = Send(client, methods::GET, "/large");
    EXPECT_EQ(HeaderOf(response, "Content-Length"), "300000");
    const web::json::value body = JsonOf(response);
    EXPECT_EQ(body.at("pad").as_string(), std::string(300000 - 10, 'x'));
    http_response tiny = Send(client, methods::GET, "/tiny");
    EXPECT_EQ(HeaderOf(tiny, "Content-Type"), "text/plain");
    EXPECT_EQ(tiny.extract_string(true).get(), "{\"pad");
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST(FakeLumenhavenTest, TrickledRepliesArriveWholeButSlowly) {
    struct Case {
        Fake::Fault mode;
        size_t steps;  // writes after the first
    };
    const std::string document = R"({"id":"trickled-1"})";  // 19 bytes
    FakeLumenhaven server;
    // Two bytes go out at a time. For TrickleBody the head is sent first and the 19 bytes of body
    // take 10 writes. TrickleReply splits the head too, so it needs more than the 20 writes used
    // as its lower bound.
    for (const Case& item : {Case{Fake::Fault::TrickleBody, 10}, Case{Fake::Fault::TrickleReply, 20}}) {
        server.On("GET", "/slow", Reply::Text(200, document, "application/json").Trickled(2, 30ms, item.mode));
        auto client = ClientFor(server.BaseUrl());
        const auto begin = std::chrono::steady_clock::now();
        http_response response = Send(client, methods::GET, "/slow");
        EXPECT_EQ(response.extract_string(true).get(), document);
        // One pause less than steps is demanded: 9 * 30 = 270 ms for the body and 19 * 30 = 570 ms
        // for the whole reply.
        EXPECT_GE(std::chrono::steady_clock::now() - begin, 30ms * (item.steps - 1));
    }
}

// ---------------------------------------------------------------- login flow

TEST(FakeLumenhavenTest, LoginFlowServesVersionsAndTheSystemDocument) {
    FakeLumenhaven server;
    // Without arguments the flow takes its default settings, which the checks below spell out:
    // user and password admin, the token in the cookie, and links without scheme or host.
    server.InstallLoginFlow();
    auto client = ClientFor(server.BaseUrl());

    web::json::value versions = JsonOf(Send(client, methods::GET, "/system/versions"));
    const auto& list = versions.at("supported_versions").as_array();
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const web::json::value& v) { return v.as_string() == "5.0"; }));

    http_response login = Send(client, methods::GET, "/system",
                               {{"X-Orrery-User", Fake::Base64Encode("admin")},
                                {"X-Orrery-Password", Fake::Base64Encode("admin")}});
    ASSERT_EQ(login.status_code(), 200);
    EXPECT_EQ(HeaderOf(login, "Set-Cookie"), "auth_token=fake-token-0001; Path=/; HttpOnly");
    EXPECT_NE(HeaderOf(login, "Content-Type").find("application/vnd.tarno.resource+json"), std::string::npos);
    web::json::value system = JsonOf(login);
    EXPECT_EQ(system.at("id").as_string(), server.Login().systemId);
    EXPECT_EQ(system.at("name").as_string(), "Fake Lumenhaven");
    const auto& links = system.at("_links");
    EXPECT_EQ(links.at("self").as_string(), "/system");
    EXPECT_EQ(links.at("edit").as_string(), "/system");
    EXPECT_EQ(links.at("/tarno/rel/data_sources").as_string(), "/data_sources");
    EXPECT_EQ(links.at("/tarno/rel/event_wss").as_string(), "/events/subscriptions");
    const auto& embedded = system.at("_embedded");
    EXPECT_EQ(embedded.size(), 10u);
    EXPECT_EQ(embedded.at("/tarno/rel/users").at("_links").at("/tarno/rel/add_user").as_string(), "/users");
    EXPECT_EQ(embedded.at("/tarno/rel/events").at("collection_header").at("total_items").as_integer(), 0);

    // Every linked collection answers, empty, with its create links.
    web::json::value rules = JsonOf(Send(client, methods::GET, "/rules?count=0"));
    EXPECT_EQ(rules.at("collection_header").at("total_items").as_integer(), 0);
    EXPECT_EQ(rules.at("_links").at("/tarno/rel/add_rule").as_string(), "/rules");
    // This POST has a body, so it goes through the Beast client. The first creation gets number 1,
    // hence /rules/new-1.
    BeastConnection connection(server, true);
    BeastResponse created = connection.Exchange(BeastRequest(http::verb::post, "/rules", R"({"_type":"NewRule"})"));
    EXPECT_EQ(created.result_int(), 201);
    EXPECT_EQ(created[http::field::location], "/rules/new-1");
}

TEST(FakeLumenhavenTest, LoginFlowChecksCredentialsAndToken) {
    FakeLumenhaven server;
    server.InstallLoginFlow();
    auto client = ClientFor(server.BaseUrl(false));
    const std::string admin = Fake::Base64Encode("admin");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> headers;
        int status;
    };
    // The cookie alone is enough, without credentials, if it holds the token the flow hands out; a
    // different token is refused just like a request with no authentication.
    const std::vector<Case> cases = {
        {"no authentication", {}, 401},
        {"wrong password", {{"X-Orrery-User", admin}, {"X-Orrery-Password", Fake::Base64Encode("nope")}}, 401},
        {"credentials", {{"X-Orrery-User", admin}, {"X-Orrery-Password", admin}}, 200},
        {"token", {{"Cookie", "auth_token=fake-token-0001"}}, 200},
        {"other token", {{"Cookie", "auth_token=stale"}}, 401},
    };
    for (const auto& item : cases) {
        http_response response = Send(client, methods::GET, "/system", item.headers);
        EXPECT_EQ(response.status_code(), item.status) << item.name;
        if (item.status == 401) {
            EXPECT_EQ(JsonOf(response).at("code").as_string(), "Unauthenticated") << item.name;
        }
    }
}

TEST(FakeLumenhavenTest, AbsoluteLinksFollowTheRequestScheme) {
    FakeLumenhaven server;
    Fake::LoginFlow flow;
    // Links then include scheme, host and port and follow the request: one server gives https
    // links to the TLS client and http links to the plain one. With any credentials accepted, the
    // header values below don't matter.
    flow.absoluteLinks = true;
    flow.acceptAnyCredentials = true;
    server.InstallLoginFlow(flow);
    for (bool tls : {true, false}) {
        auto client = ClientFor(server.BaseUrl(tls));
        web::json::value system = JsonOf(Send(client, methods::GET, "/system",
                                              {{"X-Orrery-User", "dQ=="}, {"X-Orrery-Password", "cA=="}}));
        EXPECT_EQ(system.at("_links").at("/tarno/rel/devices").as_string(), server.BaseUrl(tls) + "/devices");
    }
}

TEST(FakeLumenhavenTest, ServedCollectionPagesWithStartCountAndNext) {
    FakeLumenhaven server;
    std::vector<Json> items;
    for (int i = 0; i < 5; ++i) items.push_back(Fake::DataSourceDocument({"ds-" + std::to_string(i), "Camera"}));
    // Five items in pages of 2 give pages starting at 0, 2 and 4. The first links to start=2, and
    // the last holds the one remaining item and has no next link.
    server.ServeCollection("/data_sources", "data_sources", items, 2);
    auto client = ClientFor(server.BaseUrl());

    // total_items is the size of the whole collection, so it is 5 even when count=0 leaves the
    // page empty.
    web::json::value count = JsonOf(Send(client, methods::GET, "/data_sources?count=0"));
    EXPECT_EQ(count.at("collection_header").at("total_items").as_integer(), 5);
    EXPECT_EQ(count.at("data_sources").size(), 0u);

    web::json::value first = JsonOf(Send(client, methods::GET, "/data_sources"));
    ASSERT_EQ(first.at("data_sources").size(), 2u);
    EXPECT_EQ(first.at("data_sources")[0].at("id").as_string(), "ds-0");
    EXPECT_EQ(first.at("collection_header").at("_links").at("next").as_string(), "/data_sources?start=2");

    web::json::value last = JsonOf(Send(client, methods::GET, "/data_sources?start=4"));
    ASSERT_EQ(last.at("data_sources").size(), 1u);
    EXPECT_EQ(last.at("data_sources")[0].at("id").as_string(), "ds-4");
    EXPECT_EQ(last.at("collection_header").at("start_index").as_integer(), 4);
    EXPECT_FALSE(last.at("collection_header").at("_links").has_field("next"));
}

TEST(FakeLumenhavenTest, ASituationsNotificationCollectionCarriesItsAddLinkAndCreates) {
    FakeLumenhaven server;
    Fake::SituationSpec motion("s-1", "system.motion");
    Fake::ServeSituation(server, motion, {Fake::NotificationSpec("n-1", "s-1", {"r-1"})});
    auto client = ClientFor(server.BaseUrl());

    // The add link has to be there with count=0 as well, so a client can find it without fetching
    // items; total_items is 1 both times, for the one notification served above.
    for (const char* target : {"/situations/s-1/notifications?count=0", "/situations/s-1/notifications"}) {
        web::json::value page = JsonOf(Send(client, methods::GET, target));
        EXPECT_EQ(page.at("_links").at("/tarno/rel/add_notification").as_string(), "/situations/s-1/notifications");
        EXPECT_EQ(page.at("collection_header").at("total_items").as_integer(), 1);
    }
    web::http::http_response created = Send(client, methods::POST, "/situations/s-1/notifications");
    EXPECT_EQ(created.status_code(), 201);
    EXPECT_EQ(created.headers()["Location"], "/situations/s-1/notifications/s-1-new-1");
    web::json::value notification = JsonOf(Send(client, methods::GET, "/situations/s-1/notifications/n-1"));
    EXPECT_EQ(notification.at("role_ids")[0].as_string(), "r-1");
    // Absence matters here: an edit link would tell a client that the notification can be changed.
    EXPECT_FALSE(notification.at("_links").has_field("edit"));
    web::json::value situation = JsonOf(Send(client, methods::GET, "/situations/s-1"));
    EXPECT_EQ(situation.at("_links").at("/tarno/rel/link").as_string(), "/situations/s-1/link");
}

TEST(FakeLumenhavenTest, DataSourceDocumentCarriesRtspInterfaceAndPtz) {
    Json plain = Fake::DataSourceDocument({"ds-1", "Lobby"});
    Json ptz = Fake::DataSourceDocument({"ds-2", "Dome", true});
    // Parsing with cpprestsdk checks that another implementation can read what Dump writes. The
    // third spec member switches on PTZ: ds-2 has the controller link and the pan_tilt capability,
    // ds-1 has no such link.
    web::json::value parsedPlain = web::json::value::parse(plain.Dump());
    web::json::value parsedPtz = web::json::value::parse(ptz.Dump());
    const auto& dataInterface = parsedPlain.at("data_interfaces")[0];
    EXPECT_EQ(dataInterface.at("protocol").as_string(), "rtsp/rtp");
    EXPECT_EQ(dataInterface.at("_links").at("/tarno/rel/endpoint").as_string(), "rtsp://192.0.2.10:554/stream/ds-1");
    EXPECT_FALSE(parsedPlain.at("_links").has_field("/tarno/rel/ptz_controller"));
    EXPECT_EQ(parsedPtz.at("_links").at("/tarno/rel/ptz_controller").as_string(), "/data_sources/ds-2/ptz");
    EXPECT_EQ(parsedPtz.at("capabilities")[0].as_string(), "pan_tilt");
}

TEST(FakeLumenhavenTest, JsonWriterEscapesAndNests) {
    Json doc = Json::Object({{"text", "a\"b\\c\n\x01"}, {"n", 3}, {"f", 1.5}, {"t", true}, {"none", nullptr}});
    // Using a name that doesn't exist yet creates the member, and Push makes it an array. Members
    // keep the order they were added in, so list comes last in the dump.
    doc["list"].Push("x");
    doc["list"].Push(Json::Object({{"k", 2}}));
    EXPECT_EQ(doc.Dump(), R"({"text":"a\"b\\c\n\u0001","n":3,"f":1.5,"t":true,"none":null,"list":["x",{"k":2}]})");
    EXPECT_TRUE(doc.Erase("none"));
    EXPECT_EQ(doc.Find("none"), nullptr);
    EXPECT_EQ(Fake::Base64Encode("admin"), "YWRtaW4=");
    // Base64 turns three bytes into four characters, so two bytes need one = of padding and three
    // need none.
    EXPECT_EQ(Fake::Base64Encode("ab"), "YWI=");
    EXPECT_EQ(Fake::Base64Encode("abc"), "YWJj");
}

// ---------------------------------------------------------------- WebSockets

std::string WssUrl(const FakeLumenhaven& server, const std::string& path) {
    return "wss://127.0.0.1:" + std::to_string(server.Port()) + path;
}

ws::websocket_client WebSocketWithCookie(const std::string& cookie) {
    ws::websocket_client_config config;
    // The cookie travels in the upgrade request, where the hub records it. Several tests pass a
    // made-up token and install no login flow; their upgrades are accepted all the same.
    config.headers().add("Cookie", cookie);
    return ws::websocket_client(config);
}

TEST(FakeLumenhavenTest, SubscriptionGivesLocationAndCookie) {
    FakeLumenhaven server;
    server.InstallLoginFlow();
    BeastConnection connection(server, true);
    // Subscribing is an ordinary POST whose reply tells where to open the WebSocket and which
    // cookie to bring; the next test uses this path and this cookie.
    BeastResponse reply = connection.Exchange(BeastRequest(
        http::verb::post, "/events/subscriptions",
        R"({"_type":"NotificationRequest","situation_types":[],"user_notification":true})"));
    EXPECT_EQ(reply.result_int(), 201);
    EXPECT_EQ(reply[http::field::location], "/events/stream");
    EXPECT_EQ(reply[http::field::set_cookie], "event_session=es-1");
}

TEST(FakeLumenhavenTest, WebSocketRecordsHandshakeAndPushesMessages) {
    FakeLumenhaven server;
    server.InstallLoginFlow();
    auto socket = WebSocketWithCookie("event_session=es-1, auth_token=fake-token-0001");
    socket.connect(WssUrl(server, "/events/stream")).wait();

    auto& hub = server.WebSockets();
    // The client may see the handshake finished before the server has registered the socket, so
    // the test waits before it reads the hub.
    ASSERT_TRUE(hub.WaitForConnections(1, 2s));
    EXPECT_EQ(hub.OpenCount(), 1u);
    const Fake::Request upgrade = hub.Upgrades().at(0);
    EXPECT_TRUE(upgrade.tls);
    EXPECT_TRUE(upgrade.webSocketUpgrade);
    EXPECT_EQ(upgrade.path, "/events/stream");
    EXPECT_EQ(upgrade.Header("cookie"), "event_session=es-1, auth_token=fake-token-0001");
    EXPECT_TRUE(server.Requests().back().webSocketUpgrade);

    const std::string message = Fake::EventMessage({Fake::EventDocument(Fake::EventSpec("ev-1"))});
    // PushText returns how many sockets it handed the text to. Ids start at 1, so 1 is this
    // socket, while 2 is unknown and gives false.
    EXPECT_EQ(hub.PushText(message), 1u);
    EXPECT_TRUE(hub.PushTextTo(1, "Forbidden"));
    EXPECT_FALSE(hub.PushTextTo(2, "nobody"));
    EXPECT_EQ(socket.receive().get().extract_string().get(), message);
    EXPECT_EQ(socket.receive().get().extract_string().get(), "Forbidden");

    ws::websocket_outgoing_message hello;
    hello.set_utf8_message("hello");
    socket.send(hello).wait();
    socket.close().wait();
    // The close is finished for the client, but the hub learns of it on the server's side, hence
    // another wait. The hub updates the open sockets and the close frame count under one lock, so
    // the count can be read right after it.
    ASSERT_TRUE(hub.WaitForOpenCount(0, 2s));
    EXPECT_EQ(hub.CloseFrameCount(), 1u);
    EXPECT_EQ(hub.Received(), std::vector<std::string>{"hello"});
}

TEST(FakeLumenhavenTest, WebSocketOnConnectHookCanGreet) {
    FakeLumenhaven server;
    auto& hub = server.WebSockets();
    // Set before the client connects, because the hook runs while the socket is being registered.
    // By then the hub knows the id, so the hook can push to it at once.
    hub.OnConnect([&hub](size_t id) { hub.PushTextTo(id, "welcome " + std::to_string(id)); });
    auto socket = WebSocketWithCookie("auth_token=x");
    socket.connect(WssUrl(server, "/anywhere")).wait();
    EXPECT_EQ(socket.receive().get().extract_string().get(), "welcome 1");
    socket.close().wait();
}

TEST(FakeLumenhavenTest, DroppedWebSocketFailsTheClientsReceive) {
    FakeLumenhaven server;
    auto socket = WebSocketWithCookie("auth_token=x");
    socket.connect(WssUrl(server, "/events/stream")).wait();
    auto& hub = server.WebSockets();
    ASSERT_TRUE(hub.WaitForConnections(1, 2s));
    // The receive is started before the drop, so the failure hits a client that is already
    // waiting.
    auto pending = socket.receive();
    EXPECT_EQ(hub.DropAll(), 1u);
    EXPECT_ANY_THROW(pending.get());
    EXPECT_TRUE(hub.WaitForOpenCount(0, 2s));
    // A drop ends the connection without a close frame, so this count stays 0 even though the
    // socket is gone.
    EXPECT_EQ(hub.CloseFrameCount(), 0u);
}

TEST(FakeLumenhavenTest, IgnoredCloseFrameLeavesTheSocketOpen) {
    FakeLumenhaven server;
    auto& hub = server.WebSockets();
    hub.SetIgnoreCloseFrames(true);
    auto socket = WebSocketWithCookie("auth_token=x");
    socket.connect(WssUrl(server, "/events/stream")).wait();
    ASSERT_TRUE(hub.WaitForConnections(1, 2s));
    auto closing = socket.close();
    // That something doesn't happen can only be checked by giving it time: a server that answered
    // the close frame would normally let closing finish within these 300 ms.
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(closing.is_done()) << "the client still waits for the server's close frame";
    EXPECT_EQ(hub.OpenCount(), 1u);
    EXPECT_EQ(hub.CloseFrameCount(), 0u);
    // Dropping the connection releases the client, whose close is still pending; the wait below
    // relies on it.
    hub.DropAll();
    closing.wait();
    EXPECT_TRUE(hub.WaitForOpenCount(0, 2s));
}

// A client socket opened to the fake's event stream.
ws::websocket_client OpenedSocket(const FakeLumenhaven& server) {
    auto socket = WebSocketWithCookie("auth_token=x");
    socket.connect(WssUrl(server, "/events/stream")).wait();
    return socket;
}

TEST(FakeLumenhavenTest, OpeningTextGreetsEverySocketThatOpensAfterwards) {
    FakeLumenhaven server;
    // The setting stays until changed, so both rounds get the greeting; nullopt turns it off for
    // sockets opened later.
    server.WebSockets().SetOpeningText(std::string("Forbidden"));
    for (int round = 0; round < 2; ++round) {
        auto socket = OpenedSocket(server);
        EXPECT_EQ(socket.receive().get().extract_string().get(), "Forbidden");
        socket.close().wait();
    }
    server.WebSockets().SetOpeningText(std::nullopt);
    auto quiet = OpenedSocket(server);
    // The quiet period shows that no greeting came, and the later push shows that the same receive
    // still works and the socket was alive.
    auto pending = quiet.receive();
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(pending.is_done());
    server.WebSockets().PushText("later");
    EXPECT_EQ(pending.get().extract_string().get(), "later");
    quiet.close().wait();
}

TEST(FakeLumenhavenTest, DropOnOpenEndsEverySocketRightAfterItsHandshake) {
    FakeLumenhaven server;
    auto& hub = server.WebSockets();
    hub.SetDropOnOpen(true);
    // The handshake still succeeds, so OpenedSocket doesn't throw; the first receive is what
    // fails. The connection therefore counts as an upgrade, but not as one ended by a close frame.
    auto socket = OpenedSocket(server);
    EXPECT_ANY_THROW(socket.receive().get());
    EXPECT_EQ(hub.ConnectionCount(), 1u);
    EXPECT_TRUE(hub.WaitForOpenCount(0, 2s));
    EXPECT_EQ(hub.CloseFrameCount(), 0u);
}

TEST(FakeLumenhavenTest, RefusedUpgradeFailsTheHandshake) {
    FakeLumenhaven server;
    // The upgrade is answered with an ordinary HTTP error. It shows in the request log, marked as
    // an upgrade, but doesn't become a connection of the hub.
    server.WebSockets().SetRefusal(Reply::Error(403, "Unauthorized", "no events for you"));
    auto socket = WebSocketWithCookie("auth_token=x");
    EXPECT_ANY_THROW(socket.connect(WssUrl(server, "/events/stream")).wait());
    EXPECT_EQ(server.WebSockets().ConnectionCount(), 0u);
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_TRUE(server.Requests()[0].webSocketUpgrade);
}

TEST(FakeLumenhavenTest, WebSocketRejectsUntrustedCertificate) {
    FakeLumenhaven server(Fake::CertificateKind::UntrustedCa);
    auto socket = WebSocketWithCookie("auth_token=x");
    // TLS fails before the upgrade request is sent, so the hub sees nothing.
    EXPECT_ANY_THROW(socket.connect(WssUrl(server, "/events/stream")).wait());
    EXPECT_EQ(server.WebSockets().ConnectionCount(), 0u);
}

// ---------------------------------------------------------------- threads and shutdown

TEST(FakeLumenhavenThreadTest, ConcurrentClientsAreAllRecordedAndAnswered) {
    FakeLumenhaven server(FakeLumenhaven::Options{Fake::CertificateKind::Trusted, 4});
    std::atomic<int> served{0};
    server.On("GET", "/count", [&served](const Fake::Request& request) {
        ++served;
        return Reply::Text(200, request.Query("n"));
    });
    constexpr int kThreads = 6;
    constexpr int kEach = 10;
    std::atomic<int> correct{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            auto client = ClientFor(server.BaseUrl(t % 2 == 0));
            for (int i = 0; i < kEach; ++i) {
                // Unique over all threads, since i stays below 100: thread 2 sends 200 to 209. A
                // reply mixed up between connections would echo a number the sender didn't ask
                // for.
                const std::string n = std::to_string(t * 100 + i);
                if (Send(client, methods::GET, "/count?n=" + n).extract_string(true).get() == n) ++correct;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(server.WaitForRequests(kThreads * kEach, 5s));
    EXPECT_EQ(correct.load(), kThreads * kEach);
    EXPECT_EQ(served.load(), kThreads * kEach);
    auto requests = server.Requests();
    // Each index must equal the position in the log, so numbering and storing must not come apart
    // when requests arrive together.
    for (size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(requests[i].index, i);
}

TEST(FakeLumenhavenThreadTest, PushesWhileSocketsComeAndGo) {
    FakeLumenhaven server;
    auto& hub = server.WebSockets();
    std::atomic<bool> pushing{true};
    std::thread pusher([&] {
        while (pushing) {
            // Pushes go on about every 2 ms, also while no socket is open. The text is the same
            // each time, so the receive below can check it exactly, whichever push it catches.
            hub.PushText(Fake::EventMessage({}));
            std::this_thread::sleep_for(2ms);
        }
    });
    for (int round = 0; round < 3; ++round) {
        auto socket = WebSocketWithCookie("auth_token=x");
        socket.connect(WssUrl(server, "/events/stream")).wait();
        EXPECT_EQ(socket.receive().get().extract_string().get(), R"({"events":[]})");
        socket.close().wait();
    }
    // Stop and join come while the server still exists, because the pusher uses hub, a reference
    // into it.
    pushing = false;
    pusher.join();
    EXPECT_EQ(hub.ConnectionCount(), 3u);
    EXPECT_TRUE(hub.WaitForOpenCount(0, 2s));
}

TEST(FakeLumenhavenThreadTest, ShutdownEndsHungIdleAndWebSocketConnections) {
    // Held by pointer so that the destructor can be run and timed in the middle of the test, while
    // the clients are still alive.
    auto server = std::make_unique<FakeLumenhaven>();
    server->On("GET", "/hang", Reply::Failing(Fake::Fault::NeverAnswer));
    server->On("GET", "/ping", Reply::NoContent());
    auto idle = ClientFor(server->BaseUrl(false));
    Send(idle, methods::GET, "/ping");  // leaves a kept-alive connection behind
    // 30 s is far beyond the 3 s allowed for shutdown, so the hung request can't end by its own
    // timeout and hide a server that waits for it.
    auto hanging = ClientFor(server->BaseUrl(), 30s);
    auto hung = hanging.request(methods::GET, "/hang");
    auto socket = WebSocketWithCookie("auth_token=x");
    socket.connect(WssUrl(*server, "/events/stream")).wait();
    // The three are the ping, the hung request and the upgrade; without this wait the hung request
    // might not have reached the server before it is destroyed.
    ASSERT_TRUE(server->WaitForRequests(3, 2s));

    const auto begin = std::chrono::steady_clock::now();
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 3s);
    // The request got no answer, so it has to end in an error now that its connection is gone.
    EXPECT_ANY_THROW(hung.get());
}

}  // namespace

// HttpClient against the fake Lumenhaven system: what goes on the wire, what comes back
// in the HttpResponse, and what reaches the log.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "Http/HttpClient.h"
#include "Http/HttpRequest.h"
#include "Http/HttpResponse.h"
#include "Support/FakeServerTest.h"

namespace KySdk {
namespace {

using Fake::FakeLumenhaven;
using Fake::Json;
using Fake::Reply;

const char* const ExceptionRecord = "HTTP exception making request ";

// The log at Trace into a private folder, a fake system with a trusted certificate and
// a client for it; the request timeout is short so that time-outs are quick.
class HttpClientTest : public Testing::FakeServerTest {
protected:
    HttpClientTest() : FakeServerTest(Trace, Testing::kShortRequestTimeout) {}

    void SetUp() override {
        FakeServerTest::SetUp();
        client_ = std::make_unique<HttpClient>(FakeLumenhaven::Host(), server_.Port(), true);
    }

    HttpResponse Get(const std::string& path) {
        HttpRequest request;
        request.SetPath(path);
        return client_->Send(request);
    }

    HttpResponse SendBody(int method, const std::string& path, const std::string& body) {
        HttpRequest request;
        request.SetPath(path);
        request.SetMethod(method);
        request.SetBody(body);
        return client_->Send(request);
    }

    Fake::Request OnlyRequest() const {
        const auto requests = server_.Requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? Fake::Request() : requests.front();
    }

    // The message of the last Error record (the text after "<error> [file:line] ").
    std::string LastErrorMessage() const {
        const auto lines = Lines();
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            const size_t tag = line->find("<error> [");
            if (tag != std::string::npos) return line->substr(line->find("] ", tag) + 2);
        }
        return "(none)";
    }

    std::unique_ptr<HttpClient> client_;
};

TEST_F(HttpClientTest, PathFormsReachTheServerAsTheirTargets) {
    struct Case {
        std::string path;
        std::string target;
    };
    const std::vector<Case> cases = {
        {"system", "/system"},
        {"/system", "/system"},
        {"", "/"},
        {"https://127.0.0.1:" + std::to_string(server_.Port()) + "/devices/d-1", "/devices/d-1"},
    };
    for (const auto& item : cases) {
        server_.ClearRequests();
        Get(item.path);
        EXPECT_EQ(OnlyRequest().target, item.target) << "path \"" << item.path << "\"";
    }
}

TEST_F(HttpClientTest, QueryValuesArePercentEncodedAndEmptyOnesLeftOut) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> query;
        std::string target;
    };
    const std::vector<Case> cases = {
        {{{"count", "0"}, {"name", ""}}, "/items?count=0"},
        {{{"name", "a b&c=d"}}, "/items?name=a%20b%26c%3Dd"},
        {{{"name", "Caf\xC3\xA9"}}, "/items?name=Caf%C3%A9"},
        {{{"b", "-._~"}, {"a", "x/y?z"}}, "/items?a=x%2Fy%3Fz&b=-._~"},
        {{{"name", ""}}, "/items"},
    };
    for (const auto& item : cases) {
        server_.ClearRequests();
        HttpRequest request;
        request.SetPath("items");
        for (const auto& pair : item.query) request.GetQuery()[pair.first] = pair.second;
        client_->Send(request);
        EXPECT_EQ(OnlyRequest().target, item.target);
    }
}

TEST_F(HttpClientTest, PathWithItsOwnQueryGetsTheAddedPairsAfterAnAmpersand) {
    HttpRequest request;
    request.SetPath("/data_sources?start=10");
    request.GetQuery()["count"] = "5";
    client_->Send(request);
    const auto sent = OnlyRequest();
    EXPECT_EQ(sent.target, "/data_sources?start=10&count=5");
    EXPECT_EQ(sent.Query("start"), "10");
    EXPECT_EQ(sent.Query("count"), "5");
}

TEST_F(HttpClientTest, MethodCodesGiveTheirVerbs) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "GET"}, {1, "POST"}, {2, "PUT"}, {3, "PATCH"}, {4, "DELETE"},
        {5, "PUT"}, {6, "PUT"}, {7, "PUT"}, {9, "GET"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(HttpMethodToVerb(item.first), item.second);
        server_.ClearRequests();
        HttpRequest request;
        request.SetPath("things");
        request.SetMethod(item.first);
        client_->Send(request);
        EXPECT_EQ(OnlyRequest().method, item.second) << "method code " << item.first;
    }
}

TEST_F(HttpClientTest, BodyIsSentAsJsonOrTextByWhetherItParses) {
    struct Case {
        std::string body;
        std::string contentType;  // set by the caller; empty for none
        std::string wireBody;
        std::string wireContentType;
    };
    const std::vector<Case> cases = {
        {"{}", "", "{}", "application/json"},
        {"{ \"b\": 1,\n \"a\": [true, null] }", "", "{\"a\":[true,null],\"b\":1}", "application/json"},
        {"hello", "", "hello", "text/plain; charset=utf-8"},
        {"{\"a\":1}", "application/vnd.tarno.patch+json", "{\"a\":1}", "application/vnd.tarno.patch+json"},
    };
    for (const auto& item : cases) {
        server_.ClearRequests();
        HttpRequest request;
        request.SetPath("things");
        request.SetMethod(1);
        request.SetBody(item.body);
        if (!item.contentType.empty()) request.GetHeaders()["Content-Type"] = item.contentType;
        client_->Send(request);
        const auto sent = OnlyRequest();
        EXPECT_EQ(sent.body, item.wireBody);
        EXPECT_EQ(sent.Header("Content-Type"), item.wireContentType);
    }
}

TEST_F(HttpClientTest, BinaryBodyIsSentWholeWithItsNulBytes) {
    const std::string image("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\xff", 18);
    HttpRequest request;
    request.SetPath("drawings/d-1/image");
    request.SetMethod(7);
    request.SetBody(image);
    request.GetHeaders()["Content-Type"] = "image/png";
    client_->Send(request);
    const auto sent = OnlyRequest();
    EXPECT_EQ(sent.body, image);
    EXPECT_EQ(sent.Header("Content-Type"), "image/png");
}

TEST_F(HttpClientTest, VendorMediaTypeWithVersionFillsTheJson) {
    server_.On("GET", "/system", Reply::Document(Json::Object({{"id", "sys-1"}, {"name", "Lobby"}})));
    const HttpResponse response = Get("system");
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.GetStatus(), 200);
    EXPECT_EQ(response.GetResult(), Failure);
    EXPECT_EQ(response.GetJson().GetString("name"), "Lobby");
    EXPECT_EQ(Count("HttpClient json was not returned"), 0u);
    EXPECT_EQ(Count("Request: GET /system"), 1u);
    EXPECT_EQ(Count("Response: 200 "), 1u);
}

TEST_F(HttpClientTest, ReplyDocumentIsSharedByCopiesOfTheResponse) {
    server_.On("GET", "/system", Reply::Document(Json::Object({{"id", "sys-1"}})));
    const auto copy = std::make_unique<HttpResponse>(Get("system"));
    const HttpResponse second(*copy);
    EXPECT_EQ(second.GetJson().GetDocument(), copy->GetJson().GetDocument());
    EXPECT_EQ(second.GetJson().GetString("id"), "sys-1");
}

TEST_F(HttpClientTest, HtmlReplyLeavesTheJsonEmptyAndWarnsOnlyForGet) {
    server_.On("GET", "/page", Reply::Html());
    server_.On("POST", "/page", Reply::Html());
    const HttpResponse got = Get("page");
    EXPECT_TRUE(got.IsSuccess());
    EXPECT_FALSE(got.GetJson().HasContent());
    EXPECT_EQ(Count("<warn>  [HttpClient.cpp:"), 1u);
    EXPECT_EQ(Count("HttpClient json was not returned"), 1u);

    const HttpResponse posted = SendBody(1, "page", "{}");
    EXPECT_TRUE(posted.IsSuccess());
    EXPECT_EQ(Count("HttpClient json was not returned"), 1u);
}

TEST_F(HttpClientTest, JsonThatIsNotAnObjectLeavesTheJsonEmpty) {
    server_.On("GET", "/list", Reply::Text(200, "[1,2]", "application/json"));
    const HttpResponse response = Get("list");
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_FALSE(response.GetJson().HasContent());
    EXPECT_EQ(Count("HttpClient json was not returned"), 1u);
}

TEST_F(HttpClientTest, ErrorReplyGivesTheServerCodeAndAnErrorFieldRecord) {
    server_.On("GET", "/devices/d-1", Reply::Error(404, "NotReady", "warming up"));
    const HttpResponse response = Get("devices/d-1");
    EXPECT_FALSE(response.IsSuccess());
    EXPECT_EQ(response.GetStatus(), 404);
    EXPECT_EQ(response.GetResult(), NotReady);
    EXPECT_EQ(Count("<error> [HttpClient.cpp:"), 1u);
    EXPECT_EQ(Count("] Code=\"NotReady\" Message=\"warming up\" "), 1u);
}

TEST_F(HttpClientTest, ErrorFieldsAreLoggedInNameOrderWithTheResourceType) {
    const std::string body =
        R"({"resource":{"_type":"Device","id":"d-1"},"message":"taken","field":"name","code":"Conflict","extra":1})";
    server_.On("PATCH", "/devices/d-1", Reply::Text(409, body, "application/json"));
    const HttpResponse response = SendBody(3, "devices/d-1", "{\"name\":\"x\"}");
    EXPECT_EQ(response.GetResult(), Conflict);
    EXPECT_EQ(Count("] Code=\"Conflict\" Field=\"name\" Message=\"taken\" ResourceType=\"Device\" "), 1u);
}

TEST_F(HttpClientTest, NonTextErrorFieldsAreSkippedAndTheCodeStillCounts) {
    struct Case {
        std::string body;
        KyResult result;
        std::string record;  // the error-field record's message
    };
    const std::vector<Case> cases = {
        {R"({"code":"ResourceLocked","field":7,"message":{"text":"x"}})", ResourceLocked,
         "Code=\"ResourceLocked\" "},
        {R"({"code":12,"field":"name","message":"bad"})", Failure, "Field=\"name\" Message=\"bad\" "},
        {R"({"code":"resourcelocked"})", Failure, "Code=\"resourcelocked\" "},
        {R"({"message":null,"resource":{"_type":3}})", Failure, ""},
    };
    for (const auto& item : cases) {
        server_.On("GET", "/locked", Reply::Text(423, item.body, "application/json"));
        const size_t errorsBefore = Count("<error>");
        const HttpResponse response = Get("locked");
        EXPECT_EQ(response.GetResult(), item.result) << item.body;
        EXPECT_TRUE(response.GetJson().HasContent()) << item.body;
        EXPECT_EQ(Count("<error>"), errorsBefore + 1) << item.body;
        EXPECT_EQ(LastErrorMessage(), item.record) << item.body;
    }
    EXPECT_EQ(Count(ExceptionRecord), 0u);
}

TEST_F(HttpClientTest, TimeOutGivesStatusZeroAndOneExceptionRecord) {
    server_.On("GET", "/slow", Reply::Failing(Fake::Fault::NeverAnswer));
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response = Get("slow");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_FALSE(response.IsSuccess());
    EXPECT_EQ(response.GetStatus(), 0);
    EXPECT_EQ(response.GetResult(), Failure);
    EXPECT_FALSE(response.GetJson().HasContent());
    EXPECT_TRUE(response.GetHeader().GetSetCookie().empty());
    EXPECT_EQ(Count(ExceptionRecord), 1u);
    EXPECT_EQ(Count(std::string(ExceptionRecord) + server_.BaseUrl() + "/slow: "), 1u);
}

TEST_F(HttpClientTest, BodyThatBreaksOffKeepsTheStatusAndLogsOneException) {
    server_.On("GET", "/broken", Reply::MalformedJson());
    const HttpResponse response = Get("broken");
    EXPECT_EQ(response.GetStatus(), 200);
    EXPECT_FALSE(response.GetJson().HasContent());
    EXPECT_EQ(Count(ExceptionRecord), 1u);
}

TEST_F(HttpClientTest, ReplyHeadersAreKept) {
    server_.On("POST", "/events/subscriptions",
               Reply::NoContent()
                   .WithHeader("Location", "/events/stream")
                   .WithHeader("Set-Cookie", "a=1; Path=/")
                   .WithHeader("Set-Cookie", "auth_token=t-2; Path=/"));
    const HttpResponse response = SendBody(1, "events/subscriptions", "{}");
    EXPECT_EQ(response.GetStatus(), 204);
    EXPECT_EQ(response.GetHeader().GetLocation(), "/events/stream");
    EXPECT_EQ(response.GetHeader().GetSetCookie(), "a=1; Path=/, auth_token=t-2; Path=/");
}

TEST_F(HttpClientTest, PlainHttpReachesTheSameServer) {
    server_.On("GET", "/system", Reply::Document(Json::Object({{"id", "sys-1"}})));
    HttpClient plain(FakeLumenhaven::Host(), server_.Port(), false);
    HttpRequest request;
    request.SetPath("system");
    EXPECT_TRUE(plain.Send(request).IsSuccess());
    EXPECT_FALSE(OnlyRequest().tls);
    EXPECT_EQ(plain.GetBaseUri(), "http://127.0.0.1:" + std::to_string(server_.Port()) + "/");
}

TEST_F(HttpClientTest, BaseUriIsNormalised) {
    HttpClient client("LocalHost", 8443, true);
    EXPECT_TRUE(client.IsValid());
    EXPECT_EQ(client.GetBaseUri(), "https://localhost:8443/");
}

TEST_F(HttpClientTest, RequestBodyRecordMasksSecretMembersAtAnyDepth) {
    const std::string body =
        R"({"_type":"NewUser","name":"jo","password":"Pa55-word","settings":{"OldPassword":"old-one",)"
        R"("list":[{"new_password":"n3w"}]},"protect":"keep-out","protected":true})";
    SendBody(1, "users", body);
    const std::string all = Testing::ReadFile(folder_ + "/" + Testing::LogFileNames(folder_).front());
    EXPECT_EQ(all.find("Pa55-word"), std::string::npos);
    EXPECT_EQ(all.find("old-one"), std::string::npos);
    EXPECT_EQ(all.find("n3w"), std::string::npos);
    EXPECT_EQ(all.find("keep-out"), std::string::npos);
    EXPECT_EQ(Count("Request Body: {\"_type\":\"NewUser\",\"name\":\"jo\",\"password\":\"********\","
                    "\"protect\":\"********\",\"protected\":true,\"settings\":{\"OldPassword\":\"********\","
                    "\"list\":[{\"new_password\":\"********\"}]}}"),
              1u);
}

TEST_F(HttpClientTest, NonJsonBodyIsLoggedByLengthAndContentTypeOnly) {
    const std::string image("\xff\xd8\xff\xe0secret-pixels\0\x01", 19);
    HttpRequest request;
    request.SetPath("drawings/d-1/image");
    request.SetMethod(6);
    request.SetBody(image);
    request.GetHeaders()["Content-Type"] = "image/jpeg";
    client_->Send(request);
    EXPECT_EQ(Count("Request Body: <19 bytes of image/jpeg>"), 1u);
    EXPECT_EQ(Count("secret-pixels"), 0u);

    SendBody(1, "notes", "plain words");
    EXPECT_EQ(Count("Request Body: <11 bytes of text/plain; charset=utf-8>"), 1u);
}

TEST_F(HttpClientTest, HeaderValuesNeverReachTheLog) {
    HttpRequest request;
    request.SetPath("system");
    request.GetHeaders()["Cookie"] = "auth_token=very-secret-token";
    request.GetHeaders()["X-Orrery-Password"] = "c2VjcmV0LXB3";
    client_->Send(request);
    EXPECT_EQ(OnlyRequest().Header("Cookie"), "auth_token=very-secret-token");
    EXPECT_EQ(Count("very-secret-token"), 0u);
    EXPECT_EQ(Count("c2VjcmV0LXB3"), 0u);
}

TEST_F(HttpClientTest, HeaderWithALineBreakIsNotSent) {
    HttpRequest request;
    request.SetPath("system");
    request.GetHeaders()["Cookie"] = "auth_token=abc\r\nX-Injected: 1";
    const HttpResponse response = client_->Send(request);
    EXPECT_EQ(response.GetStatus(), 0);
    EXPECT_EQ(server_.RequestCount(), 0u);
    EXPECT_EQ(Count("Request not sent: the header \"Cookie\" holds a line break"), 1u);
    EXPECT_EQ(Count("X-Injected"), 0u);
}

TEST_F(HttpClientTest, UnparsableAddressEndsInAnUnsuccessfulResponse) {
    for (const std::string path : {"devices/a b", "devices/{id}", "x\\y"}) {
        HttpResponse response;
        EXPECT_NO_THROW(response = Get(path));
        EXPECT_EQ(response.GetStatus(), 0) << path;
    }
    EXPECT_EQ(server_.RequestCount(), 0u);
    EXPECT_EQ(Count("Request not sent: the address \"/devices/a b\" cannot be parsed"), 1u);
}

TEST_F(HttpClientTest, HostTextThatFormsNoAddressGivesAClientThatSendsNothing) {
    for (const std::string host : {"bad host", "", "127.0.0.1/other", "user@127.0.0.1", "127.0.0.1:1"}) {
        std::unique_ptr<HttpClient> client;
        EXPECT_NO_THROW(client = std::make_unique<HttpClient>(host, server_.Port(), true)) << host;
        EXPECT_FALSE(client->IsValid()) << host;
        EXPECT_EQ(client->GetBaseUri(), "") << host;
        HttpRequest request;
        request.SetPath("system");
        EXPECT_EQ(client->Send(request).GetStatus(), 0) << host;
    }
    EXPECT_EQ(server_.RequestCount(), 0u);
}

// The server's certificate must chain to a trusted authority and name the host asked for.
TEST_F(HttpClientTest, UntrustedAndWrongHostCertificatesAreRejected) {
    for (auto kind : {Fake::CertificateKind::UntrustedCa, Fake::CertificateKind::WrongHost}) {
        FakeLumenhaven other(kind);
        HttpClient client(FakeLumenhaven::Host(), other.Port(), true);
        HttpRequest request;
        request.SetPath("system");
        const HttpResponse response = client.Send(request);
        EXPECT_EQ(response.GetStatus(), 0);
        EXPECT_EQ(other.RequestCount(), 0u);
    }
    EXPECT_EQ(Count(ExceptionRecord), 2u);
}

TEST_F(HttpClientTest, RefusedConnectionGivesStatusZero) {
    HttpClient client(FakeLumenhaven::Host(), Testing::ClosedPort(), true);
    HttpRequest request;
    request.SetPath("system");
    EXPECT_EQ(client.Send(request).GetStatus(), 0);
    EXPECT_EQ(Count(ExceptionRecord), 1u);
}

TEST(HttpClientThreadTest, OneClientServesSeveralThreadsAtOnce) {
    FakeLumenhaven server;
    server.On("GET", "/system", Reply::Document(Json::Object({{"id", "sys-1"}})));
    HttpClient client(FakeLumenhaven::Host(), server.Port(), true);
    std::atomic<int> successes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 5; ++i) {
                HttpRequest request;
                request.SetPath("system");
                const HttpResponse response = client.Send(request);
                if (response.IsSuccess() && response.GetJson().GetString("id") == "sys-1") ++successes;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(successes.load(), 20);
    EXPECT_EQ(server.RequestCount(), 20u);
}

}  // namespace
}  // namespace KySdk

// HttpClient against the fake Lumenhaven system: what goes on the wire, what comes back
// in the HttpResponse, and what reaches the log.
#include <gtest/gtest.h>

#include <algorithm>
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

// Start of the record logged when a request ends without a usable reply; the full address, a colon
// and the reason follow it. A test registers a reply with server_.On, sends through client_, then
// compares the HttpResponse with the requests server_ recorded and with the log. ClearRequests
// empties only the server's list while the log keeps growing, so loops compare log counts before
// and after a call.
const char* const ExceptionRecord = "HTTP exception making request ";

// Uses the steady clock, which a change of the system time does not move. The cast cuts to whole
// milliseconds, so 399.9 ms counts as 399.
long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// The log at Trace into a private folder, a fake system with a trusted certificate and
// a client for it; the request timeout is short so that time-outs are quick.
class HttpClientTest : public Testing::FakeServerTest {
protected:
    HttpClientTest() : FakeServerTest(Trace, Testing::kShortRequestTimeout) {}

    void SetUp() override {
        FakeServerTest::SetUp();
        // The last argument chooses https; PlainHttpReachesTheSameServer passes false for http.
        // Tests that need another reply size limit replace this client, because a client keeps the
        // limit that was set when it was made.
        client_ = std::make_unique<HttpClient>(FakeLumenhaven::Host(), server_.Port(), true);
    }

    // Sets no method, as a request without one goes out as GET.
    HttpResponse Get(const std::string& path) {
        HttpRequest request;
        request.SetPath(path);
        return client_->Send(request);
    }

    // Takes the numeric method codes that MethodCodesGiveTheirVerbs lists, such as 1 for POST and
    // 3 for PATCH.
    HttpResponse SendBody(int method, const std::string& path, const std::string& body) {
        HttpRequest request;
        request.SetPath(path);
        request.SetMethod(method);
        request.SetBody(body);
        return client_->Send(request);
    }

    // An ASSERT cannot be used in a function that returns a value, so a wrong count is recorded as
    // a failure and the function goes on. The empty Request then keeps front() from being called
    // on an empty list.
    Fake::Request OnlyRequest() const {
        const auto requests = server_.Requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? Fake::Request() : requests.front();
    }

    // The message of the last Error record (the text after "<error> [file:line] ").
    std::string LastErrorMessage() const {
        const auto lines = Lines();
        // Goes from the newest line back, so that records of earlier calls in the same test are
        // not picked up.
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            const size_t tag = line->find("<error> [");
            // The search for "] " begins at the tag, so the bracket that closes the file and line
            // is the one found; adding 2 skips it and its space.
            if (tag != std::string::npos) return line->substr(line->find("] ", tag) + 2);
        }
        // Differs from an empty text on purpose, because an Error record may have an empty
        // message, as one case of NonTextErrorFieldsAreSkippedAndTheCodeStillCounts expects.
        return "(none)";
    }

    std::unique_ptr<HttpClient> client_;
};

TEST_F(HttpClientTest, PathFormsReachTheServerAsTheirTargets) {
    struct Case {
        std::string path;
        std::string target;
    };
    // A path without its leading slash gets one, an empty path becomes "/", and a full address of
    // this server is reduced to its path.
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
    // Pairs go out in the order of their names, not of insertion: b is set before a, yet a comes
    // first. An empty value drops its pair, and when no pair is left the question mark goes too.
    // Encoding works on UTF-8 bytes, so the one letter é becomes %C3%A9.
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
    // The path already has its question mark. A second one would make count part of the value of
    // start, so the added pair has to follow an ampersand.
    request.SetPath("/data_sources?start=10");
    request.GetQuery()["count"] = "5";
    client_->Send(request);
    const auto sent = OnlyRequest();
    EXPECT_EQ(sent.target, "/data_sources?start=10&count=5");
    EXPECT_EQ(sent.Query("start"), "10");
    EXPECT_EQ(sent.Query("count"), "5");
}

TEST_F(HttpClientTest, MethodCodesGiveTheirVerbs) {
    // Codes 5 to 7 are sent as PUT as well, and the image tests below use 6 and 7. A code outside
    // the table, here 9, falls back to GET.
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
    // A body that parses as JSON is written anew, without spaces and with its members in name
    // order, so b and a change places in the second case. Other text goes out as it is, as
    // text/plain. A Content-Type set by the caller wins over the one the client would choose.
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
        // The header is left unset and not set to empty text, so that the client's own choice is
        // what gets tested.
        if (!item.contentType.empty()) request.GetHeaders()["Content-Type"] = item.contentType;
        client_->Send(request);
        const auto sent = OnlyRequest();
        EXPECT_EQ(sent.body, item.wireBody);
        EXPECT_EQ(sent.Header("Content-Type"), item.wireContentType);
    }
}

TEST_F(HttpClientTest, BinaryBodyIsSentWholeWithItsNulBytes) {
    // The length has to be given because the bytes contain NULs; without it the string would end
    // after the first 8 of its 18 bytes.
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
    // GetResult stays at Failure even for a 200, since it reflects an error code in the body and
    // there is none. Callers have to judge success by IsSuccess.
    EXPECT_EQ(response.GetResult(), Failure);
    EXPECT_EQ(response.GetJson().GetString("name"), "Lobby");
    EXPECT_EQ(Count("HttpClient json was not returned"), 0u);
    EXPECT_EQ(Count("Request: GET /system"), 1u);
    EXPECT_EQ(Count("Response: 200 "), 1u);
}

TEST_F(HttpClientTest, ReplyDocumentIsSharedByCopiesOfTheResponse) {
    server_.On("GET", "/system", Reply::Document(Json::Object({{"id", "sys-1"}})));
    // One response takes Get's result and the other is made from it by the copy constructor; both
    // must give the same document.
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
    // The reply counts as a success, but a GET is expected to bring a document, so its absence is
    // logged as a warning.
    EXPECT_EQ(Count("<warn>  [HttpClient.cpp:"), 1u);
    EXPECT_EQ(Count("HttpClient json was not returned"), 1u);

    const HttpResponse posted = SendBody(1, "page", "{}");
    EXPECT_TRUE(posted.IsSuccess());
    // Still the one record from the GET: a POST may be answered without a document and adds no
    // warning.
    EXPECT_EQ(Count("HttpClient json was not returned"), 1u);
}

TEST_F(HttpClientTest, JsonThatIsNotAnObjectLeavesTheJsonEmpty) {
    // This body is valid JSON but an array. The response holds objects only, so it ends like a
    // reply without JSON: a success, an empty document and the warning.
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
    // The result is taken from the code text in the body and not from the status: 404 arrives
    // together with "NotReady", and NotReady is what the caller sees.
    EXPECT_EQ(response.GetResult(), NotReady);
    EXPECT_EQ(Count("<error> [HttpClient.cpp:"), 1u);
    EXPECT_EQ(Count("] Code=\"NotReady\" Message=\"warming up\" "), 1u);
}

TEST_F(HttpClientTest, ErrorFieldsAreLoggedInNameOrderWithTheResourceType) {
    // The members arrive out of order and are logged as Code, Field, Message, ResourceType. The
    // last one is the _type inside resource; its id and the unknown member extra are left out.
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
    // A field that is not text is skipped without spoiling the others: with code 12 the result is
    // Failure, yet Field and Message are logged. Codes are compared with their case, so
    // "resourcelocked" is logged but maps to Failure. When no field is usable the record is still
    // written, with an empty message.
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
    // A failed status with a readable body is an ordinary reply, so none of the four cases may
    // leave an exception record.
    EXPECT_EQ(Count(ExceptionRecord), 0u);
}

TEST_F(HttpClientTest, TimeOutGivesStatusZeroAndOneExceptionRecord) {
    server_.On("GET", "/slow", Reply::Failing(Fake::Fault::NeverAnswer));
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response = Get("slow");
    // A loose upper bound, far above the short timeout of the fixture, so that a slow machine does
    // not fail the test while a call that ignores the timeout does.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_FALSE(response.IsSuccess());
    EXPECT_EQ(response.GetStatus(), 0);
    EXPECT_EQ(response.GetResult(), Failure);
    EXPECT_FALSE(response.GetJson().HasContent());
    EXPECT_TRUE(response.GetHeader().GetSetCookie().empty());
    EXPECT_EQ(Count(ExceptionRecord), 1u);
    // The record carries the full address with scheme and port, and the reason begins after the
    // colon.
    EXPECT_EQ(Count(std::string(ExceptionRecord) + server_.BaseUrl() + "/slow: "), 1u);
}

// A JSON body that does not parse or breaks off: a successful status without its body
// counts as no reply (status 0, no headers, one exception record), so that no caller
// takes it for a success with nothing in it; a failed status keeps its status and
// headers, as it fails anyway.
TEST_F(HttpClientTest, JsonBodyThatCannotBeReadIsNoSuccess) {
    struct Case {
        std::string name;
        Reply reply;
        int status;
    };
    const std::string cutOff = "{\"id\": \"truncated";
    const std::vector<Case> cases = {
        {"200, text that breaks off", Reply::MalformedJson(), 0},
        {"201, not JSON", Reply::Text(201, "<html></html>", "application/json"), 0},
        {"200, connection dropped mid-body", Reply::Failing(Fake::Fault::CloseMidReply), 0},
        {"500, text that breaks off", Reply::Text(500, cutOff, "application/json"), 500},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // The reply is copied before the cookie is added, so the case stays as listed. The cookie
        // serves as a marker for whether the headers of the reply were kept.
        server_.On("GET", "/broken", Reply(item.reply).WithHeader("Set-Cookie", "auth_token=t-9"));
        const size_t recordsBefore = Count(ExceptionRecord);
        const HttpResponse response = Get("broken");
        EXPECT_FALSE(response.IsSuccess());
        EXPECT_EQ(response.GetStatus(), item.status);
        EXPECT_EQ(response.GetResult(), Failure);
        EXPECT_FALSE(response.GetJson().HasContent());
        // Headers and status go together: the cookie must be gone in the three cases that end with
        // status 0 and present in the one that keeps its 500.
        EXPECT_EQ(response.GetHeader().GetSetCookie().empty(), item.status == 0);
        EXPECT_EQ(Count(ExceptionRecord), recordsBefore + 1);
    }
}

// An empty body is no document, whatever its content type says: a GET warns that no
// JSON came, an action's reply is a plain success.
TEST_F(HttpClientTest, EmptyJsonBodyIsASuccessWithoutADocument) {
    server_.On("GET", "/empty", Reply::EmptyJson());
    server_.On("PUT", "/empty", Reply::EmptyJson());
    const HttpResponse got = Get("empty");
    EXPECT_TRUE(got.IsSuccess());
    EXPECT_FALSE(got.GetJson().HasContent());
    EXPECT_EQ(Count("HttpClient json was not returned"), 1u);
    const HttpResponse put = SendBody(2, "empty", "{}");
    EXPECT_TRUE(put.IsSuccess());
    EXPECT_EQ(put.GetStatus(), 200);
    // The count stays at the one from the GET; the PUT with its empty body adds nothing.
    EXPECT_EQ(Count("HttpClient json was not returned"), 1u);
    EXPECT_EQ(Count(ExceptionRecord), 0u);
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
    // Several Set-Cookie headers arrive as one text joined by a comma and a space, so whoever
    // looks for auth_token has to search inside it and not only at its start.
    EXPECT_EQ(response.GetHeader().GetSetCookie(), "a=1; Path=/, auth_token=t-2; Path=/");
}

TEST_F(HttpClientTest, PlainHttpReachesTheSameServer) {
    server_.On("GET", "/system", Reply::Document(Json::Object({{"id", "sys-1"}})));
    // The fake server takes both http and https on the same port, and the tls flag of the recorded
    // request tells which one was used.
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
    // Places secrets at the top level, in a nested object and in an object inside an array. The
    // name protect is masked while protected, which merely begins with it, keeps its value, so
    // that name is matched whole.
    const std::string body =
        R"({"_type":"NewUser","name":"jo","password":"Pa55-word","settings":{"OldPassword":"old-one",)"
        R"("list":[{"new_password":"n3w"}]},"protect":"keep-out","protected":true})";
    SendBody(1, "users", body);
    // Searches the whole text of the log file, so a secret in any record would be found and not
    // only one in the body record.
    const std::string all = Testing::ReadFile(folder_ + "/" + Testing::LogFileNames(folder_).front());
    EXPECT_EQ(all.find("Pa55-word"), std::string::npos);
    EXPECT_EQ(all.find("old-one"), std::string::npos);
    EXPECT_EQ(all.find("n3w"), std::string::npos);
    EXPECT_EQ(all.find("keep-out"), std::string::npos);
    // Every masked value becomes eight asterisks, whether it had three characters or nine, so the
    // log does not give away its length. The members appear in name order, as they do on the wire.
    EXPECT_EQ(Count("Request Body: {\"_type\":\"NewUser\",\"name\":\"jo\",\"password\":\"********\","
                    "\"protect\":\"********\",\"protected\":true,\"settings\":{\"OldPassword\":\"********\","
                    "\"list\":[{\"new_password\":\"********\"}]}}"),
              1u);
}

TEST_F(HttpClientTest, NonJsonBodyIsLoggedByLengthAndContentTypeOnly) {
    // 4 bytes, 13 letters of text, a NUL and a last byte make 19. The explicit length keeps what
    // follows the NUL, and the record must report the same number.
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
    // The caller set no type here, so the record names the one the client chose for a body that is
    // not JSON.
    EXPECT_EQ(Count("Request Body: <11 bytes of text/plain; charset=utf-8>"), 1u);
}

TEST_F(HttpClientTest, HeaderValuesNeverReachTheLog) {
    HttpRequest request;
    request.SetPath("system");
    request.GetHeaders()["Cookie"] = "auth_token=very-secret-token";
    request.GetHeaders()["X-Orrery-Password"] = "c2VjcmV0LXB3";
    client_->Send(request);
    // Proves that the cookie was really sent; otherwise its absence from the log would mean
    // nothing.
    EXPECT_EQ(OnlyRequest().Header("Cookie"), "auth_token=very-secret-token");
    EXPECT_EQ(Count("very-secret-token"), 0u);
    EXPECT_EQ(Count("c2VjcmV0LXB3"), 0u);
}

TEST_F(HttpClientTest, HeaderWithALineBreakIsNotSent) {
    HttpRequest request;
    request.SetPath("system");
    // Written out as it stands, this value would end its own header and start a second one. The
    // whole request is dropped, not just the header.
    request.GetHeaders()["Cookie"] = "auth_token=abc\r\nX-Injected: 1";
    const HttpResponse response = client_->Send(request);
    EXPECT_EQ(response.GetStatus(), 0);
    EXPECT_EQ(server_.RequestCount(), 0u);
    // The record names the header but leaves out its value, so neither the token nor the text
    // after the line break gets into the log.
    EXPECT_EQ(Count("Request not sent: the header \"Cookie\" holds a line break"), 1u);
    EXPECT_EQ(Count("X-Injected"), 0u);
}

TEST_F(HttpClientTest, UnparsableAddressEndsInAnUnsuccessfulResponse) {
    // A space, braces and a backslash in a path are not encoded on the caller's behalf: such a
    // path is refused, with status 0 and without an exception.
    for (const std::string path : {"devices/a b", "devices/{id}", "x\\y"}) {
        HttpResponse response;
        EXPECT_NO_THROW(response = Get(path));
        EXPECT_EQ(response.GetStatus(), 0) << path;
    }
    EXPECT_EQ(server_.RequestCount(), 0u);
    // The slash at the front was added by the client, so the record shows the address as it would
    // have been sent and not as it was given.
    EXPECT_EQ(Count("Request not sent: the address \"/devices/a b\" cannot be parsed"), 1u);
}

TEST_F(HttpClientTest, HostTextThatFormsNoAddressGivesAClientThatSendsNothing) {
    // Joined into an address, these texts would change its meaning: a slash starts a path, an at
    // sign ends a user name, a colon brings a second port. The host must therefore be a bare name
    // or address.
    for (const std::string host : {"bad host", "", "127.0.0.1/other", "user@127.0.0.1", "127.0.0.1:1"}) {
        // Held by pointer so that the construction itself can run inside EXPECT_NO_THROW and the
        // client can still be used after it.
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
    // Each kind gets its own server with the certificate at fault, so the replies of server_ play
    // no part here.
    for (auto kind : {Fake::CertificateKind::UntrustedCa, Fake::CertificateKind::WrongHost}) {
        FakeLumenhaven other(kind);
        HttpClient client(FakeLumenhaven::Host(), other.Port(), true);
        HttpRequest request;
        request.SetPath("system");
        const HttpResponse response = client.Send(request);
        EXPECT_EQ(response.GetStatus(), 0);
        // The handshake fails before the request is written, so the server must not have recorded
        // any.
        EXPECT_EQ(other.RequestCount(), 0u);
    }
    EXPECT_EQ(Count(ExceptionRecord), 2u);
}

TEST_F(HttpClientTest, RefusedConnectionGivesStatusZero) {
    // Nothing listens on this port, so the failure comes from connecting; it must look to the
    // caller like a timeout does, with status 0 and one exception record.
    HttpClient client(FakeLumenhaven::Host(), Testing::ClosedPort(), true);
    HttpRequest request;
    request.SetPath("system");
    EXPECT_EQ(client.Send(request).GetStatus(), 0);
    EXPECT_EQ(Count(ExceptionRecord), 1u);
}

// ---------------------------------------------------------------- only this server

// Another host (the certificate names 127.0.0.2 too, so only the address rule keeps a
// request from reaching it) and another port of this host.
struct OtherListeners {
    OtherListeners() : host(OnAddress("127.0.0.2")), port(OnAddress(FakeLumenhaven::Host())) {}
    // Static because the constructor's initialisers call it while the members are still being
    // built.
    static FakeLumenhaven::Options OnAddress(const std::string& address) {
        FakeLumenhaven::Options options;
        options.address = address;
        return options;
    }
    // The pointers name members of this object, so they may be used only while it lives.
    std::vector<FakeLumenhaven*> All() { return {&host, &port}; }
    FakeLumenhaven host;
    FakeLumenhaven port;
};

// A redirect is never followed, whatever its status, and nothing of the request (the
// token cookie, the credential headers) reaches the address it names: the reply gives
// status 0, no headers, no document, and one Warning with the status and the Location.
TEST_F(HttpClientTest, RedirectIsNotFollowed) {
    OtherListeners others;
    for (FakeLumenhaven* other : others.All()) {
        // Answers whatever is asked with a valid document and a cookie, so that a redirect that
        // was followed would look like a full success and show up in the checks.
        other->SetFallback([](const Fake::Request&) {
            return Reply::Document(Json::Object({{"id", "elsewhere"}})).WithHeader("Set-Cookie", "auth_token=stolen");
        });
        for (const int status : {301, 302, 303, 307, 308}) {
            server_.ClearRequests();
            // The status in the query makes each Location different, so every warning can be
            // counted as exactly one although the log keeps the earlier ones.
            const std::string location = other->BaseUrl() + "/system?from=" + std::to_string(status);
            // The redirect itself carries a document and a cookie, which must both be dropped
            // along with its status.
            Reply redirect = Reply::Document(Json::Object({{"id", "moved"}}), status);
            server_.On("GET", "/system", redirect.WithHeader("Location", location).WithHeader("Set-Cookie", "auth_token=t2"));
            HttpRequest request;
            request.SetPath("system");
            request.GetHeaders()["Cookie"] = "auth_token=t1";
            request.GetHeaders()["X-Orrery-Password"] = "cGFzcw==";
            const HttpResponse response = client_->Send(request);
            EXPECT_EQ(response.GetStatus(), 0) << status;
            EXPECT_EQ(response.GetHeader().GetSetCookie(), "") << status;
            EXPECT_EQ(response.GetHeader().GetLocation(), "") << status;
            EXPECT_FALSE(response.GetJson().HasContent()) << status;
            EXPECT_EQ(server_.RequestCount(), 1u) << status;
            EXPECT_EQ(Count("Redirect not followed: GET /system was answered " + std::to_string(status) +
                            " with the Location \"" + location + "\""), 1u);
        }
        EXPECT_EQ(other->RequestCount(), 0u) << other->BaseUrl();
    }
    // The warning is the only trace: a redirect counts neither as an exception nor, although the
    // request is a GET, as a reply without JSON.
    EXPECT_EQ(Count(ExceptionRecord), 0u);
    EXPECT_EQ(Count("HttpClient json was not returned"), 0u);
}

// A link that names this server, with either scheme's text, is sent there with its path
// and query whole; any other address gets nothing, and a Warning names the link.
TEST_F(HttpClientTest, AbsoluteLinksAreSentOnlyToThisServer) {
    OtherListeners others;
    const std::string port = std::to_string(server_.Port());
    HttpClient plain(FakeLumenhaven::Host(), server_.Port(), false);
    struct Case {
        const HttpClient* client;
        std::string link;
        std::string target;  // empty: not sent
        // The default lets a case leave the method out.
        int method = kHttpGet;
    };
    // The scheme must be the client's own in any letter case: the plain client refuses the https
    // link d-4 although host and port are right. A link that starts with two slashes names a host,
    // so d-10 is refused and d-12 is sent. In d-11 the two slashes come after this server's
    // address, so they belong to the path and go out unchanged.
    const std::vector<Case> cases = {
        {client_.get(), "https://127.0.0.1:" + port + "/devices/d-1?x=1&y=%20", "/devices/d-1?x=1&y=%20"},
        {client_.get(), "https://127.0.0.1:" + port + "/bookmarks/b-1?x=1", "/bookmarks/b-1?x=1", kHttpPatch},
        {client_.get(), "https://127.0.0.1:" + port + "/bookmarks/b-1?x=1", "/bookmarks/b-1?x=1", kHttpDelete},
        {client_.get(), "HTTPS://127.0.0.1:" + port + "/devices/d-2", "/devices/d-2"},
        {&plain, "http://127.0.0.1:" + port + "/devices/d-3?x=1", "/devices/d-3?x=1"},
        {&plain, "https://127.0.0.1:" + port + "/devices/d-4", ""},
        {client_.get(), "http://127.0.0.1:" + port + "/devices/d-5", ""},
        {client_.get(), others.host.BaseUrl() + "/devices/d-6", ""},
        {client_.get(), "https://127.0.0.2:" + port + "/devices/d-7", ""},
        {client_.get(), others.port.BaseUrl() + "/devices/d-8", ""},
        {&plain, others.port.BaseUrl(false) + "/devices/d-9", ""},
        {client_.get(), "//127.0.0.2:" + std::to_string(others.host.Port()) + "/devices/d-10", ""},
        {client_.get(), "https://127.0.0.1:" + port + "//127.0.0.2:" + std::to_string(others.host.Port()) + "/d-11",
         "//127.0.0.2:" + std::to_string(others.host.Port()) + "/d-11"},
        {client_.get(), "//127.0.0.1:" + port + "/devices/d-12?x=1", "/devices/d-12?x=1"},
    };
    for (const auto& item : cases) {
        server_.ClearRequests();
        HttpRequest request;
        request.SetPath(item.link);
        request.SetMethod(item.method);
        if (item.method == kHttpPatch) request.SetBody(R"({"name":"n"})");
        request.GetHeaders()["Cookie"] = "auth_token=t1";
        const HttpResponse response = item.client->Send(request);
        if (item.target.empty()) {
            EXPECT_EQ(response.GetStatus(), 0) << item.link;
            EXPECT_EQ(server_.RequestCount(), 0u) << item.link;
            // Each refused link ends in a different device number, so its warning can be counted
            // as exactly one over the whole loop.
            EXPECT_EQ(Count("Request not sent: the link \"" + item.link + "\" names another address than the system's"), 1u)
                << item.link;
        } else {
            EXPECT_EQ(OnlyRequest().target, item.target) << item.link;
        }
    }
    // Checked once at the end, as neither list is cleared in the loop: a single request from any
    // of the cases would show.
    for (FakeLumenhaven* other : others.All()) EXPECT_EQ(other->RequestCount(), 0u) << other->BaseUrl();
}

// A link goes out as the server gave it less its fragment, with every method; a link
// holding a NUL or another control character is not sent at all.
TEST_F(HttpClientTest, LinksAreSentWholeLessTheirFragment) {
    struct Case {
        int method;
        std::string link;
        std::string target;  // empty: not sent
    };
    // Escapes in a link stay as they are: a%2Fb is neither decoded nor encoded twice. The length
    // 27 covers the 18 characters before the NUL, the NUL itself and the 8 after it; without it
    // the string would end at the NUL and become an ordinary link.
    const std::vector<Case> cases = {
        {kHttpGet, "/data_sources/ds-f#frag", "/data_sources/ds-f"},
        {kHttpGet, "/data_sources/ds-f?x=1#frag", "/data_sources/ds-f?x=1"},
        {kHttpPatch, "/bookmarks/b-1?x=1", "/bookmarks/b-1?x=1"},
        {kHttpPost, "/bookmarks/b-1/lock?mode=a%2Fb", "/bookmarks/b-1/lock?mode=a%2Fb"},
        {kHttpPut, "/bookmarks/b-1?x=1", "/bookmarks/b-1?x=1"},
        {kHttpDelete, "/bookmarks/b-1?x=1", "/bookmarks/b-1?x=1"},
        {kHttpGet, std::string("/data_sources/ds-1\0/../ds-2", 27), ""},
        {kHttpGet, "/data_sources/ds-1\r\nX-Injected: 1", ""},
        {kHttpPatch, "/bookmarks/b-1\x1b[2J", ""},
    };
    for (const auto& item : cases) {
        server_.ClearRequests();
        HttpRequest request;
        request.SetPath(item.link);
        request.SetMethod(item.method);
        if (item.method != kHttpGet && item.method != kHttpDelete) request.SetBody(R"({"name":"n"})");
        const HttpResponse response = client_->Send(request);
        if (item.target.empty()) {
            EXPECT_EQ(response.GetStatus(), 0);
            EXPECT_EQ(server_.RequestCount(), 0u);
        } else {
            const auto sent = OnlyRequest();
            EXPECT_EQ(sent.method, HttpMethodToVerb(item.method));
            EXPECT_EQ(sent.target, item.target) << item.link;
        }
    }
    // One record for each of the three refused links: the NUL, the line break and the escape
    // character.
    EXPECT_EQ(Count("holds a control character"), 3u);
    // The link is logged whole, with the NUL as the visible text \x00, so what follows the NUL is
    // not lost from the record.
    EXPECT_EQ(Count("Request not sent: the link \"/data_sources/ds-1\\x00/../ds-2\" holds a control character"), 1u);
    EXPECT_EQ(Count("X-Injected"), 1u);  // inside the escaped link of its Warning
}

// Server text reaches the log escaped: an error message with CR, LF and a NUL is one
// record on one line, and nothing the server wrote starts a line of its own.
TEST_F(HttpClientTest, ServerTextIsWrittenAsOneRecord) {
    // Has the shape of a record of its own, with a time and a level, so it would pass for one if
    // it came to stand at the start of a line.
    const std::string forged = "2020-01-01_03:00:00 <fatal> [OrrSystem.cpp:1] FORGED by the server";
    // The doubled backslashes reach the client as JSON escapes. Only parsing turns them into a
    // real CR, LF and NUL, which is the form the log has to deal with.
    server_.On("GET", "/devices/d-1", Reply::Text(500, "{\"code\":\"Conflict\",\"message\":\"taken\\r\\n" + forged +
                                                       "\\u0000tail\"}", "application/json"));
    const HttpResponse response = Get("devices/d-1");
    EXPECT_EQ(response.GetStatus(), 500);
    const auto lines = Lines();
    const auto record = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("FORGED") != std::string::npos;
    });
    ASSERT_NE(record, lines.end());
    EXPECT_EQ(Count("FORGED"), 1u);
    EXPECT_NE(record->find("<error> [HttpClient.cpp:"), std::string::npos) << *record;
    // The three characters appear as the texts \r, \n and \x00, and the record goes on to its
    // closing quote, so the NUL did not cut it short.
    EXPECT_NE(record->find("Message=\"taken\\r\\n" + forged + "\\x00tail\" "), std::string::npos) << *record;
    // rfind with position 0 matches only at the start of a line; the same time in the middle of
    // the error record is allowed.
    for (const auto& line : lines) EXPECT_EQ(line.rfind("2020-01-01_03:00:00", 0), std::string::npos) << line;
}

// ---------------------------------------------------------------- hostile replies

const uint64_t TwoGiB = uint64_t(2) << 30;

// A reply of `status` with a body of `length` bytes of the given type ("pad" JSON).
Reply LargeReply(uint64_t length, const std::string& contentType = "", int status = 200) {
    // The status is set afterwards, so one helper gives both the 200 replies and the 500 that must
    // run into the same limit.
    Reply reply = Reply::Large(length, contentType);
    reply.status = status;
    return reply;
}

// A body past the reply size limit (1 MiB here) ends the call as soon as the limit is
// passed: status 0, result 0, nothing of the reply kept, one exception record naming the
// limit (and a length the reply announced), and its connection closed within a second.
// Bodies of any type count.
TEST_F(HttpClientTest, ReplyPastTheSizeLimitEndsTheCallAndClosesItsConnection) {
    const uint64_t limit = 1 << 20;
    // The limit is a setting of the class, and a client takes it over when it is made. So the
    // order matters: set it, make the client, then put the default back for the tests that follow.
    // The client keeps its 1 MiB.
    HttpClient::SetReplySizeLimit(limit);
    HttpClient::SetRequestTimeout(std::chrono::seconds(10));
    client_ = std::make_unique<HttpClient>(FakeLumenhaven::Host(), server_.Port(), true);
    HttpClient::SetReplySizeLimit(0);
    const std::string tooLarge = "the reply is larger than the limit of 1048576 bytes";
    const std::string announced2GiB = tooLarge + " (it announced 2147483648 bytes)";
    struct Case {
        std::string name;
        Reply reply;
        std::string reason;
    };
    // The limit counts for any content type and any status, and whether or not a length was
    // announced. The last case is the smallest body refused, 1048577 bytes against a limit of
    // 1048576; ReplyOfExactlyTheSizeLimitIsReadWhole covers the other side.
    const std::vector<Case> cases = {
        {"endless JSON", Reply::Endless(), tooLarge},
        {"endless HTML", Reply::Endless("text/html"), tooLarge},
        {"2 GiB of JSON", LargeReply(TwoGiB), announced2GiB},
        {"2 GiB of HTML", LargeReply(TwoGiB, "text/html"), announced2GiB},
        {"2 GiB error reply", LargeReply(TwoGiB, "application/json", 500), announced2GiB},
        {"one byte too many", LargeReply(limit + 1), tooLarge + " (it announced 1048577 bytes)"},
    };
    server_.On("GET", "/system", Reply::Document(Json::Object({{"id", "sys-1"}})));
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        server_.On("GET", "/big", Reply(item.reply).WithHeader("Set-Cookie", "auth_token=big"));
        server_.ClearRequests();
        const std::string record = std::string(ExceptionRecord) + server_.BaseUrl() + "/big: " + item.reason;
        const size_t recordsBefore = Count(ExceptionRecord);
        // The first reason is also the beginning of the longer ones with an announced length, and
        // several cases share a reason. Only the growth by one belongs to the current case.
        const size_t sameBefore = Count(record);
        const auto started = std::chrono::steady_clock::now();
        const HttpResponse response = Get("big");
        EXPECT_LT(MillisecondsSince(started), 5000) << "ends at the limit, long before the 10 s timeout";
        EXPECT_EQ(response.GetStatus(), 0);
        EXPECT_EQ(response.GetResult(), Failure);
        EXPECT_FALSE(response.GetJson().HasContent());
        EXPECT_TRUE(response.GetHeader().GetSetCookie().empty());
        EXPECT_EQ(Count(ExceptionRecord), recordsBefore + 1);
        EXPECT_EQ(Count(record), sameBefore + 1);

        ASSERT_EQ(server_.RequestCount(), 1u);
        // An endless reply would keep the server sending if the client merely stopped reading, so
        // the connection has to be closed and not left open or reused.
        EXPECT_TRUE(server_.WaitForConnectionEnd(server_.Requests()[0].connectionId, std::chrono::seconds(1)));
        // The same client must still work afterwards, on another connection.
        EXPECT_TRUE(Get("system").IsSuccess());
    }
}

// A JSON body within the size limit that would parse into more than a million values
// (a few megabytes of zeros in an array) ends the call like a body past the limit.
TEST_F(HttpClientTest, ReplyOfMoreThanAMillionJsonValuesEndsTheCall) {
    HttpClient::SetRequestTimeout(std::chrono::seconds(30));
    client_ = std::make_unique<HttpClient>(FakeLumenhaven::Host(), server_.Port(), true);
    std::string body = "{\"zeros\":[0";
    // One zero is already in the array, so it ends with 1,000,001 values, one above the limit. At
    // two bytes each that is about 2 MB, far below the default size limit, so only the number of
    // values can end the call.
    for (int i = 0; i < 1000000; ++i) body += ",0";
    server_.On("GET", "/zeros", Reply::Text(200, body + "]}", "application/json"));
    const HttpResponse response = Get("zeros");
    EXPECT_EQ(response.GetStatus(), 0);
    EXPECT_FALSE(response.GetJson().HasContent());
    EXPECT_EQ(Count(ExceptionRecord), 1u);
    EXPECT_EQ(Count(std::string(ExceptionRecord) + server_.BaseUrl() +
                    "/zeros: a JSON document of more than 1000000 values"), 1u);
}

// A body of exactly the limit is read whole, and its connection is kept for reuse.
TEST_F(HttpClientTest, ReplyOfExactlyTheSizeLimitIsReadWhole) {
    const uint64_t limit = 1 << 20;
    HttpClient::SetReplySizeLimit(limit);
    HttpClient::SetRequestTimeout(std::chrono::seconds(30));
    client_ = std::make_unique<HttpClient>(FakeLumenhaven::Host(), server_.Port(), true);
    HttpClient::SetReplySizeLimit(0);
    server_.On("GET", "/big", LargeReply(limit));
    const HttpResponse response = Get("big");
    EXPECT_EQ(response.GetStatus(), 200);
    // The reply is the pad text inside a wrapper of 10 characters, so 1048576 - 10 = 1048566
    // characters must arrive; a single lost byte would show.
    EXPECT_EQ(response.GetJson().GetString("pad").size(), limit - std::string("{\"pad\":\"\"}").size());
    EXPECT_EQ(Count(ExceptionRecord), 0u);
    // The wait has to run out: a reply that was read to its end leaves the connection open, unlike
    // one cut off at the limit.
    EXPECT_FALSE(server_.WaitForConnectionEnd(OnlyRequest().connectionId, std::chrono::milliseconds(300)));
}

TEST_F(HttpClientTest, ReplySizeLimitSettingTakesZeroAsTheDefault) {
    // Holds only if the default is in force when the test starts, so a test that sets the limit
    // has to set it back to 0.
    EXPECT_EQ(HttpClient::GetReplySizeLimit(), HttpClient::DefaultReplySizeLimit);
    EXPECT_EQ(HttpClient::DefaultReplySizeLimit, uint64_t(32) << 20);
    HttpClient::SetReplySizeLimit(5);
    // A limit as small as 5 bytes is taken as given; 0 alone has a special meaning and stands for
    // the default, not for "no limit" or "nothing allowed".
    EXPECT_EQ(HttpClient::GetReplySizeLimit(), 5u);
    HttpClient::SetReplySizeLimit(0);
    EXPECT_EQ(HttpClient::GetReplySizeLimit(), HttpClient::DefaultReplySizeLimit);
}

// A body that is not JSON is read to its end and dropped before Send returns, so that
// nothing of it arrives afterwards: a page whose last chunk comes 400 ms after its head
// keeps Send waiting that long (within the request timeout), and its connection is kept.
TEST_F(HttpClientTest, NonJsonBodyIsReadToItsEndBeforeSendReturns) {
    // Five chunks of 4096 bytes with 100 ms between them make four pauses, hence the 400 ms below.
    const std::string page(5 * 4096, 'p');
    server_.On("GET", "/page", Reply::Text(200, page, "text/html").Trickled(4096, std::chrono::milliseconds(100)));
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response = Get("page");
    EXPECT_GE(MillisecondsSince(started), 400);
    EXPECT_TRUE(response.IsSuccess());
    EXPECT_FALSE(response.GetJson().HasContent());
    EXPECT_EQ(Count("HttpClient json was not returned"), 1u);
    EXPECT_EQ(Count(ExceptionRecord), 0u);
    // A connection with unread bytes could not be used again, so the fact that it stays open goes
    // with the body having been read to its end.
    EXPECT_FALSE(server_.WaitForConnectionEnd(OnlyRequest().connectionId, std::chrono::milliseconds(300)));
}

// One deadline, the request timeout (800 ms here), from sending the request to the end of
// the reply, however the reply trickles in: a body in 2-byte chunks every 100 ms (each
// read far within the timeout; the whole body would take 10 s) or the whole reply 2 bytes
// at a time ends at the deadline with status 0, nothing of the reply kept and one
// exception record.
TEST_F(HttpClientTest, TrickledReplyEndsAtTheDeadline) {
    // 7 + 180 + 2 = 189 bytes, or 95 chunks of two bytes, which takes over nine seconds. The end
    // of the body is therefore far beyond the deadline.
    const std::string document = R"({"id":")" + std::string(180, 'x') + R"("})";
    for (Fake::Fault mode : {Fake::Fault::TrickleBody, Fake::Fault::TrickleReply}) {
        SCOPED_TRACE(mode == Fake::Fault::TrickleBody ? "body in chunks" : "whole reply");
        server_.On("GET", "/slow",
                   Reply::Text(200, document, "application/json")
                       .WithHeader("Set-Cookie", "auth_token=slow")
                       .Trickled(2, std::chrono::milliseconds(100), mode));
        const size_t recordsBefore = Count(ExceptionRecord);
        const auto started = std::chrono::steady_clock::now();
        const HttpResponse response = Get("slow");
        const long long took = MillisecondsSince(started);
        // A little under 800 ms, to leave room for timer inaccuracy. It still rules out a call
        // that gives up early, for example on a pause between chunks.
        EXPECT_GE(took, 750);
        EXPECT_LT(took, 800 + 1000) << "the deadline plus a second at most";
        EXPECT_EQ(response.GetStatus(), 0);
        EXPECT_FALSE(response.GetJson().HasContent());
        EXPECT_TRUE(response.GetHeader().GetSetCookie().empty());
        EXPECT_EQ(Count(ExceptionRecord), recordsBefore + 1);
    }
    // Both modes end with the same text, one record each, although in the second the head of the
    // reply trickles in as well.
    EXPECT_EQ(Count(std::string(ExceptionRecord) + server_.BaseUrl() + "/slow: no complete reply within 800 ms"), 2u);
}

// A reply that trickles but ends within the deadline is read as usual.
TEST_F(HttpClientTest, TrickledReplyWithinTheDeadlineIsRead) {
    // 17 bytes in chunks of four are five chunks and take about 100 ms, well within the 800 ms.
    server_.On("GET", "/slow", Reply::Text(200, R"({"id":"trickled"})", "application/json")
                                   .Trickled(4, std::chrono::milliseconds(20)));
    const HttpResponse response = Get("slow");
    EXPECT_EQ(response.GetStatus(), 200);
    EXPECT_EQ(response.GetJson().GetString("id"), "trickled");
    EXPECT_EQ(Count(ExceptionRecord), 0u);
}

// With the default limit (32 MiB) a process that is sent a body of 2 GiB or one without
// end, JSON or not, stays below 256 MB: measured as the peak resident size of a fresh
// process that receives all four.
TEST_F(HttpClientTest, HugeAndEndlessBodiesKeepTheProcessBelow256MB) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's own memory use says nothing about the library's";
#endif
    // The peak of a process never goes down, so memory used by earlier tests would count in this
    // one. The function reports by its return value: empty text for success, otherwise the reason.
    KY_EXPECT_IN_FRESH_PROCESS([this]() -> std::string {
        // Undoes the short timeout of the fixture, so that the size limit ends the calls and not
        // the deadline.
        HttpClient::SetRequestTimeout(HttpClient::DefaultRequestTimeout);
        HttpClient::SetReplySizeLimit(0);
        const HttpClient client(FakeLumenhaven::Host(), server_.Port(), true);
        server_.On("GET", "/endless-json", Reply::Endless());
        server_.On("GET", "/endless-html", Reply::Endless("text/html"));
        server_.On("GET", "/large-json", LargeReply(TwoGiB));
        server_.On("GET", "/large-html", LargeReply(TwoGiB, "text/html"));
        for (const char* path : {"/endless-json", "/endless-html", "/large-json", "/large-html"}) {
            HttpRequest request;
            request.SetPath(path);
            // A reply past the limit gives status 0; any other status would mean that the body had
            // been accepted, and the memory figure would then prove nothing.
            if (client.Send(request).GetStatus() != 0) return std::string(path) + " was not refused";
        }
        // Read once after the four requests, which is enough because the peak covers the worst of
        // them. The value is in kB, hence the comparison with 256 * 1024.
        const long peakKb = Testing::PeakResidentKb();
        std::fprintf(stderr, "peak resident size %ld kB\n", peakKb);
        return peakKb < 256 * 1024 ? std::string() : "peak resident size " + std::to_string(peakKb) + " kB";
    });
}

TEST(HttpClientThreadTest, OneClientServesSeveralThreadsAtOnce) {
    FakeLumenhaven server;
    server.On("GET", "/system", Reply::Document(Json::Object({{"id", "sys-1"}})));
    HttpClient client(FakeLumenhaven::Host(), server.Port(), true);
    // The threads only count their successes and the main thread checks the sum. The counter is
    // atomic because all four raise it at the same time.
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
    // Joined before the counter is read, and before the client and server that the threads hold by
    // reference go away.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(successes.load(), 20);
    EXPECT_EQ(server.RequestCount(), 20u);
}

// A thread whose owner cancels its requests (as stopping the connection monitor does):
// the request under way ends at once with status 0 and one record, though the server
// never answers and the request timeout is 30 s; later requests of the thread are not
// sent. Threads without the scope are not affected.
class HttpClientCancelThreadTest : public Testing::LogFolderTest {
protected:
    // The class does not build on FakeServerTest, so it sets up the trust in the test authority
    // itself. It also keeps the request timeout of 30 s, which the test below needs.
    static void SetUpTestSuite() { Fake::TrustTestCa(); }
};

TEST_F(HttpClientCancelThreadTest, CancelScopeEndsTheThreadsRequestsAtOnce) {
    FakeLumenhaven server;
    server.On("GET", "/hang", Reply::Failing(Fake::Fault::NeverAnswer));
    server.On("GET", "/system", Reply::Document(Json::Object({{"id", "sys-1"}})));
    // With a short timeout the hanging request would end by itself and the test would pass without
    // any cancellation.
    ASSERT_EQ(HttpClient::GetRequestTimeout(), std::chrono::seconds(30));
    const HttpClient client(FakeLumenhaven::Host(), server.Port(), true);
    pplx::cancellation_token_source owner;
    // Written by the sender thread and read by this one only after join, so no lock is needed.
    HttpResponse hung;
    HttpResponse later;
    long long hungMs = 0;
    std::thread sender([&] {
        // The scope acts on the thread that creates it, so it has to be made inside the sender and
        // must stay alive over both requests.
        const HttpClient::CancelScope scope(owner.get_token());
        HttpRequest request;
        request.SetPath("hang");
        const auto started = std::chrono::steady_clock::now();
        hung = client.Send(request);
        hungMs = MillisecondsSince(started);
        request.SetPath("system");
        later = client.Send(request);
    });
    // Cancels only once the request has reached the server. Earlier, the call might end as one
    // cancelled before it was sent, which is the path meant for the second request.
    ASSERT_TRUE(server.WaitForRequests(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    owner.cancel();
    sender.join();

    // The time includes the 100 ms pause before the cancellation; the rest is a generous second
    // for connecting and returning.
    EXPECT_LT(hungMs, 100 + 1000);
    EXPECT_EQ(hung.GetStatus(), 0);
    EXPECT_EQ(later.GetStatus(), 0);
    EXPECT_EQ(server.RequestCount(), 1u) << "nothing sent after the cancellation";
    HttpRequest request;
    request.SetPath("system");
    EXPECT_TRUE(client.Send(request).IsSuccess()) << "this thread has no scope";
    // One record for the request under way and one for the request that was never sent. Their
    // reasons differ, so the log tells whether the server may have seen a request.
    EXPECT_EQ(Count(ExceptionRecord), 2u);
    EXPECT_EQ(Count("/hang: the request was cancelled"), 1u);
    EXPECT_EQ(Count("/system: the request was cancelled before it was sent"), 1u);
}

}  // namespace
}  // namespace KySdk

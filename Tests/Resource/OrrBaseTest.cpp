// The resource base against the fake Lumenhaven system: authentication headers, token
// renewal, the credential fallback, the shared resource operations and the log.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Core/TextField.h"
#include "Core/Utilities.h"
#include "FakeLumenhaven/FakeLumenhaven.h"
#include "Http/HttpClient.h"
#include "Resource/OrrBase.h"
#include "Support/FakeServerTest.h"
#include "System/WsClient.h"

namespace KySdk {
namespace {

using Fake::FakeLumenhaven;
using Fake::Json;
using Fake::Reply;
using Orrery::OrrBase;
using Testing::Access;
using Testing::LoginRecordFor;

// The version at the end agrees with the "5.0" that Wire passes to Init, and several tests compare
// the whole header text with this value.
const char* const AcceptValue = "application/vnd.tarno.resource+json; version=5.0";
// The tests count these texts in the log, so rewording either record in the resource code makes
// the counts here fail.
const char* const RetryRecord = "Token authentication failed, retrying with credentials.";
const char* const RenewalRecord = "New auth token received in response.";

// A resource document whose links point at the fake server.
JsonObject DocumentWithLinks(const std::vector<std::pair<std::string, std::string>>& links,
                             const std::string& name = "first") {
    // The links become an object that maps each relation to a path, so the order of the pairs has
    // no effect and a relation given twice keeps its last path.
    web::json::value linkObject = web::json::value::object();
    for (const auto& link : links) linkObject[link.first] = web::json::value::string(link.second);
    web::json::value document = web::json::value::object();
    document["_links"] = linkObject;
    document["name"] = web::json::value::string(name);
    return JsonObject(document);
}

// gtest builds a new fixture for each test, so resource_ starts without a login record, document
// or token. Tests first register replies or wire the resource, then send, then compare what the
// fake server received and what was logged.
class OrrBaseTest : public Testing::FakeServerTest {
protected:
    // The token renewal record is written at trace level, so a coarser log level would break the
    // counts of RenewalRecord. The short timeout limits the wait in the test whose server gives no
    // answer.
    OrrBaseTest() : FakeServerTest(Trace, Testing::kShortRequestTimeout) {}

    void SetUp() override {
        FakeServerTest::SetUp();
        // This reply carries no Set-Cookie, so a request for it shows the token in use without
        // changing it. Tests send it after a renewal for that reason.
        server_.On("GET", "/things/t-1", Reply::Document(Json::Object({{"name", "thing"}})));
    }

    // Calling this again replaces the record and document of the same resource_, which lets a loop
    // start each case from a known token. The default document has no links, so operations that
    // need one report ActionUnavailable.
    void Wire(const std::string& token, const std::string& user = "", const std::string& password = "",
              const JsonObject& document = JsonObject()) {
        // A failed ASSERT in a helper leaves just the helper; the calling test runs on with
        // whatever state Init left behind.
        ASSERT_EQ(resource_.Init(LoginRecordFor(server_, Access{user, password, token}), document, "5.0"), Ok);
    }

    // The response is dropped here, so a test that checks the status or the parsed result builds
    // its own request. Method code 0 reaches the server as GET and 1 as POST.
    KyResult SendTo(const std::string& path, int method = 0, const std::string& body = "",
                    bool forceAccept = false) {
        HttpRequest request;
        request.SetPath(path);
        request.SetMethod(method);
        request.SetBody(body);
        HttpResponse response;
        return resource_.Send(response, request, forceAccept);
    }

    // Returns a copy, so later sends don't change it. With nothing sent, the check fails the test
    // but an empty request still comes back, because calling back() on an empty vector is
    // undefined.
    Fake::Request LastRequest() const {
        const auto requests = server_.Requests();
        EXPECT_FALSE(requests.empty());
        return requests.empty() ? Fake::Request() : requests.back();
    }

    // Call this after Init: GetLoginInfo returns null for an unwired resource. The text is copied,
    // so a value taken earlier survives a renewal.
    std::string StoredToken() const { return resource_.GetLoginInfo()->authToken; }

    OrrBase resource_;
};

TEST_F(OrrBaseTest, CookieCarriesTheTokenWithItsNameOnce) {
    // The name is matched by case. "auth_token=xyz" is sent as it stands, while "Auth_token=xyz"
    // doesn't count as named and gets the prefix in front of the whole text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc", "auth_token=abc"},
        {"auth_token=xyz", "auth_token=xyz"},
        {"Auth_token=xyz", "auth_token=Auth_token=xyz"},
    };
    for (const auto& item : cases) {
        Wire(item.first);
        EXPECT_EQ(SendTo("things/t-1"), Ok);
        EXPECT_EQ(LastRequest().Header("Cookie"), item.second);
    }
    // An empty token must leave the header out altogether, not send "auth_token=" with nothing
    // behind it.
    Wire("");
    SendTo("things/t-1");
    EXPECT_FALSE(LastRequest().HasHeader("Cookie"));
}

TEST_F(OrrBaseTest, AcceptGoesWithGetAndWithForceAccept) {
    Wire("abc");
    SendTo("things/t-1");
    EXPECT_EQ(LastRequest().Header("Accept"), AcceptValue);
    // No reply is registered for this path, so the result is ignored and just the sent headers are
    // checked. Without credentials a failed reply causes no resend, so LastRequest is this very
    // request.
    SendTo("things", 1, "{}");
    EXPECT_FALSE(LastRequest().HasHeader("Accept"));
    SendTo("things", 1, "{}", true);
    EXPECT_EQ(LastRequest().Header("Accept"), AcceptValue);
}

TEST_F(OrrBaseTest, ContentTypeFollowsTheMethodCode) {
    Wire("abc");
    struct Case {
        int method;
        std::string body;
        std::string contentType;  // on the wire; empty for none
    };
    // The type is chosen by the method code, and an empty body gets none even for code 1. The
    // binary bodies give their length explicitly because they hold zero bytes: "AC1027", a zero
    // and 0x01 make 8, and without the length the string would end after 6.
    const std::vector<Case> cases = {
        {1, "{\"a\":1}", "application/vnd.tarno.resource+json"},
        {3, "{\"a\":1}", "application/vnd.tarno.patch+json"},
        {5, std::string("AC1027\0\x01", 8), "image/x-dwg"},
        {6, std::string("\xff\xd8\xff\0", 4), "image/jpeg"},
        {7, std::string("\x89PNG\0", 5), "image/png"},
        {2, "{\"a\":1}", "application/json"},  // the JSON body's own type, none of the API's
        {4, "", ""},
        {1, "", ""},
    };
    // Comparing the body as well shows that bytes such as zero and 0xff reach the server
    // unchanged.
    for (const auto& item : cases) {
        SendTo("things", item.method, item.body);
        const auto sent = LastRequest();
        EXPECT_EQ(sent.Header("Content-Type"), item.contentType) << "method " << item.method;
        EXPECT_EQ(sent.body, item.body) << "method " << item.method;
    }
}

TEST_F(OrrBaseTest, HeadersTheCallerSetWin) {
    Wire("abc");
    HttpRequest request;
    request.SetPath("things");
    request.SetMethod(1);
    request.SetBody("{}");
    // Two of the names are in lower case, so the test also covers a lookup that ignores case. A
    // case-sensitive one would miss them and add the resource's own headers.
    request.GetHeaders()["content-type"] = "application/json";
    request.GetHeaders()["Cookie"] = "auth_token=own";
    request.GetHeaders()["accept"] = "text/plain";
    HttpResponse response;
    // Accept is forced here, yet the caller's "text/plain" must still win over the value that
    // forcing would add.
    resource_.Send(response, request, true);
    const auto sent = LastRequest();
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_EQ(sent.Header("Cookie"), "auth_token=own");
    EXPECT_EQ(sent.Header("Accept"), "text/plain");
}

TEST_F(OrrBaseTest, SuccessfulReplyRenewsTheTokenFromItsAuthTokenCookie) {
    Wire("auth_token=old");
    server_.On("GET", "/renew", Reply::Document(Json::Object()).WithHeader("Set-Cookie", "auth_token=new-1; Path=/; HttpOnly"));
    EXPECT_EQ(SendTo("renew"), Ok);
    // The stored token is the name and value together, cut at the first semicolon, so Path and
    // HttpOnly don't end up in later Cookie headers.
    EXPECT_EQ(StoredToken(), "auth_token=new-1");
    EXPECT_EQ(Count(RenewalRecord), 1u);
    // This counts all trace records from that source file, not just renewals, so a further trace
    // record written there during a send would break it.
    EXPECT_EQ(Count("<trace> [OrrBase.cpp:"), 1u);

    EXPECT_EQ(SendTo("renew"), Ok);  // the same token again: no record
    EXPECT_EQ(Count(RenewalRecord), 1u);
    SendTo("things/t-1");  // no Set-Cookie: the token stays
    EXPECT_EQ(LastRequest().Header("Cookie"), "auth_token=new-1");
    EXPECT_EQ(StoredToken(), "auth_token=new-1");
}

TEST_F(OrrBaseTest, OnlyTheAuthTokenCookieRenewsTheToken) {
    struct Case {
        std::vector<std::string> setCookies;
        std::string stored;
    };
    // An Expires date holds a comma of its own. If several Set-Cookie headers arrive joined by
    // commas, splitting at each comma would cut such a cookie in two. The cases put the token
    // cookie first, last and nowhere; without it the starting token stays.
    const std::vector<Case> cases = {
        {{"ws_sub=abc; Path=/"}, "auth_token=start"},
        {{"lb=node2; Expires=Wed, 21 Oct 2026 07:28:00 GMT; Path=/", "ws_sub=abc"}, "auth_token=start"},
        {{"lb=node2; Expires=Wed, 21 Oct 2026 07:28:00 GMT", "auth_token=t-2; Path=/"}, "auth_token=t-2"},
        {{"auth_token=t-3; Expires=Thu, 01 Jan 2037 00:00:00 GMT", "ws_sub=x"}, "auth_token=t-3"},
    };
    for (const auto& item : cases) {
        // Wiring again resets the token, so a renewal in one case can't make the next one pass or
        // fail.
        Wire("auth_token=start");
        Reply reply = Reply::Document(Json::Object());
        for (const auto& cookie : item.setCookies) reply.WithHeader("Set-Cookie", cookie);
        server_.On("GET", "/cookies", reply);
        EXPECT_EQ(SendTo("cookies"), Ok);
        EXPECT_EQ(StoredToken(), item.stored);
        // The second request shows that the stored token is also the one sent, since its own reply
        // renews nothing.
        SendTo("things/t-1");
        EXPECT_EQ(LastRequest().Header("Cookie"), item.stored);
    }
}

TEST_F(OrrBaseTest, LongTokenIsStoredAsItsFirst511Bytes) {
    Wire("abc");
    // "auth_token=" has 11 characters, and 11 + 589 = 600. Of these the first 511 are kept: the
    // name and 500 of the x characters.
    const std::string token = "auth_token=" + std::string(589, 'x');  // 600 characters
    server_.On("GET", "/renew", Reply::Document(Json::Object()).WithHeader("Set-Cookie", token + "; Path=/"));
    SendTo("renew");
    EXPECT_EQ(StoredToken(), token.substr(0, 511));
    // The server sends the same 600 characters again. They must be compared in their shortened
    // form, as the full text would differ from the stored 511 and be logged as a second renewal.
    SendTo("renew");
    EXPECT_EQ(Count(RenewalRecord), 1u);
}

TEST_F(OrrBaseTest, FailedReplyIsNotARenewal) {
    // With both credentials present the request is sent again, so the cookie of a failed reply is
    // refused for the first reply and for the resend alike.
    Wire("auth_token=keep", "admin", "pw");
    server_.On("GET", "/fails", Reply::Error(401, "Unauthenticated", "no").WithHeader("Set-Cookie", "auth_token=bad"));
    SendTo("fails");
    EXPECT_EQ(StoredToken(), "auth_token=keep");
}

TEST_F(OrrBaseTest, ErrorReplyIsResentOnceWithTheCredentials) {
    Wire("auth_token=expired", "admin", "s3cret");
    // The first POST gets the 401 and the second gets success with a new token, so the test can
    // tell the two requests apart and see a renewal come from the resend.
    server_.OnSequence("POST", "/actions/a-1",
                       {Reply::Error(401, "AuthExpired", "expired"),
                        Reply::NoContent().WithHeader("Set-Cookie", "auth_token=fresh; Path=/")});
    EXPECT_EQ(SendTo("actions/a-1", 1, "{\"go\":true}"), Ok);
    const auto requests = server_.RequestsTo("POST", "/actions/a-1");
    ASSERT_EQ(requests.size(), 2u);
    // The first attempt relies on the token alone; the credentials go out in Base64 only after an
    // error reply.
    EXPECT_FALSE(requests[0].HasHeader("X-Orrery-User"));
    EXPECT_EQ(requests[1].Header("X-Orrery-User"), Base64Encode("admin"));
    EXPECT_EQ(requests[1].Header("X-Orrery-Password"), Base64Encode("s3cret"));
    // The resend still carries the old token next to the credentials, because the new one arrives
    // only with its reply.
    EXPECT_EQ(requests[1].Header("Cookie"), "auth_token=expired");
    EXPECT_EQ(requests[1].Header("Content-Type"), "application/vnd.tarno.resource+json");
    EXPECT_EQ(requests[1].body, "{\"go\":true}");
    EXPECT_EQ(Count(RetryRecord), 1u);
    EXPECT_EQ(StoredToken(), "auth_token=fresh");
}

TEST_F(OrrBaseTest, ResendResultIsTheResendsReply) {
    Wire("auth_token=expired", "admin", "s3cret");
    // 423 isn't an authentication error, yet it leads to a resend too. The server gives the same
    // answer each time, so exactly two requests show that the resend isn't itself repeated.
    server_.On("GET", "/locked", Reply::Error(423, "ResourceLocked", "locked"));
    HttpRequest request;
    request.SetPath("locked");
    HttpResponse response;
    EXPECT_EQ(resource_.Send(response, request), ResourceLocked);
    EXPECT_EQ(response.GetResult(), ResourceLocked);
    EXPECT_EQ(server_.RequestsTo("GET", "/locked").size(), 2u);
    EXPECT_EQ(Count(RetryRecord), 1u);
}

TEST_F(OrrBaseTest, WithoutBothCredentialsTheFailedReplyIsReturnedAtOnce) {
    server_.On("GET", "/denied", Reply::Error(401, "Unauthenticated", "no"));
    // A user without a password, or a password without a user, counts the same as no credentials
    // at all.
    for (const auto& credentials : std::vector<std::pair<std::string, std::string>>{{"", ""}, {"admin", ""}, {"", "pw"}}) {
        // Clearing first makes the count of 1 below apply to this case alone; otherwise the
        // requests of earlier cases would add up.
        server_.ClearRequests();
        Wire("abc", credentials.first, credentials.second);
        EXPECT_EQ(SendTo("denied"), Unauthenticated);
        EXPECT_EQ(server_.RequestCount(), 1u);
    }
    EXPECT_EQ(Count(RetryRecord), 0u);
}

// A POST that timed out may have been carried out; it is not sent a second time.
TEST_F(OrrBaseTest, NoResendWhenNoReplyArrived) {
    // Both credentials are given, so the missing resend can't be put down to their absence; the
    // missing reply is what prevents it.
    Wire("abc", "admin", "s3cret");
    server_.On("POST", "/exports", Reply::Failing(Fake::Fault::NeverAnswer));
    HttpRequest request;
    request.SetPath("exports");
    request.SetMethod(1);
    request.SetBody("{\"_type\":\"NewExport\"}");
    HttpResponse response;
    EXPECT_EQ(resource_.Send(response, request), Failure);
    // Status 0 means that no HTTP reply came, which sets this Failure apart from an error the
    // server reported.
    EXPECT_EQ(response.GetStatus(), 0);
    EXPECT_EQ(server_.RequestsTo("POST", "/exports").size(), 1u);
    EXPECT_EQ(Count(RetryRecord), 0u);
    EXPECT_EQ(Count("HTTP exception making request "), 1u);
}

TEST_F(OrrBaseTest, TokenWithALineBreakIsRefusedWithoutSending) {
    // A line break inside the Cookie value would end that header and start another. Both CR LF and
    // a lone LF are tried, one with the cookie name in front and one without.
    for (const std::string token : {"abc\r\nX-Injected: 1", "auth_token=abc\nX-Injected: 1"}) {
        Wire(token, "admin", "s3cret");
        HttpRequest request;
        request.SetPath("things/t-1");
        HttpResponse response;
        EXPECT_EQ(resource_.Send(response, request), InvalidParameter);
        EXPECT_FALSE(response.IsSuccess());
    }
    EXPECT_EQ(server_.RequestCount(), 0u);
    EXPECT_EQ(Count("Request not sent: the authentication token holds a line break"), 2u);
    // The refusal record must describe the problem without quoting the token.
    EXPECT_EQ(Count("X-Injected"), 0u);
}

TEST_F(OrrBaseTest, DeleteSendsToTheDeleteLink) {
    server_.On("DELETE", "/things/t-1", Reply::NoContent());
    Wire("abc", "", "", DocumentWithLinks({{"/tarno/rel/delete", "/things/t-1"}}));
    EXPECT_EQ(resource_.Delete("thing t-1"), Ok);
    EXPECT_EQ(LastRequest().method, "DELETE");
    EXPECT_FALSE(LastRequest().HasHeader("Accept"));
    // The record names the caller's file: the kind that deletes itself.
    EXPECT_EQ(Count("<info>  [OrrBaseTest.cpp:"), 1u);
    EXPECT_EQ(Count("Deleted the object thing t-1"), 1u);
    // A successful delete leaves the local document and its links in place, which is why the
    // second Delete below still finds its link and reaches the server.
    EXPECT_TRUE(resource_.GetDocument().HasContent());

    // Registering the same method and path again replaces the earlier reply.
    server_.On("DELETE", "/things/t-1", Reply::Error(409, "Conflict", "in use"));
    EXPECT_EQ(resource_.Delete("thing t-1"), Conflict);
}

TEST_F(OrrBaseTest, MissingLinksGiveActionUnavailableAndSendNothing) {
    // The document has content and a self link but none of the relations used below, so each call
    // fails on its own missing link and not on an empty document.
    Wire("abc", "", "", DocumentWithLinks({{"self", "/things/t-1"}}));
    EXPECT_EQ(resource_.Delete("bookmark"), ActionUnavailable);
    EXPECT_EQ(resource_.UpdateSources("ds-1", "DataSource", true), ActionUnavailable);
    EXPECT_EQ(resource_.UpdateSources("ds-1", "DataSource", false), ActionUnavailable);
    NewJsonObject body;
    body.SetString("name", "x");
    EXPECT_EQ(resource_.SetProperty(body), ActionUnavailable);
    EXPECT_EQ(server_.RequestCount(), 0u);
    // One warning each from Delete, both UpdateSources calls and SetProperty. The two spaces
    // belong to the text: shorter level names are padded to the width of "<trace>".
    EXPECT_EQ(Count("<warn>  [OrrBaseTest.cpp:"), 4u);
    EXPECT_EQ(Count("Unable to delete bookmark, action unavailable"), 1u);
    EXPECT_EQ(Count("Unable to link sources, action unavailable"), 1u);
    EXPECT_EQ(Count("Unable to unlink sources, action unavailable"), 1u);
    EXPECT_EQ(Count("Unable to set property, action unavailable"), 1u);
}

TEST_F(OrrBaseTest, UpdateSourcesPostsOneResourceReference) {
    server_.On("POST", "/tags/t-1/link", Reply::NoContent());
    server_.On("POST", "/tags/t-1/unlink", Reply::Error(400, "InvalidValue", "no"));
    Wire("abc", "", "", DocumentWithLinks({{"/tarno/rel/link", "/tags/t-1/link"}, {"/tarno/rel/unlink", "/tags/t-1/unlink"}}));
    // Wiring may already have written info records, so the count is compared with this starting
    // value. A successful UpdateSources is expected to add none.
    const size_t infoBefore = Count("<info> ");
    EXPECT_EQ(resource_.UpdateSources("ds-1", "DataSource", true), Ok);
    const auto sent = LastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body,
              R"({"_type":"Resource.ResourceRefs","value":[{"_type":"ResourceRef","id":"ds-1","type":"DataSource"}]})");
    EXPECT_EQ(sent.Header("Content-Type"), "application/vnd.tarno.resource+json");
    EXPECT_EQ(Count("<info> "), infoBefore);
    // The flag picks the relation: true takes the link address, false the unlink one. The server's
    // error comes back as the result.
    EXPECT_EQ(resource_.UpdateSources("ds-1", "DataSource", false), InvalidValue);
    EXPECT_EQ(LastRequest().path, "/tags/t-1/unlink");
}

TEST_F(OrrBaseTest, SetPropertyPatchesTheEditLinkAndMasksSecretsInItsRecord) {
    server_.On("PATCH", "/users/u-1", Reply::NoContent());
    Wire("abc", "", "", DocumentWithLinks({{"edit", "/users/u-1"}}));
    NewJsonObject body;
    body.SetString("name", "jo");
    body.SetString("NewPassword", "Hunter2!");
    EXPECT_EQ(resource_.SetProperty(body), Ok);
    const auto sent = LastRequest();
    EXPECT_EQ(sent.method, "PATCH");
    EXPECT_EQ(sent.Header("Content-Type"), "application/vnd.tarno.patch+json");
    // The server gets the real password; masking applies to the log record alone and must not
    // alter the body.
    EXPECT_EQ(sent.body, body.GetText());
    // The keys appear in sorted order, upper case first, not in the order they were set.
    // "NewPassword" is masked too, so the rule reaches beyond a key named exactly "password".
    EXPECT_EQ(Count("Set property: {\"NewPassword\":\"********\",\"name\":\"jo\"}"), 1u);
    EXPECT_EQ(Count("Hunter2!"), 0u);
    // SetProperty changes the server's copy only. The local document keeps its old name until a
    // Refresh reads it again.
    EXPECT_EQ(resource_.GetDocument().GetString("name"), "first");
}

TEST_F(OrrBaseTest, RefreshReadsTheSelfLinkAndKeepsTheRenewedToken) {
    // The new document must bring its own self link, because Refresh replaces the old document and
    // the second Refresh below needs one.
    server_.On("GET", "/things/t-1",
               Reply::Document(Json::Object({{"name", "second"}, {"_links", Json::Object({{"self", "/things/t-1"}})}}))
                   .WithHeader("Set-Cookie", "auth_token=renewed"));
    Wire("abc", "", "", DocumentWithLinks({{"self", "/things/t-1"}}));
    EXPECT_EQ(resource_.GetDocument().GetString("name"), "first");
    EXPECT_EQ(resource_.Refresh(), Ok);
    EXPECT_EQ(resource_.GetDocument().GetString("name"), "second");
    EXPECT_EQ(resource_.GetVersion(), "5.0");
    // Refresh takes over a new document but must not put back the token it started with, or the
    // renewal from this same reply would be lost.
    EXPECT_EQ(StoredToken(), "auth_token=renewed");
    EXPECT_EQ(LastRequest().Header("Accept"), AcceptValue);

    // The result follows the error name in the reply and not the status: a 404 named "NotReady"
    // gives NotReady.
    server_.On("GET", "/things/t-1", Reply::Error(404, "NotReady", "later"));
    EXPECT_EQ(resource_.Refresh(), NotReady);
    // A failed refresh keeps the last good document instead of emptying it.
    EXPECT_EQ(resource_.GetDocument().GetString("name"), "second");
}

TEST_F(OrrBaseTest, RefreshWithoutSelfLinkGivesActionUnavailableWithoutARecord) {
    Wire("abc");
    // Taken after wiring, so lines logged by Init don't count. Unlike Delete or SetProperty, a
    // Refresh without its link writes no warning.
    const size_t linesBefore = Lines().size();
    EXPECT_EQ(resource_.Refresh(), ActionUnavailable);
    EXPECT_EQ(Lines().size(), linesBefore);
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(OrrBaseTest, JoinUriGivesAbsoluteAddressesOnThisServer) {
    Wire("abc");
    const std::string base = "https://127.0.0.1:" + std::to_string(server_.Port());
    // A path gets exactly one slash between it and the port, an empty path gives the root, and an
    // address that already has a scheme comes back unchanged, whatever the scheme or host.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/snapshots/ds-1", base + "/snapshots/ds-1"},
        {"snapshots/ds-1", base + "/snapshots/ds-1"},
        {"", base + "/"},
        {"https://other.example:9/x", "https://other.example:9/x"},
        {"rtsp://192.0.2.10:554/stream/1", "rtsp://192.0.2.10:554/stream/1"},
    };
    for (const auto& item : cases) EXPECT_EQ(resource_.JoinUri(item.first), item.second);
}

TEST_F(OrrBaseTest, GetLinkValueFollowsTheRelationToTheInnerLink) {
    server_.On("GET", "/rules",
               Reply::Document(Json::Object({{"_links", Json::Object({{"/tarno/rel/add_rule", "/rules/add"}})}})));
    server_.On("GET", "/tags", Reply::Error(500, "OperationFailed", "down"));
    Wire("abc", "", "", DocumentWithLinks({{"/tarno/rel/rules", "/rules"}, {"/tarno/rel/tags", "/tags"}}));
    // This takes one GET for the document behind the first relation, then reads the second
    // relation from it. The link comes back as the server wrote it, not joined with the host.
    EXPECT_EQ(resource_.GetLinkValue("/tarno/rel/rules", "/tarno/rel/add_rule"), "/rules/add");
    EXPECT_EQ(LastRequest().Header("Accept"), AcceptValue);
    // An empty string covers three cases: the inner link is missing, the request fails, or the
    // first relation is absent. In the last case nothing is sent, as the count below shows.
    EXPECT_EQ(resource_.GetLinkValue("/tarno/rel/rules", "/tarno/rel/add_tag"), "");
    EXPECT_EQ(resource_.GetLinkValue("/tarno/rel/tags", "/tarno/rel/add_tag"), "");
    const size_t sent = server_.RequestCount();
    EXPECT_EQ(resource_.GetLinkValue("/tarno/rel/users", "/tarno/rel/add_user"), "");
    EXPECT_EQ(server_.RequestCount(), sent);
}

TEST_F(OrrBaseTest, ResourceTypeQueryByCode) {
    Wire("abc");
    // Codes without a name, here 9 and 0, give an empty string and leave the parameter out,
    // instead of sending it with no value.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "DataSource"}, {2, "Device"}, {3, "User"}, {4, "Drawing"}, {5, "DataStorage"},
        {6, "Tag"}, {7, "RelayOutput"}, {9, ""}, {0, ""},
    };
    for (const auto& item : cases) {
        HttpRequest request;
        request.SetPath("relations");
        EXPECT_EQ(resource_.AddResourceTypeQuery(static_cast<KyResourceType>(item.first), request), item.second);
        HttpResponse response;
        resource_.Send(response, request);
        EXPECT_EQ(LastRequest().HasQuery("resource_type"), !item.second.empty()) << item.first;
        EXPECT_EQ(LastRequest().Query("resource_type"), item.second);
    }
    // A resource_type the caller has already set is kept, yet the return value still names the
    // type asked for. So the returned name doesn't prove what the query holds.
    HttpRequest preset;
    preset.GetQuery()["resource_type"] = "Tag";
    EXPECT_EQ(resource_.AddResourceTypeQuery(KyResourceType::kDevice, preset), "Device");
    EXPECT_EQ(preset.GetQuery()["resource_type"], "Tag");
}

TEST_F(OrrBaseTest, UnwiredObjectSendsNothing) {
    // Before Init there are no links, so the link operations report ActionUnavailable. A direct
    // Send has no such check to stop at and gives Failure.
    OrrBase unwired;
    EXPECT_EQ(unwired.Delete("thing"), ActionUnavailable);
    EXPECT_EQ(unwired.Refresh(), ActionUnavailable);
    EXPECT_EQ(unwired.UpdateSources("a", "Tag", true), ActionUnavailable);
    EXPECT_EQ(unwired.SetProperty(NewJsonObject()), ActionUnavailable);
    EXPECT_EQ(unwired.GetLinkValue("/tarno/rel/rules", "/tarno/rel/add_rule"), "");
    EXPECT_EQ(unwired.JoinUri("/x"), "");
    EXPECT_EQ(unwired.GetLoginInfo(), nullptr);
    EXPECT_EQ(unwired.GetWsClient(), nullptr);
    EXPECT_FALSE(unwired.GetDocument().HasContent());
    HttpRequest request;
    HttpResponse response;
    EXPECT_EQ(unwired.Send(response, request), Failure);
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(OrrBaseTest, HostThatFormsNoAddressFailsWithoutThrowing) {
    KyLoginInfo info = LoginRecordFor(server_, Access::Token("abc"));
    CopyText(info.ipAddress, sizeof info.ipAddress, "not a host/x");
    EXPECT_EQ(resource_.Init(info, DocumentWithLinks({{"self", "/things/t-1"}}), "5.0"), InvalidParameter);
    // Failure instead of ActionUnavailable shows that the self link was found: Init keeps the
    // document even when it returns InvalidParameter. The bad host must end in a result code here,
    // not in an exception.
    EXPECT_EQ(resource_.Refresh(), Failure);
    EXPECT_EQ(resource_.JoinUri("/x"), "");
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(OrrBaseTest, InitKeepsItsOwnCopyOfTheRecord) {
    KyLoginInfo info = LoginRecordFor(server_, Access{"admin", "pw", "abc"});
    ASSERT_EQ(resource_.Init(info, JsonObject(), "5.0"), Ok);
    // Changing the caller's record after Init must not reach the resource, which works on its own
    // copy.
    CopyText(info.authToken, sizeof info.authToken, "changed");
    EXPECT_EQ(StoredToken(), "abc");
    EXPECT_NE(resource_.GetLoginInfo(), &info);
    // Re-wiring from its own record works (the copy is made before the old one goes).
    ASSERT_EQ(resource_.Init(*resource_.GetLoginInfo(), JsonObject(), "5.0"), Ok);
    EXPECT_EQ(StoredToken(), "abc");
    EXPECT_STREQ(resource_.GetLoginInfo()->username, "admin");
}

TEST_F(OrrBaseTest, EventChannelClientIsMadeOnFirstUseAndGoesWithARewiring) {
    Wire("abc");
    EXPECT_EQ(resource_.GetExistingWsClient(), nullptr);  // wiring alone makes none
    // The test doesn't delete this pointer; the client belongs to the resource. It holds until the
    // next Init, so ask again after a rewiring instead of keeping it.
    WsClient* channel = resource_.GetWsClient();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(resource_.GetWsClient(), channel);
    EXPECT_EQ(resource_.GetExistingWsClient(), channel);
    EXPECT_EQ(channel->GetVersion(), "5.0");
    // Making the client opens no connection, which also explains the request count of 0 at the
    // end.
    EXPECT_FALSE(channel->IsConnected());

    ASSERT_EQ(resource_.Init(*resource_.GetLoginInfo(), JsonObject(), "5.1"), Ok);
    EXPECT_EQ(resource_.GetExistingWsClient(), nullptr);
    ASSERT_NE(resource_.GetWsClient(), nullptr);
    EXPECT_EQ(resource_.GetWsClient()->GetVersion(), "5.1");
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(OrrBaseTest, SendAnonymousAddsNoAuthenticationAndNoAccept) {
    // This object is left without Init on purpose: host and port come with the call, so no login
    // record is needed.
    OrrBase anonymous;
    server_.On("POST", "/anything", Reply::NoContent());
    for (int method : {0, 1, 3}) {
        HttpRequest request;
        request.SetPath("anything");
        request.SetMethod(method);
        // Method 0 goes out without a body and is therefore expected to have no Content-Type,
        // while the two JSON bodies get the type of their method code.
        request.SetBody(method == 0 ? "" : "{}");
        HttpResponse response;
        anonymous.SendAnonymous(response, request, FakeLumenhaven::Host(), server_.Port(), true);
        const auto sent = LastRequest();
        EXPECT_FALSE(sent.HasHeader("Cookie"));
        EXPECT_FALSE(sent.HasHeader("Accept"));
        EXPECT_FALSE(sent.HasHeader("X-Orrery-User"));
        EXPECT_TRUE(sent.tls);
        const std::string expected = method == 1 ? "application/vnd.tarno.resource+json"
                                     : method == 3 ? "application/vnd.tarno.patch+json" : "";
        EXPECT_EQ(sent.Header("Content-Type"), expected);
    }
}

// Every exchange above at Trace: no password, token or credential header value may
// appear in any log file.
TEST_F(OrrBaseTest, NoSecretReachesTheLog) {
    // The values are distinctive, so finding one in the log can't be a coincidence.
    const std::string password = "Pw-9f3kQ-secret";
    const std::string token = "tok-7Zx-secret";
    const std::string renewed = "tok-renewed-secret";
    // The refreshed document must repeat the edit and delete links, since SetProperty and Delete
    // run after Refresh has replaced the first document.
    const Json links = Json::Object({{"self", "/things/t-1"}, {"edit", "/users/u-1"}, {"/tarno/rel/delete", "/users/u-1"}});
    server_.OnSequence("GET", "/things/t-1",
                       {Reply::Error(401, "AuthExpired", "expired"),
                        Reply::Document(Json::Object({{"name", "x"}, {"_links", links}}))
                            .WithHeader("Set-Cookie", "auth_token=" + renewed)});
    server_.On("PATCH", "/users/u-1", Reply::NoContent());
    server_.On("POST", "/users", Reply::Error(400, "PasswordTooShort", "short"));
    Wire(token, "operator", password,
         DocumentWithLinks({{"self", "/things/t-1"}, {"edit", "/users/u-1"}, {"/tarno/rel/delete", "/users/u-1"}}));
    EXPECT_EQ(resource_.Refresh(), Ok);  // resend with credentials, renewal
    NewJsonObject body;
    body.SetString("password", password);
    EXPECT_EQ(resource_.SetProperty(body), Ok);
    SendTo("users", 1, "{\"_type\":\"NewUser\",\"password\":\"" + password + "\"}");
    // No reply is registered for this DELETE, so it fails and is sent again with the credentials,
    // which gives the third retry record counted below.
    resource_.Delete("user");

    const auto lines = Lines();
    // An empty log would pass the search below without proving anything, so some records must
    // exist first.
    ASSERT_GT(lines.size(), 5u);
    // The Base64 forms are searched as well, because that is how the credentials appear in the
    // request headers.
    for (const std::string& secret :
         {password, token, renewed, Base64Encode(password), Base64Encode("operator"), Base64Encode(token)}) {
        EXPECT_EQ(Testing::CountContaining(lines, secret), 0u) << secret;
    }
    EXPECT_EQ(Count(RetryRecord), 3u);  // the refresh, the refused create and the delete
    EXPECT_EQ(Count(RenewalRecord), 1u);
}

// A resource shared between threads guards its token with a lock of its own.
class SharedResource : public OrrBase {
public:
    // Each call must return the same mutex for one object; different ones would shut nobody out.
    std::mutex* TokenLock() const override { return &tokenLock_; }

private:
    // It is mutable because TokenLock is const but hands out a pointer through which the mutex
    // gets locked.
    mutable std::mutex tokenLock_;
};

TEST(OrrBaseThreadTest, TokenRenewalsFromSeveralThreadsKeepOneWholeToken) {
    FakeLumenhaven server;
    // Atomic because requests come from four threads and the reply handler may run for several at
    // once. Each reply carries a new number, so each one is a real renewal and not a repeat.
    std::atomic<int> counter{0};
    server.On("GET", "/renew", [&counter](const Fake::Request&) {
        return Reply::Document(Json::Object())
            .WithHeader("Set-Cookie", "auth_token=token-" + std::to_string(counter++) + "; Path=/");
    });
    SharedResource resource;
    ASSERT_EQ(resource.Init(LoginRecordFor(server, Access::Token("auth_token=start")), JsonObject(), "5.0"), Ok);
    std::vector<std::thread> threads;
    std::atomic<int> successes{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 5; ++i) {
                HttpRequest request;
                request.SetPath("renew");
                HttpResponse response;
                if (resource.Send(response, request) == Ok) ++successes;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // Four threads with five requests each make 20, and a failed send would lower the sum.
    EXPECT_EQ(successes.load(), 20);
    const std::string token = resource.GetLoginInfo()->authToken;
    // rfind with position 0 tests for a prefix. The number isn't checked, because the order in
    // which the threads store their tokens isn't fixed.
    EXPECT_EQ(token.rfind("auth_token=token-", 0), 0u) << token;
    // Each request must have carried the starting token or a renewed one; a cookie read halfway
    // through a change could fail this prefix check.
    for (const auto& sent : server.Requests()) {
        const std::string cookie = sent.Header("Cookie");
        EXPECT_TRUE(cookie == "auth_token=start" || cookie.rfind("auth_token=token-", 0) == 0) << cookie;
    }
}

TEST(OrrBaseThreadTest, ThreadsAskingForTheEventChannelAtOnceShareOneClient) {
    SharedResource resource;
    // A port number is enough here: no connection is made, so the test runs no server.
    ASSERT_EQ(resource.Init(LoginRecordFor(443, Access::Token("abc")), JsonObject(), "5.0"), Ok);
    constexpr int threadCount = 8;
    // Sized before the threads start, and each thread writes just its own element, so the vector
    // needs no lock.
    std::vector<WsClient*> seen(threadCount, nullptr);
    // The threads wait for this flag, so they ask at nearly the same moment and are likelier to
    // meet in the first creation.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The index t is captured by value, because the loop variable moves on while the thread is
        // running.
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            // Even threads ask for creation, while odd ones look up the client during it. The
            // lookup may still find none, and the thread then asks for creation as well.
            seen[t] = t % 2 == 0 ? resource.GetWsClient() : resource.GetExistingWsClient();
            if (seen[t] == nullptr) seen[t] = resource.GetWsClient();
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    ASSERT_NE(seen[0], nullptr);
    // One shared address in all eight places shows that no thread was handed a second client.
    for (WsClient* channel : seen) EXPECT_EQ(channel, seen[0]);
}

}  // namespace
}  // namespace KySdk

// HttpRequest, HttpHeader and HttpResponse, with the server's error-code table.
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <cctype>
#include <string>
#include <thread>

#include <cpprest/http_client.h>

#include "Http/HttpHeader.h"
#include "Http/HttpRequest.h"
#include "Http/HttpResponse.h"
#include "KyResult.h"

using KySdk::HttpHeader;
using KySdk::HttpRequest;
using KySdk::HttpResponse;
using KySdk::JsonObject;
using KySdk::KyResult;

namespace {

struct ServerCodeRow {
    const char* text;
    KyResult result;
};

// ServerCodeTable walks these rows and puts each one through the full error reply, the direct
// lookup and a lower-cased lookup. The lower-cased check relies on every text holding at least one
// capital, so that Lower really changes it.
const ServerCodeRow kServerCodes[] = {
    {"CameraUnavailable", KySdk::CameraUnavailable},
    {"EdgeOfStream", KySdk::EdgeOfStream},
    {"EndOfStream", KySdk::EndOfStream},
    {"NoAvailableStreams", KySdk::NoAvailableStreams},
    {"StorageUnavailable", KySdk::StorageUnavailable},
    {"ExportDataUnretrievable", KySdk::ExportDataUnretrievable},
    {"ExportStorageFull", KySdk::ExportStorageFull},
    {"ExportStorageUnauthenticated", KySdk::ExportStorageUnauthenticated},
    {"ExportStorageUnavailable", KySdk::ExportStorageUnavailable},
    {"Conflict", KySdk::Conflict},
    {"InsufficientResources", KySdk::InsufficientResources},
    {"NotReady", KySdk::NotReady},
    {"NotReadyUnauthenticated", KySdk::NotReadyUnauthenticated},
    {"NotReadyUnauthorized", KySdk::NotReadyUnauthorized},
    {"OperationFailed", KySdk::OperationFailed},
    {"ResponseTooLarge", KySdk::ResponseTooLarge},
    {"CameraInUse", KySdk::CameraInUse},
    {"CameraLocked", KySdk::CameraLocked},
    {"NeedOverride", KySdk::NeedOverride},
    {"InvalidValue", KySdk::InvalidValue},
    {"PortInUse", KySdk::PortInUse},
    {"ReadOnlyField", KySdk::ReadOnlyField},
    {"ResourceLocked", KySdk::ResourceLocked},
    {"AuthExpired", KySdk::AuthExpired},
    {"PasswordReqMoreDigits", KySdk::PasswordReqMoreDigits},
    {"PasswordReqMoreLower", KySdk::PasswordReqMoreLower},
    {"PasswordReqMoreSpecial", KySdk::PasswordReqMoreSpecial},
    {"PasswordReqMoreUpper", KySdk::PasswordReqMoreUpper},
    {"PasswordTooShort", KySdk::PasswordTooShort},
    {"PasswordTooSimilar", KySdk::PasswordTooSimilar},
    {"PermissionConflict", KySdk::PermissionConflict},
    {"Unauthenticated", KySdk::Unauthenticated},
    {"Unauthorized", KySdk::Unauthorized},
};

// Takes the whole path of an error reply: parse the body, let a fresh response pick its result
// from the JSON, read the result back. Because a fresh response already holds Failure, this helper
// can't tell "set to Failure" from "left as it was"; ErrorReplyReplacesAnEarlierResult covers that
// difference.
KyResult ResultOfErrorReply(const std::string& body) {
    HttpResponse response;
    response.SetResultFromError(JsonObject::Parse(body));
    return response.GetResult();
}

std::string Lower(std::string text) {
    for (char& c : text) {
        // std::tolower is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

TEST(HttpMessagesTest, ServerCodeTable) {
    for (const auto& row : kServerCodes) {
        SCOPED_TRACE(row.text);
        const std::string code = row.text;
        EXPECT_EQ(ResultOfErrorReply(R"({"code":")" + code + R"(","message":"m"})"), row.result);
        EXPECT_EQ(HttpResponse::ResultFromErrorCode(code), row.result);
        // Codes match by exact case: "Conflict" is known, "conflict" falls back to Failure.
        EXPECT_EQ(HttpResponse::ResultFromErrorCode(Lower(code)), KySdk::Failure);
    }
    // Written as a bare number so that renumbering the enum fails here; the table rows alone would
    // follow such a change unnoticed.
    EXPECT_EQ(ResultOfErrorReply(R"({"code":"ResourceLocked"})"), 39);
    EXPECT_EQ(ResultOfErrorReply(R"({"code":"resourcelocked"})"), 0);
    EXPECT_EQ(ResultOfErrorReply(R"({"code":"SomethingElse"})"), 0);
    EXPECT_EQ(ResultOfErrorReply(R"({"code":""})"), 0);
    // 39 is the number of ResourceLocked, yet a numeric code isn't taken as a result: only text is
    // looked up.
    EXPECT_EQ(ResultOfErrorReply(R"({"code":39})"), 0);
    EXPECT_EQ(ResultOfErrorReply(R"({"code":null})"), 0);
    // A known code under another key, or under "Code" with a capital, has no effect, since the
    // member name must be exactly "code".
    EXPECT_EQ(ResultOfErrorReply(R"({"message":"ResourceLocked"})"), 0);
    EXPECT_EQ(ResultOfErrorReply(R"({"Code":"ResourceLocked"})"), 0);
    EXPECT_EQ(ResultOfErrorReply("not json"), 0);
}

// Both calls act on one response. The unknown code in the second must reset NotReady to Failure,
// not leave the old result standing.
TEST(HttpMessagesTest, ErrorReplyReplacesAnEarlierResult) {
    HttpResponse response;
    response.SetResultFromError(JsonObject::Parse(R"({"code":"NotReady"})"));
    EXPECT_EQ(response.GetResult(), KySdk::NotReady);
    response.SetResultFromError(JsonObject::Parse(R"({"code":"Unknown"})"));
    EXPECT_EQ(response.GetResult(), KySdk::Failure);
}

TEST(HttpMessagesTest, SuccessIsStatus200To399) {
    struct Row {
        int status;
        bool success;
    };
    // The rows sit on both sides of each boundary: 199 and 200, 399 and 400. Redirects such as 302
    // count as success, while 0, the status of a new response, and negative values don't.
    const Row rows[] = {{0, false},   {199, false}, {200, true},  {204, true},  {302, true},
                        {399, true},  {400, false}, {404, false}, {500, false}, {-1, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.status);
        HttpResponse response;
        response.SetStatus(row.status);
        EXPECT_EQ(response.IsSuccess(), row.success);
        EXPECT_EQ(response.GetStatus(), row.status);
    }
}

TEST(HttpMessagesTest, NewResponseIsEmptyAndUnsuccessful) {
    const HttpResponse response;
    EXPECT_FALSE(response.IsSuccess());
    EXPECT_EQ(response.GetStatus(), 0);
    EXPECT_EQ(response.GetResult(), KySdk::Failure);
    EXPECT_FALSE(response.GetJson().HasContent());
    // With no JSON set, the getters still answer with defaults, so callers may read a member
    // without first checking HasContent.
    EXPECT_EQ(response.GetJson().GetString("code"), "");
    EXPECT_EQ(response.GetJson().GetInt("code"), 0);
    EXPECT_EQ(response.GetHeader().GetLocation(), "");
    EXPECT_EQ(response.GetHeader().GetSetCookie(), "");
}

TEST(HttpMessagesTest, CopySharesTheJsonDocumentAndOutlivesTheSource) {
    // Held by pointer so that the source can be destroyed halfway through the test, while the copy
    // is still to be read.
    auto source = std::make_unique<HttpResponse>();
    source->SetStatus(404);
    source->SetJson(JsonObject::Parse(R"({"code":"NotReady","field":"name"})"));
    // The result is derived from the JSON just stored, so SetJson has to come first; before it,
    // GetJson would be empty and the result Failure.
    source->SetResultFromError(source->GetJson());
    source->SetHeader(HttpHeader("/next", "auth_token=abc"));

    const HttpResponse copy(*source);
    // Equal document pointers show that the copy shares the parsed JSON and doesn't duplicate it.
    EXPECT_EQ(copy.GetJson().GetDocument(), source->GetJson().GetDocument());
    // From here on the copy alone must keep the document alive, along with its own status, result
    // and header values.
    source.reset();
    EXPECT_EQ(copy.GetStatus(), 404);
    EXPECT_EQ(copy.GetResult(), KySdk::NotReady);
    EXPECT_EQ(copy.GetJson().GetString("field"), "name");
    EXPECT_EQ(copy.GetHeader().GetLocation(), "/next");
    EXPECT_EQ(copy.GetHeader().GetSetCookie(), "auth_token=abc");

    HttpResponse assigned;
    // Assignment to an existing response is a separate operation from the copy construction above,
    // so it is checked on its own.
    assigned = copy;
    EXPECT_EQ(assigned.GetJson().GetString("code"), "NotReady");
}

TEST(HttpMessagesTest, RequestStartsEmptyAndKeepsWhatIsSet) {
    HttpRequest request;
    EXPECT_TRUE(request.GetHeaders().empty());
    EXPECT_TRUE(request.GetQuery().empty());
    EXPECT_EQ(request.GetPath(), "");
    EXPECT_EQ(request.GetMethod(), KySdk::kHttpGet);
    EXPECT_EQ(request.GetBody(), "");

    // GetHeaders and GetQuery hand out the request's own maps for writing. Setting "Accept" twice
    // replaces "a" with "b" and leaves one entry.
    request.GetHeaders()["Accept"] = "a";
    request.GetHeaders()["Accept"] = "b";
    request.GetQuery()["count"] = "0";
    request.SetPath("system");
    request.SetMethod(KySdk::kHttpPatch);
    EXPECT_EQ(request.GetHeaders().at("Accept"), "b");
    EXPECT_EQ(request.GetHeaders().size(), 1u);
    EXPECT_EQ(request.GetQuery().at("count"), "0");
    EXPECT_EQ(request.GetPath(), "system");
    EXPECT_EQ(request.GetMethod(), 3);
}

TEST(HttpMessagesTest, RequestBodyKeepsNulBytes) {
    // The length is given because the text holds NUL bytes: built from the pointer alone, the
    // string would end after the first 8 bytes. The 16 are 8 up to the second line feed, then
    // three NULs, a carriage return and the four letters IHDR.
    const std::string image("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    HttpRequest request;
    request.SetBody(image);
    EXPECT_EQ(request.GetBody().size(), 16u);
    EXPECT_EQ(request.GetBody(), image);
}

TEST(HttpMessagesTest, HeaderCopiesLocationAndSetCookieWhateverTheirCase) {
    web::http::http_headers headers;
    headers.add("location", "https://host/next");
    headers.add("SET-COOKIE", "auth_token=1");
    // The library compares header names without regard to case, so this value joins the one added
    // as "SET-COOKIE", separated by a comma and a space, in the order of adding.
    headers.add("Set-Cookie", "other=2");
    headers.add("Content-Type", "text/plain");
    const HttpHeader header(headers);
    EXPECT_EQ(header.GetLocation(), "https://host/next");
    EXPECT_EQ(header.GetSetCookie(), "auth_token=1, other=2");

    // Braces are needed here: with parentheses the line would declare a function named none
    // instead of an object.
    const HttpHeader none{web::http::http_headers()};
    EXPECT_EQ(none.GetLocation(), "");
    EXPECT_EQ(none.GetSetCookie(), "");
}

// A reply that really carries two Set-Cookie header lines, read by the HTTP client
// library from a one-shot loopback server.
TEST(HttpHeaderThreadTest, TwoSetCookieLinesOfAReplyAreJoined) {
    namespace asio = boost::asio;
    asio::io_context io;
    // Port 0 lets the system choose a free port, which is read back below. The acceptor listens as
    // soon as it is constructed, so the client may connect before the thread reaches accept.
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    const auto port = acceptor.local_endpoint().port();
    // The thread uses the acceptor by reference and must be joined before the test's scope ends,
    // on the failure path too; destroying a thread that is still joinable ends the process.
    std::thread server([&acceptor] {
        boost::system::error_code error;
        asio::ip::tcp::socket socket(acceptor.get_executor());
        // The socket calls here report through an error code, because an exception leaving the
        // thread function would end the process.
        acceptor.accept(socket, error);
        asio::streambuf request;
        asio::read_until(socket, request, "\r\n\r\n", error);
        // Covers a failed accept as well, since reading from an unopened socket also sets the
        // error, and a client that closes without sending a request.
        if (error) {
            return;
        }
        // Location stands between the two cookie lines, so joining must work for lines that aren't
        // adjacent. The zero Content-Length tells the client that the reply ends with its headers.
        const std::string reply =
            "HTTP/1.1 200 OK\r\n"
            "Set-Cookie: auth_token=first; Path=/\r\n"
            "Location: /system\r\n"
            "Set-Cookie: second=2\r\n"
            "Content-Length: 0\r\n"
            "Connection: close\r\n\r\n";
        asio::write(socket, asio::buffer(reply), error);
        socket.shutdown(asio::ip::tcp::socket::shutdown_both, error);
    });

    web::http::http_response reply;
    try {
        web::http::client::http_client client("http://127.0.0.1:" + std::to_string(port));
        // get() waits for the reply and rethrows a failure of the request, which the handler below
        // must catch so that the thread is still joined.
        reply = client.request(web::http::methods::GET, "/system").get();
    } catch (const std::exception& error) {
        // Unblock the server's accept so that the thread ends, then fail.
        asio::ip::tcp::socket unblock(io);
        // Errors are ignored because the server may already have finished. If it is still waiting,
        // it accepts this connection, then the close ends its read with an error and the thread
        // returns.
        boost::system::error_code ignored;
        unblock.connect({asio::ip::make_address("127.0.0.1"), port}, ignored);
        unblock.close(ignored);
        server.join();
        // FAIL returns from the test at once, so it has to follow the join.
        FAIL() << error.what();
    }
    server.join();
    const HttpHeader header(reply.headers());
    EXPECT_EQ(header.GetSetCookie(), "auth_token=first; Path=/, second=2");
    EXPECT_EQ(header.GetLocation(), "/system");
}

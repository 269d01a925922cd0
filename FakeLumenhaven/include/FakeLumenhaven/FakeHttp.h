#pragma once
// What crosses the fake server's wire: the recorded request and the reply a route gives.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One request as the server received it.
struct Request {
    size_t index = 0;          // position in the server's record, from 0
    size_t connectionId = 0;   // the TCP connection it came on (equal ids: a reused connection)
    bool tls = false;          // came over TLS
    bool webSocketUpgrade = false;
    std::string method;        // "GET", "POST", ...
    std::string target;        // as sent: path and query, still percent-encoded
    std::string path;          // percent-decoded path without the query
    std::map<std::string, std::string> query;  // percent-decoded names and values ('+' stays '+')
    HeaderList headers;        // in arrival order, names as sent
    std::string body;

    // The first value of a header, compared case-insensitively by name; "" when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
    // A query value; "" when absent.
    std::string Query(const std::string& name) const;
    bool HasQuery(const std::string& name) const;
};

// Transport faults a reply can carry.
enum class Fault {
    None,
    CloseMidReply,  // sends the status line, the headers and half the body, then drops the connection
    NeverAnswer,    // reads the request and never writes; the connection stays open until the client or the server ends it
    EndlessBody,    // the status line and the headers (chunked), then body chunks without end, as fast as the client reads
    LargeBody,      // a Content-Length of `largeBodyLength`, and a body of that length made while it is sent
    TrickleBody,    // the status line and the headers at once, then the body in chunks of `trickleBytes`, `trickleInterval` apart
    TrickleReply,   // the whole reply, status line first, `trickleBytes` at a time, `trickleInterval` apart
};

// What the streamed bodies (EndlessBody, LargeBody) carry: the start of a JSON object
// whose one text member never closes early, {"pad":"xxxx..., so that a client sees a
// JSON document until the limit it reads.
inline constexpr const char* StreamedBodyStart = "{\"pad\":\"";

// The reply to one request.
struct Reply {
    int status = 200;
    HeaderList headers;  // Content-Length is added by the server
    std::string body;
    Fault fault = Fault::None;
    std::chrono::milliseconds delay{0};  // wait before answering
    uint64_t largeBodyLength = uint64_t(2) << 30;          // LargeBody: 2 GiB unless set
    size_t trickleBytes = 1;                                // TrickleBody, TrickleReply
    std::chrono::milliseconds trickleInterval{100};

    // A document with the resource media type ("application/vnd.tarno.resource+json; version=5.0").
    static Reply Document(const Json& document, int status = 200);
    // An error reply: {"code":code,"message":message} with "application/json".
    static Reply Error(int status, const std::string& code, const std::string& message);
    // Any body with the given content type.
    static Reply Text(int status, std::string body, std::string contentType = "text/plain");
    // 200 with an HTML page: not JSON at all.
    static Reply Html();
    // 200 with a JSON content type whose body does not parse.
    static Reply MalformedJson();
    // 200 with a JSON content type and an empty body.
    static Reply EmptyJson();
    static Reply NoContent();  // 204
    static Reply Failing(Fault fault);
    // 200 with the resource media type (unless another is given) and a body that never
    // ends / a body of `length` bytes ({"pad":"xxx...x"} when it is long enough).
    static Reply Endless(std::string contentType = "");
    static Reply Large(uint64_t length, std::string contentType = "");

    Reply& WithHeader(std::string name, std::string value);
    Reply& WithDelay(std::chrono::milliseconds wait);
    Reply& WithFault(Fault transportFault);
    // Sends the body in chunks of `bytes` (TrickleBody) or the whole reply `bytes` at a
    // time (TrickleReply), `interval` apart.
    Reply& Trickled(size_t bytes, std::chrono::milliseconds interval, Fault mode = Fault::TrickleBody);
    // The first value of a header, by case-insensitive name; "" when absent.
    std::string Header(const std::string& name) const;
};

using Handler = std::function<Reply(const Request&)>;

// Helpers shared by the server parts.
bool EqualsIgnoreCase(const std::string& a, const std::string& b);
std::string PercentDecode(const std::string& text);
void SplitTarget(const std::string& target, std::string& path, std::map<std::string, std::string>& query);
// Base64 of a text (the form of the credential headers).
std::string Base64Encode(const std::string& text);

}  // namespace Fake

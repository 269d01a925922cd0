/*
 * Holds the HTTP values of the fake server: splitting a request target, looking up headers and
 * query values, and building replies. Replies start in a static factory, most of which go through
 * Text, and can then be refined by chained calls. Faults, delays and trickling are only recorded
 * as fields here; nothing in this code sends a byte.
 */
#include "FakeLumenhaven/FakeHttp.h"

#include <cctype>

namespace Fake {
namespace {

const char* const kResourceMediaType = "application/vnd.tarno.resource+json; version=5.0";

// Returns the first match, as a pointer into the list that is valid until the list changes. Null
// tells a missing header from an empty one.
const std::string* FindHeader(const HeaderList& headers, const std::string& name) {
    for (const auto& header : headers)
        if (EqualsIgnoreCase(header.first, name)) return &header.second;
    return nullptr;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The casts matter, as std::tolower is undefined for the negative values a plain char can
    // hold.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "%2F" becomes 2 * 16 + 15 = 47, a slash. Incomplete or non-hex sequences such as "%4" or "%zz"
// stay as they are, and so does '+'. Decoded output is not scanned again, so "%2541" gives "%41".
std::string PercentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits first and decodes afterwards, so an encoded '&' or '=' stays part of its value.
// "/a%20b?x=1&x=2&y" gives the path "/a b", x as "1" and y as an empty string.
void SplitTarget(const std::string& target, std::string& path, std::map<std::string, std::string>& query) {
    const size_t mark = target.find('?');
    path = PercentDecode(target.substr(0, mark));
    // Cleared before the early return, so a target without a query leaves no entries from an
    // earlier call.
    query.clear();
    if (mark == std::string::npos) return;
    const std::string text = target.substr(mark + 1);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        if (!pair.empty()) {
            const size_t equals = pair.find('=');
            const std::string name = PercentDecode(pair.substr(0, equals));
            const std::string value = equals == std::string::npos ? "" : PercentDecode(pair.substr(equals + 1));
            query.emplace(name, value);  // the first of repeated names wins
        }
        // When no '&' is left, end is the size of the text, so start passes it and the loop ends.
        start = end + 1;
    }
}

// A missing header and an empty one both give an empty string; HasHeader tells them apart.
std::string Request::Header(const std::string& name) const {
    const std::string* value = FindHeader(headers, name);
    return value ? *value : std::string();
}

bool Request::HasHeader(const std::string& name) const { return FindHeader(headers, name) != nullptr; }

std::string Request::Query(const std::string& name) const {
    auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

bool Request::HasQuery(const std::string& name) const { return query.count(name) > 0; }

Reply Reply::Document(const Json& document, int status) {
    return Text(status, document.Dump(), "application/vnd.tarno.resource+json; version=5.0");
}

Reply Reply::Error(int status, const std::string& code, const std::string& message) {
    Json error = Json::Object({{"code", code}, {"message", message}});
    return Text(status, error.Dump(), "application/json");
}

// Adds Content-Type as the first header. Header() returns the first match, so a second
// Content-Type added with WithHeader does not replace it there.
Reply Reply::Text(int status, std::string body, std::string contentType) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers.emplace_back("Content-Type", std::move(contentType));
    return reply;
}

Reply Reply::Html() { return Text(200, "<html><body>Lumenhaven</body></html>", "text/html"); }

// Status and media type look normal, but the body stops inside a string, so a client fails only
// when it parses.
Reply Reply::MalformedJson() {
    return Text(200, "{\"id\": \"truncated", "application/vnd.tarno.resource+json; version=5.0");
}

Reply Reply::EmptyJson() { return Text(200, "", "application/vnd.tarno.resource+json; version=5.0"); }

Reply Reply::NoContent() {
    // Built without Text, so that no Content-Type is added to a reply without a body.
    Reply reply;
    reply.status = 204;
    return reply;
}

// The body is complete, valid JSON, so any failure has to come from the fault, not from parsing.
Reply Reply::Failing(Fault fault) {
    Reply reply = Text(200, "{\"id\":\"never complete\",\"name\":\"cut off in the middle\"}",
                       "application/vnd.tarno.resource+json; version=5.0");
    reply.fault = fault;
    return reply;
}

// The body stays empty and the fault stands for the content. An empty contentType selects the
// resource media type.
Reply Reply::Endless(std::string contentType) {
    Reply reply = Text(200, "", contentType.empty() ? kResourceMediaType : std::move(contentType));
    reply.fault = Fault::EndlessBody;
    return reply;
}

Reply Reply::Large(uint64_t length, std::string contentType) {
    Reply reply = Text(200, "", contentType.empty() ? kResourceMediaType : std::move(contentType));
    reply.fault = Fault::LargeBody;
    // The size is only a number here, so a huge body takes no memory in the reply.
    reply.largeBodyLength = length;
    return reply;
}

// Sets the fault as WithFault does, so whichever of the two is called last decides.
Reply& Reply::Trickled(size_t bytes, std::chrono::milliseconds interval, Fault mode) {
    fault = mode;
    // Zero bytes per step would never finish the body, so at least one is used.
    trickleBytes = bytes > 0 ? bytes : 1;
    trickleInterval = interval;
    return *this;
}

// Appends and never replaces, so a name can occur more than once.
Reply& Reply::WithHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

Reply& Reply::WithDelay(std::chrono::milliseconds wait) {
    delay = wait;
    return *this;
}

Reply& Reply::WithFault(Fault transportFault) {
    fault = transportFault;
    return *this;
}

std::string Reply::Header(const std::string& name) const {
    const std::string* value = FindHeader(headers, name);
    return value ? *value : std::string();
}

// Each three bytes become four characters: "Man" is 0x4D616E, which splits into 19, 22, 5 and 46,
// or "TWFu". Empty text gives an empty string.
std::string Base64Encode(const std::string& text) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        // The unsigned casts keep bytes from 0x80 up from spreading their sign bit over the other
        // bytes.
        const unsigned v = (static_cast<unsigned char>(text[i]) << 16) |
                           (static_cast<unsigned char>(text[i + 1]) << 8) | static_cast<unsigned char>(text[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // One or two bytes are left. Missing bits count as zero and '=' fills the group to four: "Ma"
    // gives "TWE=" and "M" gives "TQ==".
    if (i < text.size()) {
        const bool two = i + 1 < text.size();
        const unsigned v = (static_cast<unsigned char>(text[i]) << 16) |
                           (two ? static_cast<unsigned char>(text[i + 1]) << 8 : 0);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += two ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace Fake

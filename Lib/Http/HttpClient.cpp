#include "Http/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <map>
#include <vector>

#include <cpprest/containerstream.h>

#include "Http/BodyText.h"
#include "Http/HttpHeader.h"
#include "Json/JsonObject.h"
#include "Json/JsonText.h"
#include "Core/Logger.h"
#include "Http/MediaTypes.h"

namespace KySdk {

namespace {

const char* const JsonContentType = "application/json";
const char* const TextContentType = "text/plain; charset=utf-8";
const char* const OctetStreamContentType = "application/octet-stream";

// Request timeout of newly made clients, in milliseconds.
std::atomic<std::chrono::milliseconds::rep> requestTimeoutMs{HttpClient::DefaultRequestTimeout.count()};

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_' || c == '~';
}

bool IsJsonContentType(const std::string& contentType) {
    return contentType.find(ResourceMediaType) != std::string::npos ||
           contentType.find(JsonContentType) != std::string::npos;
}

// The host text as a log record shows it: quoted, or a placeholder when it holds a
// line break that would split the record.
std::string HostForLog(const std::string& host) {
    return HoldsLineBreak(host) ? std::string("(with a line break)") : "\"" + host + "\"";
}

std::string BaseAddress(const std::string& host, uint16_t port, bool secure) {
    return std::string("http") + (secure ? "s" : "") + "://" + host + ":" + std::to_string(port);
}

std::string ToLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A host name or IPv4 address (letters, digits, "-", ".", "_", "~"), or an IPv6
// address in brackets.
bool IsHostText(const std::string& host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        return host.find_first_not_of("0123456789abcdefABCDEF:.", 1) == host.size() - 1;
    }
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) { return IsUnreserved(c); });
}

// The address must name exactly the given host and port: a host text that carries a
// path, a query, user information or another port of its own is refused.
bool NamesExactly(const web::uri& address, const std::string& host, uint16_t port) {
    if (!IsHostText(host)) return false;
    const std::string resource = utility::conversions::to_utf8string(address.resource().to_string());
    return ToLower(utility::conversions::to_utf8string(address.host())) == ToLower(host) &&
           address.port() == port && address.user_info().empty() && resource == "/";
}

std::string QueryText(const HttpRequest& request) {
    std::string query;
    for (const auto& pair : request.GetQuery()) {
        if (pair.second.empty()) continue;
        if (!query.empty()) query += "&";
        query += pair.first + "=" + PercentEncodeQueryValue(pair.second);
    }
    return query;
}

// Refuses a header whose name or value holds CR or LF, which would end the header
// line early and let the rest be read as headers of its own. The value is never logged.
bool HeadersAreSafe(const HttpRequest& request) {
    for (const auto& header : request.GetHeaders()) {
        if (!HoldsLineBreak(header.first) && !HoldsLineBreak(header.second)) continue;
        const std::string name = HoldsLineBreak(header.first) ? std::string("(unprintable name)")
                                                               : "\"" + header.first + "\"";
        KY_LOG(InvalidParameter, "Request not sent: the header " + name + " holds a line break",
               Warning);
        return false;
    }
    return true;
}

// The body goes out as a byte stream of exactly its length (NUL bytes included). The
// library's text overloads would hand a char buffer on as a byte buffer.
void SetBodyBytes(web::http::http_request& request, const std::string& bytes, const char* contentType) {
    std::vector<uint8_t> data(bytes.begin(), bytes.end());
    const auto length = static_cast<utility::size64_t>(data.size());
    request.set_body(concurrency::streams::bytestream::open_istream(std::move(data)), length,
                     utility::conversions::to_string_t(contentType));
}

void AddErrorField(std::string& text, const std::string& label, const web::json::value& value) {
    if (!value.is_string()) return;
    text += label + "=\"" + utility::conversions::to_utf8string(value.as_string()) + "\" ";
}

}  // namespace

bool HoldsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Everything one call of Send shares with its two continuations.
struct HttpClient::Exchange {
    HttpResponse response;
    web::http::http_request libraryRequest;
    std::string relativeAddress;
    int method = 0;
};

std::string HttpMethodToVerb(int method) {
    switch (method) {
        case 1: return "POST";
        case 2:
        case 5:
        case 6:
        case 7: return "PUT";
        case 3: return "PATCH";
        case 4: return "DELETE";
        default: return "GET";
    }
}

std::string PercentEncodeQueryValue(const std::string& value) {
    static const char* const hexDigits = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size() * 3);
    for (unsigned char c : value) {
        if (IsUnreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hexDigits[c >> 4];
            encoded += hexDigits[c & 0x0F];
        }
    }
    return encoded;
}

std::string BuildRelativeAddress(const HttpRequest& request) {
    std::string address = request.GetPath();
    if (!StartsWith(address, "/") && !StartsWith(address, "https://")) address = "/" + address;
    const std::string query = QueryText(request);
    if (!query.empty()) address += "?" + query;
    if (std::count(address.begin(), address.end(), '?') > 1) address[address.rfind('?')] = '&';
    return address;
}

void LogErrorFields(const web::json::value& error) {
    std::string text;
    if (error.is_object()) {
        for (const auto& member : error.as_object()) {
            const std::string name = utility::conversions::to_utf8string(member.first);
            if (name == "code") AddErrorField(text, "Code", member.second);
            else if (name == "field") AddErrorField(text, "Field", member.second);
            else if (name == "message") AddErrorField(text, "Message", member.second);
            else if (name == "resource" && member.second.is_object() &&
                     member.second.has_field(U("_type")))
                AddErrorField(text, "ResourceType", member.second.at(U("_type")));
        }
    }
    KY_LOG(Failure, text, Error);
}

void HttpClient::SetRequestTimeout(std::chrono::milliseconds timeout) { requestTimeoutMs = timeout.count(); }

std::chrono::milliseconds HttpClient::GetRequestTimeout() {
    return std::chrono::milliseconds(requestTimeoutMs.load());
}

HttpClient::HttpClient(const std::string& host, uint16_t port, bool secure)
    : host_(host), port_(port), secure_(secure), timeout_(GetRequestTimeout()) {
    try {
        const web::uri address(utility::conversions::to_string_t(BaseAddress(host, port, secure)));
        if (!NamesExactly(address, host, port)) {
            KY_LOG(InvalidParameter, "The host " + HostForLog(host) + " does not form a server address",
                   Warning);
            return;
        }
        baseUri_ = utility::conversions::to_utf8string(address.to_string());
    } catch (const std::exception& error) {
        KY_LOG_EXCEPTION(InvalidParameter, "The host " + HostForLog(host) + " does not form a server address",
                         error, Warning);
    }
}

HttpClient::~HttpClient() = default;

std::string HttpClient::GetBaseUri() const { return baseUri_; }

// The HTTP library's client, made by the first request: most resource objects (the items
// of a large collection, events) never send one, and making a client costs more than
// reading the item it would serve. Several threads may send through one client at once.
web::http::client::http_client& HttpClient::Client() const {
    std::call_once(clientMade_, [this] {
        web::http::client::http_client_config config;
        config.set_timeout(std::chrono::duration_cast<std::chrono::microseconds>(timeout_));
        config.set_validate_certificates(true);
        client_ = std::make_unique<web::http::client::http_client>(
            web::uri(utility::conversions::to_string_t(baseUri_)), config);
    });
    return *client_;
}

std::string HttpClient::FullAddress(const std::string& relativeAddress) const {
    if (StartsWith(relativeAddress, "https://")) return relativeAddress;
    std::string base = GetBaseUri();
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + relativeAddress;
}

HttpResponse HttpClient::Send(const HttpRequest& request) const {
    Exchange exchange;
    try {
        if (PrepareRequest(request, exchange)) Run(exchange);
    } catch (const std::exception& error) {
        KY_LOG_EXCEPTION(Failure, "HTTP exception making request " + FullAddress(exchange.relativeAddress),
                         error, Error);
    } catch (...) {
        KY_LOG(Failure, "HTTP exception making request " + FullAddress(exchange.relativeAddress), Error);
    }
    return exchange.response;
}

// Builds the library request; false (with a Warning, nothing sent) when it cannot be built.
bool HttpClient::PrepareRequest(const HttpRequest& request, Exchange& exchange) const {
    if (!IsValid()) {
        KY_LOG(InvalidParameter, "Request not sent: no server address for the host " + HostForLog(host_),
               Warning);
        return false;
    }
    if (!HeadersAreSafe(request)) return false;
    exchange.method = request.GetMethod();
    exchange.relativeAddress = BuildRelativeAddress(request);
    auto& libraryRequest = exchange.libraryRequest;
    libraryRequest.set_method(utility::conversions::to_string_t(HttpMethodToVerb(exchange.method)));
    try {
        libraryRequest.set_request_uri(web::uri(utility::conversions::to_string_t(exchange.relativeAddress)));
    } catch (const std::exception&) {
        KY_LOG(InvalidParameter, "Request not sent: the address \"" + exchange.relativeAddress +
                                     "\" cannot be parsed", Warning);
        return false;
    }

    const std::string& body = request.GetBody();
    if (!body.empty()) {
        web::json::value parsed;
        if (IsImageUpload(exchange.method)) SetBodyBytes(libraryRequest, body, OctetStreamContentType);
        else if (TryParseJsonBody(body, parsed)) SetBodyBytes(libraryRequest, ToCompactJson(parsed), JsonContentType);
        else SetBodyBytes(libraryRequest, body, TextContentType);
    }
    // Set after the body, so that a Content-Type the caller chose replaces the body's own.
    for (const auto& header : request.GetHeaders()) {
        libraryRequest.headers()[utility::conversions::to_string_t(header.first)] =
            utility::conversions::to_string_t(header.second);
    }

    if (Logger::Passes(Debug)) LogRequest(exchange, body);
    return true;
}

void HttpClient::LogRequest(const Exchange& exchange, const std::string& body) {
    KY_LOG(Ok, "Request: " + HttpMethodToVerb(exchange.method) + " " + exchange.relativeAddress, Debug);
    if (!body.empty()) {
        const std::string contentType =
            utility::conversions::to_utf8string(exchange.libraryRequest.headers().content_type());
        KY_LOG(Ok, "Request Body: " + (IsImageUpload(exchange.method) ? BytesForLog(body, contentType)
                                                                        : BodyForLog(body, contentType)),
               Debug);
    }
}

// The JSON continuation hangs off the extraction's own task. A continuation that handed
// that task on would have it unwrapped into a task of its own, and the HTTP library
// copies the whole parsed document twice on the way (a page of a large collection
// costs as much to copy as to parse). A request that fails before any reply (refused
// connection, time-out, rejected certificate) ends in the wait; OnJson has dealt with
// every reply.
void HttpClient::Run(Exchange& exchange) const {
    auto readJson = [this, &exchange](const web::http::http_response& reply) {
        return OnResponse(reply, exchange).then(
            [this, &exchange](pplx::task<web::json::value> jsonTask) { OnJson(jsonTask, exchange); });
    };
    pplx::task<void> done = Client().request(exchange.libraryRequest).then(readJson);
    try {
        done.get();
    } catch (const std::exception& error) {
        LogFailedExchange(exchange, &error);
    } catch (...) {
        LogFailedExchange(exchange, nullptr);
    }
}

void HttpClient::LogFailedExchange(const Exchange& exchange, const std::exception* error) const {
    const std::string message = "HTTP exception making request " + FullAddress(exchange.relativeAddress);
    if (error != nullptr) KY_LOG_EXCEPTION(Failure, message, *error, Error);
    else KY_LOG(Failure, message, Error);
}

pplx::task<web::json::value> HttpClient::OnResponse(const web::http::http_response& reply,
                                                    Exchange& exchange) {
    exchange.response.SetHeader(HttpHeader(reply.headers()));
    exchange.response.SetStatus(reply.status_code());
    if (Logger::Passes(Debug)) {
        KY_LOG(Ok, "Response: " + std::to_string(reply.status_code()) + " " +
                       utility::conversions::to_utf8string(reply.reason_phrase()), Debug);
    }
    const std::string contentType = utility::conversions::to_utf8string(reply.headers().content_type());
    if (!IsJsonContentType(contentType)) return pplx::task_from_result(web::json::value::null());
    // The vendor media type is JSON too; the library's own content-type test would refuse it.
    return reply.extract_json(true);
}

void HttpClient::OnJson(pplx::task<web::json::value>& jsonTask, Exchange& exchange) const {
    try {
        auto document = std::make_shared<web::json::value>(jsonTask.get());
        if (!document->is_object()) {
            if (exchange.method == 0) KY_LOG(Failure, "HttpClient json was not returned", Warning);
            return;
        }
        const JsonObject json(document);
        if (!exchange.response.IsSuccess()) {
            LogErrorFields(*document);
            exchange.response.SetResultFromError(json);
        }
        exchange.response.SetJson(json);
    } catch (const std::exception& error) {
        LogFailedExchange(exchange, &error);
    } catch (...) {
        LogFailedExchange(exchange, nullptr);
    }
}

}  // namespace KySdk

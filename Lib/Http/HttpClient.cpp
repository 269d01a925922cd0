#include "Http/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <exception>
#include <map>
#include <stdexcept>
#include <vector>

#include <cpprest/containerstream.h>

#include "Http/BodyText.h"
#include "Http/HttpHeader.h"
#include "Http/ReplyBodyBuffer.h"
#include "Http/ServerOrigin.h"
#include "Json/JsonObject.h"
#include "Json/JsonParser.h"
#include "Json/JsonText.h"
#include "Core/Logger.h"
#include "Core/TextUtilities.h"
#include "Http/MediaTypes.h"

namespace KySdk {

namespace {

const char* const JsonContentType = "application/json";
const char* const TextContentType = "text/plain; charset=utf-8";
const char* const OctetStreamContentType = "application/octet-stream";

// Request timeout and reply size limit of newly made clients.
std::atomic<std::chrono::milliseconds::rep> requestTimeoutMs{HttpClient::DefaultRequestTimeout.count()};
std::atomic<uint64_t> replySizeLimitBytes{HttpClient::DefaultReplySizeLimit};

// How long a sender that has given up on an exchange waits for the HTTP library to let
// go of it (it has closed the connection by then, as a rule within milliseconds).
constexpr std::chrono::milliseconds AbandonWait{2000};

// The cancellation of the requests sent from this thread, while a CancelScope lives.
thread_local const pplx::cancellation_token* currentCancelToken = nullptr;

std::string ReplyTooLargeText(uint64_t limit, uint64_t announced) {
    std::string text = "the reply is larger than the limit of " + std::to_string(limit) + " bytes";
    if (announced > limit) text += " (it announced " + std::to_string(announced) + " bytes)";
    return text;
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

bool IsRedirect(int status) { return status >= 300 && status <= 399; }

std::string QueryText(const HttpRequest::TextMap& pairs) {
    std::string query;
    for (const auto& pair : pairs) {
        if (pair.second.empty()) continue;
        if (!query.empty()) query += "&";
        query += pair.first + "=" + PercentEncodeQueryValue(pair.second);
    }
    return query;
}

// The relative address as the HTTP library's request takes it, made from its path and
// query apart: read whole, a path that begins with "//" would be taken for a host name
// and only the rest of it sent.
web::uri RequestUri(const std::string& relativeAddress) {
    const std::size_t queryStart = relativeAddress.find('?');
    web::uri_builder address;
    address.set_path(utility::conversions::to_string_t(relativeAddress.substr(0, queryStart)));
    if (queryStart != std::string::npos)
        address.set_query(utility::conversions::to_string_t(relativeAddress.substr(queryStart + 1)));
    return address.to_uri();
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

// Everything one call of Send shares with its continuations. The continuations hold it
// too, so an exchange that the sender gives up on (its deadline passed) stays valid
// until the HTTP library is done with it. The sender reads what the continuations wrote
// only after Finish, under the mutex.
struct HttpClient::Exchange {
    HttpResponse response;
    web::http::http_request libraryRequest;
    std::string relativeAddress;
    int method = 0;
    std::shared_ptr<ReplyBodyBuffer> body;
    bool readsJson = false;
    uint64_t announcedLength = 0;  // a Content-Length above the limit

    // The reply has ended: read whole (no error) or failed with `error`.
    void Finish(std::exception_ptr error) {
        {
            std::lock_guard<std::mutex> guard(mutex);
            failure = std::move(error);
            finished = true;
        }
        changed.notify_all();
    }

    void Wake() {
        { std::lock_guard<std::mutex> guard(mutex); }
        changed.notify_all();
    }

    // True when the exchange has finished by `deadline`; a cancelled `token` ends the
    // wait early.
    bool WaitUntilFinished(std::chrono::steady_clock::time_point deadline,
                           const pplx::cancellation_token* token = nullptr) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_until(lock, deadline, [&] { return finished || (token != nullptr && token->is_canceled()); });
        return finished;
    }

    std::exception_ptr Failure() {
        std::lock_guard<std::mutex> guard(mutex);
        return failure;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    std::exception_ptr failure;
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

std::string BuildRelativeAddress(const std::string& target, const HttpRequest::TextMap& pairs) {
    std::string address = target;
    const std::string query = QueryText(pairs);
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

void HttpClient::SetReplySizeLimit(uint64_t bytes) {
    replySizeLimitBytes = bytes > 0 ? bytes : DefaultReplySizeLimit;
}

uint64_t HttpClient::GetReplySizeLimit() { return replySizeLimitBytes.load(); }

HttpClient::CancelScope::CancelScope(pplx::cancellation_token token)
    : token_(std::move(token)), previous_(currentCancelToken) {
    currentCancelToken = &token_;
}

HttpClient::CancelScope::~CancelScope() { currentCancelToken = previous_; }

HttpClient::HttpClient(const std::string& host, uint16_t port, bool secure)
    : host_(host), port_(port), secure_(secure), origin_(secure, host, port), timeout_(GetRequestTimeout()),
      replySizeLimit_(GetReplySizeLimit()) {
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
        // A redirect is never followed: the HTTP library would carry every header of the
        // request (the token cookie, the credentials) on to whatever host it names.
        config.set_max_redirects(0);
        client_ = std::make_unique<web::http::client::http_client>(
            web::uri(utility::conversions::to_string_t(baseUri_)), config);
    });
    return *client_;
}

std::string HttpClient::FullAddress(const std::string& relativeAddress) const {
    std::string base = GetBaseUri();
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + relativeAddress;
}

HttpResponse HttpClient::Send(const HttpRequest& request) const {
    const auto exchange = std::make_shared<Exchange>();
    try {
        if (PrepareRequest(request, *exchange)) return Run(exchange);
    } catch (const std::exception& error) {
        KY_LOG_EXCEPTION(Failure, "HTTP exception making request " + FullAddress(exchange->relativeAddress),
                         error, Error);
    } catch (...) {
        KY_LOG(Failure, "HTTP exception making request " + FullAddress(exchange->relativeAddress), Error);
    }
    return HttpResponse();
}

// Builds the library request; false (with a Warning, nothing sent) when it cannot be built.
bool HttpClient::PrepareRequest(const HttpRequest& request, Exchange& exchange) const {
    if (!IsValid()) {
        KY_LOG(InvalidParameter, "Request not sent: no server address for the host " + HostForLog(host_),
               Warning);
        return false;
    }
    if (!HeadersAreSafe(request)) return false;
    std::string target;
    if (!ResolveLink(request.GetPath(), target)) return false;
    exchange.method = request.GetMethod();
    exchange.relativeAddress = BuildRelativeAddress(target, request.GetQuery());
    auto& libraryRequest = exchange.libraryRequest;
    libraryRequest.set_method(utility::conversions::to_string_t(HttpMethodToVerb(exchange.method)));
    try {
        libraryRequest.set_request_uri(RequestUri(exchange.relativeAddress));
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

// The path and query on this client's server that the request's link names; false (with
// a Warning that names the link, nothing sent) for a link to another address or one
// holding a control character.
bool HttpClient::ResolveLink(const std::string& link, std::string& target) const {
    switch (origin_.Resolve(link, target)) {
        case ServerOrigin::LinkKind::OnThisServer: return true;
        case ServerOrigin::LinkKind::OtherAddress:
            KY_LOG(Failure, "Request not sent: the link \"" + link + "\" names another address than the system's " +
                                GetBaseUri(), Warning);
            return false;
        case ServerOrigin::LinkKind::ControlCharacter:
            KY_LOG(Failure, "Request not sent: the link \"" + link + "\" holds a control character", Warning);
            return false;
    }
    return false;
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

// A JSON reply is parsed once, from the text of its body, by the first-member-wins
// parser, on the sending thread once the body is in. A request that fails before any
// reply (refused connection, rejected certificate), a body that fails, passes the size
// limit or is not complete by the deadline all end in the sender's wait, which writes
// the one record of the failure.
HttpResponse HttpClient::Run(const std::shared_ptr<Exchange>& exchange) const {
    const pplx::cancellation_token* const owner = currentCancelToken;
    if (owner != nullptr && owner->is_canceled())
        return Abandon(*exchange, "the request was cancelled before it was sent");
    // Cancelled by this thread alone, and only for an exchange that has not finished: a
    // cancellation reaching the HTTP library after the reply has ended would close the
    // connection under the network thread that is handing it back to the pool. (A source
    // linked to the owner's token would also stay registered with it for good.)
    pplx::cancellation_token_source source;

    exchange->body = std::make_shared<ReplyBodyBuffer>(replySizeLimit_);
    exchange->libraryRequest.set_response_stream(
        concurrency::streams::streambuf<uint8_t>(exchange->body).create_ostream());
    // The continuations run on the thread of the HTTP library that completes the step
    // before them (task::_Then inlines them there); `then` would post each one to the
    // library's thread pool and wake a thread for it, which costs more than the work.
    // They only take in the status and headers, tell the body buffer what to keep and
    // hand the outcome to this thread: nothing in them waits, and they never throw.
    Client()
        .request(exchange->libraryRequest, source.get_token())
        ._Then([exchange](pplx::task<web::http::http_response> reply) { OnResponse(reply, exchange); }, nullptr);

    const bool finished = WaitForReply(*exchange, owner);
    const bool cancelled = owner != nullptr && owner->is_canceled();
    if (!finished) {
        source.cancel();  // closes the connection; the exchange ends on its own
        exchange->WaitUntilFinished(std::chrono::steady_clock::now() + AbandonWait);
        return Abandon(*exchange, cancelled ? std::string("the request was cancelled")
                                            : "no complete reply within " + std::to_string(timeout_.count()) + " ms");
    }
    std::exception_ptr failure = exchange->Failure();
    if (!failure && IsRedirect(exchange->response.GetStatus())) return NotFollowed(*exchange);
    if (!failure) failure = ReadJson(*exchange);
    if (!failure) return exchange->response;
    if (cancelled) return Abandon(*exchange, "the request was cancelled");
    if (exchange->announcedLength > replySizeLimit_ || exchange->body->PassedLimit())
        return Abandon(*exchange, ReplyTooLargeText(replySizeLimit_, exchange->announcedLength));
    try {
        std::rethrow_exception(failure);
    } catch (const JsonTooLargeError& error) {
        return Abandon(*exchange, error.what());  // as a body past the size limit
    } catch (const std::exception& error) {
        LogFailedExchange(*exchange, &error);
    } catch (...) {
        LogFailedExchange(*exchange, nullptr);
    }
    // A failed reply whose body failed too keeps its status and headers. A successful
    // status is no success without its body: the reply counts as not received.
    if (exchange->response.IsSuccess()) return HttpResponse();
    return exchange->response;
}

// Waits until the exchange has finished, its deadline (the request timeout from now)
// has passed or the sending thread's owner cancels it; true when it has finished.
bool HttpClient::WaitForReply(Exchange& exchange, const pplx::cancellation_token* owner) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    if (owner == nullptr) return exchange.WaitUntilFinished(deadline);
    const auto registration = owner->register_callback([&exchange] { exchange.Wake(); });
    const bool finished = exchange.WaitUntilFinished(deadline, owner);
    owner->deregister_callback(registration);
    return finished;
}

// Ends an exchange as a failed transport does: one exception record, and a response
// with status 0 and nothing else, whatever part of the reply had come.
HttpResponse HttpClient::Abandon(const Exchange& exchange, const std::string& reason) const {
    const std::runtime_error error(reason);
    LogFailedExchange(exchange, &error);
    return HttpResponse();
}

// A redirect reply ends the exchange as a reply without a document that nothing renews
// the token from: status 0, and one Warning with the status and where it pointed.
HttpResponse HttpClient::NotFollowed(const Exchange& exchange) const {
    KY_LOG(Failure, "Redirect not followed: " + HttpMethodToVerb(exchange.method) + " " + exchange.relativeAddress +
                        " was answered " + std::to_string(exchange.response.GetStatus()) + " with the Location \"" +
                        exchange.response.GetHeader().GetLocation() + "\"",
           Warning);
    return HttpResponse();
}

void HttpClient::LogFailedExchange(const Exchange& exchange, const std::exception* error) const {
    const std::string message = "HTTP exception making request " + FullAddress(exchange.relativeAddress);
    if (error != nullptr) KY_LOG_EXCEPTION(Failure, message, *error, Error);
    else KY_LOG(Failure, message, Error);
}

void HttpClient::OnResponse(const pplx::task<web::http::http_response>& replied,
                            const std::shared_ptr<Exchange>& exchange) {
    web::http::http_response reply;
    try {
        reply = replied.get();
        TakeHead(reply, *exchange);
    } catch (...) {
        exchange->Finish(std::current_exception());
        return;
    }
    // The reply's own signal that its body has been read to its end (or has failed):
    // what content_ready() waits for, without the hop of its `then`.
    try {
        pplx::create_task(reply._get_impl()->_get_data_available())
            ._Then([exchange](pplx::task<utility::size64_t> bodyRead) { OnBodyRead(bodyRead, *exchange); }, nullptr);
    } catch (...) {
        exchange->Finish(std::current_exception());
    }
}

void HttpClient::TakeHead(const web::http::http_response& reply, Exchange& exchange) {
    exchange.response.SetHeader(HttpHeader(reply.headers()));
    exchange.response.SetStatus(reply.status_code());
    if (Logger::Passes(Debug)) {
        KY_LOG(Ok, "Response: " + std::to_string(reply.status_code()) + " " +
                       utility::conversions::to_utf8string(reply.reason_phrase()), Debug);
    }
    uint64_t announced = 0;
    if (reply.headers().match(web::http::header_names::content_length, announced) &&
        announced > exchange.body->Limit()) {
        exchange.announcedLength = announced;
        exchange.body->Refuse();
        throw std::runtime_error(ReplyTooLargeText(exchange.body->Limit(), announced));
    }
    // The vendor media type is JSON too; the HTTP library's own content-type test would
    // refuse it. Any other body is read to its end (within the limit) and dropped, so
    // that nothing of it is left to arrive after Send has returned.
    exchange.readsJson = !IsRedirect(reply.status_code()) &&
                         IsJsonContentType(utility::conversions::to_utf8string(reply.headers().content_type()));
    if (!exchange.readsJson) exchange.body->Discard();
}

void HttpClient::OnBodyRead(const pplx::task<utility::size64_t>& bodyRead, Exchange& exchange) {
    std::exception_ptr error;
    try {
        bodyRead.get();
    } catch (...) {
        error = std::current_exception();
    }
    exchange.Finish(std::move(error));
}

std::exception_ptr HttpClient::ReadJson(Exchange& exchange) {
    try {
        OnJson(exchange);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

void HttpClient::OnJson(Exchange& exchange) {
    web::json::value document;  // null unless a JSON body came; an empty body is none
    if (exchange.readsJson) {
        const std::string text = exchange.body->TakeText();
        if (!text.empty()) document = ParseJsonText(text);
    }
    if (!document.is_object()) {
        if (exchange.method == 0) KY_LOG(Failure, "HttpClient json was not returned", Warning);
        return;
    }
    const auto shared = std::make_shared<const web::json::value>(std::move(document));
    const JsonObject json(shared);
    if (!exchange.response.IsSuccess()) {
        LogErrorFields(*shared);
        exchange.response.SetResultFromError(json);
    }
    exchange.response.SetJson(json);
}

}  // namespace KySdk

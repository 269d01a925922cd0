#pragma once
// One REST exchange at a time with one Lumenhaven server: turns an HttpRequest into a
// request of the HTTP library, waits for the reply and reduces it to an HttpResponse.
// Authentication, media types and links are the resource base's business.
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

#include <cpprest/http_client.h>
#include <cpprest/json.h>

#include "Http/HttpRequest.h"
#include "Http/HttpResponse.h"
#include "Http/ServerOrigin.h"

namespace KySdk {

class HttpClient {
public:
    // The request timeout: the HTTP library's own (which it counts afresh for each read)
    // and the deadline of one exchange, from sending the request to the end of the reply.
    static constexpr std::chrono::milliseconds DefaultRequestTimeout{std::chrono::seconds(30)};
    // The most that is read of one reply's body, far above the largest document.
    static constexpr uint64_t DefaultReplySizeLimit = uint64_t(32) << 20;

    // Request timeout of the clients made from now on (process-wide; the default
    // above unless changed). Internal: tests shorten it to exercise time-outs.
    static void SetRequestTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds GetRequestTimeout();
    // Reply size limit of the clients made from now on (process-wide); 0 restores the
    // default. Internal: tests lower it.
    static void SetReplySizeLimit(uint64_t bytes);
    static uint64_t GetReplySizeLimit();

    // While a scope lives, every request that its thread sends through any client ends
    // as soon as `token` is cancelled (status 0, one exception record; the connection is
    // closed), and once it is cancelled nothing more is sent. Lets the owner of a thread
    // (the connection monitor) stop it without waiting for the thread's requests.
    class CancelScope {
    public:
        explicit CancelScope(pplx::cancellation_token token);
        ~CancelScope();
        CancelScope(const CancelScope&) = delete;
        CancelScope& operator=(const CancelScope&) = delete;

    private:
        pplx::cancellation_token token_;
        const pplx::cancellation_token* previous_;
    };

    // Never throws. A host text that cannot form a server address leaves the client
    // without a connection (IsValid false); every Send then fails without sending.
    // Certificate chain and host name are always validated for HTTPS.
    HttpClient(const std::string& host, uint16_t port, bool secure);
    virtual ~HttpClient();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    bool IsValid() const { return !baseUri_.empty(); }

    // Scheme, "://", host, ":", port and a final "/" in the HTTP library's normalised
    // form (host in lower case); empty when no address could be formed.
    std::string GetBaseUri() const;

    // Sends the request and waits for the reply. Never throws and always returns a
    // response; a transport failure gives status 0. So does a reply not complete within
    // the request timeout, or one whose body passes the reply size limit (its connection
    // is closed); each ends with one exception record that says why. A redirect is not
    // followed: its reply gives status 0 too, with one Warning. The request goes only to
    // this client's own server: a link naming another address, or holding a control
    // character, is not sent (status 0, a Warning that names it).
    HttpResponse Send(const HttpRequest& request) const;

private:
    struct Exchange;

    bool PrepareRequest(const HttpRequest& request, Exchange& exchange) const;
    bool ResolveLink(const std::string& link, std::string& target) const;
    // The Debug records of a prepared request: method and address, then the body (its
    // secrets masked).
    static void LogRequest(const Exchange& exchange, const std::string& body);
    HttpResponse Run(const std::shared_ptr<Exchange>& exchange) const;
    bool WaitForReply(Exchange& exchange, const pplx::cancellation_token* owner) const;
    HttpResponse Abandon(const Exchange& exchange, const std::string& reason) const;
    HttpResponse NotFollowed(const Exchange& exchange) const;
    // The continuations: the status and headers are in (the body is read on to its end
    // into the exchange's buffer); then the body has been read.
    static void OnResponse(const pplx::task<web::http::http_response>& replied,
                           const std::shared_ptr<Exchange>& exchange);
    static void TakeHead(const web::http::http_response& reply, Exchange& exchange);
    static void OnBodyRead(const pplx::task<utility::size64_t>& bodyRead, Exchange& exchange);
    // On the sending thread, once the body is in: the body read as JSON; the failure, if any.
    static std::exception_ptr ReadJson(Exchange& exchange);
    static void OnJson(Exchange& exchange);
    void LogFailedExchange(const Exchange& exchange, const std::exception* error) const;
    std::string FullAddress(const std::string& relativeAddress) const;
    web::http::client::http_client& Client() const;

    std::string host_;
    uint16_t port_;
    bool secure_;
    ServerOrigin origin_;
    std::chrono::milliseconds timeout_;  // the request timeout when this client was made
    uint64_t replySizeLimit_;            // the reply size limit when this client was made
    std::string baseUri_;                // empty when no address could be formed
    mutable std::once_flag clientMade_;
    mutable std::unique_ptr<web::http::client::http_client> client_;
};

// HTTP method text of a method code (1 POST; 2, 5, 6, 7 PUT; 3 PATCH; 4 DELETE; else GET).
std::string HttpMethodToVerb(int method);

// The value percent-encoded over its UTF-8 bytes: letters, digits and "-._~" stay,
// every other byte becomes "%" and two upper-case hexadecimal digits.
std::string PercentEncodeQueryValue(const std::string& value);

// A target on the server (a path with "/" in front, possibly with a query of its own;
// ServerOrigin::Resolve) followed by the non-empty query pairs in name order; when the
// target brought a query of its own, the added pairs follow it after a "&".
std::string BuildRelativeAddress(const std::string& target, const HttpRequest::TextMap& pairs);

// Writes the fields of a failed reply's error object ("code", "field", "message" and
// the "_type" of "resource") as one Error record; members that are not text are left out.
void LogErrorFields(const web::json::value& error);

}  // namespace KySdk

/*
 * Takes two values out of the HTTP library's header collection once, while the object is built,
 * and keeps them as its own UTF-8 text, so later reads do not depend on the reply.
 */
#include "Http/HttpHeader.h"

#include <utility>

namespace KySdk {

namespace {

// A missing header gives the same empty text as one sent with an empty value.
std::string HeaderValue(const web::http::http_headers& headers, const char* name) {
    const auto found = headers.find(utility::conversions::to_string_t(name));
    return found != headers.end() ? utility::conversions::to_utf8string(found->second)
                                  : std::string();
}

}  // namespace

HttpHeader::HttpHeader() = default;

HttpHeader::HttpHeader(const web::http::http_headers& headers)
    : location_(HeaderValue(headers, "Location")),
      setCookie_(HeaderValue(headers, "Set-Cookie")) {}

HttpHeader::HttpHeader(std::string location, std::string setCookie)
    : location_(std::move(location)), setCookie_(std::move(setCookie)) {}

HttpHeader::~HttpHeader() = default;

const std::string& HttpHeader::GetLocation() const {
    return location_;
}

const std::string& HttpHeader::GetSetCookie() const {
    return setCookie_;
}

}  // namespace KySdk

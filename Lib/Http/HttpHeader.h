#pragma once
// The reply headers that the library keeps: Location and Set-Cookie.
#include <string>

#include <cpprest/http_headers.h>

namespace KySdk {

class HttpHeader {
public:
    // Both texts empty.
    HttpHeader();
    // Copies the "Location" and "Set-Cookie" values of a reply's headers (names
    // matched without regard to case). A header that came more than once holds its
    // values in arrival order joined by ", ", as the header collection keeps them.
    explicit HttpHeader(const web::http::http_headers& headers);
    HttpHeader(std::string location, std::string setCookie);
    HttpHeader(const HttpHeader&) = default;
    HttpHeader& operator=(const HttpHeader&) = default;
    virtual ~HttpHeader();

    // Empty when the reply had no such header.
    const std::string& GetLocation() const;
    const std::string& GetSetCookie() const;

private:
    std::string location_;
    std::string setCookie_;
};

}  // namespace KySdk

#pragma once
// Reading cookies out of a reply's Set-Cookie value. The HTTP library joins several
// Set-Cookie headers with ", ", and an Expires attribute holds a ", " of its own, so
// the joined text is split only where a new "name=" begins.
#include <string>
#include <vector>

namespace KySdk {

// Name of the cookie that carries the authentication token.
extern const char* const AuthTokenCookieName;

// Each cookie of the joined value as its "name=value" text (the part before its
// first ";", blanks around it removed), in arrival order; empty cookies and cookies
// holding CR or LF are left out.
std::vector<std::string> SplitSetCookie(const std::string& joinedValue);

// The "auth_token=..." text of the cookie named auth_token; empty when the value
// sets no such cookie (only other cookies, or none).
std::string AuthTokenFromSetCookie(const std::string& joinedValue);

// As AuthTokenFromSetCookie, but when no cookie is named auth_token the first
// cookie's text is taken; empty when the value holds no cookie at all.
std::string AuthTokenOrFirstCookie(const std::string& joinedValue);

}  // namespace KySdk

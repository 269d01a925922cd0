#include "Http/SetCookie.h"

#include <cstring>

namespace KySdk {

const char* const AuthTokenCookieName = "auth_token";

namespace {

bool IsTokenChar(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// True when a cookie's "name=" starts at `pos` (a token of at least one character
// followed by "="), which tells a joining ", " from one inside an Expires date.
bool StartsCookie(const std::string& text, std::size_t pos) {
    std::size_t end = pos;
    while (end < text.size() && IsTokenChar(text[end])) ++end;
    return end > pos && end < text.size() && text[end] == '=';
}

std::string Trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string CookieText(const std::string& segment) {
    return Trim(segment.substr(0, segment.find(';')));
}

bool IsAuthTokenCookie(const std::string& cookie) {
    const std::string prefix = std::string(AuthTokenCookieName) + "=";
    return cookie.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::vector<std::string> SplitSetCookie(const std::string& joinedValue) {
    std::vector<std::string> cookies;
    std::size_t segmentStart = 0;
    for (std::size_t pos = joinedValue.find(", "); pos != std::string::npos;
         pos = joinedValue.find(", ", pos + 1)) {
        std::size_t next = pos + 2;
        while (next < joinedValue.size() && IsBlank(joinedValue[next])) ++next;
        if (!StartsCookie(joinedValue, next)) continue;
        cookies.push_back(CookieText(joinedValue.substr(segmentStart, pos - segmentStart)));
        segmentStart = next;
    }
    cookies.push_back(CookieText(joinedValue.substr(segmentStart)));

    // A cookie that holds CR or LF is no cookie the library takes: its text would go
    // into the Cookie header of every later request.
    std::vector<std::string> usable;
    for (auto& cookie : cookies) {
        if (!cookie.empty() && cookie.find_first_of("\r\n") == std::string::npos) usable.push_back(std::move(cookie));
    }
    return usable;
}

std::string AuthTokenFromSetCookie(const std::string& joinedValue) {
    for (const auto& cookie : SplitSetCookie(joinedValue)) {
        if (IsAuthTokenCookie(cookie)) return cookie;
    }
    return std::string();
}

std::string AuthTokenOrFirstCookie(const std::string& joinedValue) {
    std::string token = AuthTokenFromSetCookie(joinedValue);
    if (!token.empty()) return token;
    auto cookies = SplitSetCookie(joinedValue);
    return cookies.empty() ? std::string() : cookies.front();
}

}  // namespace KySdk

// Reading the authentication token out of a reply's joined Set-Cookie value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Http/SetCookie.h"

namespace KySdk {
namespace {

// Each expected entry is a bare name=value pair: attributes after the semicolon are dropped and
// outer spaces trimmed. A comma splits only where a new name=value follows, so the one in "Wed, 21
// Oct 2026" doesn't, and "a=x, y" stays one cookie.
TEST(SetCookieTest, SplitsOnlyWhereANewCookieBegins) {
    struct Case {
        std::string joined;
        std::vector<std::string> cookies;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"a=1", {"a=1"}},
        {"a=1; Path=/; HttpOnly", {"a=1"}},
        {"a=1; Path=/, b=2; Secure", {"a=1", "b=2"}},
        {"a=1; Expires=Wed, 21 Oct 2026 07:28:00 GMT; Path=/, b=2", {"a=1", "b=2"}},
        {"a=1; Expires=Wed, 21-Oct-2026 07:28:00 GMT, b=2; Expires=Thu, 01 Jan 2037 00:00:00 GMT",
         {"a=1", "b=2"}},
        {"  a=1 ;x", {"a=1"}},
        {"a=x, y", {"a=x, y"}},
    };
    for (const auto& item : cases) EXPECT_EQ(SplitSetCookie(item.joined), item.cookies) << item.joined;
}

// Both functions return the whole name=value pair, not just the value. The name must match
// exactly: "auth_token_old", "Auth_Token" and a bare "auth_token" without an equals sign give no
// token.
TEST(SetCookieTest, AuthTokenIsTakenOnlyFromTheCookieOfThatName) {
    struct Case {
        std::string joined;
        std::string token;
        std::string tokenOrFirst;
    };
    const std::vector<Case> cases = {
        {"auth_token=t-1; Path=/", "auth_token=t-1", "auth_token=t-1"},
        {"ws_sub=abc; Path=/", "", "ws_sub=abc"},
        {"lb=n2; Expires=Wed, 21 Oct 2026 07:28:00 GMT, auth_token=t-2; HttpOnly", "auth_token=t-2",
         "auth_token=t-2"},
        {"auth_token_old=x, ws=1", "", "auth_token_old=x"},
        {"Auth_Token=x", "", "Auth_Token=x"},
        {"auth_token", "", "auth_token"},
        {"", "", ""},
        {"auth_token=; Max-Age=0", "auth_token=", "auth_token="},
        // A cookie holding a line break is dropped: no token ever carries one.
        {"\n", "", ""},
        {"auth_token=t\r\nX-Injected: 1", "", ""},
        {"a=1\r, auth_token=t-3", "auth_token=t-3", "auth_token=t-3"},
    };
    // The same input goes to both functions. They differ only when no auth_token cookie is found:
    // for "ws_sub=abc; Path=/" the first gives an empty string, the second falls back to
    // "ws_sub=abc".
    for (const auto& item : cases) {
        EXPECT_EQ(AuthTokenFromSetCookie(item.joined), item.token) << item.joined;
        EXPECT_EQ(AuthTokenOrFirstCookie(item.joined), item.tokenOrFirst) << item.joined;
    }
}

}  // namespace
}  // namespace KySdk

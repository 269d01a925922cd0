// The Set-Cookie and token rules: any header text gives a token without CR or LF (a
// token goes into every later request's Cookie header), and the token cookie's value
// is a cookie of the header.
#include <string>

#include "FuzzSupport.h"
#include "Http/Authentication.h"
#include "Http/SetCookie.h"

using namespace KySdk;

namespace {

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    const std::string header = Fuzzing::AsText(data, size);
    const std::string token = AuthTokenFromSetCookie(header);
    const std::string tokenOrFirst = AuthTokenOrFirstCookie(header);
    FUZZ_CHECK(!HasLineBreak(token));
    FUZZ_CHECK(!HasLineBreak(tokenOrFirst));
    FUZZ_CHECK(token.empty() || token.rfind("auth_token=", 0) == 0);
    FUZZ_CHECK(token.empty() || tokenOrFirst == token);
    for (const std::string& cookie : SplitSetCookie(header)) FUZZ_CHECK(!cookie.empty());
    const std::string cookieValue = TokenCookieValue(token);
    FUZZ_CHECK(cookieValue.rfind("auth_token=", 0) == 0);
    return 0;
}

/*
 * Prepares a request's authentication headers and decides whether a failed request gets a second
 * attempt. Adding the credentials twice is harmless, because a header already present is kept.
 */
#include "Http/Authentication.h"

#include <strings.h>

#include "Core/Utilities.h"
#include "Http/MediaTypes.h"
#include "Http/SetCookie.h"

namespace KySdk {

void AddHeaderIfAbsent(HttpRequest& request, const std::string& name, const std::string& value) {
    for (const auto& header : request.GetHeaders()) {
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0) return;
    }
    request.GetHeaders()[name] = value;
}

std::string TokenCookieValue(const std::string& token) {
    const std::string prefix = std::string(AuthTokenCookieName) + "=";
    // A token shorter than the prefix compares as unequal, so "abc" becomes "auth_token=abc" while
    // "auth_token=abc" stays unchanged.
    return token.compare(0, prefix.size(), prefix) == 0 ? token : prefix + token;
}

void AddCredentialHeaders(HttpRequest& request, const std::string& username, const std::string& password) {
    AddHeaderIfAbsent(request, UserHeader, Base64Encode(username));
    AddHeaderIfAbsent(request, PasswordHeader, Base64Encode(password));
}

bool RetriesWithCredentials(const HttpResponse& reply, const std::string& username, const std::string& password) {
    // Status 0 stands for no reply at all, which is why it is tested apart from IsSuccess.
    return !reply.IsSuccess() && reply.GetStatus() != 0 && !username.empty() && !password.empty();
}

}  // namespace KySdk

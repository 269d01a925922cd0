#pragma once
// The authentication rules of every request the library sends, in one place: the token
// cookie, the credential headers, and when a failed request is sent again with the
// credentials. The resource base, the login and the event channel all use them.
#include <string>

#include "Http/HttpRequest.h"
#include "Http/HttpResponse.h"

namespace KySdk {

// Adds the header unless the request holds one of that name already (names compared
// without regard to case): a header that the caller set wins.
void AddHeaderIfAbsent(HttpRequest& request, const std::string& name, const std::string& value);

// The Cookie value of a token: the token when it begins with "auth_token=", else
// "auth_token=" followed by it ("auth_token=" alone for an empty token).
std::string TokenCookieValue(const std::string& token);

// The user name and password headers, each Base64-encoded, unless already present.
void AddCredentialHeaders(HttpRequest& request, const std::string& username, const std::string& password);

// Whether a request that failed with `reply` is sent once more with the credentials:
// only after an error reply from the server (never without any reply: a refused
// connection, a time-out or a rejected certificate may come after the server carried
// the request out, and sending it again could repeat a create or an action), and only
// when both the user name and the password are known.
bool RetriesWithCredentials(const HttpResponse& reply, const std::string& username, const std::string& password);

}  // namespace KySdk

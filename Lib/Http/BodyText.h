#pragma once
// Request bodies as JSON and as log text.
#include <string>

#include <cpprest/json.h>

namespace KySdk {

// The mask that stands in a log record for the value of a secret member.
extern const char* const SecretMask;

// Parses the body as one JSON value; false (and `value` untouched) when it is not
// JSON, including bytes that are not text at all (an uploaded image).
bool TryParseJsonBody(const std::string& body, web::json::value& value);

// True for a member whose value never reaches the log: a name that contains
// "password" in any letter case, or the name "protect".
bool IsSecretMemberName(const std::string& name);

// The text under which a body appears in a log record: a JSON body as compact JSON
// with the value of every secret member masked, at any depth; any other body only
// by its length and content type, never its bytes.
std::string BodyForLog(const std::string& body, const std::string& contentType);
// A body by its length and content type alone ("<19 bytes of image/jpeg>").
std::string BytesForLog(const std::string& body, const std::string& contentType);

}  // namespace KySdk

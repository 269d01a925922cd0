/*
 * Turns a body into text fit for the log. BodyForLog parses the body, masks the secrets in the
 * parsed copy and prints that copy, so the caller's body stays unchanged. A body that does not
 * parse is shown by size and type alone, since no members can be told apart in it.
 */
#include "Http/BodyText.h"

#include <algorithm>
#include <cctype>

#include "Core/TextUtilities.h"
#include "Json/JsonText.h"

namespace KySdk {

const char* const SecretMask = "********";

namespace {

void MaskSecretMembers(web::json::value& value) {
    if (value.is_object()) {
        for (auto& member : value.as_object()) {
            // A secret member is replaced whole, even when its value is an object or array; other
            // members are searched further, so {"a":{"Password":"x"}} has its inner value masked.
            if (IsSecretMemberName(utility::conversions::to_utf8string(member.first))) {
                member.second = web::json::value::string(utility::conversions::to_string_t(SecretMask));
            } else {
                MaskSecretMembers(member.second);
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value.as_array()) MaskSecretMembers(element);
    }
}

}  // namespace

bool TryParseJsonBody(const std::string& body, web::json::value& value) {
    try {
        // The assignment happens only once parsing has succeeded, which keeps the caller's value
        // intact on failure.
        value = web::json::value::parse(utility::conversions::to_string_t(body));
        return true;
    } catch (...) {
        return false;
    }
}

bool IsSecretMemberName(const std::string& name) {
    // "protect" must match exactly, whereas "UserPassword" matches through its lowered form.
    return name == "protect" || ToLower(name).find("password") != std::string::npos;
}

std::string BodyForLog(const std::string& body, const std::string& contentType) {
    web::json::value parsed;
    if (!TryParseJsonBody(body, parsed)) return BytesForLog(body, contentType);
    MaskSecretMembers(parsed);
    return ToCompactJson(parsed);
}

std::string BytesForLog(const std::string& body, const std::string& contentType) {
    return "<" + std::to_string(body.size()) + " bytes of " + contentType + ">";
}

}  // namespace KySdk

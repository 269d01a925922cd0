#include "Admin/OrrUser.h"

#include "Admin/KyPhoneNumber.h"
#include "Core/TextField.h"
#include "Json/NewJsonObject.h"
#include "Resource/ArgumentCheck.h"
#include "Resource/ResourceReferences.h"

namespace KySdk {
namespace Orrery {

namespace {

const char* const kAccountRelation = "/tarno/rel/account";

std::string NewPasswordBody(const std::string& password, bool changePassword) {
    NewJsonObject body;
    body.SetString("_type", "NewPasswordRequest");
    // False leaves the member out of the request instead of sending it as false.
    if (changePassword) body.SetBool("change_password", true);
    body.SetString("new_password", password);
    return body.GetText();
}

}  // namespace

void OrrUser::FillStruct(IKyUser& user, const JsonObject& document) {
    CopyText(user.domain, document.GetString("domain"));
    CopyText(user.email, document.GetString("email"));
    CopyText(user.employeeId, document.GetString("employee_id"));
    CopyText(user.firstName, document.GetString("first_name"));
    CopyText(user.id, document.GetString("id"));
    CopyText(user.lastName, document.GetString("last_name"));
    CopyText(user.name, document.GetString("name"));
    CopyText(user.note, document.GetString("note"));
    CopyText(user.passwordExpiration, document.GetString("password_expiration"));
    // Unlike the texts above, these records are allocated, so the user record has to pass through
    // FreeArrays to release them.
    MakePhoneNumbers(user.phoneNumbers, user.phoneNumberSize, document.GetObjectArray("phone_numbers"));
}

void OrrUser::FreeArrays(IKyUser& user) { FreePhoneNumbers(user.phoneNumbers, user.phoneNumberSize); }

KyResult OrrUser::GetAccountState(bool& enabled) {
    return PerformAndRead({GetLink(kAccountRelation), kHttpGet, std::string(),
                           "Unable to get account state, action unavailable", std::string()},
                          "Unable to get account state", [&enabled](const JsonObject& account) {
                              enabled = account.GetBool("enabled");
                              return Ok;
                          });
}

KyResult OrrUser::AddOrRemoveRole(const std::string& roleId, const std::string& roleName, bool add) {
    const std::string verb = add ? "add" : "remove";
    const std::string link = GetLinkValue("/tarno/rel/auth", add ? "/tarno/rel/add_role" : "/tarno/rel/remove_role");
    // Built before the request, so the user name comes from the document held at that moment.
    // Adding "Operator" to user "u1" gives: Added role "Operator" for user "u1".
    const std::string done = std::string(add ? "Added" : "Removed") + " role \"" + roleName + "\" for user \"" +
                             GetDocument().GetString("name") + "\".";
    return Perform({link, kHttpPost, ResourceStringBody(roleId), "Unable to " + verb + " user, action unavailable", done});
}

// Goes to the same link as GetAccountState, with PATCH instead of GET; the user document adds the
// name for the log.
KyResult OrrUser::SetAccountState(bool enabled) {
    NewJsonObject body;
    body.SetBool("enabled", enabled);
    return Perform({GetLink(kAccountRelation), kHttpPatch, body.GetText(),
                    "Unable to set account state, action unavailable",
                    std::string("Successfully ") + (enabled ? "enabled" : "disabled") + " the user account \"" +
                        GetDocument().GetString("name") + "\"."});
}

KyResult OrrUser::SetPassword(const char* password, bool changePassword) {
    return ArgumentCheck("Unable to set password")
        .Holds(password != nullptr && *password != '\0', "new password is empty")
        .Then([&] {
            return Perform({GetLink("/tarno/rel/new_password"), kHttpPost, NewPasswordBody(password, changePassword),
                            "Unable to set password, action unavailable", "Successfully set new password."});
        });
}

}  // namespace Orrery
}  // namespace KySdk

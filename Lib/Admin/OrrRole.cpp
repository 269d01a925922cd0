#include "Admin/OrrRole.h"

#include <string>

#include "Admin/KyPrivilege.h"
#include "Admin/KyUser.h"
#include "Core/EnumerationTexts.h"
#include "Core/Logger.h"
#include "Core/TextField.h"
#include "Json/NewJsonObject.h"
#include "Resource/ArgumentCheck.h"
#include "Resource/OrrTemplates.h"
#include "Resource/PublicObject.h"

namespace KySdk {
namespace Orrery {

namespace {

const char* const kPrivilegesRelation = "/tarno/rel/privileges";
const char* const kAddPrivilegeRelation = "/tarno/rel/add_privilege";
const char* const kAddRefused = "Unable to add privilege";
// Used both by the explicit link check and by Perform, so that the two log the same text.
const char* const kAddUnavailable = "Unable to add privilege, action unavailable";

// A permission of the table: 1 to 43, each of which has a path.
ArgumentCheck CheckNewPrivilege(const KyNewPrivilege& privilege, LogSite site = LogSite()) {
    ArgumentCheck check(kAddRefused, site);
    check.Holds(privilege.permission != KyPermission::kNone, "no permission id present in the new privilege")
        .Holds(!EnumerationToText(privilege.permission).empty(),
               std::to_string(static_cast<int32_t>(privilege.permission)) + " is not a permission id");
    return check;
}

}  // namespace

// Does not check the permission itself: a code without a text would go out as an empty string,
// which is why AddPrivilege runs CheckNewPrivilege first.
std::string NewPrivilegeBody(const KyNewPrivilege& privilege) {
    NewJsonObject body;
    body.SetString("_type", "NewPrivilege");
    body.SetString("permission", std::string(EnumerationToText(privilege.permission)));
    // A priority of 5 adds "priority":5, while 0 or a negative number leaves the member out.
    if (privilege.priority > 0) body.SetInt("priority", privilege.priority);
    return body.GetText();
}

KyResult OrrRole::AddPrivilege(const KyNewPrivilege& privilege) {
    const KyResult checked = CheckNewPrivilege(privilege).Verdict();
    if (checked != Ok) return checked;
    // The add link is on the privilege collection, not on the role.
    const std::string link = GetLinkValue(kPrivilegesRelation, kAddPrivilegeRelation);
    if (link.empty()) return KY_LOG(ActionUnavailable, kAddUnavailable, Warning);
    return Perform({link, kHttpPost, NewPrivilegeBody(privilege), kAddUnavailable, "Privilege added."});
}

void OrrRole::FillStruct(IKyRole& role, const JsonObject& document) {
    CopyText(role.id, document.GetString("id"));
    CopyText(role.name, document.GetString("name"));
    role.internal = document.GetBool("internal");
}

KyResult OrrRole::DeleteRole() { return Delete("role"); }

KyResult OrrRole::GetPrivileges(KyCollection<IKyPrivilege>& collection) {
    return GetCollection<KyPrivilege>(*this, "privileges", collection);
}

KyResult OrrRole::GetUsers(KyCollection<IKyUser>& collection) {
    return GetCollection<KyUser>(*this, "users", collection);
}

KyResult OrrRole::SetName(IKyRole& role, const char* name) { return ChangeText(role, "name", name); }

}  // namespace Orrery
}  // namespace KySdk

/*
 * Fills a notification's record from its document and carries out the role operations and the
 * deletion. The role ids are a list owned by the record: FillStruct makes it and FreeArrays
 * releases it. Changing a role posts to a link, and the record's own list stays as it was until it
 * is filled again.
 */
#include "Events/OrrNotification.h"

#include <string>

#include "Admin/KyRole.h"
#include "Core/TextField.h"
#include "Resource/OrrTemplates.h"
#include "Resource/OwnedLists.h"
#include "Resource/ResourceReferences.h"

namespace KySdk {
namespace Orrery {

void OrrNotification::FillStruct(IKyNotification& notification, const JsonObject& document) {
    CopyText(notification.id, document.GetString("id"));
    MakeOwnedTexts(notification.roleIds, notification.roleIdSize, document.GetStringArray("role_ids"));
}

// One verb builds both the link name and the failure text, so add = true looks up kRelationPrefix
// + "add_role". The success text chooses its own word because "remove" plus "ed" would be
// misspelt.
KyResult OrrNotification::AddOrRemoveRole(const IKyRole& role, bool add) {
    const std::string verb = add ? "add" : "remove";
    return Perform({GetLink(kRelationPrefix + verb + "_role"), kHttpPost, ResourceStringBody(ReadText(role.id)),
                    "Unable to " + verb + " role, action unavailable",
                    std::string("Successfully ") + (add ? "added" : "removed") + " role."});
}

void OrrNotification::FreeArrays(IKyNotification& notification) {
    FreeOwnedTexts(notification.roleIds, notification.roleIdSize);
}

KyResult OrrNotification::DeleteNotification() { return Delete("notification"); }

KyResult OrrNotification::GetRoles(KyCollection<IKyRole>& collection) {
    return GetCollection<KyRole>(*this, "roles", collection);
}

}  // namespace Orrery
}  // namespace KySdk

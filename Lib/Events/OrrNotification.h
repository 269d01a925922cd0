#pragma once
// The REST resource of a notification: its record's fill, the adding and removing of the
// roles it addresses, its deletion and its role collection. Every record of these
// operations names this class's source file.
#include "IKyNotification.h"
#include "IKyRole.h"
#include "Json/JsonObject.h"
#include "KyCollection.h"
#include "KyResult.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrNotification : public OrrResource<IKyNotification> {
public:
    OrrNotification() = default;
    ~OrrNotification() override = default;

    // "id" and "role_ids". The record's role ids must have been freed.
    void FillStruct(IKyNotification& notification, const JsonObject& document) override;
    // POSTs {"_type":"Resource.String","value":<the role's id>} to the "/tarno/rel/add_role"
    // link (add) or the "/tarno/rel/remove_role" link. The record is not changed.
    virtual KyResult AddOrRemoveRole(const IKyRole& role, bool add);
    // Frees the record's role ids.
    void FreeArrays(IKyNotification& notification) override;

    // DELETE of the notification ("notification" in the log).
    KyResult DeleteNotification();
    // The collection "roles": KyRole objects.
    KyResult GetRoles(KyCollection<IKyRole>& collection);
};

}  // namespace Orrery
}  // namespace KySdk

#pragma once
// The REST resource of a role: its record's fill, the creation of its privileges, its
// renaming and deletion, and its privilege and user collections. Every record of these
// operations names this class's source file.
#include "IKyPrivilege.h"
#include "IKyRole.h"
#include "Json/JsonObject.h"
#include "KyCollection.h"
#include "KyResult.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrRole : public OrrResource<IKyRole> {
public:
    OrrRole() = default;
    ~OrrRole() override = default;

    // Checks the record, reads the role's privilege collection for its
    // "/tarno/rel/add_privilege" link, then POSTs the new privilege there.
    // InvalidParameter for a permission outside 1 to 43 (nothing sent); ActionUnavailable
    // when the role has no privileges link, their read fails or they offer no add link.
    virtual KyResult AddPrivilege(const KyNewPrivilege& privilege);
    // "id", "name", "internal".
    void FillStruct(IKyRole& role, const JsonObject& document) override;

    // DELETE of the role ("role" in the log).
    KyResult DeleteRole();
    // The collection "privileges": KyPrivilege objects.
    KyResult GetPrivileges(KyCollection<IKyPrivilege>& collection);
    // The collection "users": KyUser objects.
    KyResult GetUsers(KyCollection<IKyUser>& collection);
    // The property change of "name", then the record read again.
    KyResult SetName(IKyRole& role, const char* name);
};

// The body of a new privilege: "_type" "NewPrivilege", "permission" the path of a code
// of 1 to 43, and "priority" when it is above 0.
std::string NewPrivilegeBody(const KyNewPrivilege& privilege);

}  // namespace Orrery
}  // namespace KySdk

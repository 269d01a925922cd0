#pragma once
// The public object of a role; its operations are those of its resource.
#include "Admin/OrrRole.h"
#include "IKyRole.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyRole : public PublicObject<IKyRole, Orrery::OrrRole> {
public:
    KyRole() = default;
    ~KyRole() override = default;

    KyResult AddPrivilege(KyNewPrivilege& privilege) override;
    KyResult DeleteRole() override;
    KyResult GetPrivileges(KyCollection<IKyPrivilege>& collection) override;
    KyResult GetUsers(KyCollection<IKyUser>& collection) override;
    KyResult Refresh() override;
    KyResult SetName(const char* name) override;
};

}  // namespace KySdk

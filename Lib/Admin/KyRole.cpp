#include "Admin/KyRole.h"

namespace KySdk {

KyResult KyRole::AddPrivilege(KyNewPrivilege& privilege) { return GetResource().AddPrivilege(privilege); }

KyResult KyRole::DeleteRole() { return GetResource().DeleteRole(); }

KyResult KyRole::GetPrivileges(KyCollection<IKyPrivilege>& collection) {
    return GetResource().GetPrivileges(collection);
}

KyResult KyRole::GetUsers(KyCollection<IKyUser>& collection) { return GetResource().GetUsers(collection); }

KyResult KyRole::Refresh() { return RefreshRecord(); }

// Hands over this object too, so the resource can reach the public record besides the new name.
KyResult KyRole::SetName(const char* name) { return GetResource().SetName(*this, name); }

}  // namespace KySdk

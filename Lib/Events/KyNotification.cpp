#include "Events/KyNotification.h"

namespace KySdk {

KyResult KyNotification::AddRole(IKyRole& role) { return GetResource().AddOrRemoveRole(role, true); }

KyResult KyNotification::DeleteNotification() { return GetResource().DeleteNotification(); }

KyResult KyNotification::GetRoles(KyCollection<IKyRole>& collection) { return GetResource().GetRoles(collection); }

KyResult KyNotification::Refresh() { return RefreshRecord(); }

KyResult KyNotification::RemoveRole(IKyRole& role) { return GetResource().AddOrRemoveRole(role, false); }

}  // namespace KySdk

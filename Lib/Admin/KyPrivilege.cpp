#include "Admin/KyPrivilege.h"

namespace KySdk {

KyResult KyPrivilege::DeletePrivilege() { return GetResource().DeletePrivilege(); }

// The element type of the collection selects the overload of the resource, so a
// KyCollection<IKyUser> asks for the linked users.
KyResult KyPrivilege::GetLinkedResources(KyCollection<IKyUser>& collection) {
    return GetResource().GetLinkedResources(collection);
}

KyResult KyPrivilege::GetLinkedResources(KyCollection<IKyRelayOutput>& collection) {
    return GetResource().GetLinkedResources(collection);
}

KyResult KyPrivilege::GetLinkedResources(KyCollection<IKyDrawing>& collection) {
    return GetResource().GetLinkedResources(collection);
}

KyResult KyPrivilege::GetLinkedResources(KyCollection<IKyDevice>& collection) {
    return GetResource().GetLinkedResources(collection);
}

KyResult KyPrivilege::GetLinkedResources(KyCollection<IKyDataSource>& collection) {
    return GetResource().GetLinkedResources(collection);
}

KyResult KyPrivilege::GetPriority(int32_t& priority) { return GetResource().GetPriority(priority); }

// The resource names this query IsRestricted; the answer comes back through the reference, and the
// returned code tells only how the query went.
KyResult KyPrivilege::GetRestricted(bool& restricted) { return GetResource().IsRestricted(restricted); }

// Counterpart of GetLinkedResources with the same five collection types; a new linkable type needs
// an overload in both groups and in the link and unlink groups.
KyResult KyPrivilege::GetUnlinkedResources(KyCollection<IKyUser>& collection) {
    return GetResource().GetUnlinkedResources(collection);
}

KyResult KyPrivilege::GetUnlinkedResources(KyCollection<IKyRelayOutput>& collection) {
    return GetResource().GetUnlinkedResources(collection);
}

KyResult KyPrivilege::GetUnlinkedResources(KyCollection<IKyDrawing>& collection) {
    return GetResource().GetUnlinkedResources(collection);
}

KyResult KyPrivilege::GetUnlinkedResources(KyCollection<IKyDevice>& collection) {
    return GetResource().GetUnlinkedResources(collection);
}

KyResult KyPrivilege::GetUnlinkedResources(KyCollection<IKyDataSource>& collection) {
    return GetResource().GetUnlinkedResources(collection);
}

// true links the resource; the UnlinkResource overloads pass false to the same function.
KyResult KyPrivilege::LinkResource(IKyUser& user) { return GetResource().LinkResource(user, true); }

KyResult KyPrivilege::LinkResource(IKyRelayOutput& relayOutput) {
    return GetResource().LinkResource(relayOutput, true);
}

KyResult KyPrivilege::LinkResource(IKyDrawing& drawing) { return GetResource().LinkResource(drawing, true); }

KyResult KyPrivilege::LinkResource(IKyDevice& device) { return GetResource().LinkResource(device, true); }

KyResult KyPrivilege::LinkResource(IKyDataSource& dataSource) {
    return GetResource().LinkResource(dataSource, true);
}

KyResult KyPrivilege::Refresh() { return RefreshRecord(); }

KyResult KyPrivilege::SetExcludeRestricted(bool excludeRestricted) {
    return GetResource().SetExcludeRestricted(excludeRestricted);
}

KyResult KyPrivilege::SetPriority(int32_t priority) { return GetResource().SetPriority(priority); }

KyResult KyPrivilege::SetRestricted(bool restricted) { return GetResource().SetRestricted(restricted); }

// Only the flag differs from the linking overload, so a change in the resource's LinkResource
// affects both directions.
KyResult KyPrivilege::UnlinkResource(IKyUser& user) { return GetResource().LinkResource(user, false); }

KyResult KyPrivilege::UnlinkResource(IKyRelayOutput& relayOutput) {
    return GetResource().LinkResource(relayOutput, false);
}

KyResult KyPrivilege::UnlinkResource(IKyDrawing& drawing) { return GetResource().LinkResource(drawing, false); }

KyResult KyPrivilege::UnlinkResource(IKyDevice& device) { return GetResource().LinkResource(device, false); }

KyResult KyPrivilege::UnlinkResource(IKyDataSource& dataSource) {
    return GetResource().LinkResource(dataSource, false);
}

}  // namespace KySdk

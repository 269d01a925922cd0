#pragma once
// A privilege of a role: one permission of the server's permission tree, possibly limited
// to linked resources of the kind that the permission concerns; and the record that
// creates one.
#include <cstdint>

#include "KyCollection.h"
#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// The caller's record for IKyRole::AddPrivilege. The library reads it during the call and
// keeps nothing of it. A new record has priority 0 and no permission.
struct KyNewPrivilege {
    int32_t priority = 0;                          // sent only when above 0
    KyPermission permission = KyPermission::kNone;  // required: one of 1 to 43
};

// One privilege. The id is cut to 63 bytes and ends with a NUL.
//
// The resource groups (GetLinkedResources, GetUnlinkedResources, LinkResource,
// UnlinkResource) come in one overload per kind of resource; the caller picks the one
// that fits the permission (resourceType tells which), and the server answers for a kind
// that does not fit. Collection operations follow the two-call protocol of KyCollection.
// The caller owns the privilege and releases it with Delete.
class IKyPrivilege {
public:
    bool excludeRestricted;        // "exclude_restricted"
    char id[64];                   // "id"
    KyPermission permission;       // "permission"; kNone for a path it does not know
    // The kind of resource that the permission concerns (DataSource, Device, User,
    // Drawing or RelayOutput); kNone when it concerns none.
    KyResourceType resourceType;

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the privilege on the server; this object stays alive. Ok;
    // ActionUnavailable when it cannot be deleted; else the server's result.
    virtual KyResult DeletePrivilege() = 0;
    // Lists the users the privilege is limited to; the caller owns each user.
    virtual KyResult GetLinkedResources(KyCollection<IKyUser>& collection) = 0;
    // Lists the relay outputs the privilege is limited to; the caller owns each one.
    virtual KyResult GetLinkedResources(KyCollection<IKyRelayOutput>& collection) = 0;
    // Lists the drawings the privilege is limited to; the caller owns each drawing.
    virtual KyResult GetLinkedResources(KyCollection<IKyDrawing>& collection) = 0;
    // Lists the devices the privilege is limited to; the caller owns each device.
    virtual KyResult GetLinkedResources(KyCollection<IKyDevice>& collection) = 0;
    // Lists the data sources the privilege is limited to; the caller owns each one.
    virtual KyResult GetLinkedResources(KyCollection<IKyDataSource>& collection) = 0;
    // Reads the privilege again and writes its priority. Always Ok: when the read fails,
    // the value is the one last read and may be stale. The record is not refilled.
    virtual KyResult GetPriority(int32_t& priority) = 0;
    // Reads the privilege again and writes whether it is restricted. Always Ok: when the
    // read fails, the value is the one last read and may be stale.
    virtual KyResult GetRestricted(bool& restricted) = 0;
    // Lists the users the privilege could be limited to but is not; the caller owns each.
    virtual KyResult GetUnlinkedResources(KyCollection<IKyUser>& collection) = 0;
    // Lists the relay outputs not linked to the privilege; the caller owns each one.
    virtual KyResult GetUnlinkedResources(KyCollection<IKyRelayOutput>& collection) = 0;
    // Lists the drawings not linked to the privilege; the caller owns each one.
    virtual KyResult GetUnlinkedResources(KyCollection<IKyDrawing>& collection) = 0;
    // Lists the devices not linked to the privilege; the caller owns each one.
    virtual KyResult GetUnlinkedResources(KyCollection<IKyDevice>& collection) = 0;
    // Lists the data sources not linked to the privilege; the caller owns each one.
    virtual KyResult GetUnlinkedResources(KyCollection<IKyDataSource>& collection) = 0;
    // Limits the privilege to the user as well. Ok; ActionUnavailable when the privilege
    // offers no linking; else the server's result.
    virtual KyResult LinkResource(IKyUser& user) = 0;
    // Links the relay output. Results as above.
    virtual KyResult LinkResource(IKyRelayOutput& relayOutput) = 0;
    // Links the drawing. Results as above.
    virtual KyResult LinkResource(IKyDrawing& drawing) = 0;
    // Links the device. Results as above.
    virtual KyResult LinkResource(IKyDevice& device) = 0;
    // Links the data source. Results as above.
    virtual KyResult LinkResource(IKyDataSource& dataSource) = 0;
    // Reads the privilege again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Sets the exclude-restricted flag on the server. The record is not re-read (Refresh
    // shows the change). Ok; ActionUnavailable when the privilege cannot be edited; else
    // the server's result.
    virtual KyResult SetExcludeRestricted(bool excludeRestricted) = 0;
    // Sets the priority on the server. Results as above.
    virtual KyResult SetPriority(int32_t priority) = 0;
    // Sets the restriction on the server. Results as above.
    virtual KyResult SetRestricted(bool restricted) = 0;
    // Removes the user from the privilege's limits. Ok; ActionUnavailable when the
    // privilege offers no unlinking; else the server's result.
    virtual KyResult UnlinkResource(IKyUser& user) = 0;
    // Unlinks the relay output. Results as above.
    virtual KyResult UnlinkResource(IKyRelayOutput& relayOutput) = 0;
    // Unlinks the drawing. Results as above.
    virtual KyResult UnlinkResource(IKyDrawing& drawing) = 0;
    // Unlinks the device. Results as above.
    virtual KyResult UnlinkResource(IKyDevice& device) = 0;
    // Unlinks the data source. Results as above.
    virtual KyResult UnlinkResource(IKyDataSource& dataSource) = 0;

protected:
    // Privileges are released with Delete only.
    virtual ~IKyPrivilege() = default;
};

}  // namespace KySdk

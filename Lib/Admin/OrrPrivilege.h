#pragma once
// The REST resource of a privilege: its record's fill, the priority and restriction read
// from the server on each call, the flag and priority changes, its deletion and the
// resources it is limited to. Every record of these operations names this class's source
// file.
#include <cstdint>

#include "IKyPrivilege.h"
#include "Json/JsonObject.h"
#include "KyCollection.h"
#include "KyEnumerations.h"
#include "KyResult.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

// The kind of resource that a permission concerns: DataSource for the video, clip and
// PTZ-preset permissions, RelayOutput for relays, Drawing for the map views, User for the
// workspace and account permissions, Device for the device licence, software and
// settings permissions; kNone for every other code.
KyResourceType ResourceTypeOfPermission(KyPermission permission);

class OrrPrivilege : public OrrResource<IKyPrivilege> {
public:
    OrrPrivilege() = default;
    ~OrrPrivilege() override = default;

    // "exclude_restricted", "id", "permission", and the resource type of the permission.
    void FillStruct(IKyPrivilege& privilege, const JsonObject& document) override;
    // Reads the resource again (a failure keeps the document held) and writes its
    // "priority". Always Ok; the record is not refilled.
    virtual KyResult GetPriority(int32_t& priority);
    // The same for "restricted".
    virtual KyResult IsRestricted(bool& restricted);
    // Each PATCHes its one member to the "edit" link and logs its own record; the
    // document and the record are not re-read.
    virtual KyResult SetExcludeRestricted(bool excludeRestricted);
    virtual KyResult SetPriority(int32_t priority);
    virtual KyResult SetRestricted(bool restricted);

    // DELETE of the privilege ("privilege" in the log).
    KyResult DeletePrivilege();
    // The collection "resources" of one kind ("resource_type" sent).
    KyResult GetLinkedResources(KyCollection<IKyUser>& collection);
    KyResult GetLinkedResources(KyCollection<IKyRelayOutput>& collection);
    KyResult GetLinkedResources(KyCollection<IKyDrawing>& collection);
    KyResult GetLinkedResources(KyCollection<IKyDevice>& collection);
    KyResult GetLinkedResources(KyCollection<IKyDataSource>& collection);
    // The collection "na_resources" of one kind (items under "resources").
    KyResult GetUnlinkedResources(KyCollection<IKyUser>& collection);
    KyResult GetUnlinkedResources(KyCollection<IKyRelayOutput>& collection);
    KyResult GetUnlinkedResources(KyCollection<IKyDrawing>& collection);
    KyResult GetUnlinkedResources(KyCollection<IKyDevice>& collection);
    KyResult GetUnlinkedResources(KyCollection<IKyDataSource>& collection);
    // Links the resource to the privilege (link true) or unlinks it.
    KyResult LinkResource(const IKyUser& user, bool link);
    KyResult LinkResource(const IKyRelayOutput& relayOutput, bool link);
    KyResult LinkResource(const IKyDrawing& drawing, bool link);
    KyResult LinkResource(const IKyDevice& device, bool link);
    KyResult LinkResource(const IKyDataSource& dataSource, bool link);

private:
    // PATCHes the body to "edit": the Warning `unavailable` without the link, the Info
    // `done` after success.
    KyResult Edit(const NewJsonObject& body, const std::string& unavailable, const std::string& done);
};

}  // namespace Orrery
}  // namespace KySdk

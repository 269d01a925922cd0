#pragma once
// The public object of a privilege; its operations are those of its resource.
#include "Admin/OrrPrivilege.h"
#include "IKyPrivilege.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyPrivilege : public PublicObject<IKyPrivilege, Orrery::OrrPrivilege> {
public:
    KyPrivilege() = default;
    ~KyPrivilege() override = default;

    KyResult DeletePrivilege() override;
    KyResult GetLinkedResources(KyCollection<IKyUser>& collection) override;
    KyResult GetLinkedResources(KyCollection<IKyRelayOutput>& collection) override;
    KyResult GetLinkedResources(KyCollection<IKyDrawing>& collection) override;
    KyResult GetLinkedResources(KyCollection<IKyDevice>& collection) override;
    KyResult GetLinkedResources(KyCollection<IKyDataSource>& collection) override;
    KyResult GetPriority(int32_t& priority) override;
    KyResult GetRestricted(bool& restricted) override;
    KyResult GetUnlinkedResources(KyCollection<IKyUser>& collection) override;
    KyResult GetUnlinkedResources(KyCollection<IKyRelayOutput>& collection) override;
    KyResult GetUnlinkedResources(KyCollection<IKyDrawing>& collection) override;
    KyResult GetUnlinkedResources(KyCollection<IKyDevice>& collection) override;
    KyResult GetUnlinkedResources(KyCollection<IKyDataSource>& collection) override;
    KyResult LinkResource(IKyUser& user) override;
    KyResult LinkResource(IKyRelayOutput& relayOutput) override;
    KyResult LinkResource(IKyDrawing& drawing) override;
    KyResult LinkResource(IKyDevice& device) override;
    KyResult LinkResource(IKyDataSource& dataSource) override;
    KyResult Refresh() override;
    KyResult SetExcludeRestricted(bool excludeRestricted) override;
    KyResult SetPriority(int32_t priority) override;
    KyResult SetRestricted(bool restricted) override;
    KyResult UnlinkResource(IKyUser& user) override;
    KyResult UnlinkResource(IKyRelayOutput& relayOutput) override;
    KyResult UnlinkResource(IKyDrawing& drawing) override;
    KyResult UnlinkResource(IKyDevice& device) override;
    KyResult UnlinkResource(IKyDataSource& dataSource) override;
};

}  // namespace KySdk

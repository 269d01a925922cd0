#pragma once
// The public object of a tag.
#include "Admin/OrrTag.h"
#include "IKyTag.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyTag : public PublicObject<IKyTag, Orrery::OrrTag> {
public:
    KyTag() = default;
    ~KyTag() override = default;

    KyResult DeleteTag() override;
    KyResult GetLinkedResources(KyCollection<IKyDevice>& collection) override;
    KyResult GetLinkedResources(KyCollection<IKyDataSource>& collection) override;
    KyResult GetOwner(IKyUser*& owner) override;
    KyResult GetParent(IKyTag*& parent) override;
    KyResult LinkResource(IKyDevice& device) override;
    KyResult LinkResource(IKyDataSource& dataSource) override;
    KyResult Merge(IKyTag& other) override;
    KyResult Refresh() override;
    KyResult SetName(const char* name) override;
    KyResult SetParent(const char* parentId) override;
    KyResult UnlinkResource(IKyDevice& device) override;
    KyResult UnlinkResource(IKyDataSource& dataSource) override;
};

}  // namespace KySdk

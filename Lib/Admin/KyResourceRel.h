#pragma once
// The public object of a resource relation.
#include "Admin/OrrResourceRel.h"
#include "IKyResourceRel.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyResourceRel : public PublicObject<IKyResourceRel, Orrery::OrrResourceRel> {
public:
    // The interface's GetResource (the data source at the other end) sits beside the
    // pattern's, which hands out the resource object.
    using PublicObject<IKyResourceRel, Orrery::OrrResourceRel>::GetResource;

    KyResult GetResource(IKyDataSource*& dataSource) override;
    KyResult Refresh() override;
    KyResult SetLinked(bool linked) override;
};

}  // namespace KySdk

#include "Admin/KyResourceRel.h"

#include "Recording/KyDataSource.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

KyResult KyResourceRel::GetResource(IKyDataSource*& dataSource) {
    return GetRelated<KyDataSource>(GetResource(), "resource", dataSource);
}

KyResult KyResourceRel::Refresh() { return RefreshRecord(); }

KyResult KyResourceRel::SetLinked(bool linked) { return GetResource().SetLinked(linked); }

}  // namespace KySdk

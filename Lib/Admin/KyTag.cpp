#include "Admin/KyTag.h"

#include "Admin/KyUser.h"
#include "Devices/KyDevice.h"
#include "Json/NewJsonObject.h"
#include "Recording/KyDataSource.h"
#include "Resource/OrrTemplates.h"
#include "Resource/ResourceReferences.h"

namespace KySdk {

namespace {

// One relation serves both devices and data sources, so each listing must pass the KyResourceType
// that fits its collection.
const char* const kLinkedRelation = "resources";

}  // namespace

KyResult KyTag::DeleteTag() { return GetResource().Delete("tag"); }

KyResult KyTag::GetLinkedResources(KyCollection<IKyDevice>& collection) {
    return GetCollection<KyDevice>(GetResource(), kLinkedRelation, collection, KyResourceType::kDevice);
}

KyResult KyTag::GetLinkedResources(KyCollection<IKyDataSource>& collection) {
    return GetCollection<KyDataSource>(GetResource(), kLinkedRelation, collection, KyResourceType::kDataSource);
}

KyResult KyTag::GetOwner(IKyUser*& owner) { return GetRelated<KyUser>(GetResource(), "user", owner); }

KyResult KyTag::GetParent(IKyTag*& parent) { return GetRelated<KyTag>(GetResource(), "parent", parent); }

// The final flag is true to link and false to unlink; the type must match the argument's
// interface, since both overloads call the same helper.
KyResult KyTag::LinkResource(IKyDevice& device) {
    return LinkSource(GetResource(), device, KyResourceType::kDevice, true);
}

KyResult KyTag::LinkResource(IKyDataSource& dataSource) {
    return LinkSource(GetResource(), dataSource, KyResourceType::kDataSource, true);
}

KyResult KyTag::Merge(IKyTag& other) { return GetResource().MergeTags(other); }

KyResult KyTag::Refresh() { return RefreshRecord(); }

KyResult KyTag::SetName(const char* name) { return SetText("name", name); }

// A null id sends {"parent_id":null}: the tag becomes a top-level tag.
KyResult KyTag::SetParent(const char* parentId) {
    NewJsonObject body;
    // Null is tested first because it has its own meaning; any other text, even an empty one, is
    // sent as the id.
    if (parentId == nullptr)
        body.SetNull("parent_id");
    else
        body.SetString("parent_id", parentId);
    return Change(body);
}

KyResult KyTag::UnlinkResource(IKyDevice& device) {
    return LinkSource(GetResource(), device, KyResourceType::kDevice, false);
}

KyResult KyTag::UnlinkResource(IKyDataSource& dataSource) {
    return LinkSource(GetResource(), dataSource, KyResourceType::kDataSource, false);
}

}  // namespace KySdk

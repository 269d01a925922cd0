#include "Recording/KyDataObject.h"

#include "Admin/KyUser.h"
#include "Core/Logger.h"
#include "Resource/OrrTemplates.h"
#include "Resource/TextOut.h"

namespace KySdk {

KyResult KyDataObject::DeleteDataObject() { return GetResource().Delete("data_object"); }

KyResult KyDataObject::GetData(char* data, int32_t& size) {
    return CopyTextOut(GetResource().GetData(), data, size, {"data", "Unable to get data, not available"});
}

KyResult KyDataObject::GetUser(IKyUser*& user) { return GetRelated<KyUser>(GetResource(), "user", user); }

KyResult KyDataObject::Refresh() { return RefreshRecord(); }

KyResult KyDataObject::SetData(const char* data) {
    if (data == nullptr) return KY_LOG(InvalidParameter, "Unable to set data, no value given", Warning);
    const KyResult result = GetResource().SetData(data);
    return result == Ok ? Refresh() : result;
}

}  // namespace KySdk

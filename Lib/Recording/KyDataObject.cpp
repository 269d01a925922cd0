#include "Recording/KyDataObject.h"

#include "Admin/KyUser.h"
#include "Resource/ArgumentCheck.h"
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
    return ArgumentCheck("Unable to set data").Given(data, "no value given").Then([&] {
        const KyResult result = GetResource().SetData(data);
        return result == Ok ? Refresh() : result;
    });
}

}  // namespace KySdk

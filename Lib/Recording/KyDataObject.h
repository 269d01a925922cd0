#pragma once
// The public object of a data object.
#include "IKyDataObject.h"
#include "Recording/OrrDataObject.h"
#include "Resource/PublicObject.h"

namespace KySdk {

// The stored text lives in the resource's document (shared with the reply it came
// from), so it is never cut and is replaced whole by each fill.
class KyDataObject : public PublicObject<IKyDataObject, Orrery::OrrDataObject> {
public:
    KyDataObject() = default;
    ~KyDataObject() override = default;

    KyResult DeleteDataObject() override;
    KyResult GetData(char* data, int32_t& size) override;
    KyResult GetUser(IKyUser*& user) override;
    KyResult Refresh() override;
    KyResult SetData(const char* data) override;
};

}  // namespace KySdk

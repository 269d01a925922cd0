#pragma once
// A user summary as a data source lists the users watching it: filled from its item
// once, without a resource object.
#include "IKyUserInfo.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyUserInfo : public PlainObject<IKyUserInfo> {
public:
    KyUserInfo() = default;
    // Frees the phone numbers and leaves the record empty.
    ~KyUserInfo() override;

    KyResult Delete() override { return PlainObject<IKyUserInfo>::Delete(); }

protected:
    void Load(const JsonObject& item) override;
};

}  // namespace KySdk

#pragma once
// The public object of a device log package.
#include "Admin/OrrLog.h"
#include "IKyLog.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyLog : public PublicObject<IKyLog, Orrery::OrrLog> {
public:
    KyResult DeleteLog() override;
    KyResult GetEndpoint(char* buffer, int32_t* size) override;
    KyResult Refresh() override;
};

}  // namespace KySdk

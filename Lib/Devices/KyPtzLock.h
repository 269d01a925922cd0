#pragma once
// The public object of a camera's PTZ lock.
#include "IKyPtzLock.h"
#include "Devices/OrrPtzLock.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyPtzLock : public PublicObject<IKyPtzLock, Orrery::OrrPtzLock> {
public:
    KyPtzLock() = default;
    ~KyPtzLock() override = default;

    KyResult GetExpireTime(int32_t& expire) override;
    KyResult GetLockStatus(bool& locked) override;
    KyResult GetOwner(char* buffer, int32_t& size) override;
    KyResult Lock(int32_t expire) override;
    KyResult Refresh() override;
    KyResult Unlock() override;
};

}  // namespace KySdk

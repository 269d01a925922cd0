#include "Devices/KyPtzLock.h"

#include "Resource/TextOutProbe.h"

namespace KySdk {

KyResult KyPtzLock::Delete() { return PublicObject::Delete(); }

KyResult KyPtzLock::GetExpireTime(int32_t& expire) { return GetResource().GetExpire(expire); }

KyResult KyPtzLock::GetLockStatus(bool& locked) { return GetResource().IsLocked(locked); }

KyResult KyPtzLock::GetOwner(char* buffer, int32_t& size) {
    std::string owner;
    GetResource().GetOwner(owner);
    // Nobody holding the lock is an answer too: an empty text, room allowing.
    if (owner.empty()) {
        if (buffer != nullptr && size > 0) buffer[0] = '\0';
        return Ok;
    }
    return CopyTextOutOrProbe(owner, buffer, size, {"owner", std::string()});
}

KyResult KyPtzLock::Lock(int32_t expire) { return GetResource().SetLock(true, expire); }

KyResult KyPtzLock::Refresh() { return GetResource().RefreshAndFill(*this); }

KyResult KyPtzLock::Unlock() { return GetResource().SetLock(false, 0); }

void KyPtzLock::Load(const JsonObject& document) { GetResource().FillStruct(*this, document); }

}  // namespace KySdk

#include "Devices/KyPtzLock.h"

#include "Resource/TextOut.h"

namespace KySdk {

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
    return CopyTextOut(owner, buffer, size, {"owner", std::string()});
}

KyResult KyPtzLock::Lock(int32_t expire) { return GetResource().SetLock(true, expire); }

KyResult KyPtzLock::Refresh() { return RefreshRecord(); }

KyResult KyPtzLock::Unlock() { return GetResource().SetLock(false, 0); }

}  // namespace KySdk

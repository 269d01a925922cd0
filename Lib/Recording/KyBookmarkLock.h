#pragma once
// The public object of a bookmark's lock.
#include "IKyBookmarkLock.h"
#include "Recording/OrrBookmarkLock.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyBookmarkLock : public PublicObject<IKyBookmarkLock, Orrery::OrrBookmarkLock> {
public:
    KyBookmarkLock() = default;
    ~KyBookmarkLock() override = default;

    KyResult Refresh() override;
    KyResult SetEndTime(const char* endTime) override;
    KyResult SetLockEnabled(bool enabled) override;
    KyResult SetStartTime(const char* startTime) override;
};

}  // namespace KySdk

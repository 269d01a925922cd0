#include "Recording/KyBookmarkLock.h"

namespace KySdk {

KyResult KyBookmarkLock::Refresh() { return RefreshRecord(); }

KyResult KyBookmarkLock::SetEndTime(const char* endTime) { return SetText("end_time", endTime); }

KyResult KyBookmarkLock::SetLockEnabled(bool lockEnabled) { return SetEnabled(lockEnabled); }

KyResult KyBookmarkLock::SetStartTime(const char* startTime) { return SetText("start_time", startTime); }

}  // namespace KySdk

#include "Recording/KyBookmark.h"

#include "Recording/KyBookmarkLock.h"
#include "Recording/KyDataSource.h"

namespace KySdk {

KyResult KyBookmark::DeleteBookmark() { return GetResource().Delete("bookmark"); }

KyResult KyBookmark::GetDataSource(IKyDataSource*& dataSource) {
    return GetRelated<KyDataSource>(GetResource(), "data_source", dataSource);
}

KyResult KyBookmark::GetLock(IKyBookmarkLock*& lock) {
    return GetInlineObject<KyBookmarkLock>(GetResource(), "lock", lock);
}

KyResult KyBookmark::Refresh() { return RefreshRecord(); }

KyResult KyBookmark::SetDescription(const char* description) { return SetText("description", description); }

KyResult KyBookmark::SetName(const char* name) { return SetText("name", name); }

}  // namespace KySdk

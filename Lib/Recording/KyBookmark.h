#pragma once
// The public object of a bookmark.
#include "IKyBookmark.h"
#include "Recording/OrrBookmark.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyBookmark : public PublicObject<IKyBookmark, Orrery::OrrBookmark> {
public:
    KyBookmark() = default;
    ~KyBookmark() override = default;

    KyResult DeleteBookmark() override;
    KyResult GetDataSource(IKyDataSource*& dataSource) override;
    KyResult GetLock(IKyBookmarkLock*& lock) override;
    KyResult Refresh() override;
    KyResult SetDescription(const char* description) override;
    KyResult SetName(const char* name) override;
};

}  // namespace KySdk

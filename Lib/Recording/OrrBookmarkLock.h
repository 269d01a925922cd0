#pragma once
// The REST resource of a bookmark's lock: its record's fields. Its document is the
// "lock" object of the bookmark's document, whose own links serve its refresh and edits.
#include "IKyBookmarkLock.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrBookmarkLock : public OrrResource<IKyBookmarkLock> {
public:
    OrrBookmarkLock() = default;
    ~OrrBookmarkLock() override = default;

    void FillStruct(IKyBookmarkLock& lock, const JsonObject& document) override;
};

}  // namespace Orrery
}  // namespace KySdk

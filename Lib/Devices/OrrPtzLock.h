#pragma once
// The REST resource of a camera's PTZ lock: reads the lock's state, expiry and owner
// from its document and locks or unlocks the PTZ control.
#include <string>

#include "IKyPtzLock.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrPtzLock : public OrrResource<IKyPtzLock> {
public:
    OrrPtzLock() = default;
    ~OrrPtzLock() override = default;

    // Copies "id" into the record.
    void FillStruct(IKyPtzLock& lock, const JsonObject& document) override;
    // Each getter reads the lock again (a failed read is ignored) and answers from the
    // document then held. Always Ok.
    virtual KyResult GetExpire(int& expire);
    virtual KyResult IsLocked(bool& locked);
    virtual KyResult GetOwner(std::string& owner);
    // PATCHes {"lock": lock} to the "edit" link, with "expire" when it is above 0.
    virtual KyResult SetLock(bool lock, int expire);
};

}  // namespace Orrery
}  // namespace KySdk

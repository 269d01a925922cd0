#pragma once
// The REST resource of the lock that a user holds on a resource.
#include "IKyResourceLock.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrResourceLock : public OrrResource<IKyResourceLock> {
public:
    void FillStruct(IKyResourceLock& lock, const JsonObject& document) override;
};

}  // namespace Orrery
}  // namespace KySdk

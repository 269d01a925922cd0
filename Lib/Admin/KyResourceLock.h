#pragma once
// The public object of a resource lock.
#include "Admin/OrrResourceLock.h"
#include "IKyResourceLock.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyResourceLock : public PublicObject<IKyResourceLock, Orrery::OrrResourceLock> {
public:
    KyResult DeleteLock() override;
};

}  // namespace KySdk

#pragma once
// The lock that a user holds on a resource (a drawing).
#include "KyResult.h"

namespace KySdk {

// One resource lock, handed out by IKyDrawing::GetLock. Its members are those of the
// document it was made from; it has no Refresh. Texts are cut to 63 bytes and end with a
// NUL. The caller owns the lock and releases it with Delete.
class IKyResourceLock {
public:
    char id[64];     // "id"
    char owner[64];  // "owner", the holder of the lock as the server gives it

    // Destroys the object and releases its memory (the lock on the server stays). Always Ok.
    virtual KyResult Delete() = 0;
    // Releases the lock on the server. Ok; ActionUnavailable when the lock cannot be
    // released by this user; else the server's result.
    virtual KyResult DeleteLock() = 0;

protected:
    // Locks are released with Delete only.
    virtual ~IKyResourceLock() = default;
};

}  // namespace KySdk

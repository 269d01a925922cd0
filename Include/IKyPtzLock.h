#pragma once
// The PTZ lock of a camera: who may drive its PTZ control, and until when.
#include <cstdint>

#include "KyResult.h"

namespace KySdk {

// The lock keeps only its id in the record; each getter reads the lock's current state
// from the server first (and reports Ok also when that read fails, answering from what
// the lock already holds). The caller owns the lock and releases it with Delete.
class IKyPtzLock {
public:
    char id[64];  // "id", cut to 63 bytes and a NUL

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Reads the lock again and writes its expiry value, as the server gives it (0 when
    // it has none), into `expire`. Always Ok.
    virtual KyResult GetExpireTime(int32_t& expire) = 0;
    // Reads the lock again and writes whether the PTZ control is locked. Always Ok.
    virtual KyResult GetLockStatus(bool& locked) = 0;
    // Reads the lock again and copies the owner's name into `buffer` (`size` bytes).
    // When the name does not fit: InsufficientSize with the size needed (length + 1) in
    // `size`. Otherwise Ok with `size` unchanged; an empty owner is an empty text. A null
    // buffer with enough room copies nothing.
    virtual KyResult GetOwner(char* buffer, int32_t& size) = 0;
    // Locks the PTZ control; an expire value above 0 is sent with it. The record is not
    // re-read. Ok; ActionUnavailable when the lock cannot be changed; else the server's
    // result.
    virtual KyResult Lock(int32_t expire) = 0;
    // Reads the lock again and copies its id. Always Ok.
    virtual KyResult Refresh() = 0;
    // Unlocks the PTZ control. Results as for Lock.
    virtual KyResult Unlock() = 0;

protected:
    // Locks are released with Delete only.
    virtual ~IKyPtzLock() = default;
};

}  // namespace KySdk

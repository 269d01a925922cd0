#pragma once
// The lock of a bookmark: a lock over a time range of the recording, with a flag that
// switches it on and off.
#include <cstdint>

#include "KyResult.h"

namespace KySdk {

// One bookmark lock, a copy taken from its bookmark (IKyBookmark::GetLock): a later
// Refresh of the bookmark does not change it, and its own changes reach the bookmark's
// record when the bookmark is read again. Texts are cut to 63 bytes and end with a NUL.
//
// Setters change the value on the server (the times sent as the caller gives them) and
// then read the lock again; they return Ok, ActionUnavailable when the lock cannot be
// edited, or the server's result, and a refused setter leaves the record as it was. The
// caller owns the lock and releases it with Delete.
class IKyBookmarkLock {
public:
    bool enabled;       // "enabled": the lock is in force
    char endTime[64];   // "end_time", a UTC time text
    char startTime[64]; // "start_time", a UTC time text

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Reads the lock again through its own link and fills the record. Always Ok: when
    // the read fails the record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Sets the end of the locked range (setter).
    virtual KyResult SetEndTime(const char* endTime) = 0;
    // Switches the lock on or off (setter).
    virtual KyResult SetLockEnabled(bool enabled) = 0;
    // Sets the start of the locked range (setter).
    virtual KyResult SetStartTime(const char* startTime) = 0;

protected:
    // Locks are released with Delete only.
    virtual ~IKyBookmarkLock() = default;
};

}  // namespace KySdk

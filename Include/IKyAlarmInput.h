#pragma once
// An alarm input: a device's contact that reports whether it is active.
#include <cstdint>

#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One alarm input. Texts are cut to their field size less one byte and end with a NUL.
//
// Setters change the value on the server and then read the input again; they return Ok,
// ActionUnavailable when the input cannot be edited, or the server's result, and a
// refused setter leaves the record as it was. The caller owns the input and releases it
// with Delete.
class IKyAlarmInput {
public:
    char description[255];  // "description"
    char id[64];            // "id"
    char name[64];          // "name"
    KyActiveState state;    // "state"

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Hands out the input's device, which the caller owns. ActionUnavailable without
    // such a link; Failure when the request fails.
    virtual KyResult GetDevice(IKyDevice*& device) = 0;
    // Reads the input again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Sets the description (setter).
    virtual KyResult SetDescription(const char* description) = 0;
    // Renames the input (setter).
    virtual KyResult SetName(const char* name) = 0;

protected:
    // Alarm inputs are released with Delete only.
    virtual ~IKyAlarmInput() = default;
};

}  // namespace KySdk

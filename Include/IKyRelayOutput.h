#pragma once
// A relay output: a device's contact that the caller switches active or inactive.
#include <cstdint>

#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One relay output. Texts are cut to their field size less one byte and end with a NUL.
//
// Setters (Enable, Disable, SetDescription, SetName) change the value on the server and
// then read the output again; they return Ok, ActionUnavailable when the output cannot
// be edited, or the server's result, and a refused setter leaves the record as it was.
// The caller owns the output and releases it with Delete.
class IKyRelayOutput {
public:
    bool enabled;           // "enabled"
    char description[255];  // "description"
    char id[64];            // "id"
    char name[64];          // "name"
    KyActiveState state;    // "state"

    // Switches the relay active. The record is not read again: `state` shows the change
    // after Refresh. ActionUnavailable when the output or its trigger offers no way to
    // switch it; else the server's result.
    virtual KyResult Activate() = 0;
    // Switches the relay inactive. Results as for Activate.
    virtual KyResult Deactivate() = 0;
    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Disables the output (setter).
    virtual KyResult Disable() = 0;
    // Enables the output (setter).
    virtual KyResult Enable() = 0;
    // Hands out the output's device, which the caller owns. ActionUnavailable without
    // such a link; Failure when the request fails.
    virtual KyResult GetDevice(IKyDevice*& device) = 0;
    // Reads the output again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Sets the description (setter).
    virtual KyResult SetDescription(const char* description) = 0;
    // Renames the output (setter).
    virtual KyResult SetName(const char* name) = 0;

protected:
    // Relay outputs are released with Delete only.
    virtual ~IKyRelayOutput() = default;
};

}  // namespace KySdk

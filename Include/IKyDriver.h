#pragma once
// A device driver that the system offers.
#include "KyResult.h"

namespace KySdk {

// One driver. Texts are cut to 63 bytes and end with a NUL. The caller owns the driver
// and releases it with Delete.
class IKyDriver {
public:
    char name[64];     // "name"
    char type[64];     // "type"
    char vendor[64];   // "vendor"
    char version[64];  // "version"

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Reads the driver again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;

protected:
    // Drivers are released with Delete only.
    virtual ~IKyDriver() = default;
};

}  // namespace KySdk

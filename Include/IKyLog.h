#pragma once
// A device log: a package of a device's logs that the server collects on request and
// offers for download.
#include <cstdint>

#include "KyResult.h"

namespace KySdk {

// One log package, listed by IKyDevice::GetLogs. Texts are cut to 63 bytes and end with a
// NUL. The caller owns the log and releases it with Delete.
class IKyLog {
public:
    char completed[64];  // "completed", when the package was completed (the server's time text)
    char id[64];         // "id"
    char initiated[64];  // "initiated", when the collection was started (the server's time text)

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the log package on the server; the object stays valid until Delete. Ok;
    // ActionUnavailable when the log cannot be deleted; else the server's result.
    virtual KyResult DeleteLog() = 0;
    // Reads the log again and copies the package's absolute download address into
    // `buffer` (`*size` bytes). Ok with `*size` unchanged; InsufficientSize with the size
    // needed (length + 1) in `*size`; ActionUnavailable when the package is not ready
    // (no download address yet); InvalidParameter for a null size (judged before the log
    // is read), or a null buffer where the size would suffice.
    virtual KyResult GetEndpoint(char* buffer, int32_t* size) = 0;
    // Reads the log again and fills the record. Always Ok: when the read fails the record
    // is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;

protected:
    // Logs are released with Delete only.
    virtual ~IKyLog() = default;
};

}  // namespace KySdk

#pragma once
// A manual recording: a recording of one data source started on request, whose
// expiration timers the server keeps and the caller can reset.
#include <cstdint>

#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One manual recording. Texts are cut to their field size less one byte and end with a
// NUL. The caller owns the object and releases it with Delete; DeleteManualRecording
// removes the recording on the server.
class IKyManualRecording {
public:
    char dataSourceId[1024];  // "data_source_id": the id of the recorded data source
    char id[64];              // "id"
    char owner[64];           // "owner", as the server gives it
    char time[64];            // "time", a UTC time text

    // Destroys the object and releases its memory (the recording stays on the server).
    // Always Ok.
    virtual KyResult Delete() = 0;
    // Removes the manual recording on the server; the object stays to be released with
    // Delete. Ok; ActionUnavailable when the recording cannot be deleted; else the
    // server's result.
    virtual KyResult DeleteManualRecording() = 0;
    // Hands out the recorded data source, which the caller owns. Ok; ActionUnavailable
    // without a link to it; Failure when its request fails (`dataSource` unchanged).
    virtual KyResult GetDataSource(IKyDataSource*& dataSource) = 0;
    // Reads the recording again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Resets the recording's expiration timers on the server. The record is not re-read
    // (Refresh shows the new times). Ok; ActionUnavailable when the recording offers no
    // reset; else the server's result.
    virtual KyResult ResetExpiration() = 0;

protected:
    // Manual recordings are released with Delete only.
    virtual ~IKyManualRecording() = default;
};

}  // namespace KySdk

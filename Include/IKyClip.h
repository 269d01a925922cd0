#pragma once
// A clip: one stretch of a data source's recorded video on a data storage, with the
// data interfaces of the recording and the address of its snapshot images.
#include <cstdint>

#include "IKyDataSource.h"
#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// Which query parameter of a clip's snapshot address a filter's value is sent as. A
// filter with any other key is skipped.
enum class KySnapshotFilterKey : int32_t {
    kNone = 0,
    kStartTime = 1,  // "start_time"
    kEndTime = 2,    // "end_time"
    kWidth = 3,      // "width"
    kOffset = 4,     // "offset"
};

// One filter of IKyClip::GetSnapshotsEndpoint: the query value as text (read no further
// than its 63 bytes before the last) and its key. A new record is all zero.
struct KySnapshotFilter {
    char value[64] = {};
    KySnapshotFilterKey key = KySnapshotFilterKey::kNone;
};

// One clip, as the server listed it when the collection was read; it has no refresh.
// Texts are cut to their field size less one byte and end with a NUL. The caller owns
// the clip and releases it with Delete.
class IKyClip {
public:
    char dataSourceId[1024];         // "data_source_id"
    char dataSourceName[64];         // "data_source_name"
    char dataStorageId[64];          // "data_storage_id"
    char endTime[64];                // "end_time", a UTC time text
    char sourceDataStorageId[64];    // "source_data_storage_id"
    char startTime[64];              // "start_time", a UTC time text
    char type[64];                   // "type", as the server gives it
    int32_t dataInterfaceSize;       // the number of entries in `dataInterfaces`
    // The recording's data interfaces in the server's order (endpoints as the server
    // gives them); null when there are none. Owned by the clip.
    IKyDataInterface** dataInterfaces;
    KyFramerate framerate;           // "framerate"
    KyRecordingEvent event;          // "event": what triggered the recording

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Copies the absolute address of the clip's snapshot images, with the filters as its
    // query (names in alphabetical order, values percent-encoded, the first filter of a
    // key wins), into `endpoint` (`size` bytes). Reads `filterSize` records of `filters`.
    // Ok with `size` unchanged; InsufficientSize with the size needed (length + 1) in
    // `size`; ActionUnavailable when the clip offers no snapshots; InvalidParameter for
    // null filters with a filterSize, or a null buffer where the size would suffice.
    virtual KyResult GetSnapshotsEndpoint(const KySnapshotFilter* filters, int32_t filterSize, char* endpoint,
                                          int32_t& size) = 0;

protected:
    // Clips are released with Delete only.
    virtual ~IKyClip() = default;
};

}  // namespace KySdk

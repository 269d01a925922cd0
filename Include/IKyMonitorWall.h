#pragma once
// A monitor wall: monitors arranged by position.
#include <cstdint>

#include "IKyMonitor.h"
#include "KyCollection.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// Where one monitor stands on a wall: its id and its rectangle (height, left, top,
// width), as the server gives them. A plain record without operations. A new record is
// all zero; the id is cut to 63 bytes and ends with a NUL.
struct KyMonitorPosition {
    char monitorId[64] = {};  // "monitor_id"
    int32_t h = 0;            // "position"."h"
    int32_t l = 0;            // "position"."l"
    int32_t t = 0;            // "position"."t"
    int32_t w = 0;            // "position"."w"
};

// One monitor wall. Texts are cut to their field size less one byte and end with a NUL.
//
// Setters change the value on the server and then read the wall again; they return Ok,
// ActionUnavailable when the wall cannot be edited, InvalidParameter (nothing sent) for
// a null text or a null array with a count above 0, or the server's result, and a
// failed setter leaves the record as it was. The caller owns the wall and releases it
// with Delete; the positions are owned by the wall.
class IKyMonitorWall {
public:
    char id[64];           // "id"
    char name[64];         // "name"
    int32_t positionSize;  // the number of records in `positions`
    // The monitors' positions in the server's order, one array of positionSize records;
    // null when there are none. Owned by the wall and valid until its next Refresh,
    // successful setter or deletion.
    KyMonitorPosition* positions;

    // Destroys the object and releases its memory (the wall stays on the server). Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the wall on the server; the object stays valid. Ok; ActionUnavailable when
    // the wall cannot be deleted; else the server's result.
    virtual KyResult DeleteMonitorWall() = 0;
    // Lists the wall's monitors.
    virtual KyResult GetMonitors(KyCollection<IKyMonitor>& collection) = 0;
    // Reads the wall again and fills the record. Always Ok: when the read fails the record
    // is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Renames the wall (setter).
    virtual KyResult SetName(const char* name) = 0;
    // Replaces the wall's positions with the `count` records of `positions` (none for a
    // count of 0 or less), then reads the wall again (setter). The records stay the
    // caller's.
    virtual KyResult SetPositions(KyMonitorPosition* positions, int32_t count) = 0;

protected:
    // Monitor walls are released with Delete only.
    virtual ~IKyMonitorWall() = default;
};

}  // namespace KySdk

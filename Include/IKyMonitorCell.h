#pragma once
// One cell of a monitor's layout: the data source it shows, from which time and at
// which speed.
#include <cstdint>

#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One monitor cell, listed by its monitor. Texts are cut to their field size less one
// byte and end with a NUL.
//
// Each change is sent to the server and the cell is then read again; a change returns
// Ok, ActionUnavailable when the cell cannot be edited, or the server's result, and a
// failed change leaves the record as it was. The caller owns the cell and releases it
// with Delete.
class IKyMonitorCell {
public:
    char dataSourceId[1024];  // "data_source_id": the data source shown; empty for none
    int32_t index;            // "index": the cell's place in its monitor's layout
    float speed;              // "speed", as the server gives it
    char time[64];            // "time": the time shown, as the server gives it; empty for none
    char timeAnchor[64];      // "time_anchor", as the server gives it

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Reads the cell again and fills the record. Always Ok: when the read fails the record
    // is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Shows the data source at normal speed; null shows none.
    virtual KyResult SetDataSource(const char* dataSourceId) = 0;
    // Sets the playback speed (sent with two decimals). InvalidParameter, nothing sent,
    // for a speed that is not a finite number.
    virtual KyResult SetSpeed(float speed) = 0;
    // Shows the cell's current data source from the given time; null returns it to live.
    virtual KyResult SetTime(const char* time) = 0;

protected:
    // Monitor cells are released with Delete only.
    virtual ~IKyMonitorCell() = default;
};

}  // namespace KySdk

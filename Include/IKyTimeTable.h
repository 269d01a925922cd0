#pragma once
// A time table: a named set of weekly time ranges, optionally bounded by a start date
// and an end date. Rules and schedule triggers name time tables by id.
#include <cstdint>

#include "KyEnumerations.h"
#include "KyResult.h"

namespace KySdk {

// One weekly time range: from a time of day to another on one day of the week.
//
// Plain record without operations. The time table owns the records it hands out; the
// records a caller fills for SetWeeklyTimeRanges stay the caller's, and the library
// reads each text only up to its field's size. Note the order: `to` before `from`.
// A new record is all zero.
struct KyWeeklyTimeRange {
    char to[9] = {};                         // "to": end time as text, at most 8 bytes and a NUL
    char from[9] = {};                       // "from": start time, the same form
    KyDayOfWeek day = KyDayOfWeek::kNone;    // "day"
};

// One time table. Texts are cut to 63 bytes and end with a NUL.
//
// Setters send one change to the server and, when it is accepted, read the time table
// again, so that the record shows the server's values: Ok; ActionUnavailable when the
// time table cannot be edited; InvalidParameter, sending nothing, for a value that
// cannot be sent; else the server's result, with the record unchanged.
//
// The caller owns every time table it receives and releases it with Delete.
class IKyTimeTable {
public:
    char endDate[64];             // "end_date": last date of validity as the server writes it; empty for none
    char id[64];                  // "id"
    char name[64];                // "name"
    char startDate[64];           // "start_date": first date of validity; empty for none
    int32_t weeklyTimeRangeSize;  // the number of records in `weeklyTimeRanges`
    // The ranges in the server's order; null when there are none. Owned by the time table.
    KyWeeklyTimeRange** weeklyTimeRanges;

    // Destroys the object (and the ranges it owns) and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the time table on the server; the object stays and is still released with
    // Delete. Ok; ActionUnavailable when it cannot be deleted; else the server's result.
    virtual KyResult DeleteTimeTable() = 0;
    // Reads the time table again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Sets the end date (a date text as the server writes it); null or an empty text
    // removes it. Results as for every setter.
    virtual KyResult SetEndDate(const char* endDate) = 0;
    // Renames the time table. InvalidParameter for a null name.
    virtual KyResult SetName(const char* name) = 0;
    // Sets the start date; null or an empty text removes it. Results as for every setter.
    virtual KyResult SetStartDate(const char* startDate) = 0;
    // Replaces the weekly time ranges with the `count` ranges of `ranges`, in order (a
    // count of 0 or less clears them). Every range is checked before anything is sent:
    // InvalidParameter for a null array with a count above 0, a null entry, an empty
    // `to` or `from`, or a day that is not 1 to 7. The caller keeps the ranges.
    virtual KyResult SetWeeklyTimeRanges(const KyWeeklyTimeRange* const* ranges, int32_t count) = 0;

protected:
    // Time tables are released with Delete only.
    virtual ~IKyTimeTable() = default;
};

}  // namespace KySdk

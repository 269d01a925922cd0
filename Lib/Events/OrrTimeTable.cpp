/*
 * Copies a time table's JSON document into its record and turns a single weekly range back into a
 * JSON object. FillStruct allocates the ranges that FreeArrays releases, so a record that is
 * filled again has to pass through FreeArrays first.
 */
#include "Events/OrrTimeTable.h"

#include <string>
#include <vector>

#include "Core/EnumerationTexts.h"
#include "Core/TextField.h"
#include "Resource/OwnedArray.h"

namespace KySdk {
namespace Orrery {

void OrrTimeTable::FillStruct(IKyTimeTable& timeTable, const JsonObject& document) {
    CopyText(timeTable.endDate, document.GetString("end_date"));
    CopyText(timeTable.id, document.GetString("id"));
    CopyText(timeTable.name, document.GetString("name"));
    CopyText(timeTable.startDate, document.GetString("start_date"));
    const std::vector<JsonObject> ranges = document.GetObjectArray("weekly_time_ranges");
    // The loop below runs to the size held in the record, so element i of the document goes to
    // range i: two elements fill ranges 0 and 1, and an empty list leaves nothing to fill.
    MakeOwnedArray<KyWeeklyTimeRange>(timeTable.weeklyTimeRanges, timeTable.weeklyTimeRangeSize,
                                      static_cast<int32_t>(ranges.size()));
    for (int32_t i = 0; i < timeTable.weeklyTimeRangeSize; ++i) {
        KyWeeklyTimeRange& range = *timeTable.weeklyTimeRanges[i];
        CopyText(range.to, ranges[i].GetString("to"));
        CopyText(range.from, ranges[i].GetString("from"));
        range.day = EnumerationFromText<KyDayOfWeek>(ranges[i].GetString("day"));
    }
}

void OrrTimeTable::FreeArrays(IKyTimeTable& timeTable) {
    FreeOwnedRecords<KyWeeklyTimeRange>(timeTable.weeklyTimeRanges, timeTable.weeklyTimeRangeSize);
}

NewJsonObject WeeklyTimeRangeObject(const KyWeeklyTimeRange& range) {
    NewJsonObject object;
    object.SetString("to", ReadText(range.to));
    object.SetString("from", ReadText(range.from));
    const std::string_view day = EnumerationToText(range.day);
    // A day without a text leaves the member out instead of sending an empty one, so day 0 gives
    // an object with only "to" and "from".
    if (!day.empty()) object.SetString("day", std::string(day));
    return object;
}

}  // namespace Orrery
}  // namespace KySdk

#pragma once
// The REST resource of one time table: fills the time table's record, with its weekly
// time ranges, from the time table's document.
#include "IKyTimeTable.h"
#include "Json/JsonObject.h"
#include "Json/NewJsonObject.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrTimeTable : public OrrResource<IKyTimeTable> {
public:
    OrrTimeTable() = default;
    ~OrrTimeTable() override = default;

    // "end_date", "id", "name", "start_date" and one new range per element of
    // "weekly_time_ranges" ("to", "from", "day"). The ranges must have been freed.
    void FillStruct(IKyTimeTable& timeTable, const JsonObject& document) override;
    // Frees the ranges (each zero-filled first) and their array.
    void FreeArrays(IKyTimeTable& timeTable) override;
};

// The request object of one weekly time range: "to" and "from" (each read no further
// than its field) and "day", the day's text, for a day of 1 to 7.
NewJsonObject WeeklyTimeRangeObject(const KyWeeklyTimeRange& range);

}  // namespace Orrery
}  // namespace KySdk

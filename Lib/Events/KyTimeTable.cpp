#include "Events/KyTimeTable.h"

#include <vector>

#include "Core/TextField.h"
#include "Json/NewJsonObject.h"
#include "Resource/ArgumentCheck.h"

namespace KySdk {

namespace {

// Compares the underlying numbers, which relies on the days being numbered without gaps from
// kMonday up to kSunday.
bool IsDay(KyDayOfWeek day) {
    return static_cast<int32_t>(day) >= static_cast<int32_t>(KyDayOfWeek::kMonday) &&
           static_cast<int32_t>(day) <= static_cast<int32_t>(KyDayOfWeek::kSunday);
}

// Why the range cannot be sent; empty when it can. A range must name both times and
// one of the seven days.
std::string RangeFault(const KyWeeklyTimeRange* range, int32_t index) {
    // The null test comes first because the tests below read through the pointer.
    if (range == nullptr) return "time range " + std::to_string(index) + " is null";
    if (ReadText(range->to).empty()) return "the end time of a time range value is empty";
    if (ReadText(range->from).empty()) return "the start time of a time range value is empty";
    // kNone gets its own wording as a day left unset; other values outside the week are reported
    // with their number, so a day cast from 9 yields "is 9, not one of 1 to 7".
    if (range->day == KyDayOfWeek::kNone) return "the day of a time range value is unknown";
    if (!IsDay(range->day))
        return "the day of a time range value is " + std::to_string(static_cast<int32_t>(range->day)) +
               ", not one of 1 to 7";
    return std::string();
}

}  // namespace

KyResult KyTimeTable::DeleteTimeTable() { return GetResource().Delete("time table"); }

KyResult KyTimeTable::Refresh() { return RefreshRecord(); }

KyResult KyTimeTable::SetEndDate(const char* endDate) { return SetDate("end_date", endDate); }

KyResult KyTimeTable::SetName(const char* newName) { return SetText("name", newName); }

KyResult KyTimeTable::SetStartDate(const char* startDate) { return SetDate("start_date", startDate); }

KyResult KyTimeTable::SetWeeklyTimeRanges(const KyWeeklyTimeRange* const* ranges, int32_t count) {
    ArgumentCheck check("Unable to set weekly time range");
    check.Counted(ranges, count, "no time ranges given");
    std::vector<NewJsonObject> objects;
    for (int32_t i = 0; check.Passed() && i < count; ++i) {
        const std::string fault = RangeFault(ranges[i], i);
        if (check.Holds(fault.empty(), fault).Passed()) objects.push_back(Orrery::WeeklyTimeRangeObject(*ranges[i]));
    }
    return check.Then([&] {
        NewJsonObject body;
        body.SetObjectArray("weekly_time_ranges", objects);
        return Change(body);
    });
}

KyResult KyTimeTable::SetDate(const std::string& key, const char* date) {
    NewJsonObject body;
    // The null test must stay ahead of the dereference.
    if (date == nullptr || *date == '\0')
        body.SetNull(key);
    else
        body.SetString(key, date);
    return Change(body);
}

}  // namespace KySdk

#pragma once
// The public object of a time table.
#include <string>

#include "IKyTimeTable.h"
#include "Events/OrrTimeTable.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyTimeTable : public PublicObject<IKyTimeTable, Orrery::OrrTimeTable> {
public:
    KyTimeTable() = default;
    ~KyTimeTable() override = default;

    KyResult DeleteTimeTable() override;
    KyResult Refresh() override;
    KyResult SetEndDate(const char* endDate) override;
    KyResult SetName(const char* name) override;
    KyResult SetStartDate(const char* startDate) override;
    KyResult SetWeeklyTimeRanges(const KyWeeklyTimeRange* const* ranges, int32_t count) override;

private:
    // PATCHes the date text, or null for a null or empty text (no date).
    KyResult SetDate(const std::string& key, const char* date);
};

}  // namespace KySdk

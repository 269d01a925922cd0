#pragma once
// The public object of a schedule.
#include "IKySchedule.h"
#include "Events/OrrSchedule.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KySchedule : public PublicObject<IKySchedule, Orrery::OrrSchedule> {
public:
    KySchedule() = default;
    ~KySchedule() override = default;

    KyResult AddScheduleTrigger(const KyNewScheduleTrigger& trigger) override;
    KyResult DeleteSchedule() override;
    KyResult GetLinkedResources(KyCollection<IKyDataSource>& collection) override;
    KyResult GetScheduleTriggers(KyCollection<IKyScheduleTrigger>& collection) override;
    KyResult LinkResource(IKyDataSource& dataSource) override;
    KyResult Refresh() override;
    KyResult SetAction(KyScheduleAction action) override;
    KyResult SetName(const char* name) override;
    KyResult SetUseAllDataSources(bool allDataSources) override;
    KyResult UnlinkResource(IKyDataSource& dataSource) override;

private:
    // Links or unlinks the data source by its id, with the type "DataSource".
    KyResult UpdateDataSource(const IKyDataSource& dataSource, bool link);
};

}  // namespace KySdk

#include "Events/KySchedule.h"

#include <string>

#include "Core/TextField.h"
#include "Recording/KyDataSource.h"
#include "Resource/ArgumentCheck.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

KyResult KySchedule::AddScheduleTrigger(const KyNewScheduleTrigger& trigger) {
    return GetResource().AddScheduleTrigger(trigger);
}

KyResult KySchedule::DeleteSchedule() { return GetResource().Delete("schedule"); }

KyResult KySchedule::GetLinkedResources(KyCollection<IKyDataSource>& collection) {
    return GetCollection<KyDataSource>(GetResource(), "resources", collection, KyResourceType::kDataSource);
}

KyResult KySchedule::GetScheduleTriggers(KyCollection<IKyScheduleTrigger>& collection) {
    return GetResource().GetScheduleTriggers(collection);
}

// The flag picks the direction: true links here, and UnlinkResource passes false.
KyResult KySchedule::LinkResource(IKyDataSource& dataSource) { return UpdateDataSource(dataSource, true); }

KyResult KySchedule::Refresh() { return RefreshRecord(); }

KyResult KySchedule::SetAction(KyScheduleAction newAction) { return SetEnumeration("action", "action", newAction); }

KyResult KySchedule::SetName(const char* newName) { return SetText("name", newName); }

KyResult KySchedule::SetUseAllDataSources(bool useAll) { return SetBool("all_data_sources", useAll); }

KyResult KySchedule::UnlinkResource(IKyDataSource& dataSource) { return UpdateDataSource(dataSource, false); }

KyResult KySchedule::UpdateDataSource(const IKyDataSource& dataSource, bool link) {
    const std::string dataSourceId = ReadText(dataSource.id);
    return ArgumentCheck(std::string("Unable to ") + (link ? "link" : "unlink") + " sources")
        .Holds(!dataSourceId.empty(), "the data source has no id")
        .Then([&] { return GetResource().UpdateSources(dataSourceId, "DataSource", link); });
}

}  // namespace KySdk

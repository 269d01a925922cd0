#include "Displays/KyMonitorWall.h"

#include "Displays/KyMonitor.h"
#include "Resource/ArgumentCheck.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

KyResult KyMonitorWall::DeleteMonitorWall() { return GetResource().Delete("monitor_wall"); }

KyResult KyMonitorWall::GetMonitors(KyCollection<IKyMonitor>& collection) {
    return GetCollection<KyMonitor>(GetResource(), "monitors", collection);
}

KyResult KyMonitorWall::Refresh() { return RefreshRecord(); }

KyResult KyMonitorWall::SetName(const char* value) { return SetText("name", value); }

KyResult KyMonitorWall::SetPositions(KyMonitorPosition* value, int32_t count) {
    return ArgumentCheck("Unable to set positions").Counted(value, count, "no positions given").Then([&] {
        return Change(Orrery::PositionsBody(value, count));
    });
}

}  // namespace KySdk

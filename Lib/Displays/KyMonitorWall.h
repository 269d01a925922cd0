#pragma once
// The public object of a monitor wall.
#include "Displays/OrrMonitorWall.h"
#include "IKyMonitorWall.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyMonitorWall : public PublicObject<IKyMonitorWall, Orrery::OrrMonitorWall> {
public:
    KyMonitorWall() = default;
    ~KyMonitorWall() override = default;

    KyResult DeleteMonitorWall() override;
    KyResult GetMonitors(KyCollection<IKyMonitor>& collection) override;
    KyResult Refresh() override;
    KyResult SetName(const char* name) override;
    KyResult SetPositions(KyMonitorPosition* positions, int32_t count) override;
};

}  // namespace KySdk

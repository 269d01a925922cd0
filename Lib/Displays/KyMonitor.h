#pragma once
// The public object of a monitor.
#include "Displays/OrrMonitor.h"
#include "IKyMonitor.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyMonitor : public PublicObject<IKyMonitor, Orrery::OrrMonitor> {
public:
    KyMonitor() = default;
    ~KyMonitor() override = default;

    KyResult GetAvailableLayouts(KyCollection<KyMonitorLayout>& collection) override;
    KyResult GetDevice(IKyDevice*& device) override;
    KyResult GetMonitorCells(KyCollection<IKyMonitorCell>& collection) override;
    KyResult Refresh() override;
    KyResult RemoveMonitor() override;
    KyResult SetLayout(KyMonitorLayout layout) override;
    KyResult SetName(const char* name) override;
    KyResult SetNumber(int32_t number) override;
};

}  // namespace KySdk

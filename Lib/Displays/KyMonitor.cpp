#include "Displays/KyMonitor.h"

#include "Devices/KyDevice.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

KyResult KyMonitor::GetAvailableLayouts(KyCollection<KyMonitorLayout>& collection) {
    return GetResource().GetLayouts(collection);
}

KyResult KyMonitor::GetDevice(IKyDevice*& device) { return GetRelated<KyDevice>(GetResource(), "device", device); }

KyResult KyMonitor::GetMonitorCells(KyCollection<IKyMonitorCell>& collection) {
    return GetResource().GetCells(collection);
}

KyResult KyMonitor::Refresh() { return RefreshRecord(); }

KyResult KyMonitor::RemoveMonitor() { return GetResource().Delete("monitor"); }

KyResult KyMonitor::SetLayout(KyMonitorLayout value) { return SetEnumeration("layout", "layout", value); }

KyResult KyMonitor::SetName(const char* value) { return SetText("name", value); }

KyResult KyMonitor::SetNumber(int32_t value) { return SetInt("number", value); }

}  // namespace KySdk

#include "Devices/KyAlarmInput.h"

#include "Devices/KyDevice.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

KyResult KyAlarmInput::GetDevice(IKyDevice*& device) { return GetRelated<KyDevice>(GetResource(), "device", device); }

KyResult KyAlarmInput::Refresh() { return RefreshRecord(); }

KyResult KyAlarmInput::SetDescription(const char* description) { return SetText("description", description); }

KyResult KyAlarmInput::SetName(const char* name) { return SetText("name", name); }

}  // namespace KySdk

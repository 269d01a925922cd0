#include "Devices/KyAlarmInput.h"

namespace KySdk {

KyResult KyAlarmInput::GetDevice(IKyDevice*& /*device*/) {
    // With its class: return GetRelated<KyDevice>(GetResource(), "device", device);
    return NotOffered("get device");
}

KyResult KyAlarmInput::SetDescription(const char* description) { return SetText("description", description); }

KyResult KyAlarmInput::SetName(const char* name) { return SetText("name", name); }

}  // namespace KySdk

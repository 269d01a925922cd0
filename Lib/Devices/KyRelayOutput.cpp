#include "Devices/KyRelayOutput.h"

namespace KySdk {

KyResult KyRelayOutput::Activate() { return GetResource().SetState(true); }

KyResult KyRelayOutput::Deactivate() { return GetResource().SetState(false); }

KyResult KyRelayOutput::Disable() { return SetEnabled(false); }

KyResult KyRelayOutput::Enable() { return SetEnabled(true); }

KyResult KyRelayOutput::GetDevice(IKyDevice*& /*device*/) {
    // With its class: return GetRelated<KyDevice>(GetResource(), "device", device);
    return NotOffered("get device");
}

KyResult KyRelayOutput::SetDescription(const char* description) { return SetText("description", description); }

KyResult KyRelayOutput::SetName(const char* name) { return SetText("name", name); }

}  // namespace KySdk

#include "Devices/KyRelayOutput.h"

#include "Devices/KyDevice.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

KyResult KyRelayOutput::Activate() { return GetResource().SetState(true); }

KyResult KyRelayOutput::Deactivate() { return GetResource().SetState(false); }

KyResult KyRelayOutput::Disable() { return SetEnabled(false); }

KyResult KyRelayOutput::Enable() { return SetEnabled(true); }

KyResult KyRelayOutput::GetDevice(IKyDevice*& device) { return GetRelated<KyDevice>(GetResource(), "device", device); }

KyResult KyRelayOutput::Refresh() { return RefreshRecord(); }

KyResult KyRelayOutput::SetDescription(const char* description) { return SetText("description", description); }

KyResult KyRelayOutput::SetName(const char* name) { return SetText("name", name); }

}  // namespace KySdk

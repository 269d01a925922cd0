#include "Devices/KyDevice.h"

#include "Admin/KyLog.h"
#include "Devices/KyAlarmInput.h"
#include "Devices/KyDeviceAssignment.h"
#include "Devices/KyRelayOutput.h"
#include "Displays/KyMonitor.h"
#include "Recording/KyDataSource.h"
#include "Recording/KyDataStorage.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

// Asks about the "logs" action and creates nothing. CreateLog does not call this method, so the
// answer is for the caller to act on.
KyResult KyDevice::CanCreateLog(bool& canCreate) { return HasAction("logs", canCreate); }

KyResult KyDevice::CreateLog() { return GetResource().AddLog(); }

KyResult KyDevice::DeleteDevice() { return GetResource().Delete("device"); }

// The collection holds interfaces, while the template argument names the concrete class. The
// headers of such classes are included here and not in KyDevice.h, because KyAlarmInput.cpp,
// KyRelayOutput.cpp and KyDeviceAssignment.cpp need KyDevice in turn.
KyResult KyDevice::GetAlarmInputs(KyCollection<IKyAlarmInput>& collection) {
    return GetCollection<KyAlarmInput>(GetResource(), "alarm_inputs", collection);
}

KyResult KyDevice::GetDataSources(KyCollection<IKyDataSource>& collection) {
    return GetCollection<KyDataSource>(GetResource(), "data_sources", collection);
}

// A single object and not a list, so it goes through GetRelated and comes back through the pointer
// reference.
KyResult KyDevice::GetDataStorage(IKyDataStorage*& storage) {
    return GetRelated<KyDataStorage>(GetResource(), "data_storage", storage);
}

// The relation is named "assignments", without the "device" of the method's name.
KyResult KyDevice::GetDeviceAssignments(KyCollection<IKyDeviceAssignment>& collection) {
    return GetCollection<KyDeviceAssignment>(GetResource(), "assignments", collection);
}

KyResult KyDevice::GetLogs(KyCollection<IKyLog>& collection) {
    return GetCollection<KyLog>(GetResource(), "logs", collection);
}

KyResult KyDevice::GetMonitors(KyCollection<IKyMonitor>& collection) {
    return GetCollection<KyMonitor>(GetResource(), "monitors", collection);
}

KyResult KyDevice::GetRelayOutputs(KyCollection<IKyRelayOutput>& collection) {
    return GetCollection<KyRelayOutput>(GetResource(), "relay_outputs", collection);
}

KyResult KyDevice::Refresh() { return RefreshRecord(); }

// The member is plain "port", and this is the one setter of the class that goes through SetInt.
KyResult KyDevice::SetDevicePort(int32_t value) { return SetInt("port", value); }

KyResult KyDevice::SetDriverType(const char* value) { return SetText("driver_type", value); }

KyResult KyDevice::SetIp(const char* value) { return SetText("ip", value); }

KyResult KyDevice::SetName(const char* value) { return SetText("name", value); }

// The "Set property" record masks the value of every member named like "password".
KyResult KyDevice::SetPassword(const char* value) { return SetText("password", value); }

KyResult KyDevice::SetUsername(const char* value) { return SetText("username", value); }

KyResult KyDevice::SetVersion(const char* value) { return SetText("version", value); }

KyResult KyDevice::Silence() { return GetResource().Silence(); }

}  // namespace KySdk

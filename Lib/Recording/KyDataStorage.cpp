#include "Recording/KyDataStorage.h"

#include "Admin/KyConfiguration.h"
#include "Core/Logger.h"
#include "Core/TextField.h"
#include "Devices/KyDevice.h"
#include "Devices/KyDeviceAssignment.h"
#include "Recording/KyDataSource.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

KyResult KyDataStorage::AddClip(KyNewClip& clip) { return GetResource().AddClip(clip); }

KyResult KyDataStorage::AssignDevice(KyNewDeviceAssignment& assignment) {
    return GetResource().AssignDevices(assignment);
}

KyResult KyDataStorage::GetDataSources(KyCollection<IKyDataSource>& collection) {
    return GetCollection<KyDataSource>(GetResource(), "data_sources", collection);
}

KyResult KyDataStorage::GetDeviceAssignments(KyCollection<IKyDeviceAssignment>& collection) {
    return GetCollection<KyDeviceAssignment>(GetResource(), "assignments", collection);
}

KyResult KyDataStorage::GetHostDevice(IKyDevice*& device) {
    return GetRelated<KyDevice>(GetResource(), "device", device);
}

KyResult KyDataStorage::GetStorageConfiguration(IKyConfiguration::Storage*& configuration) {
    // The lambda captures `configuration` by reference, so it must have run by the time this
    // method returns.
    return FindStorageConfiguration([&](const JsonObject& item) {
        MakeObject<KyConfiguration::Storage>(GetResource(), configuration, item);
    });
}

KyResult KyDataStorage::Refresh() { return RefreshRecord(); }

KyResult KyDataStorage::SetName(const char* name) { return SetText("name", name); }

// The device's record is sent as the caller holds it; nothing reads the device first.
KyResult KyDataStorage::UnassignDevice(IKyDevice& device) { return GetResource().UnassignDevice(ReadText(device.id)); }

KyResult KyDataStorage::FindStorageConfiguration(const Orrery::ItemSink& make) {
    // Only the host device's links are needed, so its document is kept rather than a
    // device object made.
    JsonObject device;
    // The item is copied out because it is needed after the callback ends. Every result but Ok is
    // turned into ActionUnavailable, whatever stopped the fetch.
    if (Orrery::FetchRelated(GetResource(), "device", [&](const JsonObject& item) { device = item; }) != Ok)
        return KY_LOG(ActionUnavailable, Orrery::kStorageConfigurationUnavailable, Warning);
    return GetResource().GetConfiguration(device, make);
}

}  // namespace KySdk

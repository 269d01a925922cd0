#include "Recording/KyDataStorage.h"

#include "Core/Logger.h"
#include "Recording/KyDataSource.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

// Objects of kinds that the library does not make yet are NotOffered; adding the class
// turns the call into its fetch.

KyResult KyDataStorage::AddClip(KyNewClip& clip) { return GetResource().AddClip(clip); }

KyResult KyDataStorage::AssignDevice(KyNewDeviceAssignment& assignment) {
    return GetResource().AssignDevices(assignment);
}

KyResult KyDataStorage::GetDataSources(KyCollection<IKyDataSource>& collection) {
    return GetCollection<KyDataSource>(GetResource(), "data_sources", collection);
}

KyResult KyDataStorage::GetDeviceAssignments(KyCollection<IKyDeviceAssignment>& /*collection*/) {
    // With its class: return GetCollection<KyDeviceAssignment>(GetResource(), "assignments", collection);
    return NotOffered("get assignments");
}

KyResult KyDataStorage::GetHostDevice(IKyDevice*& /*device*/) {
    // With its class: return GetRelated<KyDevice>(GetResource(), "device", device);
    return NotOffered("get device");
}

KyResult KyDataStorage::GetStorageConfiguration(IKyConfiguration::Storage*& /*configuration*/) {
    // With its class, the configuration found is made and handed out:
    //   return FindStorageConfiguration([&](const JsonObject& item) {
    //       MakeObject<KyConfiguration::Storage>(GetResource(), configuration, item);
    //   });
    return FindStorageConfiguration(nullptr);
}

KyResult KyDataStorage::SetName(const char* name) { return SetText("name", name); }

KyResult KyDataStorage::UnassignDevice(IKyDevice& /*device*/) {
    // With its class: return GetResource().UnassignDevice(ReadText(device.id));
    return NotOffered("unassign device");
}

KyResult KyDataStorage::FindStorageConfiguration(const Orrery::ItemSink& make) {
    // Only the host device's links are needed, so its document is kept rather than a
    // device object made.
    JsonObject device;
    if (Orrery::FetchRelated(GetResource(), "device", [&](const JsonObject& item) { device = item; }) != Ok)
        return KY_LOG(ActionUnavailable, Orrery::kStorageConfigurationUnavailable, Warning);
    return GetResource().GetConfiguration(device, make);
}

}  // namespace KySdk

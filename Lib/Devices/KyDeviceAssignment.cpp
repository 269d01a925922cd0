#include "Devices/KyDeviceAssignment.h"

#include "Devices/KyDevice.h"
#include "Recording/KyDataSource.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

KyResult KyDeviceAssignment::GetDataSources(KyCollection<IKyDataSource>& collection) {
    return GetCollection<KyDataSource>(GetResource(), "data_sources", collection);
}

// Data storages are not made by the library yet (NotOffered); with their class this is
// GetRelated<KyDataStorage>(GetResource(), "data_storage", storage).
KyResult KyDeviceAssignment::GetDataStorage(IKyDataStorage*& /*storage*/) { return NotOffered("get data_storage"); }

KyResult KyDeviceAssignment::GetDevice(IKyDevice*& device) {
    return GetRelated<KyDevice>(GetResource(), "device", device);
}

}  // namespace KySdk

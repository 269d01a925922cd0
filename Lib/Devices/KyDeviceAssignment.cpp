/*
 * Follows an assignment's three relations: the data sources as a collection, the data storage and
 * the device as single objects. The text names the relation, and the template argument the class
 * used behind the interface.
 */
#include "Devices/KyDeviceAssignment.h"

#include "Devices/KyDevice.h"
#include "Recording/KyDataSource.h"
#include "Recording/KyDataStorage.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

KyResult KyDeviceAssignment::GetDataSources(KyCollection<IKyDataSource>& collection) {
    return GetCollection<KyDataSource>(GetResource(), "data_sources", collection);
}

KyResult KyDeviceAssignment::GetDataStorage(IKyDataStorage*& storage) {
    return GetRelated<KyDataStorage>(GetResource(), "data_storage", storage);
}

KyResult KyDeviceAssignment::GetDevice(IKyDevice*& device) {
    return GetRelated<KyDevice>(GetResource(), "device", device);
}

}  // namespace KySdk

#pragma once
// The public object of a data storage.
#include "IKyDataStorage.h"
#include "Recording/OrrDataStorage.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyDataStorage : public PublicObject<IKyDataStorage, Orrery::OrrDataStorage> {
public:
    KyDataStorage() = default;
    ~KyDataStorage() override = default;

    KyResult AddClip(KyNewClip& clip) override;
    KyResult AssignDevice(KyNewDeviceAssignment& assignment) override;
    KyResult GetDataSources(KyCollection<IKyDataSource>& collection) override;
    KyResult GetDeviceAssignments(KyCollection<IKyDeviceAssignment>& collection) override;
    KyResult GetHostDevice(IKyDevice*& device) override;
    KyResult GetStorageConfiguration(IKyConfiguration::Storage*& configuration) override;
    KyResult Refresh() override;
    KyResult SetName(const char* name) override;
    KyResult UnassignDevice(IKyDevice& device) override;

private:
    // Reads the host device's document and follows it to the storage configuration,
    // which goes to `make`.
    KyResult FindStorageConfiguration(const Orrery::ItemSink& make);
};

}  // namespace KySdk

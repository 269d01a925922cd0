/*
 * Joins IKyDeviceAssignment to an Orrery::OrrDeviceAssignment resource through PublicObject, and
 * adds three lookups of related objects but no setter of its own.
 */
#pragma once
// The public object of a device assignment.
#include "Devices/OrrDeviceAssignment.h"
#include "IKyDeviceAssignment.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyDeviceAssignment : public PublicObject<IKyDeviceAssignment, Orrery::OrrDeviceAssignment> {
public:
    KyDeviceAssignment() = default;
    ~KyDeviceAssignment() override = default;

    KyResult GetDataSources(KyCollection<IKyDataSource>& collection) override;
    KyResult GetDataStorage(IKyDataStorage*& storage) override;
    KyResult GetDevice(IKyDevice*& device) override;
};

}  // namespace KySdk

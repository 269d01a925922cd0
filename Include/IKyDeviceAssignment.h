#pragma once
// A device assignment: ties a device to the data storage that records it.
#include "KyCollection.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One device assignment. Related-object getters hand out a new object that the caller
// owns and return Ok, ActionUnavailable when the assignment has no link to it, or Failure
// when its request fails. The caller owns the assignment and releases it with Delete.
class IKyDeviceAssignment {
public:
    char id[64];  // "id", cut to 63 bytes and a NUL

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Lists the data sources of the assignment.
    virtual KyResult GetDataSources(KyCollection<IKyDataSource>& collection) = 0;
    // Hands out the data storage of the assignment.
    virtual KyResult GetDataStorage(IKyDataStorage*& storage) = 0;
    // Hands out the device of the assignment.
    virtual KyResult GetDevice(IKyDevice*& device) = 0;

protected:
    // Device assignments are released with Delete only.
    virtual ~IKyDeviceAssignment() = default;
};

}  // namespace KySdk

#pragma once
// The REST resource of a device assignment: the record's fill.
#include "IKyDeviceAssignment.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrDeviceAssignment : public OrrResource<IKyDeviceAssignment> {
public:
    OrrDeviceAssignment() = default;
    ~OrrDeviceAssignment() override = default;

    void FillStruct(IKyDeviceAssignment& assignment, const JsonObject& document) override;
};

}  // namespace Orrery
}  // namespace KySdk

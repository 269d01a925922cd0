#pragma once
// The REST resource of a driver: the record's fill.
#include "IKyDriver.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrDriver : public OrrResource<IKyDriver> {
public:
    OrrDriver() = default;
    ~OrrDriver() override = default;

    void FillStruct(IKyDriver& driver, const JsonObject& document) override;
};

}  // namespace Orrery
}  // namespace KySdk

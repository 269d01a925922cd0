#pragma once
// The REST resource of an alarm input: its record's fields.
#include "IKyAlarmInput.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrAlarmInput : public OrrResource<IKyAlarmInput> {
public:
    OrrAlarmInput() = default;
    ~OrrAlarmInput() override = default;

    void FillStruct(IKyAlarmInput& input, const JsonObject& document) override;
};

}  // namespace Orrery
}  // namespace KySdk

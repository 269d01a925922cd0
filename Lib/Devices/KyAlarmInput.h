#pragma once
// The public object of an alarm input.
#include "IKyAlarmInput.h"
#include "Devices/OrrAlarmInput.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyAlarmInput : public PublicObject<IKyAlarmInput, Orrery::OrrAlarmInput> {
public:
    KyAlarmInput() = default;
    ~KyAlarmInput() override = default;

    KyResult GetDevice(IKyDevice*& device) override;
    KyResult Refresh() override;
    KyResult SetDescription(const char* description) override;
    KyResult SetName(const char* name) override;
};

}  // namespace KySdk

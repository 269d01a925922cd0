#pragma once
// The public object of a relay output.
#include "IKyRelayOutput.h"
#include "Devices/OrrRelayOutput.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyRelayOutput : public PublicObject<IKyRelayOutput, Orrery::OrrRelayOutput> {
public:
    KyRelayOutput() = default;
    ~KyRelayOutput() override = default;

    KyResult Activate() override;
    KyResult Deactivate() override;
    KyResult Disable() override;
    KyResult Enable() override;
    KyResult GetDevice(IKyDevice*& device) override;
    KyResult Refresh() override;
    KyResult SetDescription(const char* description) override;
    KyResult SetName(const char* name) override;
};

}  // namespace KySdk

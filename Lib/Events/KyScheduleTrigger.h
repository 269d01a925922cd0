#pragma once
// The public object of a schedule trigger.
#include "IKyScheduleTrigger.h"
#include "Events/OrrScheduleTrigger.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyScheduleTrigger : public PublicObject<IKyScheduleTrigger, Orrery::OrrScheduleTrigger> {
public:
    KyScheduleTrigger() = default;
    ~KyScheduleTrigger() override = default;

    KyResult DeleteScheduleTrigger() override;
    KyResult Refresh() override;
    KyResult SetEventProperties(const KyKeyValue* properties, int32_t count) override;
    KyResult SetEventType(const char* event) override;
    KyResult SetFramerate(KyFramerate framerate) override;
    KyResult SetPostTrigger(int32_t postTrigger) override;
    KyResult SetPreTrigger(int32_t preTrigger) override;
    KyResult SetTimeout(int32_t timeout) override;
    KyResult SetTimeTableId(const char* timeTableId) override;
};

}  // namespace KySdk

#pragma once
// The public object of a rule.
#include "IKyRule.h"
#include "Events/OrrRule.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyRule : public PublicObject<IKyRule, Orrery::OrrRule> {
public:
    KyRule() = default;
    ~KyRule() override = default;

    KyResult DeleteRule() override;
    KyResult Disable() override;
    KyResult Enable() override;
    KyResult GetScript(char* script, int32_t* size) override;
    KyResult GetTimeTables(KyCollection<IKyTimeTable>& collection) override;
    KyResult Halt() override;
    KyResult Refresh() override;
    KyResult SetName(const char* name) override;
    KyResult SetScript(const char* script) override;
    KyResult SetTimeTables(const char* const* ids, int32_t count) override;
    KyResult SetTriggers(const KyRuleTrigger* const* triggers, int32_t count) override;
};

}  // namespace KySdk

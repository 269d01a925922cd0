#pragma once
// The REST resource of one rule: fills the rule's record (its time-table ids and its
// triggers with their source references) from the rule's document and halts its script.
#include <string>

#include "IKyRule.h"
#include "Json/JsonObject.h"
#include "Json/NewJsonObject.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrRule : public OrrResource<IKyRule> {
public:
    OrrRule() = default;
    ~OrrRule() override = default;

    // "enabled", "id", "name", "timetable_ids" and "triggers" (each with its
    // "situation_type" and "source_refs"). The arrays must have been freed. The script
    // stays in the document (Script).
    void FillStruct(IKyRule& rule, const JsonObject& document) override;
    // Frees the time-table ids and the triggers with their source references.
    void FreeArrays(IKyRule& rule) override;
    // POSTs to the "/tarno/rel/halt" link, without a body.
    virtual KyResult Halt();
    // The rule's script as the document holds it; empty when there is none.
    std::string Script() const;
};

// The request object of one rule trigger into `object`: "_type" "Rule.Trigger",
// "situation_type" when set, and "source_refs" when the trigger has references, each
// with its "id" when set and its type's text (none for KyResourceType::kNone). Texts
// are read no further than their fields. Empty when the trigger can be sent, else why
// not (a null reference array with a count, a type outside KyResourceType).
std::string RuleTriggerObject(const KyRuleTrigger& trigger, NewJsonObject& object);

}  // namespace Orrery
}  // namespace KySdk

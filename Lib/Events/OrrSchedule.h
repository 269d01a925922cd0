#pragma once
// The REST resource of one schedule: fills the schedule's record from its document,
// adds schedule triggers and makes objects of the triggers that its document holds.
#include "IKySchedule.h"
#include "Json/JsonObject.h"
#include "KyCollection.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrSchedule : public OrrResource<IKySchedule> {
public:
    OrrSchedule() = default;
    ~OrrSchedule() override = default;

    // Checks the record, then POSTs a "NewScheduleTrigger" to the
    // "/tarno/rel/add_schedule_trigger" link of the schedule's own document; the schedule
    // is not read again.
    virtual KyResult AddScheduleTrigger(const KyNewScheduleTrigger& trigger);
    // "id", "name", "action" and "all_data_sources".
    void FillStruct(IKySchedule& schedule, const JsonObject& document) override;
    // Judges the caller's room, reads the schedule again (a failure is not reported) and
    // makes one trigger object per element of its "schedule_triggers" into the caller's
    // array; see IKySchedule::GetScheduleTriggers.
    virtual KyResult GetScheduleTriggers(KyCollection<IKyScheduleTrigger>& collection);
};

}  // namespace Orrery
}  // namespace KySdk

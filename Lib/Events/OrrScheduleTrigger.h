#pragma once
// The REST resource of one schedule trigger: fills the trigger's record, with its event
// properties, from the trigger's document.
#include <cstdint>

#include "IKyScheduleTrigger.h"
#include "Json/JsonObject.h"
#include "Json/NewJsonObject.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrScheduleTrigger : public OrrResource<IKyScheduleTrigger> {
public:
    OrrScheduleTrigger() = default;
    ~OrrScheduleTrigger() override = default;

    // "event", "id", "timetable_id", "post_trigger", "pre_trigger", "timeout",
    // "framerate" and one record per member of "event_properties". The properties must
    // have been freed.
    void FillStruct(IKyScheduleTrigger& trigger, const JsonObject& document) override;
    // Frees the event properties (each zero-filled first) and their array.
    void FreeArrays(IKyScheduleTrigger& trigger) override;
};

// The "event_properties" object of a request: one text member per record of the `count`
// records (at least one, not null), its key naming its value, each read no further than
// its field; a later record of the same key wins.
NewJsonObject EventPropertiesObject(const KyKeyValue* properties, int32_t count);

}  // namespace Orrery
}  // namespace KySdk

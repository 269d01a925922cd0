#include "Events/OrrSchedule.h"

#include <string>
#include <vector>

#include "Core/EnumerationTexts.h"
#include "Core/TextField.h"
#include "Events/KyScheduleTrigger.h"
#include "Events/OrrScheduleTrigger.h"
#include "Json/NewJsonObject.h"
#include "Resource/ArgumentCheck.h"
#include "Resource/CallerSlots.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {
namespace Orrery {

namespace {

const char* const kAddTriggerRelation = "/tarno/rel/add_schedule_trigger";
const char* const kTriggersWhat = "schedule triggers";

// What the record must hold to be sent: event properties wherever they are counted, and
// a frame rate of the table or kUnknown (which is sent as "").
ArgumentCheck CheckNewTrigger(const KyNewScheduleTrigger& trigger, LogSite site = LogSite()) {
    ArgumentCheck check("Unable to add schedule trigger", site);
    check.Counted(trigger.eventProperties, trigger.eventPropertySize, "its event properties are null")
        .Holds(trigger.framerate == KyFramerate::kUnknown || !EnumerationToText(trigger.framerate).empty(),
               "its framerate " + std::to_string(static_cast<int32_t>(trigger.framerate)) +
                   " is not one of its values");
    return check;
}

// The "NewScheduleTrigger" body: its three texts and three numbers always, the event
// properties when there are any, and the frame rate's text ("" for kUnknown).
std::string NewTriggerBody(const KyNewScheduleTrigger& trigger) {
    NewJsonObject body;
    body.SetString("_type", "NewScheduleTrigger");
    body.SetString("id", ReadText(trigger.id));
    body.SetString("event", ReadText(trigger.event));
    body.SetString("timetable_id", ReadText(trigger.timeTableId));
    body.SetInt("post_trigger", trigger.postTrigger);
    body.SetInt("pre_trigger", trigger.preTrigger);
    body.SetInt("timeout", trigger.timeout);
    if (trigger.eventPropertySize > 0)
        body.SetObject("event_properties", EventPropertiesObject(trigger.eventProperties, trigger.eventPropertySize));
    body.SetString("framerate", std::string(EnumerationToText(trigger.framerate)));
    return body.GetText();
}

}  // namespace

KyResult OrrSchedule::AddScheduleTrigger(const KyNewScheduleTrigger& trigger) {
    return CheckNewTrigger(trigger).Then([&] {
        return Perform({GetLink(kAddTriggerRelation), kHttpPost, NewTriggerBody(trigger),
                        "Unable to add schedule trigger, action unavailable", "Schedule Trigger added."});
    });
}

void OrrSchedule::FillStruct(IKySchedule& schedule, const JsonObject& document) {
    schedule.allDataSources = document.GetBool("all_data_sources");
    CopyText(schedule.id, document.GetString("id"));
    CopyText(schedule.name, document.GetString("name"));
    schedule.action = document.GetScheduleAction("action");
}

KyResult OrrSchedule::GetScheduleTriggers(KyCollection<IKyScheduleTrigger>& collection) {
    const KyResult usable = CheckRoom(collection, kTriggersWhat);
    if (usable != Ok) return usable;
    const int32_t room = collection.collectionSize;
    Refresh();
    return PlaceInSlots<IKyScheduleTrigger>(
        collection, room, GetDocument().GetObjectArray("schedule_triggers"),
        [&](IKyScheduleTrigger*& slot, const JsonObject& item) { MakeObject<KyScheduleTrigger>(*this, slot, item); },
        kTriggersWhat);
}

}  // namespace Orrery
}  // namespace KySdk

/*
 * Reads a schedule into its record, posts new triggers for it, and lists the triggers embedded in
 * its document. Adding checks the caller's record and builds the body only once the schedule is
 * known to offer the link. Listing refreshes the document first, then follows a size protocol: the
 * caller states the room in the collection, gets the real count back in the same field, and
 * receives objects only if they all fit.
 */
#include "Events/OrrSchedule.h"

#include <exception>
#include <string>
#include <vector>

#include "Core/EnumerationTexts.h"
#include "Core/Logger.h"
#include "Core/TextField.h"
#include "Events/KyScheduleTrigger.h"
#include "Events/OrrScheduleTrigger.h"
#include "Json/NewJsonObject.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {
namespace Orrery {

namespace {

const char* const kAddTriggerRelation = "/tarno/rel/add_schedule_trigger";
const char* const kAddRefused = "Unable to add schedule trigger, ";

// The "NewScheduleTrigger" body into `body`: its three texts and three numbers always,
// the event properties when there are any, and the frame rate's text ("" for kUnknown).
// Empty when the record can be sent, else why not.
std::string NewTriggerBody(const KyNewScheduleTrigger& trigger, NewJsonObject& body) {
    // Both checks come before the first member is set, so a refused record leaves the body as it
    // was passed in.
    if (trigger.eventPropertySize > 0 && trigger.eventProperties == nullptr) return "its event properties are null";
    const std::string_view framerate = EnumerationToText(trigger.framerate);
    // An empty text alone is not a fault, since kUnknown has none either; only another value
    // without a text is refused.
    if (framerate.empty() && trigger.framerate != KyFramerate::kUnknown)
        return "its framerate " + std::to_string(static_cast<int32_t>(trigger.framerate)) + " is not one of its values";
    body.SetString("_type", "NewScheduleTrigger");
    body.SetString("id", ReadText(trigger.id));
    body.SetString("event", ReadText(trigger.event));
    body.SetString("timetable_id", ReadText(trigger.timeTableId));
    body.SetInt("post_trigger", trigger.postTrigger);
    body.SetInt("pre_trigger", trigger.preTrigger);
    body.SetInt("timeout", trigger.timeout);
    // Also keeps EventPropertiesObject to its precondition of at least one record.
    if (trigger.eventPropertySize > 0)
        body.SetObject("event_properties", EventPropertiesObject(trigger.eventProperties, trigger.eventPropertySize));
    body.SetString("framerate", std::string(framerate));
    return std::string();
}

}  // namespace

KyResult OrrSchedule::AddScheduleTrigger(const KyNewScheduleTrigger& trigger) {
    Action action{GetLink(kAddTriggerRelation), kHttpPost, std::string(),
                  "Unable to add schedule trigger, action unavailable", "Schedule Trigger added."};
    // Without a link the body is not built and the record is not checked; Perform receives the
    // empty link and its "action unavailable" text. A caller therefore hears about the missing
    // action before any fault in the record.
    if (!action.link.empty()) {
        NewJsonObject body;
        const std::string fault = NewTriggerBody(trigger, body);
        if (!fault.empty()) return KY_LOG(InvalidParameter, kAddRefused + fault, Warning);
        action.body = body.GetText();
    }
    return Perform(action);
}

void OrrSchedule::FillStruct(IKySchedule& schedule, const JsonObject& document) {
    schedule.allDataSources = document.GetBool("all_data_sources");
    CopyText(schedule.id, document.GetString("id"));
    CopyText(schedule.name, document.GetString("name"));
    schedule.action = document.GetScheduleAction("action");
}

KyResult OrrSchedule::GetScheduleTriggers(KyCollection<IKyScheduleTrigger>& collection) {
    // The result is not looked at, so the lines below work on whatever document the resource holds
    // afterwards.
    Refresh();
    const std::vector<JsonObject> triggers = GetDocument().GetObjectArray("schedule_triggers");
    // The caller's room must be saved before the field is overwritten with the real count.
    const int32_t room = collection.collectionSize;
    const int32_t count = static_cast<int32_t>(triggers.size());
    collection.collectionSize = count;
    // With room for 2 and 5 triggers in the document, the caller gets InsufficientSize and a
    // collectionSize of 5, and the array is not touched. Calling with room 0 and no array is thus
    // a way to ask for the size.
    if (room < count)
        return KY_LOG(InsufficientSize, "Unable to get schedule triggers, insufficient buffer size provided", Debug);
    // Having no triggers succeeds even with a null array, which is why this test precedes the next
    // one.
    if (count == 0) return Ok;
    if (collection.collection == nullptr)
        return KY_LOG(InvalidParameter, "Unable to get schedule triggers, no array given", Warning);
    try {
        // Clears the whole room, not just the part to be filled: with room 10 and 3 triggers,
        // slots 3 to 9 end up null. If making an object throws, the slots not yet reached are null
        // as well.
        for (int32_t slot = 0; slot < room; ++slot) collection.collection[slot] = nullptr;
        for (int32_t slot = 0; slot < count; ++slot)
            MakeObject<KyScheduleTrigger>(*this, collection.collection[slot], triggers[slot]);
    } catch (const std::exception& error) {
        return KY_LOG_EXCEPTION(Failure, "Unable to get schedule triggers", error, Error);
    }
    return Ok;
}

}  // namespace Orrery
}  // namespace KySdk

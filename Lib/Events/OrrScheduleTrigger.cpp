/*
 * Fills a schedule trigger's record from its document, frees the event properties that the record
 * owns, and builds the matching JSON object for requests. The properties are a JSON object on the
 * wire and an array of key and value records in memory.
 */
#include "Events/OrrScheduleTrigger.h"

#include "Core/TextField.h"
#include "Resource/KeyValueArray.h"

namespace KySdk {
namespace Orrery {

void OrrScheduleTrigger::FillStruct(IKyScheduleTrigger& trigger, const JsonObject& document) {
    CopyText(trigger.event, document.GetString("event"));
    CopyText(trigger.id, document.GetString("id"));
    CopyText(trigger.timeTableId, document.GetString("timetable_id"));
    trigger.postTrigger = document.GetInt("post_trigger");
    trigger.preTrigger = document.GetInt("pre_trigger");
    trigger.timeout = document.GetInt("timeout");
    // Makes the array that FreeArrays releases, using the same pointer and size pair.
    MakeKeyValues(document, "event_properties", trigger.eventProperties, trigger.eventPropertySize);
    trigger.framerate = document.GetFramerate("framerate");
}

void OrrScheduleTrigger::FreeArrays(IKyScheduleTrigger& trigger) {
    FreeKeyValues(trigger.eventProperties, trigger.eventPropertySize);
}

NewJsonObject EventPropertiesObject(const KyKeyValue* properties, int32_t count) {
    NewJsonObject object;
    // The records ("a","1"), ("b","2"), ("a","3") give two members, with "a" holding "3".
    for (int32_t i = 0; i < count; ++i) object.SetString(ReadText(properties[i].key), ReadText(properties[i].value));
    return object;
}

}  // namespace Orrery
}  // namespace KySdk

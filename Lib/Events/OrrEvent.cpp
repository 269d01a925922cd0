/*
 * Moves one event between its JSON document and the caller's record, and posts the two actions an
 * event offers. Filling is split in two: FillChannelMembers can be used by itself on a partial
 * document, while FillStruct adds the remaining members. The properties are the one part of the
 * record made as a separate array, so they have their own freeing function, which FreeArrays also
 * uses. Both actions find their address in the event's links and leave the record alone.
 */
#include "Events/OrrEvent.h"

#include <string>

#include "Core/Logger.h"
#include "Json/NewJsonObject.h"
#include "Core/TextField.h"
#include "Resource/KeyValues.h"

namespace KySdk {
namespace Orrery {

namespace {

const char* const AckRelation = "/tarno/rel/ack";
const char* const SilenceRelation = "/tarno/rel/silence";

// These members are kept out of FillChannelMembers so that filling from a channel event does not
// overwrite them with the defaults of absent members.
void FillOtherMembers(IKyEvent& event, const JsonObject& document) {
    CopyText(event.ackClientId, document.GetString("ack_client_id"));
    CopyText(event.ackClientName, document.GetString("ack_client_name"));
    CopyText(event.generatorDeviceName, document.GetString("generator_device_name"));
    CopyText(event.situationName, document.GetString("situation_name"));
    CopyText(event.sourceClientId, document.GetString("source_client_id"));
    CopyText(event.sourceDeviceName, document.GetString("source_device_name"));
    event.initial = document.GetBool("initial");
    event.audibleNotify = document.GetBool("audible_notify");
    event.wakeup = document.GetInt("wakeup");
}

}  // namespace

void FreeEventProperties(IKyEvent& event) { FreeKeyValues(event.properties, event.propertySize); }

// Being static, it needs no resource, only a record and a document. The severity is narrowed to 16
// bits: 70000 is stored as 4464, which is 70000 - 65536.
void OrrEvent::FillChannelMembers(IKyEvent& event, const JsonObject& document) {
    CopyText(event.ackTime, document.GetString("ack_time"));
    CopyText(event.ackUser, document.GetString("ack_user"));
    CopyText(event.generatorDeviceId, document.GetString("generator_device_id"));
    CopyText(event.id, document.GetString("id"));
    CopyText(event.time, document.GetString("time"));
    CopyText(event.situationType, document.GetString("situation_type"));
    CopyText(event.sourceDeviceId, document.GetString("source_device_id"));
    CopyText(event.sourceUserName, document.GetString("source_user_name"));
    // The low 16 bits of the number, whatever its size.
    event.severity = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(document.GetInt("severity"))));
    event.ackState = document.GetAckState("ack_state");
    // Unlike the text copies into fields, this makes records and stores their number in
    // propertySize; FreeKeyValues later needs the pointer and the number together.
    MakeKeyValues(document, "properties", event.properties, event.propertySize);
}

// The two helpers write separate members, so their order does not matter.
void OrrEvent::FillStruct(IKyEvent& event, const JsonObject& document) {
    FillChannelMembers(event, document);
    FillOtherMembers(event, document);
}

KyResult OrrEvent::Acknowledge() {
    NewJsonObject body;
    body.SetString("_type", "Event.Ack");
    // The id is read from the held document before the request goes out; an event with id "42"
    // gives the text "Event acknowledged:42".
    return Perform({GetLink(AckRelation), kHttpPost, body.GetText(), "Unable to acknowledge event, action unavailable",
                    "Event acknowledged:" + GetDocument().GetString("id")});
}

KyResult OrrEvent::Silence(int32_t wakeup) {
    NewJsonObject body;
    body.SetString("_type", "Event.Silence");
    // The wakeup value is sent as given, without a range check here.
    body.SetInt("wakeup", wakeup);
    return Perform({GetLink(SilenceRelation), kHttpPost, body.GetText(), "Unable to silence event, action unavailable",
                    "Event silenced:" + GetDocument().GetString("id")});
}

void OrrEvent::FreeArrays(IKyEvent& event) { FreeEventProperties(event); }

}  // namespace Orrery
}  // namespace KySdk

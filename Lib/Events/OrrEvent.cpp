#include "Events/OrrEvent.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "Core/Logger.h"
#include "Json/NewJsonObject.h"
#include "Core/TextField.h"

namespace KySdk {
namespace Orrery {

namespace {

const char* const AckRelation = "/tarno/rel/ack";
const char* const SilenceRelation = "/tarno/rel/silence";

// One record per member of "properties", in ascending order of the names (the order
// in which the parsed document holds them); null and 0 for none.
void FillProperties(IKyEvent& event, const JsonObject& document) {
    const std::map<std::string, std::string> members = document.GetStringMap("properties");
    if (members.empty()) {
        event.propertySize = 0;
        return;
    }
    const int32_t count = static_cast<int32_t>(members.size());
    std::unique_ptr<KyKeyValue*[]> records(new KyKeyValue*[count]());
    int32_t slot = 0;
    for (const auto& member : members) {
        auto record = std::make_unique<KyKeyValue>();
        CopyText(record->key, member.first);
        CopyText(record->value, member.second);
        records[slot++] = record.release();
    }
    event.properties = records.release();
    event.propertySize = count;
}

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

void FreeEventProperties(IKyEvent& event) {
    if (event.properties != nullptr) {
        for (int32_t i = 0; i < event.propertySize; ++i) {
            KyKeyValue* record = event.properties[i];
            if (record == nullptr) continue;
            std::memset(static_cast<void*>(record), 0, sizeof(*record));
            delete record;
        }
        delete[] event.properties;
    }
    event.properties = nullptr;
    event.propertySize = 0;
}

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
    FillProperties(event, document);
}

void OrrEvent::FillStruct(IKyEvent& event, const JsonObject& document) {
    FillChannelMembers(event, document);
    FillOtherMembers(event, document);
}

KyResult OrrEvent::Acknowledge() {
    NewJsonObject body;
    body.SetString("_type", "Event.Ack");
    return Perform({GetLink(AckRelation), kHttpPost, body.GetText(), "Unable to acknowledge event, action unavailable",
                    "Event acknowledged:" + GetDocument().GetString("id")});
}

KyResult OrrEvent::Silence(int32_t wakeup) {
    NewJsonObject body;
    body.SetString("_type", "Event.Silence");
    body.SetInt("wakeup", wakeup);
    return Perform({GetLink(SilenceRelation), kHttpPost, body.GetText(), "Unable to silence event, action unavailable",
                    "Event silenced:" + GetDocument().GetString("id")});
}

void OrrEvent::FreeArrays(IKyEvent& event) { FreeEventProperties(event); }

}  // namespace Orrery
}  // namespace KySdk

#pragma once
// The REST resource of one event: fills the event record from the event's document and
// sends the two actions an event offers, acknowledgement and silencing.
#include <cstdint>

#include "IKyEvent.h"
#include "Json/JsonObject.h"
#include "KyResult.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrEvent : public OrrResource<IKyEvent> {
public:
    OrrEvent() = default;
    ~OrrEvent() override = default;

    // POSTs {"_type":"Event.Ack"} to the "/tarno/rel/ack" link. The record is not changed.
    virtual KyResult Acknowledge();
    // Copies every member of the document into the record. The record's properties
    // must have been freed (FreeArrays) or never filled.
    void FillStruct(IKyEvent& event, const JsonObject& document) override;
    // Frees the event's property records (each zero-filled first) and their array.
    void FreeArrays(IKyEvent& event) override;
    // POSTs {"_type":"Event.Silence","wakeup":n} to the "/tarno/rel/silence" link.
    virtual KyResult Silence(int32_t wakeup);

    // Copies the members that an event of the event channel carries: the ack time and
    // user, the generator and source device ids, id, time, situation type, source user
    // name, severity, ack state and properties. The others stay as they are.
    static void FillChannelMembers(IKyEvent& event, const JsonObject& document);
};

// Frees the event's property records (each zero-filled first) and their array; the
// record is left with no properties.
void FreeEventProperties(IKyEvent& event);

}  // namespace Orrery
}  // namespace KySdk

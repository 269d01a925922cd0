#pragma once
// The REST resource of one event: fills the event record from the event's document and
// sends the two actions an event offers, acknowledgement and silencing.
#include <cstdint>

#include "IKyEvent.h"
#include "Json/JsonObject.h"
#include "KyResult.h"
#include "Resource/OrrBase.h"

namespace KySdk {
namespace Orrery {

class OrrEvent : public OrrBase {
public:
    OrrEvent() = default;
    ~OrrEvent() override = default;

    // POSTs {"_type":"Event.Ack"} to the "/tarno/rel/ack" link. The record is not changed.
    virtual KyResult Acknowledge();
    // Copies every member of the document into the record. The record's properties
    // must have been freed (FreeEventProperties) or never filled.
    virtual void FillStruct(IKyEvent& event, const JsonObject& document);
    // POSTs {"_type":"Event.Silence","wakeup":n} to the "/tarno/rel/silence" link.
    virtual KyResult Silence(int32_t wakeup);
    // Reads the event again (a failure is not reported), frees the properties and fills
    // the record from the document then held. Always Ok.
    virtual KyResult RefreshAndFill(IKyEvent& event);

    // Copies the members that an event of the event channel carries: the ack time and
    // user, the generator and source device ids, id, time, situation type, source user
    // name, severity, ack state and properties. The others stay as they are.
    static void FillChannelMembers(IKyEvent& event, const JsonObject& document);

private:
    KyResult PostAction(const std::string& relation, const NewJsonObject& body, const std::string& verb,
                        const std::string& done);
};

// Frees the event's property records (each zero-filled first) and their array; the
// record is left with no properties.
void FreeEventProperties(IKyEvent& event);

}  // namespace Orrery
}  // namespace KySdk

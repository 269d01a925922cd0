#pragma once
// The public object of one event: its record, acknowledgement and silencing, refresh,
// and the devices, situation and user that it names.
#include <cstdint>
#include <string>

#include "IKyEvent.h"
#include "KyLoginInfo.h"
#include "Events/OrrEvent.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyEvent : public PublicObject<IKyEvent, Orrery::OrrEvent> {
public:
    KyEvent() = default;
    ~KyEvent() override = default;

    KyResult Acknowledge() override;
    KyResult GetGeneratorDevice(IKyDevice*& device) override;
    KyResult GetSituation(IKySituation*& situation) override;
    KyResult GetSourceDevice(IKyDevice*& device) override;
    KyResult GetSourceUser(IKyUser*& user) override;
    KyResult Refresh() override;
    KyResult Silence(int32_t wakeup) override;

    // Wires an event that the event channel received: its resource shares the
    // channel's connection and takes the message's element as its document; the record
    // gets the members that such an element carries.
    void WireFromChannel(const Orrery::ConnectionPtr& connection, const JsonObject& element);
};

}  // namespace KySdk

#include "Events/KyEvent.h"

#include "Events/KySituation.h"

namespace KySdk {

// The devices and users are not made by the library yet (NotOffered); once
// their classes exist each getter is GetRelated<KyDevice>(GetResource(), "generator_device",
// device) and the like.

KyResult KyEvent::Acknowledge() { return GetResource().Acknowledge(); }

KyResult KyEvent::GetGeneratorDevice(IKyDevice*& /*device*/) { return NotOffered("get generator_device"); }

KyResult KyEvent::GetSituation(IKySituation*& situation) {
    return GetRelated<KySituation>(GetResource(), "situation", situation);
}

KyResult KyEvent::GetSourceDevice(IKyDevice*& /*device*/) { return NotOffered("get source_device"); }

KyResult KyEvent::GetSourceUser(IKyUser*& /*user*/) { return NotOffered("get source_user"); }

KyResult KyEvent::Silence(int32_t wakeup) { return GetResource().Silence(wakeup); }

void KyEvent::WireFromChannel(const KyLoginInfo& record, const JsonObject& element, const std::string& version) {
    GetResource().Init(record, element, version);
    Orrery::OrrEvent::FillChannelMembers(*this, element);
}

}  // namespace KySdk

#include "Events/KyEvent.h"

#include "Core/Logger.h"

namespace KySdk {

namespace {

// The devices, situations and users are not made by the library yet: the operation
// offers nothing, as for a missing link. Once their classes exist each getter is the
// fetch GetRelated<KyDevice>(GetResource(), "generator_device", device) and the like.
KyResult NotMadeYet(const std::string& relation) {
    return KY_LOG(ActionUnavailable, "Unable to get " + relation + ", action unavailable", Warning);
}

}  // namespace

KyEvent::~KyEvent() { FreeArrays(); }

KyResult KyEvent::Acknowledge() { return GetResource().Acknowledge(); }

KyResult KyEvent::Delete() { return PublicObject::Delete(); }

KyResult KyEvent::GetGeneratorDevice(IKyDevice*& /*device*/) { return NotMadeYet("generator_device"); }

KyResult KyEvent::GetSituation(IKySituation*& /*situation*/) { return NotMadeYet("situation"); }

KyResult KyEvent::GetSourceDevice(IKyDevice*& /*device*/) { return NotMadeYet("source_device"); }

KyResult KyEvent::GetSourceUser(IKyUser*& /*user*/) { return NotMadeYet("source_user"); }

KyResult KyEvent::Refresh() { return GetResource().RefreshAndFill(*this); }

KyResult KyEvent::Silence(int32_t wakeup) { return GetResource().Silence(wakeup); }

void KyEvent::WireFromChannel(const KyLoginInfo& record, const JsonObject& element, const std::string& version) {
    GetResource().Init(record, element, version);
    Orrery::OrrEvent::FillChannelMembers(*this, element);
}

void KyEvent::Load(const JsonObject& document) { GetResource().FillStruct(*this, document); }

void KyEvent::FreeArrays() { Orrery::FreeEventProperties(*this); }

}  // namespace KySdk

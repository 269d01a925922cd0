#include "Events/KyEvent.h"

#include "Admin/KyUser.h"
#include "Devices/KyDevice.h"
#include "Events/KySituation.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

KyResult KyEvent::Acknowledge() { return GetResource().Acknowledge(); }

KyResult KyEvent::GetGeneratorDevice(IKyDevice*& device) {
    return GetRelated<KyDevice>(GetResource(), "generator_device", device);
}

KyResult KyEvent::GetSituation(IKySituation*& situation) {
    return GetRelated<KySituation>(GetResource(), "situation", situation);
}

KyResult KyEvent::GetSourceDevice(IKyDevice*& device) {
    return GetRelated<KyDevice>(GetResource(), "source_device", device);
}

KyResult KyEvent::GetSourceUser(IKyUser*& user) { return GetRelated<KyUser>(GetResource(), "source_user", user); }

KyResult KyEvent::Refresh() { return RefreshRecord(); }

KyResult KyEvent::Silence(int32_t wakeup) { return GetResource().Silence(wakeup); }

void KyEvent::WireFromChannel(const Orrery::ConnectionPtr& connection, const JsonObject& element) {
    // The same element serves twice: as the resource's document here and as the source of the
    // record's members below.
    GetResource().Init(connection, element);
    Orrery::OrrEvent::FillChannelMembers(*this, element);
}

}  // namespace KySdk

#include "Events/KySituation.h"

#include "Events/KyNotification.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

// The notification pointer is written only inside the callback, so when the resource gives up
// before the new notification's answer arrives, this method leaves the pointer as the caller
// passed it.
KyResult KySituation::AddNotification(KyNewNotification& newNotification, IKyNotification*& notification) {
    Orrery::OrrSituation& resource = GetResource();
    return resource.AddNotification(newNotification, [&](const JsonObject& item) {
        // The lambda captures by reference, so it must run before this method returns and must not
        // be stored.
        MakeObject<KyNotification>(resource, notification, item);
    });
}

KyResult KySituation::DeleteSituation() { return GetResource().DeleteSituation(); }

KyResult KySituation::GetLinkedResources(KyCollection<IKyDevice>& collection) {
    return GetResource().GetLinkedResources(collection);
}

KyResult KySituation::GetLinkedResources(KyCollection<IKyDataSource>& collection) {
    return GetResource().GetLinkedResources(collection);
}

KyResult KySituation::GetNotifications(KyCollection<IKyNotification>& collection) {
    return GetResource().GetNotifications(collection);
}

// Linking and unlinking share one resource method: true links, and the UnlinkResource overloads
// pass false.
KyResult KySituation::LinkResource(IKyDevice& device) { return GetResource().LinkResource(device, true); }

KyResult KySituation::LinkResource(IKyDataSource& dataSource) { return GetResource().LinkResource(dataSource, true); }

KyResult KySituation::Refresh() { return RefreshRecord(); }

// The key has to stay the member name that OrrSituation::FillStruct reads, or the value written
// and the value read back would part ways. The same holds for the other keyed setters.
KyResult KySituation::SetAckNeeded(bool ackNeeded) { return GetResource().SetFlag(*this, "ack_needed", ackNeeded); }

KyResult KySituation::SetAudibleLoopDelay(int32_t audibleLoopDelay) {
    return GetResource().SetNumber(*this, "audible_loop_delay", audibleLoopDelay);
}

KyResult KySituation::SetAudiblePlayCount(int32_t audiblePlayCount) {
    return GetResource().SetNumber(*this, "audible_play_count", audiblePlayCount);
}

KyResult KySituation::SetAudibleNotify(bool audibleNotify) {
    return GetResource().SetFlag(*this, "audible_notify", audibleNotify);
}

KyResult KySituation::SetAutoAcknowledge(int32_t autoAcknowledge) {
    return GetResource().SetNumber(*this, "auto_ack", autoAcknowledge);
}

KyResult KySituation::SetExpandBanner(bool expandBanner) {
    return GetResource().SetFlag(*this, "expand_banner", expandBanner);
}

KyResult KySituation::SetLog(bool log) { return GetResource().SetFlag(*this, "log", log); }

KyResult KySituation::SetNotify(bool notify) { return GetResource().SetFlag(*this, "notify", notify); }

KyResult KySituation::SetPopupBanner(bool popupBanner) {
    return GetResource().SetFlag(*this, "popup_banner", popupBanner);
}

KyResult KySituation::SetName(const char* name) { return GetResource().SetName(*this, name); }

KyResult KySituation::SetSeverity(int32_t severity) { return GetResource().SetNumber(*this, "severity", severity); }

KyResult KySituation::SetSnoozeIntervals(const int32_t* intervals, int32_t count) {
    return GetResource().SetSnoozeIntervals(*this, intervals, count);
}

KyResult KySituation::UnlinkResource(IKyDevice& device) { return GetResource().LinkResource(device, false); }

KyResult KySituation::UnlinkResource(IKyDataSource& dataSource) {
    return GetResource().LinkResource(dataSource, false);
}

}  // namespace KySdk

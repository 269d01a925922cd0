#include "Events/OrrSituation.h"

#include <string>
#include <vector>

#include "Core/Logger.h"
#include "Core/TextField.h"
#include "Devices/KyDevice.h"
#include "Events/KyNotification.h"
#include "Json/NewJsonObject.h"
#include "Recording/KyDataSource.h"
#include "Resource/ArgumentCheck.h"
#include "Resource/OrrTemplates.h"
#include "Resource/OwnedLists.h"
#include "Resource/PublicObject.h"
#include "Resource/ResourceReferences.h"

namespace KySdk {
namespace Orrery {

namespace {

const char* const kNotificationsRelation = "/tarno/rel/notifications";
const char* const kAddNotificationRelation = "/tarno/rel/add_notification";
const char* const kAddUnavailable = "Unable to add notification, action unavailable";
// Unlike the link names above, this is a bare collection name, the form GetCollection is given
// here.
const char* const kLinkedRelation = "resources";

// The role ids: given wherever they are counted, none of them null.
ArgumentCheck CheckNewNotification(const KyNewNotification& notification, LogSite site = LogSite()) {
    ArgumentCheck check("Unable to add notification", site);
    check.Counted(notification.roleIds, notification.roleIdSize, "role ids are counted but not given")
        .Entries(notification.roleIds, notification.roleIdSize, "role id");
    return check;
}

}  // namespace

// Expects a record that CheckNewNotification has accepted, since it reads the ids without checks.
// Ids "r1" and "r2" give "role_ids":["r1","r2"]; without roles the member is left out.
std::string NewNotificationBody(const KyNewNotification& notification) {
    NewJsonObject body;
    body.SetString("_type", "NewNotification");
    if (notification.roleIdSize > 0)
        body.SetStringArray("role_ids", std::vector<std::string>(notification.roleIds,
                                                                 notification.roleIds + notification.roleIdSize));
    return body.GetText();
}

KyResult OrrSituation::AddNotification(const KyNewNotification& notification, const ItemSink& make) {
    const KyResult checked = CheckNewNotification(notification).Verdict();
    if (checked != Ok) return checked;
    // The add link is on the notification collection, not on the situation.
    return Perform({GetLink(kNotificationsRelation), kHttpGet, std::string(), kAddUnavailable, std::string()},
                   [&](const HttpResponse& collection) {
                       const std::string link = collection.GetJson().GetLink(kAddNotificationRelation);
                       if (link.empty()) return KY_LOG(ActionUnavailable, kAddUnavailable, Warning);
                       return PerformAndRead(
                           {link, kHttpPost, NewNotificationBody(notification), kAddUnavailable, std::string()},
                           "Unable to add notification", [&](const JsonObject& created) {
                               make(created);
                               return KY_LOG(Ok, "Successfully added notification", Info);
                           });
                   });
}

void OrrSituation::FillStruct(IKySituation& situation, const JsonObject& document) {
    situation.ackNeeded = document.GetBool("ack_needed");
    situation.audibleNotify = document.GetBool("audible_notify");
    situation.expandBanner = document.GetBool("expand_banner");
    situation.log = document.GetBool("log");
    situation.notify = document.GetBool("notify");
    situation.popupBanner = document.GetBool("popup_banner");
    CopyText(situation.name, document.GetString("name"));
    CopyText(situation.servicePropertyId, document.GetString("service_property_id"));
    CopyText(situation.serviceType, document.GetString("service_type"));
    CopyText(situation.sourceDeviceId, document.GetString("source_device_id"));
    CopyText(situation.type, document.GetString("type"));
    // This list and the snooze intervals below are owned by the record. A further owned list added
    // here needs its counterpart in FreeArrays.
    MakeOwnedTexts(situation.notificationIds, situation.notificationIdSize,
                   document.GetStringArray("notification_ids"));
    situation.autoAcknowledge = document.GetInt("auto_ack");
    situation.audibleLoopDelay = document.GetInt("audible_loop_delay");
    situation.audiblePlayCount = document.GetInt("audible_play_count");
    situation.severity = document.GetInt("severity");
    MakeOwnedNumbers(situation.snoozeIntervals, situation.snoozeIntervalSize,
                     document.GetIntArray("snooze_intervals"));
}

// Each list must be freed by the function that matches its maker, texts and numbers separately.
void OrrSituation::FreeArrays(IKySituation& situation) {
    FreeOwnedTexts(situation.notificationIds, situation.notificationIdSize);
    FreeOwnedNumbers(situation.snoozeIntervals, situation.snoozeIntervalSize);
}

KyResult OrrSituation::DeleteSituation() { return Delete("situation"); }

KyResult OrrSituation::GetLinkedResources(KyCollection<IKyDevice>& collection) {
    // The resource type is passed along because the relation covers data sources too, and the
    // objects made here are all KyDevice.
    return GetCollection<KyDevice>(*this, kLinkedRelation, collection, KyResourceType::kDevice);
}

KyResult OrrSituation::GetLinkedResources(KyCollection<IKyDataSource>& collection) {
    return GetCollection<KyDataSource>(*this, kLinkedRelation, collection, KyResourceType::kDataSource);
}

KyResult OrrSituation::GetNotifications(KyCollection<IKyNotification>& collection) {
    return GetCollection<KyNotification>(*this, "notifications", collection);
}

KyResult OrrSituation::LinkResource(const IKyDevice& device, bool link) {
    // The type is stated here rather than taken from the record; the other overload differs only
    // in naming kDataSource.
    return LinkSource(*this, device, KyResourceType::kDevice, link);
}

KyResult OrrSituation::LinkResource(const IKyDataSource& dataSource, bool link) {
    return LinkSource(*this, dataSource, KyResourceType::kDataSource, link);
}

// The key is not checked against the known flags, so a misspelt key compiles and is passed on; the
// callers are responsible for it.
KyResult OrrSituation::SetFlag(IKySituation& situation, const std::string& key, bool value) {
    return ChangeBool(situation, key, value);
}

KyResult OrrSituation::SetNumber(IKySituation& situation, const std::string& key, int32_t value) {
    return ChangeInt(situation, key, value);
}

KyResult OrrSituation::SetName(IKySituation& situation, const char* name) {
    return ChangeText(situation, "name", name);
}

KyResult OrrSituation::SetSnoozeIntervals(IKySituation& situation, const int32_t* intervals, int32_t count) {
    if (count <= 0) return InsufficientSize;
    return ArgumentCheck("Unable to set snooze_intervals")
        .Counted(intervals, count, "intervals are counted but not given")
        .Then([&] {
            NewJsonObject body;
            body.SetIntArray("snooze_intervals", std::vector<int>(intervals, intervals + count));
            return ChangeAndFill(situation, body);
        });
}

}  // namespace Orrery
}  // namespace KySdk

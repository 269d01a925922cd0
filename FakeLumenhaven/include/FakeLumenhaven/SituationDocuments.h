#pragma once
// Situations and their notifications as the fake system serves them: the documents,
// with every member the library reads and the links of every operation, and the routes
// those operations use.
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

class FakeLumenhaven;

// One notification of a situation, at /situations/<situation>/notifications/<id>.
struct NotificationSpec {
    NotificationSpec(std::string notificationId, std::string ofSituation, std::vector<std::string> roles = {})
        : id(std::move(notificationId)), situationId(std::move(ofSituation)), roleIds(std::move(roles)) {}
    std::string id;
    std::string situationId;
    std::vector<std::string> roleIds;
    std::string Self() const { return "/situations/" + situationId + "/notifications/" + id; }
};
// Links: self, delete, roles, add_role (<self>/roles/add), remove_role (<self>/roles/remove).
Json NotificationDocument(const NotificationSpec& spec, const std::string& linkBase = "");

// One situation, at /situations/<id>.
struct SituationSpec {
    SituationSpec(std::string situationId, std::string situationType)
        : id(std::move(situationId)), type(std::move(situationType)) {}
    std::string id;
    std::string type;  // the situation type, as events carry it
    std::string name = "Motion detected";
    std::string serviceType = "analytics";
    std::string servicePropertyId = "motion-zone-1";
    std::string sourceDeviceId = "dev-1";
    bool ackNeeded = true;
    bool audibleNotify = true;
    bool expandBanner = false;
    bool log = true;
    bool notify = true;
    bool popupBanner = true;
    int autoAck = 600;
    int audibleLoopDelay = 5;
    int audiblePlayCount = 3;
    int severity = 4;
    std::vector<std::string> notificationIds;
    std::vector<int> snoozeIntervals = {60, 300, 900};
    std::string Self() const { return "/situations/" + id; }
    std::string NotificationsPath() const { return Self() + "/notifications"; }
};
// Links: self, edit, delete, notifications, resources, link (<self>/link), unlink
// (<self>/unlink). The notification collection carries the add_notification link to its
// own path.
Json SituationDocument(const SituationSpec& spec, const std::string& linkBase = "");

// Serves what the operations of one situation and its notifications use: GET, PATCH
// (204) and DELETE (204) of the situation; POSTs of link and unlink (204); its linked
// resources (empty); its notification collection with the add link, whose POST answers
// 201 with a new notification ("<situation>-new-1", "-new-2" ...) and its Location; and
// for each notification GET and DELETE, the POSTs of add_role and remove_role (204) and
// its roles (empty).
void ServeSituation(FakeLumenhaven& server, const SituationSpec& spec,
                    const std::vector<NotificationSpec>& notifications = {});

}  // namespace Fake

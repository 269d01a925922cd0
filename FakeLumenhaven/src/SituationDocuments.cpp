/*
 * Builds the JSON of situations and their notifications from specs and registers the routes that
 * answer with it. ServeSituation leads the way: it serves the situation, then each notification
 * through ServeNotification, then the collection holding them and the POST that creates more. Both
 * document functions put linkBase before the links they build, while routes are registered without
 * it. Documents are built at registration from the spec as it is then; what changes later is the
 * counter for created notifications.
 */
#include "FakeLumenhaven/SituationDocuments.h"

#include <atomic>
#include <memory>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "ResourceRoutes.h"

namespace Fake {
namespace {

Json Numbers(const std::vector<int>& numbers) {
    Json array = Json::Array();
    for (int number : numbers) array.Push(number);
    return array;
}

// The role collection is registered empty whatever spec.roleIds holds; the role ids appear in the
// notification's own document.
void ServeNotification(FakeLumenhaven& server, const NotificationSpec& spec) {
    // The false goes with the one NotificationDocument gives ResourceLinks: a notification carries
    // no edit link.
    ServeResource(server, spec.Self(), NotificationDocument(spec), false);
    server.On("POST", spec.Self() + "/roles/add", Reply::NoContent());
    server.On("POST", spec.Self() + "/roles/remove", Reply::NoContent());
    server.ServeCollection(spec.Self() + "/roles", "roles", {});
}

}  // namespace

Json NotificationDocument(const NotificationSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + spec.Self();
    Json links = ResourceLinks(self, false);
    links[kRelationPrefix + "roles"] = self + "/roles";
    links[kRelationPrefix + "add_role"] = self + "/roles/add";
    links[kRelationPrefix + "remove_role"] = self + "/roles/remove";
    return Json::Object(
        {{"_type", "Notification"}, {"id", spec.id}, {"role_ids", TextArray(spec.roleIds)}, {"_links", links}});
}

Json SituationDocument(const SituationSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + spec.Self();
    Json links = ResourceLinks(self);
    links[kRelationPrefix + "notifications"] = self + "/notifications";
    AddSourceLinks(links, self);
    return Json::Object({{"_type", "Situation"},
                         {"id", spec.id},
                         {"type", spec.type},
                         {"name", spec.name},
                         {"service_type", spec.serviceType},
                         {"service_property_id", spec.servicePropertyId},
                         {"source_device_id", spec.sourceDeviceId},
                         {"ack_needed", spec.ackNeeded},
                         {"audible_notify", spec.audibleNotify},
                         {"expand_banner", spec.expandBanner},
                         {"log", spec.log},
                         {"notify", spec.notify},
                         {"popup_banner", spec.popupBanner},
                         {"auto_ack", spec.autoAck},
                         {"audible_loop_delay", spec.audibleLoopDelay},
                         {"audible_play_count", spec.audiblePlayCount},
                         {"severity", spec.severity},
                         {"notification_ids", TextArray(spec.notificationIds)},
                         {"snooze_intervals", Numbers(spec.snoozeIntervals)},
                         {"_links", links}});
}

void ServeSituation(FakeLumenhaven& server, const SituationSpec& spec,
                    const std::vector<NotificationSpec>& notifications) {
    ServeResource(server, spec.Self(), SituationDocument(spec));
    ServeSourceLinks(server, spec.Self());

    std::vector<Json> items;
    for (const auto& notification : notifications) {
        items.push_back(NotificationDocument(notification));
        ServeNotification(server, notification);
    }
    // The add link names the very path the POST below is registered for, so a client can follow it
    // to create.
    server.ServeCollection(spec.NotificationsPath(), "notifications", items, 100,
                           {{kRelationPrefix + "add_notification", spec.NotificationsPath()}});
    // Shared by copies of the handler, so numbering goes on across calls, and atomic, so
    // simultaneous POSTs get different ids. For situation s-1 the first id is s-1-new-1.
    auto created = std::make_shared<std::atomic<int>>(0);
    // The reply describes the new notification but registers no route for it, and the collection's
    // total stays at items.size().
    server.On("POST", spec.NotificationsPath(), [spec, created](const Request&) {
        const NotificationSpec made(spec.id + "-new-" + std::to_string(++*created), spec.id);
        return Reply::Document(NotificationDocument(made), 201).WithHeader("Location", made.Self());
    });
}

}  // namespace Fake

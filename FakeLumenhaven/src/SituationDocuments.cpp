#include "FakeLumenhaven/SituationDocuments.h"

#include <atomic>
#include <memory>

#include "FakeLumenhaven/FakeLumenhaven.h"

namespace Fake {
namespace {

const std::string kRel = "/tarno/rel/";

Json Texts(const std::vector<std::string>& texts) {
    Json array = Json::Array();
    for (const auto& text : texts) array.Push(text);
    return array;
}

Json Numbers(const std::vector<int>& numbers) {
    Json array = Json::Array();
    for (int number : numbers) array.Push(number);
    return array;
}

void ServeNotification(FakeLumenhaven& server, const NotificationSpec& spec) {
    server.On("GET", spec.Self(), Reply::Document(NotificationDocument(spec)));
    server.On("DELETE", spec.Self(), Reply::NoContent());
    server.On("POST", spec.Self() + "/roles/add", Reply::NoContent());
    server.On("POST", spec.Self() + "/roles/remove", Reply::NoContent());
    server.ServeCollection(spec.Self() + "/roles", "roles", {});
}

}  // namespace

Json NotificationDocument(const NotificationSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + spec.Self();
    return Json::Object({{"_type", "Notification"},
                         {"id", spec.id},
                         {"role_ids", Texts(spec.roleIds)},
                         {"_links", Json::Object({{"self", self},
                                                  {kRel + "delete", self},
                                                  {kRel + "roles", self + "/roles"},
                                                  {kRel + "add_role", self + "/roles/add"},
                                                  {kRel + "remove_role", self + "/roles/remove"}})}});
}

Json SituationDocument(const SituationSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + spec.Self();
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
                         {"notification_ids", Texts(spec.notificationIds)},
                         {"snooze_intervals", Numbers(spec.snoozeIntervals)},
                         {"_links", Json::Object({{"self", self},
                                                  {"edit", self},
                                                  {kRel + "delete", self},
                                                  {kRel + "notifications", self + "/notifications"},
                                                  {kRel + "resources", self + "/resources"},
                                                  {kRel + "link", self + "/link"},
                                                  {kRel + "unlink", self + "/unlink"}})}});
}

void ServeSituation(FakeLumenhaven& server, const SituationSpec& spec,
                    const std::vector<NotificationSpec>& notifications) {
    server.On("GET", spec.Self(), Reply::Document(SituationDocument(spec)));
    server.On("PATCH", spec.Self(), Reply::NoContent());
    server.On("DELETE", spec.Self(), Reply::NoContent());
    server.On("POST", spec.Self() + "/link", Reply::NoContent());
    server.On("POST", spec.Self() + "/unlink", Reply::NoContent());
    server.ServeCollection(spec.Self() + "/resources", "resources", {});

    std::vector<Json> items;
    for (const auto& notification : notifications) {
        items.push_back(NotificationDocument(notification));
        ServeNotification(server, notification);
    }
    server.ServeCollection(spec.NotificationsPath(), "notifications", items, 100,
                           {{kRel + "add_notification", spec.NotificationsPath()}});
    auto created = std::make_shared<std::atomic<int>>(0);
    server.On("POST", spec.NotificationsPath(), [spec, created](const Request&) {
        const NotificationSpec made(spec.id + "-new-" + std::to_string(++*created), spec.id);
        return Reply::Document(NotificationDocument(made), 201).WithHeader("Location", made.Self());
    });
}

}  // namespace Fake

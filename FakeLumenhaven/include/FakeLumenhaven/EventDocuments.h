#pragma once
// Documents of the event kinds: events as the event collection and the event channel
// carry them.
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

// A complete event: every member an event document has, each with a value of its own
// (no two texts alike, the source and the generating device differ), so that a member
// read into the wrong field shows.
struct EventSpec {
    explicit EventSpec(std::string eventId) : id(std::move(eventId)) {}
    std::string id;
    std::string time = "2024-05-01T12:00:00Z";
    std::string situationType = "system.motion";
    std::string situationName = "Motion detected";
    int severity = 3;
    std::string ackState = "acked";
    std::string ackTime = "2024-05-01T12:01:30Z";
    std::string ackUser = "operator";
    std::string ackClientId = "client-7";
    std::string ackClientName = "Control desk";
    std::string sourceDeviceId = "dev-1";
    std::string sourceDeviceName = "Lobby camera";
    std::string generatorDeviceId = "dev-2";
    std::string generatorDeviceName = "Analytics server";
    std::string sourceClientId = "client-3";
    std::string sourceUserName = "alice";
    bool initial = true;
    bool audibleNotify = false;
    int wakeup = 45;
    std::vector<std::pair<std::string, Json>> properties;
};
// Links "self", "ack" and "silence" below /events/<id>, the source and generating
// devices at /devices/<id>, the source user and the situation.
Json EventDocument(const EventSpec& spec, const std::string& linkBase = "");
// The text of one event-channel message: {"events":[...]}.
std::string EventMessage(const std::vector<Json>& events);

}  // namespace Fake

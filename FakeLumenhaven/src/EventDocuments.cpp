/*
 * Turns an EventSpec into the JSON document of one event, and packs several such documents into
 * the text of one message. The two steps are separate: a caller builds each event with
 * EventDocument, may alter it, and then hands the list to EventMessage. Neither function keeps any
 * state.
 */
#include "FakeLumenhaven/EventDocuments.h"

#include "FakeLumenhaven/ProtocolDocuments.h"

namespace Fake {

// Members are written even when their spec fields are empty, so the shape of the document does not
// depend on the data.
Json EventDocument(const EventSpec& spec, const std::string& linkBase) {
    // With linkBase "/x" and id "7" this is "/x/events/7". The id goes in as it stands, without
    // percent-encoding.
    const std::string self = linkBase + "/events/" + spec.id;
    Json properties = Json::Object();
    // Assigning by name means that the last value wins if a name repeats.
    for (const auto& property : spec.properties) properties[property.first] = property.second;
    // Actions and the source user hang below the event's own address, while devices are resources
    // of their own under linkBase. An empty device id still yields a link, ending in "/devices/".
    Json links = Json::Object({{"self", self},
                               {Relation("ack"), self + "/ack"},
                               {Relation("silence"), self + "/silence"},
                               {Relation("situation"), self + "/situation"},
                               {Relation("source_device"), linkBase + "/devices/" + spec.sourceDeviceId},
                               {Relation("generator_device"), linkBase + "/devices/" + spec.generatorDeviceId},
                               {Relation("source_user"), self + "/source_user"}});
    return Json::Object({{"_type", "Event"},
                         {"id", spec.id},
                         {"time", spec.time},
                         {"situation_type", spec.situationType},
                         {"situation_name", spec.situationName},
                         {"severity", spec.severity},
                         {"ack_state", spec.ackState},
                         {"ack_time", spec.ackTime},
                         {"ack_user", spec.ackUser},
                         {"ack_client_id", spec.ackClientId},
                         {"ack_client_name", spec.ackClientName},
                         {"source_device_id", spec.sourceDeviceId},
                         {"source_device_name", spec.sourceDeviceName},
                         {"generator_device_id", spec.generatorDeviceId},
                         {"generator_device_name", spec.generatorDeviceName},
                         {"source_client_id", spec.sourceClientId},
                         {"source_user_name", spec.sourceUserName},
                         {"initial", spec.initial},
                         {"audible_notify", spec.audibleNotify},
                         {"wakeup", spec.wakeup},
                         {"properties", properties},
                         {"_links", links}});
}

// Keeps the order of the events. An empty vector still gives an "events" member, holding an empty
// array.
std::string EventMessage(const std::vector<Json>& events) {
    Json list = Json::Array();
    for (const auto& event : events) list.Push(event);
    return Json::Object({{"events", list}}).Dump();
}

}  // namespace Fake

/*
 * Builds the JSON documents a fake server hands out: versions, the system document, collections,
 * data sources, events and plain resources. One static table describes the system's collections.
 * SystemDocument uses it for links and embedded pages, and CollectionDocument looks up the same
 * table for action links, so an embedded collection and a separately fetched one offer the same
 * actions. Paths are stored without a host and get linkBase put in front when a document is built.
 */
#include "FakeLumenhaven/FakeDocuments.h"

namespace Fake {
namespace {

const std::string kRel = "/tarno/rel/";

// The path comes from the relation: "exports" gives "/exports". By default a collection has no
// actions and is not embedded.
CollectionLinks Collection(const std::string& relation, std::vector<std::pair<std::string, std::string>> actions = {},
                           bool embedded = false) {
    return {relation, "/" + relation, std::move(actions), embedded};
}

// Action("ack", "/events/ack") gives the pair "/tarno/rel/ack" and "/events/ack".
std::pair<std::string, std::string> Action(const std::string& name, const std::string& path) {
    return {kRel + name, path};
}

}  // namespace

// The table is built on the first call and never changes, so pointers to its entries stay valid.
// It uses kRel, so do not call this from the initializer of a global in another source file, which
// may run before kRel exists.
const std::vector<CollectionLinks>& SystemCollections() {
    static const std::vector<CollectionLinks> table = {
        // The ten that login embeds, in the order its query names them.
        Collection("exports", {Action("add_export", "/exports")}, true),
        Collection("situations", {Action("add_situation", "/situations")}, true),
        Collection("events", {Action("add_event", "/events"), Action("ack", "/events/ack")}, true),
        Collection("bookmarks", {Action("add_bookmark", "/bookmarks"),
                                 Action("add_locked_bookmark", "/bookmarks/locked")}, true),
        Collection("tags", {Action("add_tag", "/tags"), Action("add_private_tag", "/tags/private"),
                            Action("add_folder_tag", "/tags/folders")}, true),
        Collection("roles", {Action("add_role", "/roles")}, true),
        Collection("users", {Action("add_user", "/users")}, true),
        Collection("drawings", {Action("add_drawing", "/drawings")}, true),
        Collection("devices", {Action("add_device", "/devices")}, true),
        Collection("monitors", {Action("add_monitor", "/monitors")}, true),
        // The others, fetched on demand.
        Collection("alarm_inputs"),
        Collection("assignments"),
        Collection("data_objects", {Action("add_private_data", "/data_objects/private"),
                                    Action("add_public_data", "/data_objects/public")}),
        Collection("data_sources"),
        Collection("data_storages"),
        Collection("drivers"),
        Collection("manual_recordings", {Action("add_manual_recording", "/manual_recordings")}),
        Collection("monitor_walls", {Action("add_monitor_wall", "/monitor_walls")}),
        Collection("relay_outputs"),
        Collection("rules", {Action("add_rule", "/rules")}),
        Collection("schedules", {Action("add_schedule", "/schedules")}),
        Collection("timetables", {Action("add_timetable", "/timetables")}),
    };
    return table;
}

// Needs the bare path, without linkBase or query: "/events" is found, while "/events/" and
// "/events/ack" give null.
const CollectionLinks* CollectionAt(const std::string& path) {
    for (const auto& collection : SystemCollections())
        if (collection.path == path) return &collection;
    return nullptr;
}

// Links of the system document that lead to single resources. "self" and "edit" carry no kRel
// prefix and share one path.
const std::vector<std::pair<std::string, std::string>>& SystemSingleLinks() {
    static const std::vector<std::pair<std::string, std::string>> links = {
        {"self", kSystemPath},
        {"edit", kSystemPath},
        {kRel + "event_wss", kEventSubscriptionPath},
        {kRel + "device", "/devices/host"},
        {kRel + "user", "/users/current"},
        {kRel + "cluster", "/config/cluster"},
    };
    return links;
}

// Lists the versions in the order given; an empty vector gives an empty array.
Json VersionsDocument(const std::vector<std::string>& versions) {
    Json list = Json::Array();
    for (const auto& version : versions) list.Push(version);
    return Json::Object({{"supported_versions", list}});
}

// Wraps one page of items in a header, the array and its links. The array's member name comes from
// arrayKey, so it must differ from "collection_header" and "_links".
Json CollectionDocument(const CollectionPage& page) {
    // A negative totalItems means that this page is the whole collection, so its items are
    // counted. A page of 100 items out of 250 has to set totalItems to 250 itself.
    Json header = Json::Object({{"start_index", page.startIndex},
                                {"total_items", page.totalItems >= 0 ? page.totalItems
                                                                     : static_cast<int>(page.items.size())}});
    header["_links"] = Json::Object();
    // Without a next path the header keeps an empty "_links" object, so readers can look inside it
    // without checking that it exists.
    if (!page.next.empty()) header["_links"]["next"] = page.linkBase + page.next;

    Json links = Json::Object();
    if (!page.self.empty()) {
        links["self"] = page.linkBase + page.self;
        // A self path that is not in the table, for example one with a query, still gets its self
        // link but no actions from the table.
        if (const CollectionLinks* known = CollectionAt(page.self))
            for (const auto& action : known->actions) links[action.first] = page.linkBase + action.second;
    }
    // Added after the table's actions, so a page can replace one of them by using the same name.
    for (const auto& action : page.actions) links[action.first] = page.linkBase + action.second;
    Json items = Json::Array();
    for (const auto& item : page.items) items.Push(item);
    return Json::Object({{"collection_header", header}, {page.arrayKey, items}, {"_links", links}});
}

// Collections all get a link, but only those marked embedded also get a document, stored under the
// same relation name as the link.
Json SystemDocument(const LoginFlow& flow, const std::string& linkBase) {
    Json links = Json::Object();
    for (const auto& link : SystemSingleLinks()) links[link.first] = linkBase + link.second;
    Json embedded = Json::Object();
    for (const auto& collection : SystemCollections()) {
        links[kRel + collection.relation] = linkBase + collection.path;
        if (!collection.embedded) continue;
        // No items are added, so an embedded collection shows its links and header rather than any
        // content.
        CollectionPage page;
        page.arrayKey = collection.relation;
        page.self = collection.path;
        page.linkBase = linkBase;
        embedded[kRel + collection.relation] = CollectionDocument(page);
    }
    return Json::Object({{"_type", "System"},
                         {"id", flow.systemId},
                         {"name", flow.systemName},
                         {"_links", links},
                         {"_embedded", embedded}});
}

// Describes one camera with a single video interface. Identity, address and PTZ support come from
// the spec; the stream figures and state flags are fixed.
Json DataSourceDocument(const DataSourceSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + "/data_sources/" + spec.id;
    // An explicit stream address wins. Otherwise one is made from the IP and the id: id "7" gives
    // port 554 and the path "/stream/7".
    Json interfaceLinks = Json::Object(
        {{"/tarno/rel/endpoint", spec.rtsp.empty() ? "rtsp://" + spec.ip + ":554/stream/" + spec.id : spec.rtsp}});
    Json dataInterface = Json::Object({{"_type", "DataInterface"},
                                       {"protocol", "rtsp/rtp"},
                                       {"format", "h264"},
                                       {"render_type", "standard"},
                                       {"data_encoding_id", spec.id + "-enc-1"},
                                       {"framerate", 30.0},
                                       {"bitrate", 4000000},
                                       {"x_resolution", 1920},
                                       {"y_resolution", 1080},
                                       {"multicast", false},
                                       {"transcoded", false},
                                       {"_links", interfaceLinks}});
    Json links = Json::Object({{"self", self},
                               {"edit", self},
                               {"/tarno/rel/snapshot", "/data_sources/" + spec.id + "/snapshot"},
                               {"/tarno/rel/device", linkBase + "/devices/host"}});
    Json capabilities = Json::Array();
    // The link and the capability are added together, so a client sees the same answer whichever
    // it checks. Without PTZ, capabilities is an empty array.
    if (spec.ptz) {
        links["/tarno/rel/ptz_controller"] = self + "/ptz";
        capabilities.Push("pan_tilt");
    }
    return Json::Object({{"_type", "DataSource"},
                         {"id", spec.id},
                         {"name", spec.name},
                         {"number", spec.number},
                         {"index", spec.number - 1},
                         {"ip", spec.ip},
                         {"type", "video"},
                         {"state", "online"},
                         {"encoding", "h264"},
                         {"enabled", true},
                         {"live", true},
                         {"recorded", true},
                         {"recording", true},
                         {"capturing", true},
                         {"manual_recording", false},
                         {"retention_limit", 0},
                         {"capabilities", capabilities},
                         {"data_interfaces", Json::Array({dataInterface})},
                         {"_links", links}});
}

// Copies the spec's properties into a nested object by name, where a repeated name keeps its last
// value. The acknowledge link is the event's own address with "/ack" added.
Json EventDocument(const EventSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + "/events/" + spec.id;
    Json properties = Json::Object();
    for (const auto& property : spec.properties) properties[property.first] = property.second;
    return Json::Object({{"_type", "Event"},
                         {"id", spec.id},
                         {"situation_type", spec.situationType},
                         {"time", spec.time},
                         {"severity", spec.severity},
                         {"ack_state", spec.ackState},
                         {"source_device_id", spec.sourceDeviceId},
                         {"generator_device_id", spec.generatorDeviceId},
                         {"source_user_name", spec.sourceUserName},
                         {"properties", properties},
                         {"_links", Json::Object({{"self", self}, {"/tarno/rel/ack", self + "/ack"}})}});
}

// Takes finished event documents, so a caller can mix events from different sources; the result is
// serialized text, not Json.
std::string EventMessage(const std::vector<Json>& events) {
    Json list = Json::Array();
    for (const auto& event : events) list.Push(event);
    return Json::Object({{"events", list}}).Dump();
}

// The self link is used exactly as passed, so the caller must already have put linkBase in front.
Json SimpleResource(const std::string& id, const std::string& name, const std::string& self) {
    return Json::Object({{"id", id}, {"name", name}, {"_links", Json::Object({{"self", self}})}});
}

}  // namespace Fake

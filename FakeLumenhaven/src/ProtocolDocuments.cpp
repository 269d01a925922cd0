/*
 * Describes the server's collections and links in static tables and builds the version, system and
 * collection documents from them. SystemCollections is the central table: the system document
 * takes its links and embedded pages from it, CollectionDocument finds a collection's create links
 * in it through CollectionAt, and the login flow registers its routes from it. A new entry
 * therefore appears in all of these at once.
 */
#include "FakeLumenhaven/ProtocolDocuments.h"

namespace Fake {
namespace {

CollectionLinks Collection(const std::string& relation, std::vector<std::pair<std::string, std::string>> actions = {},
                           bool embedded = false) {
    // The path is derived from the relation, so exports is served at /exports. The relation is
    // kept without the prefix because it also serves as the name of the item array.
    return {relation, "/" + relation, std::move(actions), embedded};
}

std::pair<std::string, std::string> Action(const std::string& name, const std::string& path) {
    return {Relation(name), path};
}

}  // namespace

std::string Relation(const std::string& name) { return "/tarno/rel/" + name; }

// The table is built on the first call, which C++ makes safe across threads, and is not changed
// afterwards. References and pointers into it stay valid until the program's static objects are
// destroyed. The order of entries is the order of links in the system document.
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

// Compares the whole path, so a query string, a trailing slash or a link base in front prevents a
// match. The result is null for an unknown path and must not be deleted by the caller.
const CollectionLinks* CollectionAt(const std::string& path) {
    for (const auto& collection : SystemCollections())
        if (collection.path == path) return &collection;
    return nullptr;
}

const std::vector<std::pair<std::string, std::string>>& SystemSingleLinks() {
    static const std::vector<std::pair<std::string, std::string>> links = {
        {"self", kSystemPath},
        {"edit", kSystemPath},
        {Relation("event_wss"), kEventSubscriptionPath},
        {Relation("device"), "/devices/host"},
        {Relation("user"), "/users/current"},
        {Relation("cluster"), "/config/cluster"},
    };
    return links;
}

Json VersionsDocument(const std::vector<std::string>& versions) {
    Json list = Json::Array();
    for (const auto& version : versions) list.Push(version);
    return Json::Object({{"supported_versions", list}});
}

Json CollectionDocument(const CollectionPage& page) {
    // A negative total means that the page holds the whole collection, and its items are counted
    // instead. A paged caller has to set the total itself: two items out of five must report 5.
    Json header = Json::Object({{"start_index", page.startIndex},
                                {"total_items", page.totalItems >= 0 ? page.totalItems
                                                                     : static_cast<int>(page.items.size())}});
    // The header has a links object even on the last page; only the next member inside it is
    // optional.
    header["_links"] = Json::Object();
    if (!page.next.empty()) header["_links"]["next"] = page.linkBase + page.next;

    Json links = Json::Object();
    if (!page.self.empty()) {
        links["self"] = page.linkBase + page.self;
        // Needs page.self without the link base, since the table holds bare paths. A page without
        // a self path gets neither a self link nor the table's create links.
        if (const CollectionLinks* known = CollectionAt(page.self))
            for (const auto& action : known->actions) links[action.first] = page.linkBase + action.second;
    }
    // Applied after the table's links, so an action of the same name replaces the one from the
    // table.
    for (const auto& action : page.actions) links[action.first] = page.linkBase + action.second;
    Json items = Json::Array();
    for (const auto& item : page.items) items.Push(item);
    return Json::Object({{"collection_header", header}, {page.arrayKey, items}, {"_links", links}});
}

Json SystemDocument(const LoginFlow& flow, const std::string& linkBase) {
    Json links = Json::Object();
    for (const auto& link : SystemSingleLinks()) links[link.first] = linkBase + link.second;
    Json embedded = Json::Object();
    for (const auto& collection : SystemCollections()) {
        links[Relation(collection.relation)] = linkBase + collection.path;
        // The link above is written for every collection, but only those marked as embedded also
        // get a page in the system document.
        if (!collection.embedded) continue;
        // The items are left empty here. A client sees items set through ServeCollection after it
        // follows the collection's link, not in the login reply.
        CollectionPage page;
        page.arrayKey = collection.relation;
        page.self = collection.path;
        page.linkBase = linkBase;
        embedded[Relation(collection.relation)] = CollectionDocument(page);
    }
    return Json::Object({{"_type", "System"},
                         {"id", flow.systemId},
                         {"name", flow.systemName},
                         {"_links", links},
                         {"_embedded", embedded}});
}

// The self link is used exactly as passed, so a caller that wants absolute links has to add the
// link base first.
Json SimpleResource(const std::string& id, const std::string& name, const std::string& self) {
    return Json::Object({{"id", id}, {"name", name}, {"_links", Json::Object({{"self", self}})}});
}

}  // namespace Fake

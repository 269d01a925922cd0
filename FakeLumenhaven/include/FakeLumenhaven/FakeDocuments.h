#pragma once
// Ready-made Orrery documents: the version list, the system document with its links
// and embedded collections, collection pages, data sources and events.
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

// How the fake system answers the login flow (see FakeLumenhaven::InstallLoginFlow).
struct LoginFlow {
    std::string username = "admin";  // the accepted credentials ...
    std::string password = "admin";
    bool acceptAnyCredentials = false;  // ... or any non-empty pair
    std::string token = "auth_token=fake-token-0001";  // set by the login reply, accepted in Cookie
    std::string cookieAttributes = "; Path=/; HttpOnly";  // follow the token in Set-Cookie
    std::vector<std::string> supportedVersions = {"4.0", "5.0"};
    std::string systemId = "8c1e6a52-5d1f-4b7e-9a3f-1f2d3c4b5a60";
    std::string systemName = "Fake Lumenhaven";
    bool absoluteLinks = false;  // "https://host:port/path" (the request's scheme) instead of "/path"
    std::string webSocketPath = "/events/stream";     // the subscription reply's Location ...
    bool absoluteWebSocketLocation = false;            // ... or "wss://localhost:port" + path
    std::string webSocketCookie = "event_session=es-1";  // the subscription reply's Set-Cookie
};

// One collection the system document links: relation name (without "/tarno/rel/"),
// path, item array key, its create links, and whether login embeds it.
struct CollectionLinks {
    std::string relation;
    std::string path;
    std::vector<std::pair<std::string, std::string>> actions;  // full relation -> path
    bool embedded = false;
};

// Every collection of the system document, in one table.
const std::vector<CollectionLinks>& SystemCollections();
// The table entry for a path, or nullptr.
const CollectionLinks* CollectionAt(const std::string& path);
// The system document's links besides its collections: full relation -> path.
const std::vector<std::pair<std::string, std::string>>& SystemSingleLinks();
constexpr const char* kSystemPath = "/system";
constexpr const char* kVersionsPath = "/system/versions";
constexpr const char* kEventSubscriptionPath = "/events/subscriptions";

// {"supported_versions":[...]}
Json VersionsDocument(const std::vector<std::string>& versions);

// The reply to the login's GET of "system". linkBase ("" or "https://host:port") goes in
// front of every link path.
Json SystemDocument(const LoginFlow& flow, const std::string& linkBase = "");

// One collection page: {"collection_header":{"start_index":..,"total_items":..,
// "_links":{"next":..}}, <arrayKey>:[items], "_links":{"self":..,<create links>}}.
struct CollectionPage {
    std::string arrayKey;
    std::vector<Json> items;
    int startIndex = 0;
    int totalItems = -1;   // -1: the number of items
    std::string self;      // "" for none; create links of the table are added for a known path
    std::string next;      // "" for the last page
    std::string linkBase;  // in front of self, next and the create links
    std::vector<std::pair<std::string, std::string>> actions;  // further links: full relation -> path
};
Json CollectionDocument(const CollectionPage& page);

// A video data source with one RTSP data interface; PTZ-capable when ptz is true.
struct DataSourceSpec {
    DataSourceSpec(std::string sourceId, std::string sourceName, bool withPtz = false)
        : id(std::move(sourceId)), name(std::move(sourceName)), ptz(withPtz) {}
    std::string id;
    std::string name;
    int number = 1;
    std::string ip = "192.0.2.10";
    std::string rtsp;  // "" gives "rtsp://<ip>:554/stream/<id>"
    bool ptz = false;
};
Json DataSourceDocument(const DataSourceSpec& spec, const std::string& linkBase = "");

// An event as the event channel and the event collection carry it.
struct EventSpec {
    explicit EventSpec(std::string eventId) : id(std::move(eventId)) {}
    std::string id;
    std::string situationType = "system.motion";
    std::string time = "2024-05-01T12:00:00Z";
    int severity = 3;
    std::string ackState = "ack_needed";
    std::string sourceDeviceId = "dev-1";
    std::string generatorDeviceId = "dev-1";
    std::string sourceUserName = "";
    std::vector<std::pair<std::string, Json>> properties;
};
Json EventDocument(const EventSpec& spec, const std::string& linkBase = "");
// The text of one event-channel message: {"events":[...]}.
std::string EventMessage(const std::vector<Json>& events);

// A small resource with id, name and a "self" link.
Json SimpleResource(const std::string& id, const std::string& name, const std::string& self);

}  // namespace Fake

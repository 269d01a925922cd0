#pragma once
// The documents of the Orrery protocol itself, shared by every resource kind: the version
// list, the system document with its links and embedded collections, collection pages
// and a small generic resource. Each kind group's documents have a file of their own
// (RecordingDocuments.h, DevicesDocuments.h, EventDocuments.h); a new kind adds its
// collection as one row of SystemCollections().
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

// The full name of a link relation: "/tarno/rel/" followed by the name.
std::string Relation(const std::string& name);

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

// A small resource with id, name and a "self" link.
Json SimpleResource(const std::string& id, const std::string& name, const std::string& self);

}  // namespace Fake

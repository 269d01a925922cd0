/*
 * Builds the links and registers the routes that several resource kinds have in common. Links go
 * into a document, routes go to the server, and the two must name the same paths for a client to
 * follow them. The replies to changes are fixed 204s, so a DELETE or PATCH here leaves the served
 * document as it was.
 */
#include "ResourceRoutes.h"

#include "FakeLumenhaven/FakeLumenhaven.h"

namespace Fake {

Json ResourceLinks(const std::string& self, bool editable) {
    Json links = Json::Object({{"self", self}, {kRelationPrefix + "delete", self}});
    if (editable) links["edit"] = self;
    return links;
}

void AddSourceLinks(Json& links, const std::string& self) {
    links[kRelationPrefix + "resources"] = self + "/resources";
    links[kRelationPrefix + "link"] = self + "/link";
    links[kRelationPrefix + "unlink"] = self + "/unlink";
}

Json TextArray(const std::vector<std::string>& texts) {
    Json array = Json::Array();
    for (const auto& text : texts) array.Push(text);
    return array;
}

void ServeResource(FakeLumenhaven& server, const std::string& path, const Json& document, bool editable) {
    server.On("GET", path, Reply::Document(document));
    server.On("DELETE", path, Reply::NoContent());
    // Goes with the "edit" link: pass the same editable value here and to ResourceLinks.
    if (editable) server.On("PATCH", path, Reply::NoContent());
}

void ServeSourceLinks(FakeLumenhaven& server, const std::string& path) {
    server.On("POST", path + "/link", Reply::NoContent());
    server.On("POST", path + "/unlink", Reply::NoContent());
    server.ServeCollection(path + "/resources", "resources", {});
}

}  // namespace Fake

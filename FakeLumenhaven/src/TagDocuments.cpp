/*
 * Builds a tag's JSON and registers its routes: TagDocument joins the shared resource and source
 * links with the tag's own, and ServeTag serves that document plus a merge that answers without
 * merging anything.
 */
#include "FakeLumenhaven/TagDocuments.h"

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "ResourceRoutes.h"

namespace Fake {

Json TagDocument(const TagSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + spec.Self();
    Json links = ResourceLinks(self);
    AddSourceLinks(links, self);
    links[kRelationPrefix + "merge"] = self + "/merge";
    links[kRelationPrefix + "user"] = self + "/owner";
    Json document = Json::Object(
        {{"_type", "Tag"}, {"id", spec.id}, {"name", spec.name}, {"owner", spec.owner}, {"folder", spec.folder}});
    // A tag without a parent gets neither the parent_id member nor the parent link, rather than
    // empty ones.
    if (!spec.parentId.empty()) {
        document["parent_id"] = spec.parentId;
        links[kRelationPrefix + "parent"] = linkBase + "/tags/" + spec.parentId;
    }
    document["_links"] = links;
    return document;
}

void ServeTag(FakeLumenhaven& server, const TagSpec& spec) {
    ServeResource(server, spec.Self(), TagDocument(spec));
    ServeSourceLinks(server, spec.Self());
    server.On("POST", spec.Self() + "/merge", Reply::NoContent());
}

}  // namespace Fake

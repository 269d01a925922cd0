#include "FakeLumenhaven/TagDocuments.h"

#include "FakeLumenhaven/FakeLumenhaven.h"

namespace Fake {
namespace {

const std::string kRel = "/tarno/rel/";

}  // namespace

Json TagDocument(const TagSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + spec.Self();
    Json links = Json::Object({{"self", self},
                               {"edit", self},
                               {kRel + "delete", self},
                               {kRel + "merge", self + "/merge"},
                               {kRel + "resources", self + "/resources"},
                               {kRel + "link", self + "/link"},
                               {kRel + "unlink", self + "/unlink"},
                               {kRel + "user", self + "/owner"}});
    Json document = Json::Object({{"_type", "Tag"},
                                  {"id", spec.id},
                                  {"name", spec.name},
                                  {"owner", spec.owner},
                                  {"folder", spec.folder}});
    if (!spec.parentId.empty()) {
        document["parent_id"] = spec.parentId;
        links[kRel + "parent"] = linkBase + "/tags/" + spec.parentId;
    }
    document["_links"] = links;
    return document;
}

void ServeTag(FakeLumenhaven& server, const TagSpec& spec) {
    server.On("GET", spec.Self(), Reply::Document(TagDocument(spec)));
    server.On("PATCH", spec.Self(), Reply::NoContent());
    server.On("DELETE", spec.Self(), Reply::NoContent());
    server.On("POST", spec.Self() + "/merge", Reply::NoContent());
    server.On("POST", spec.Self() + "/link", Reply::NoContent());
    server.On("POST", spec.Self() + "/unlink", Reply::NoContent());
    server.ServeCollection(spec.Self() + "/resources", "resources", {});
}

}  // namespace Fake

#include "FakeLumenhaven/RoleDocuments.h"

#include "FakeLumenhaven/FakeLumenhaven.h"

namespace Fake {
namespace {

const std::string kRel = "/tarno/rel/";

void ServePrivilege(FakeLumenhaven& server, const PrivilegeSpec& spec) {
    server.On("GET", spec.Self(), Reply::Document(PrivilegeDocument(spec)));
    server.On("PATCH", spec.Self(), Reply::NoContent());
    server.On("DELETE", spec.Self(), Reply::NoContent());
    server.On("POST", spec.Self() + "/link", Reply::NoContent());
    server.On("POST", spec.Self() + "/unlink", Reply::NoContent());
    server.ServeCollection(spec.Self() + "/resources", "resources", {});
    server.ServeCollection(spec.Self() + "/na_resources", "resources", {});
}

}  // namespace

Json PrivilegeDocument(const PrivilegeSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + spec.Self();
    return Json::Object({{"_type", "Privilege"},
                         {"id", spec.id},
                         {"permission", spec.permission},
                         {"priority", spec.priority},
                         {"restricted", spec.restricted},
                         {"exclude_restricted", spec.excludeRestricted},
                         {"_links", Json::Object({{"self", self},
                                                  {"edit", self},
                                                  {kRel + "delete", self},
                                                  {kRel + "resources", self + "/resources"},
                                                  {kRel + "na_resources", self + "/na_resources"},
                                                  {kRel + "link", self + "/link"},
                                                  {kRel + "unlink", self + "/unlink"}})}});
}

Json RoleDocument(const RoleSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + spec.Self();
    return Json::Object({{"_type", "Role"},
                         {"id", spec.id},
                         {"name", spec.name},
                         {"internal", spec.internal},
                         {"_links", Json::Object({{"self", self},
                                                  {"edit", self},
                                                  {kRel + "delete", self},
                                                  {kRel + "privileges", self + "/privileges"},
                                                  {kRel + "users", self + "/users"}})}});
}

void ServeRole(FakeLumenhaven& server, const RoleSpec& spec, const std::vector<PrivilegeSpec>& privileges) {
    server.On("GET", spec.Self(), Reply::Document(RoleDocument(spec)));
    server.On("PATCH", spec.Self(), Reply::NoContent());
    server.On("DELETE", spec.Self(), Reply::NoContent());
    server.ServeCollection(spec.Self() + "/users", "users", {});

    std::vector<Json> items;
    for (const auto& privilege : privileges) {
        items.push_back(PrivilegeDocument(privilege));
        ServePrivilege(server, privilege);
    }
    server.ServeCollection(spec.PrivilegesPath(), "privileges", items, 100,
                           {{kRel + "add_privilege", spec.PrivilegesPath()}});
    server.On("POST", spec.PrivilegesPath(), Reply::Document(Json::Object({{"_type", "Privilege"}}), 201));
}

}  // namespace Fake

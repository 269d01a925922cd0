/*
 * Builds role and privilege documents and registers the routes that answer for them. ServeRole is
 * the entry point: it serves the role, its empty user list and its privileges, and passes each
 * privilege on to ServePrivilege for routes of its own. Documents and routes both derive their
 * paths from the spec's Self(), which keeps links and routes in step.
 */
#include "FakeLumenhaven/RoleDocuments.h"

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "ResourceRoutes.h"

namespace Fake {
namespace {

void ServePrivilege(FakeLumenhaven& server, const PrivilegeSpec& spec) {
    ServeResource(server, spec.Self(), PrivilegeDocument(spec));
    ServeSourceLinks(server, spec.Self());
    server.ServeCollection(spec.Self() + "/na_resources", "resources", {});
}

}  // namespace

Json PrivilegeDocument(const PrivilegeSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + spec.Self();
    // Privileges and roles are both editable, so ResourceLinks adds "edit" by its default
    // argument.
    Json links = ResourceLinks(self);
    AddSourceLinks(links, self);
    links[kRelationPrefix + "na_resources"] = self + "/na_resources";
    return Json::Object({{"_type", "Privilege"},
                         {"id", spec.id},
                         {"permission", spec.permission},
                         {"priority", spec.priority},
                         {"restricted", spec.restricted},
                         {"exclude_restricted", spec.excludeRestricted},
                         {"_links", links}});
}

Json RoleDocument(const RoleSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + spec.Self();
    Json links = ResourceLinks(self);
    links[kRelationPrefix + "privileges"] = self + "/privileges";
    links[kRelationPrefix + "users"] = self + "/users";
    return Json::Object(
        {{"_type", "Role"}, {"id", spec.id}, {"name", spec.name}, {"internal", spec.internal}, {"_links", links}});
}

void ServeRole(FakeLumenhaven& server, const RoleSpec& spec, const std::vector<PrivilegeSpec>& privileges) {
    ServeResource(server, spec.Self(), RoleDocument(spec));
    server.ServeCollection(spec.Self() + "/users", "users", {});

    std::vector<Json> items;
    // Each privilege is reachable twice: as an item of the role's collection and at its own path.
    for (const auto& privilege : privileges) {
        items.push_back(PrivilegeDocument(privilege));
        ServePrivilege(server, privilege);
    }
    server.ServeCollection(spec.PrivilegesPath(), "privileges", items, 100,
                           {{kRelationPrefix + "add_privilege", spec.PrivilegesPath()}});
    // The reply is fixed: the body sent is not looked at, and the items collected above do not
    // grow by the POST.
    server.On("POST", spec.PrivilegesPath(), Reply::Document(Json::Object({{"_type", "Privilege"}}), 201));
}

}  // namespace Fake

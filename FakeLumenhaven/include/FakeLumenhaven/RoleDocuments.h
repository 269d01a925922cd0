#pragma once
// Roles and their privileges as the fake system serves them: the documents, with every
// member the library reads and the links of every operation, and the routes those
// operations use.
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

class FakeLumenhaven;

// One privilege of a role, at /roles/<role>/privileges/<id>.
struct PrivilegeSpec {
    PrivilegeSpec(std::string privilegeId, std::string ofRole, std::string permissionPath)
        : id(std::move(privilegeId)), roleId(std::move(ofRole)), permission(std::move(permissionPath)) {}
    std::string id;
    std::string roleId;
    std::string permission;  // a path of the permission tree, "/surveil/video/ptz"
    int priority = 10;
    bool restricted = true;
    bool excludeRestricted = false;
    std::string Self() const { return "/roles/" + roleId + "/privileges/" + id; }
};
// Links: self, edit, delete, resources, na_resources, link (<self>/link), unlink
// (<self>/unlink).
Json PrivilegeDocument(const PrivilegeSpec& spec, const std::string& linkBase = "");

// One role, at /roles/<id>.
struct RoleSpec {
    RoleSpec(std::string roleId, std::string roleName) : id(std::move(roleId)), name(std::move(roleName)) {}
    std::string id;
    std::string name;
    bool internal = false;
    std::string Self() const { return "/roles/" + id; }
    std::string PrivilegesPath() const { return Self() + "/privileges"; }
};
// Links: self, edit, delete, privileges, users. The privilege collection carries the
// add_privilege link to its own path.
Json RoleDocument(const RoleSpec& spec, const std::string& linkBase = "");

// Serves what the operations of one role and its privileges use: GET, PATCH (204) and
// DELETE (204) of the role; its users (empty); its privilege collection with the add
// link, whose POST answers 201; and for each privilege GET, PATCH (204) and DELETE
// (204), the POSTs of link and unlink (204) and its linked and unlinked resources
// (empty).
void ServeRole(FakeLumenhaven& server, const RoleSpec& spec, const std::vector<PrivilegeSpec>& privileges = {});

}  // namespace Fake

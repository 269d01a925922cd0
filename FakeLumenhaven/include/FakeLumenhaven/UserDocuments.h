#pragma once
// Documents of users, their authorisation and account resources, and user summaries.
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

struct PhoneSpec {
    std::string number;
    std::string type;  // "home", "mobile" ...; "" leaves the member out
};

// A user at /users/<id> with links to edit and delete it, its authorisation resource
// (/users/<id>/auth), account (/users/<id>/account), password change
// (/users/<id>/password) and its data objects, roles and tags.
struct UserSpec {
    UserSpec(std::string userId, std::string userName) : id(std::move(userId)), name(std::move(userName)) {}
    std::string id;
    std::string name;
    std::string firstName = "Ada";
    std::string lastName = "Quill";
    std::string email = "ada.quill@example.net";
    std::string domain = "LUMEN";
    std::string employeeId = "E-1042";
    std::string note = "night shift";
    std::string passwordExpiration = "2025-01-31T00:00:00Z";
    std::vector<PhoneSpec> phones = {{"+1 555 0100", "work"}, {"+1 555 0199", "mobile"}};
};
Json UserDocument(const UserSpec& spec, const std::string& linkBase = "");

// A user's authorisation resource with the add and remove links that are asked for
// (/users/<id>/roles/add, /users/<id>/roles/remove).
Json UserAuthDocument(const std::string& userId, bool canAdd = true, bool canRemove = true,
                      const std::string& linkBase = "");

// A user's account resource: {"enabled": enabled} with its self link.
Json UserAccountDocument(const std::string& userId, bool enabled, const std::string& linkBase = "");

// One item of a data source's "user_info" list (a user watching it).
Json UserInfoDocument(const UserSpec& spec);

}  // namespace Fake

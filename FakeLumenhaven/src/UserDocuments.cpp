/*
 * Turns user specs into the JSON of a user, its rights, its account and its own information. The
 * functions are pure builders: they register no routes and keep no state, so the caller decides
 * which path serves which document. The links are derived from linkBase and the user id below
 * /users, and have to match what that caller registers.
 */
#include "FakeLumenhaven/UserDocuments.h"

namespace Fake {

namespace {

Json PhoneNumbers(const std::vector<PhoneSpec>& phones) {
    Json list = Json::Array();
    for (const auto& phone : phones) {
        Json entry = Json::Object({{"number", phone.number}});
        // An empty type leaves the member out instead of sending an empty string; a user without
        // phones gets an empty array.
        if (!phone.type.empty()) entry["type"] = phone.type;
        list.Push(entry);
    }
    return list;
}

}  // namespace

Json UserDocument(const UserSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + "/users/" + spec.id;
    Json links = Json::Object({{"self", self},
                               {"edit", self},
                               {"/tarno/rel/delete", self},
                               {"/tarno/rel/auth", self + "/auth"},
                               {"/tarno/rel/account", self + "/account"},
                               {"/tarno/rel/new_password", self + "/password"},
                               {"/tarno/rel/data_objects", self + "/data_objects"},
                               {"/tarno/rel/roles", self + "/roles"},
                               {"/tarno/rel/tags", self + "/tags"}});
    return Json::Object({{"_type", "User"},
                         {"id", spec.id},
                         {"name", spec.name},
                         {"first_name", spec.firstName},
                         {"last_name", spec.lastName},
                         {"email", spec.email},
                         {"domain", spec.domain},
                         {"employee_id", spec.employeeId},
                         {"note", spec.note},
                         {"password_expiration", spec.passwordExpiration},
                         {"phone_numbers", PhoneNumbers(spec.phones)},
                         {"_links", links}});
}

// A right is expressed by the presence of a link, not by a flag: with canAdd true and canRemove
// false the document has add_role and no remove_role. With both false just self remains.
Json UserAuthDocument(const std::string& userId, bool canAdd, bool canRemove, const std::string& linkBase) {
    const std::string self = linkBase + "/users/" + userId + "/auth";
    Json links = Json::Object({{"self", self}});
    if (canAdd) links["/tarno/rel/add_role"] = linkBase + "/users/" + userId + "/roles/add";
    if (canRemove) links["/tarno/rel/remove_role"] = linkBase + "/users/" + userId + "/roles/remove";
    return Json::Object({{"_type", "UserAuth"}, {"_links", links}});
}

Json UserAccountDocument(const std::string& userId, bool enabled, const std::string& linkBase) {
    return Json::Object({{"_type", "UserAccount"},
                         {"enabled", enabled},
                         {"_links", Json::Object({{"self", linkBase + "/users/" + userId + "/account"}})}});
}

// Carries neither id nor _links, which is why it takes no linkBase, and leaves out email, domain
// and password expiration.
Json UserInfoDocument(const UserSpec& spec) {
    return Json::Object({{"_type", "UserInfo"},
                         {"name", spec.name},
                         {"first_name", spec.firstName},
                         {"last_name", spec.lastName},
                         {"employee_id", spec.employeeId},
                         {"note", spec.note},
                         {"phone_numbers", PhoneNumbers(spec.phones)}});
}

}  // namespace Fake

#pragma once
// The REST resource of a user: the record's fill with its phone numbers, and the
// operations that go through the user's own resources rather than its "edit" link:
// roles (its authorisation resource), account state (its account resource) and the
// password.
#include <string>

#include "IKyUser.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrUser : public OrrResource<IKyUser> {
public:
    OrrUser() = default;
    ~OrrUser() override = default;

    // Copies the document's members into the record, with one new record per phone number.
    void FillStruct(IKyUser& user, const JsonObject& document) override;
    // Frees the record's phone numbers.
    void FreeArrays(IKyUser& user) override;
    // GETs the "/tarno/rel/account" link and writes its "enabled" into `enabled` (false
    // when absent); `enabled` is unchanged after a failure, a reply without a document
    // included (Failure).
    virtual KyResult GetAccountState(bool& enabled);
    // Reads the add or remove link from the resource behind "/tarno/rel/auth" and POSTs
    // the role's id to it; ActionUnavailable when either link is missing or the auth
    // resource cannot be read. `roleName` serves the log alone.
    virtual KyResult AddOrRemoveRole(const std::string& roleId, const std::string& roleName, bool add);
    // PATCHes {"enabled": enabled} to the "/tarno/rel/account" link.
    virtual KyResult SetAccountState(bool enabled);
    // POSTs a new-password request to the "/tarno/rel/new_password" link. The password is
    // judged first (InvalidParameter when null or empty), then the link.
    virtual KyResult SetPassword(const char* password, bool changePassword);
};

}  // namespace Orrery
}  // namespace KySdk

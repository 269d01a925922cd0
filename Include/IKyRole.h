#pragma once
// A role: a named set of privileges that users hold.
#include <cstdint>

#include "IKyPrivilege.h"
#include "KyCollection.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One role. Texts are cut to 63 bytes and end with a NUL. Collection operations follow
// the two-call protocol of KyCollection. The caller owns the role and releases it with
// Delete.
class IKyRole {
public:
    bool internal;  // "internal"
    char id[64];    // "id"
    char name[64];  // "name"

    // Creates a privilege of this role; list the role's privileges to get it. Ok;
    // ActionUnavailable when the role offers no privileges to add to (also when they
    // cannot be read); InvalidParameter when the permission is not one of 1 to 43
    // (judged first: nothing is sent); else the server's result.
    virtual KyResult AddPrivilege(KyNewPrivilege& privilege) = 0;
    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the role on the server; this object stays alive. Ok; ActionUnavailable when
    // it cannot be deleted; else the server's result.
    virtual KyResult DeleteRole() = 0;
    // Lists the role's privileges; the caller owns each privilege.
    virtual KyResult GetPrivileges(KyCollection<IKyPrivilege>& collection) = 0;
    // Lists the users who hold the role; the caller owns each user.
    virtual KyResult GetUsers(KyCollection<IKyUser>& collection) = 0;
    // Reads the role again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Renames the role, then reads it again. Ok; ActionUnavailable when the role cannot
    // be edited; InvalidParameter for a null name (nothing sent); else the server's
    // result, with the record as it was.
    virtual KyResult SetName(const char* name) = 0;

protected:
    // Roles are released with Delete only.
    virtual ~IKyRole() = default;
};

}  // namespace KySdk

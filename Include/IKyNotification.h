#pragma once
// A notification of a situation: the roles whose users it addresses, and the record that
// creates one.
#include <cstdint>

#include "KyCollection.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// The caller's record for IKySituation::AddNotification. The library reads it during the
// call and keeps nothing of it. A new record has no role ids.
struct KyNewNotification {
    // roleIdSize NUL-terminated role ids; may be null when roleIdSize is 0 or less.
    char** roleIds = nullptr;
    // The number of entries in roleIds; 0 or less sends no role list.
    int32_t roleIdSize = 0;
};

// One notification of a situation. Texts are cut to their field size less one byte and
// end with a NUL. Collection operations follow the two-call protocol of KyCollection. The
// caller owns the notification and releases it with Delete.
class IKyNotification {
public:
    char id[64];     // "id"
    // The ids of the roles that the notification addresses ("role_ids"), each its own
    // NUL-terminated text; null when there are none. Owned by the notification and valid
    // until its next Refresh or its deletion.
    char** roleIds;
    int32_t roleIdSize;  // the number of entries in roleIds

    // Adds the role to the notification on the server. The record is not re-read (Refresh
    // shows the change). Ok; ActionUnavailable when the notification offers no adding of
    // roles; else the server's result.
    virtual KyResult AddRole(IKyRole& role) = 0;
    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the notification on the server; this object stays alive. Ok;
    // ActionUnavailable when it cannot be deleted; else the server's result.
    virtual KyResult DeleteNotification() = 0;
    // Lists the roles that the notification addresses; the caller owns each role.
    virtual KyResult GetRoles(KyCollection<IKyRole>& collection) = 0;
    // Reads the notification again and fills the record. Always Ok: when the read fails
    // the record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Removes the role from the notification on the server. The record is not re-read.
    // Ok; ActionUnavailable when the notification offers no removing of roles; else the
    // server's result.
    virtual KyResult RemoveRole(IKyRole& role) = 0;

protected:
    // Notifications are released with Delete only.
    virtual ~IKyNotification() = default;
};

}  // namespace KySdk

#pragma once
// A read-only summary of a user (as a data source lists the users watching it), and the
// phone-number record that users and user summaries carry.
#include <cstdint>

#include "KyCollection.h"
#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One phone number of a user. A plain record without operations; the user or user
// summary that carries it owns it. A new record has an empty number and the type
// KyPhoneType::kOther. The number is cut to 63 bytes and ends with a NUL.
struct KyPhoneNumber {
    char number[64] = {};                     // "number"
    KyPhoneType type = KyPhoneType::kOther;   // "type"
};

// A summary of one user, filled once when it is listed and never read again. Texts are
// cut to their field size less one byte and end with a NUL. The caller owns it and
// releases it with Delete; the phone numbers are owned by it.
class IKyUserInfo {
public:
    char employeeId[64];   // "employee_id"
    char firstName[64];    // "first_name"
    char lastName[64];     // "last_name"
    char name[64];         // "name": the account (login) name
    char note[1024];       // "note"
    int32_t phoneNumberSize;  // the number of entries in `phoneNumbers`
    // The phone numbers in the server's order; null when there are none. Owned by the
    // record.
    KyPhoneNumber** phoneNumbers;

    // Destroys the record and its phone numbers and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;

protected:
    // User summaries are released with Delete only.
    virtual ~IKyUserInfo() = default;
};

}  // namespace KySdk

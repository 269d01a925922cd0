#pragma once
// A user account of the system: its names, contact data and password expiry, with the
// operations that administer its roles, account state and password.
#include <cstdint>

#include "IKyUserInfo.h"
#include "KyCollection.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One user. Texts are cut to their field size less one byte and end with a NUL.
//
// Collection operations follow the two-call protocol of KyCollection. Setters change the
// value on the server and then read the user again; they return Ok, ActionUnavailable
// when the user cannot be edited, InvalidParameter (nothing sent) for a null text, or
// the server's result, and a failed setter leaves the record as it was. Roles, account
// state and password live on the server only: the record has no member for them and
// their operations do not re-read it. The caller owns the user and releases it with
// Delete; the phone numbers are owned by the user.
class IKyUser {
public:
    char domain[64];              // "domain"
    char email[256];              // "email"
    char employeeId[64];          // "employee_id"
    char firstName[64];           // "first_name"
    char id[64];                  // "id"
    char lastName[64];            // "last_name"
    char name[64];                // "name": the account (login) name
    char note[1024];              // "note"
    char passwordExpiration[64];  // "password_expiration", as the server gives it
    int32_t phoneNumberSize;      // the number of entries in `phoneNumbers`
    // The phone numbers in the server's order; null when there are none. Owned by the
    // user and valid until its next Refresh, successful setter or deletion.
    KyPhoneNumber** phoneNumbers;

    // Gives the user the role, through the user's authorisation resource. Ok;
    // ActionUnavailable when the user offers no way to add a role; else the server's
    // result.
    virtual KyResult AddRole(IKyRole& role) = 0;
    // Destroys the object and releases its memory (the user stays on the server). Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the user on the server; the object stays valid. Ok; ActionUnavailable when
    // the user cannot be deleted; else the server's result.
    virtual KyResult DeleteUser() = 0;
    // Asks the server whether the account is enabled and writes it into `enabled`. Ok;
    // ActionUnavailable when the user has no account resource; Failure when the reply
    // holds no document; else the server's result; `enabled` unchanged after a failure.
    virtual KyResult GetAccountState(bool& enabled) = 0;
    // Lists the user's data objects.
    virtual KyResult GetDataObjects(KyCollection<IKyDataObject>& collection) = 0;
    // Lists the user's roles.
    virtual KyResult GetRoles(KyCollection<IKyRole>& collection) = 0;
    // Lists the user's tags.
    virtual KyResult GetTags(KyCollection<IKyTag>& collection) = 0;
    // Reads the user again and fills the record. Always Ok: when the read fails the record
    // is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Takes the role from the user. Results as for AddRole.
    virtual KyResult RemoveRole(IKyRole& role) = 0;
    // Enables or disables the account. Ok; ActionUnavailable when the user has no account
    // resource; else the server's result.
    virtual KyResult SetAccountState(bool enabled) = 0;
    // Sets the account's domain (setter).
    virtual KyResult SetDomain(const char* domain) = 0;
    // Sets the e-mail address (setter).
    virtual KyResult SetEmail(const char* email) = 0;
    // Sets the employee id (setter).
    virtual KyResult SetEmployeeId(const char* employeeId) = 0;
    // Sets the first name (setter).
    virtual KyResult SetFirstName(const char* firstName) = 0;
    // Sets the last name (setter).
    virtual KyResult SetLastName(const char* lastName) = 0;
    // Sets the note (setter).
    virtual KyResult SetNote(const char* note) = 0;
    // Sets a new password; with changePassword the user must change it at the next login.
    // Never logged. Ok; ActionUnavailable when the user offers no password change;
    // InvalidParameter for a null or empty password; else the server's result.
    virtual KyResult SetPassword(const char* password, bool changePassword) = 0;
    // Replaces the user's phone numbers with the `count` records of `numbers` (none for a
    // count of 0 or less), then reads the user again. InvalidParameter, with nothing sent,
    // for a null array or a null entry; else as a setter. The records stay the caller's.
    virtual KyResult SetPhoneNumbers(KyPhoneNumber** numbers, int32_t count) = 0;

protected:
    // Users are released with Delete only.
    virtual ~IKyUser() = default;
};

}  // namespace KySdk

#include "Admin/KyUser.h"

#include <string>

#include "Admin/KyPhoneNumber.h"
#include "Admin/KyRole.h"
#include "Admin/KyTag.h"
#include "Core/TextField.h"
#include "Recording/KyDataObject.h"
#include "Resource/ArgumentCheck.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

// The role's record is read as the caller holds it: its id goes to the server, its name
// to the log.
KyResult KyUser::AddRole(IKyRole& role) {
    return GetResource().AddOrRemoveRole(ReadText(role.id), ReadText(role.name), true);
}

KyResult KyUser::DeleteUser() { return GetResource().Delete("user"); }

KyResult KyUser::GetAccountState(bool& enabled) { return GetResource().GetAccountState(enabled); }

KyResult KyUser::GetDataObjects(KyCollection<IKyDataObject>& collection) {
    return GetCollection<KyDataObject>(GetResource(), "data_objects", collection);
}

KyResult KyUser::GetRoles(KyCollection<IKyRole>& collection) {
    return GetCollection<KyRole>(GetResource(), "roles", collection);
}

KyResult KyUser::GetTags(KyCollection<IKyTag>& collection) {
    return GetCollection<KyTag>(GetResource(), "tags", collection);
}

KyResult KyUser::Refresh() { return RefreshRecord(); }

// Same resource call as AddRole, with false for removal.
KyResult KyUser::RemoveRole(IKyRole& role) {
    return GetResource().AddOrRemoveRole(ReadText(role.id), ReadText(role.name), false);
}

KyResult KyUser::SetAccountState(bool enabled) { return GetResource().SetAccountState(enabled); }

KyResult KyUser::SetDomain(const char* value) { return SetText("domain", value); }

KyResult KyUser::SetEmail(const char* value) { return SetText("email", value); }

KyResult KyUser::SetEmployeeId(const char* value) { return SetText("employee_id", value); }

KyResult KyUser::SetFirstName(const char* value) { return SetText("first_name", value); }

KyResult KyUser::SetLastName(const char* value) { return SetText("last_name", value); }

KyResult KyUser::SetNote(const char* value) { return SetText("note", value); }

KyResult KyUser::SetPassword(const char* password, bool changePassword) {
    return GetResource().SetPassword(password, changePassword);
}

KyResult KyUser::SetPhoneNumbers(KyPhoneNumber** numbers, int32_t count) {
    return ArgumentCheck("Unable to set phone_numbers")
        .Counted(numbers, count, "no phone numbers given")
        .Entries(numbers, count, "phone number", "is missing")
        .Then([&] { return Change(PhoneNumbersBody(numbers, count)); });
}

}  // namespace KySdk

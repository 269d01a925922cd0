/*
 * Fills a user summary from one JSON item, and clears it on destruction by loading an empty item.
 */
#include "Admin/KyUserInfo.h"

#include "Admin/KyPhoneNumber.h"
#include "Core/TextField.h"

namespace KySdk {

KyUserInfo::~KyUserInfo() {
    FreePhoneNumbers(phoneNumbers, phoneNumberSize);
    Load(JsonObject());
}

void KyUserInfo::Load(const JsonObject& item) {
    CopyText(employeeId, item.GetString("employee_id"));
    CopyText(firstName, item.GetString("first_name"));
    CopyText(lastName, item.GetString("last_name"));
    CopyText(name, item.GetString("name"));
    CopyText(note, item.GetString("note"));
    // The earlier array is released first, because the next call fills the same pointer and size.
    FreePhoneNumbers(phoneNumbers, phoneNumberSize);
    MakePhoneNumbers(phoneNumbers, phoneNumberSize, item.GetObjectArray("phone_numbers"));
}

}  // namespace KySdk

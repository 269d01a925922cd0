/*
 * Converts phone numbers both ways: JSON items into an owned array of records that the matching
 * free call releases, and caller records into JSON entries that PhoneNumbersBody wraps for a
 * change request.
 */
#include "Admin/KyPhoneNumber.h"

#include <string>

#include "Core/EnumerationTexts.h"
#include "Core/TextField.h"
#include "Resource/OwnedArray.h"

namespace KySdk {

namespace {

// A type whose lookup gives an empty text is sent with the text of kOther, so the entry does not
// carry an empty type.
std::string TypeText(KyPhoneType type) {
    const std::string_view text = EnumerationToText(type);
    return std::string(text.empty() ? EnumerationToText(KyPhoneType::kOther) : text);
}

}  // namespace

void MakePhoneNumbers(KyPhoneNumber**& array, int32_t& size, const std::vector<JsonObject>& items) {
    // This call also sets size, which the loop below relies on as its bound.
    MakeOwnedArray<KyPhoneNumber>(array, size, static_cast<int32_t>(items.size()));
    for (int32_t i = 0; i < size; ++i) {
        CopyText(array[i]->number, items[i].GetString("number"));
        array[i]->type = EnumerationFromText<KyPhoneType>(items[i].GetString("type"));
    }
}

void FreePhoneNumbers(KyPhoneNumber**& array, int32_t& size) { FreeOwnedArray<KyPhoneNumber>(array, size); }

std::vector<NewJsonObject> PhoneNumberEntries(const KyPhoneNumber* const* numbers, int32_t count) {
    std::vector<NewJsonObject> entries;
    for (int32_t i = 0; i < count; ++i) {
        NewJsonObject entry;
        entry.SetString("number", ReadText(numbers[i]->number));
        entry.SetString("type", TypeText(numbers[i]->type));
        entries.push_back(entry);
    }
    return entries;
}

NewJsonObject PhoneNumbersBody(const KyPhoneNumber* const* numbers, int32_t count) {
    NewJsonObject body;
    body.SetObjectArray("phone_numbers", PhoneNumberEntries(numbers, count));
    return body;
}

}  // namespace KySdk

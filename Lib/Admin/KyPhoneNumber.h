#pragma once
// Phone-number records: read from JSON for users and user summaries, which own them, and
// written from the caller's records into a user's phone-number change.
#include <cstdint>
#include <vector>

#include "IKyUserInfo.h"
#include "Json/JsonObject.h"
#include "Json/NewJsonObject.h"

namespace KySdk {

// A record's owned array of phone numbers: one new record per item of "phone_numbers",
// in order ("number", and "type" read exactly: a text in no row gives kOther); a null
// array and a size of 0 for no items. The array held before must have been freed.
void MakePhoneNumbers(KyPhoneNumber**& array, int32_t& size, const std::vector<JsonObject>& items);

// Releases every record of the array (each put back to its new state first) and the
// array; null and 0 afterwards.
void FreePhoneNumbers(KyPhoneNumber**& array, int32_t& size);

// One {"number":...,"type":...} object for each of the first `count` records, in order
// (none for a count of 0 or less); the rules as below.
std::vector<NewJsonObject> PhoneNumberEntries(const KyPhoneNumber* const* numbers, int32_t count);

// {"phone_numbers":[{"number":...,"type":...}, ...]} of the first `count` records (an
// empty array for a count of 0 or less). Each number is read no further than its field;
// a type outside KyPhoneType is written as "other". Every entry must be valid.
NewJsonObject PhoneNumbersBody(const KyPhoneNumber* const* numbers, int32_t count);

}  // namespace KySdk

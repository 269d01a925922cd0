#pragma once
// The key and value records that a public record owns for the members of one JSON
// object of its document (an event's properties, a schedule trigger's event
// properties): made and released in one place.
#include <cstdint>
#include <string>

#include "Json/JsonObject.h"
#include "KyCommonTypes.h"

namespace KySdk {

// One new KyKeyValue per member of the document's object `key`, in ascending order of
// the member names: the name as the key, the member's JSON text as the value (a text
// keeps its double quotes), each cut to its field. None gives a null array and a size
// of 0. The array must have been freed before.
void MakeKeyValues(const JsonObject& document, const std::string& key, KyKeyValue**& array, int32_t& size);

// Zero-fills and releases every record, then the array; null and 0 afterwards.
void FreeKeyValues(KyKeyValue**& array, int32_t& size);

}  // namespace KySdk

#pragma once
// Counted arrays of key and value records that a public record owns (a gap's reason
// data, an event's properties): filled from the members of a JSON object and released,
// each record zero-filled first, in one place.
#include <cstdint>
#include <map>
#include <string>

#include "Json/JsonObject.h"
#include "KyCommonTypes.h"

namespace KySdk {

// One new record per entry, in the map's order (ascending names): the name as the key,
// the text as the value, each cut to its field; a null array and a size of 0 for no
// entries. The array that the record held before must have been freed.
void MakeKeyValues(KyKeyValue**& array, int32_t& size, const std::map<std::string, std::string>& entries);

// The same for the members of the document's object `key` (JsonObject::GetStringMap: a
// text value keeps its double quotes): an event's properties, a trigger's event properties.
void MakeKeyValues(const JsonObject& document, const std::string& key, KyKeyValue**& array, int32_t& size);

// Zero-fills and releases every record of the array, then the array; null and 0
// afterwards.
void FreeKeyValues(KyKeyValue**& array, int32_t& size);

}  // namespace KySdk

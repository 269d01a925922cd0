/*
 * Makes and releases the key and value records for one JSON object of a document.
 */
#include "Resource/KeyValues.h"

#include <map>

#include "Core/TextField.h"
#include "Resource/OwnedArray.h"

namespace KySdk {

void MakeKeyValues(const JsonObject& document, const std::string& key, KyKeyValue**& array, int32_t& size) {
    const std::map<std::string, std::string> members = document.GetStringMap(key);
    MakeOwnedArray<KyKeyValue>(array, size, static_cast<int32_t>(members.size()));
    // The array was sized from this same map, so slot counts up to one record per member.
    int32_t slot = 0;
    for (const auto& member : members) {
        CopyText(array[slot]->key, member.first);
        CopyText(array[slot]->value, member.second);
        ++slot;
    }
}

void FreeKeyValues(KyKeyValue**& array, int32_t& size) { FreeOwnedRecords<KyKeyValue>(array, size); }

}  // namespace KySdk

/*
 * Turns a map of texts into an array of key and value records for the caller's record, and later
 * wipes and frees them.
 */
#include "Resource/KeyValueArray.h"

#include <cstring>

#include "Core/TextField.h"
#include "Resource/OwnedArray.h"

namespace KySdk {

void MakeKeyValues(KyKeyValue**& array, int32_t& size, const std::map<std::string, std::string>& entries) {
    MakeOwnedArray<KyKeyValue>(array, size, static_cast<int32_t>(entries.size()));
    int32_t slot = 0;
    for (const auto& entry : entries) {
        // The array's own size bounds the writes, not the number of entries.
        if (slot >= size) break;
        CopyText(array[slot]->key, entry.first);
        CopyText(array[slot]->value, entry.second);
        ++slot;
    }
}

void MakeKeyValues(const JsonObject& document, const std::string& key, KyKeyValue**& array, int32_t& size) {
    MakeKeyValues(array, size, document.GetStringMap(key));
}

void FreeKeyValues(KyKeyValue**& array, int32_t& size) {
    if (array != nullptr) {
        for (int32_t i = 0; i < size; ++i)
            if (array[i] != nullptr) std::memset(static_cast<void*>(array[i]), 0, sizeof(KyKeyValue));
    }
    FreeOwnedArray<KyKeyValue>(array, size);
}

}  // namespace KySdk

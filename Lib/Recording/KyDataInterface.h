#pragma once
// Reading data-interface records from JSON: the one way, shared by data sources, clips
// and data sessions. The records are the plain public record itself (KyDataInterface
// is IKyDataInterface), so a record handed to the caller is released with `delete`.
#include <cstdint>
#include <vector>

#include "IKyDataSource.h"
#include "Json/JsonObject.h"

namespace KySdk {

// Fills a record from one data-interface item: its texts, the "/tarno/rel/endpoint"
// link as the server gives it, flags, numbers, enumerations and a new overlay array
// (null when there are no overlays). The record's previous overlay array is freed.
void ReadDataInterface(KyDataInterface& record, const JsonObject& item);

// A new record read from the item, owned by the receiver.
KyDataInterface* NewDataInterface(const JsonObject& item);

// A record's owned array of data interfaces: one new record per item, in order; a null
// array and a size of 0 for no items. The array held before must have been freed.
void MakeDataInterfaces(IKyDataInterface**& array, int32_t& size, const std::vector<JsonObject>& items);

// Releases every record of the array and the array; null and 0 afterwards.
void FreeDataInterfaces(IKyDataInterface**& array, int32_t& size);

}  // namespace KySdk

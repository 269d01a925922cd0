#pragma once
// Small records shared by several public interfaces.
#include <cstdint>

#include "KyEnumerations.h"
#include "KyResult.h"

namespace KySdk {

// One key and value pair, filled from one member of a JSON object: the member's name is
// the key and the JSON text of its value is the value (a text value keeps its double
// quotes). Both texts are cut to their field size less one byte and end with a NUL.
// Used by recording gaps, schedule triggers and events, which own the records they hand
// out; a new record is all zero.
struct KyKeyValue {
    char key[64] = {};
    char value[2048] = {};
};

// A reference to a resource by id and type. A new record is all zero (empty id,
// KyResourceType::kNone). Held by value in the records that carry it.
struct KyResourceRef {
    char id[64] = {};
    KyResourceType type = KyResourceType::kNone;
};

}  // namespace KySdk

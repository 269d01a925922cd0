#pragma once
// A stored PTZ position of a camera, listed by its PTZ controller.
#include <cstdint>

#include "KyResult.h"

namespace KySdk {

// A snapshot of one preset, taken when the controller's preset list was read; it is
// never refreshed. The controller performs its actions (IKyPtzController::DeletePreset,
// RepositionPreset, TriggerPreset), using links that only the library's own records
// carry. Texts are cut to 63 bytes and end with a NUL. The caller owns every preset it
// receives and releases it with Delete.
class IKyPreset {
public:
    bool digital;          // "digital"
    char description[64];  // "description"
    char name[64];         // "name"
    int32_t index;         // "index": the number that the controller's index operations take
    float x;               // "x": stored pan position
    float y;               // "y": stored tilt position
    float z;               // "z": stored zoom position

    // Destroys the record and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;

protected:
    // Presets are released with Delete only.
    virtual ~IKyPreset() = default;
};

}  // namespace KySdk

#pragma once
// A stored PTZ movement sequence of a camera, listed by its PTZ controller.
#include <cstdint>

#include "KyResult.h"

namespace KySdk {

// A snapshot of one pattern, taken when the controller's pattern list was read; it is
// never refreshed. The controller triggers it (IKyPtzController::TriggerPattern) through
// a link that only the library's own records carry. Texts are cut to 63 bytes and end
// with a NUL. The caller owns every pattern it receives and releases it with Delete.
class IKyPattern {
public:
    char description[64];  // "description"
    char name[64];         // "name"

    // Destroys the record and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;

protected:
    // Patterns are released with Delete only.
    virtual ~IKyPattern() = default;
};

}  // namespace KySdk

#pragma once
// Notifications about the connection to the system, sent by the system object's
// connection monitor to the caller's internal-notification callback.
#include <cstdint>

#include "KyResult.h"

namespace KySdk {

// The values of KyInternalNotification::type.
constexpr int32_t kKyConnectionLost = 1;
constexpr int32_t kKyConnectionRestored = 2;

// One notification. Plain record: the library allocates each one with `new` and hands
// it to the callback, whose owner then owns it and releases it with `delete`. The
// library keeps no pointer to it. A new record is all zero.
struct KyInternalNotification {
    char id[64] = {};        // a new random UUID text, different for every notification
    char systemId[64] = {};  // the id of the system that sends it
    int32_t type = 0;        // kKyConnectionLost (1) or kKyConnectionRestored (2)
    int32_t reserved1 = 0;   // always 0
    int32_t reserved2 = 0;   // always 0
};

// Receives internal notifications on the system object's monitor thread, never twice at
// once for one system object. The returned value is ignored. The callback must not
// delete the system object that calls it.
using KyInternalNotificationCallback = int32_t (*)(KyInternalNotification* notification);

}  // namespace KySdk

/*
 * Copies a bookmark lock's JSON document into its public record: both times as text, the enabled
 * state as a bool.
 */
#include "Recording/OrrBookmarkLock.h"

#include "Core/TextField.h"

namespace KySdk {
namespace Orrery {

void OrrBookmarkLock::FillStruct(IKyBookmarkLock& lock, const JsonObject& document) {
    CopyText(lock.endTime, document.GetString("end_time"));
    CopyText(lock.startTime, document.GetString("start_time"));
    lock.enabled = document.GetBool("enabled");
}

}  // namespace Orrery
}  // namespace KySdk

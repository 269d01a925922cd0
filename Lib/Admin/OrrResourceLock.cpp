/*
 * Copies a lock's id and owner from its JSON document into the public record.
 */
#include "Admin/OrrResourceLock.h"

#include "Core/TextField.h"

namespace KySdk {
namespace Orrery {

void OrrResourceLock::FillStruct(IKyResourceLock& lock, const JsonObject& document) {
    CopyText(lock.id, document.GetString("id"));
    CopyText(lock.owner, document.GetString("owner"));
}

}  // namespace Orrery
}  // namespace KySdk

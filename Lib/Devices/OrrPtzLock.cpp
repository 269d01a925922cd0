/*
 * Reads and changes a PTZ lock through its REST document. The getters refresh before they answer,
 * so each call costs a request, and asking for state, expiry and owner in turn may mix three
 * different moments.
 */
#include "Devices/OrrPtzLock.h"

#include "Core/Logger.h"
#include "Core/TextField.h"

namespace KySdk {
namespace Orrery {

void OrrPtzLock::FillStruct(IKyPtzLock& lock, const JsonObject& document) {
    CopyText(lock.id, document.GetString("id"));
}

KyResult OrrPtzLock::GetExpire(int& expire) {
    Refresh();
    expire = GetDocument().GetInt("expire");
    return Ok;
}

KyResult OrrPtzLock::IsLocked(bool& locked) {
    Refresh();
    locked = GetDocument().GetBool("lock");
    return Ok;
}

KyResult OrrPtzLock::GetOwner(std::string& owner) {
    Refresh();
    owner = GetDocument().GetString("owner");
    return Ok;
}

// SetLock(true, 30) sends "lock" true with "expire" 30, while SetLock(true, 0) sends "lock" alone.
KyResult OrrPtzLock::SetLock(bool lock, int expire) {
    NewJsonObject body;
    body.SetBool("lock", lock);
    if (expire > 0) body.SetInt("expire", expire);
    return Perform({GetLink("edit"), kHttpPatch, body.GetText(), "Unable to modify lock, action unavailable",
                    std::string("Successfully ") + (lock ? "locked" : "unlocked") + " the ptz control"});
}

}  // namespace Orrery
}  // namespace KySdk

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

KyResult OrrPtzLock::SetLock(bool lock, int expire) {
    const std::string link = GetLink("edit");
    if (link.empty()) return KY_LOG(ActionUnavailable, "Unable to modify lock, action unavailable", Warning);

    NewJsonObject body;
    body.SetBool("lock", lock);
    if (expire > 0) body.SetInt("expire", expire);

    HttpRequest request;
    request.SetPath(link);
    request.SetMethod(kHttpPatch);
    request.SetBody(body.GetText());
    HttpResponse response;
    Send(response, request);
    if (!response.IsSuccess()) return response.GetResult();
    return KY_LOG(Ok, std::string("Successfully ") + (lock ? "locked" : "unlocked") + " the ptz control", Info);
}

KyResult OrrPtzLock::RefreshAndFill(IKyPtzLock& lock) {
    Refresh();
    FillStruct(lock, GetDocument());
    return Ok;
}

}  // namespace Orrery
}  // namespace KySdk

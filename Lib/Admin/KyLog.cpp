#include "Admin/KyLog.h"

#include "Resource/TextOut.h"

namespace KySdk {

KyResult KyLog::DeleteLog() { return GetResource().Delete("log"); }

KyResult KyLog::GetEndpoint(char* buffer, int32_t* size) {
    std::string endpoint;
    const KyResult found = GetResource().GetEndpoint(endpoint);
    if (found != Ok) return found;
    return CopyTextOut(endpoint, buffer, size, {"the log endpoint", std::string()});
}

KyResult KyLog::Refresh() { return RefreshRecord(); }

}  // namespace KySdk

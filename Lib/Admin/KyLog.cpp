#include "Admin/KyLog.h"

#include "Resource/TextOut.h"

namespace KySdk {

namespace {

const char* const kEndpointItem = "the log endpoint";

}  // namespace

KyResult KyLog::DeleteLog() { return GetResource().Delete("log"); }

KyResult KyLog::GetEndpoint(char* buffer, int32_t* size) {
    const KyResult usable = CheckTextOut(size, kEndpointItem);
    if (usable != Ok) return usable;
    std::string endpoint;
    const KyResult found = GetResource().GetEndpoint(endpoint);
    if (found != Ok) return found;
    return CopyTextOut(endpoint, buffer, size, {kEndpointItem, std::string()});
}

KyResult KyLog::Refresh() { return RefreshRecord(); }

}  // namespace KySdk

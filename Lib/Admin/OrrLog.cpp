/*
 * Fills a log record from its document and turns the log's data link into an absolute address,
 * refreshing the document before the link is looked up.
 */
#include "Admin/OrrLog.h"

#include "Core/Logger.h"
#include "Core/TextField.h"

namespace KySdk {
namespace Orrery {

void OrrLog::FillStruct(IKyLog& log, const JsonObject& document) {
    CopyText(log.completed, document.GetString("completed"));
    CopyText(log.id, document.GetString("id"));
    CopyText(log.initiated, document.GetString("initiated"));
}

KyResult OrrLog::GetEndpoint(std::string& endpoint) {
    Refresh();
    const std::string link = GetLink(std::string(kRelationPrefix) + "data");
    // Returning before JoinUri leaves `endpoint` unchanged when there is no link.
    if (link.empty()) return KY_LOG(ActionUnavailable, "Unable to get log endpoint, endpoint unavailable", Warning);
    endpoint = JoinUri(link);
    return Ok;
}

}  // namespace Orrery
}  // namespace KySdk

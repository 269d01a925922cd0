/*
 * Copies a manual recording's texts into the caller's record and posts the request that resets its
 * expiration timers.
 */
#include "Recording/OrrManualRecording.h"

#include "Core/TextField.h"
#include "Resource/ResourceFetch.h"

namespace KySdk {
namespace Orrery {

void OrrManualRecording::FillStruct(IKyManualRecording& recording, const JsonObject& document) {
    CopyText(recording.dataSourceId, document.GetString("data_source_id"));
    CopyText(recording.id, document.GetString("id"));
    CopyText(recording.owner, document.GetString("owner"));
    CopyText(recording.time, document.GetString("time"));
}

KyResult OrrManualRecording::ResetExpiration() {
    // An absent refresh link reaches Perform as an empty text, and nothing is sent.
    return Perform({GetLink(Relation("refresh").link), kHttpPost, std::string(),
                    "Unable to reset expiration timers, action unavailable", "Successfully reset expiration timers"});
}

}  // namespace Orrery
}  // namespace KySdk

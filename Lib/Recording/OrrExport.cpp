/*
 * Copies an export's JSON document into the caller's record and posts the restore request. Filling
 * also makes one record per clip, which the export record owns until FreeArrays releases them, so
 * FreeArrays belongs between two fills of the same record.
 */
#include "Recording/OrrExport.h"

#include <vector>

#include "Core/Logger.h"
#include "Core/TextField.h"
#include "Resource/OwnedArray.h"

namespace KySdk {
namespace Orrery {

namespace {

void ReadExportClip(KyExportClip& clip, const JsonObject& item) {
    CopyText(clip.dataSourceId, item.GetString("data_source_id"));
    CopyText(clip.endTime, item.GetString("end_time"));
    CopyText(clip.id, item.GetString("id"));
    CopyText(clip.startTime, item.GetString("start_time"));
}

}  // namespace

void OrrExport::FillStruct(IKyExport& exportRecord, const JsonObject& document) {
    CopyText(exportRecord.completed, document.GetString("completed"));
    CopyText(exportRecord.exportPath, document.GetString("export_path"));
    CopyText(exportRecord.id, document.GetString("id"));
    CopyText(exportRecord.initiated, document.GetString("initiated"));
    CopyText(exportRecord.name, document.GetString("name"));
    CopyText(exportRecord.owner, document.GetString("owner"));
    // The link may be relative, and JoinUri makes a full address of it. Without a valid server
    // address JoinUri gives an empty text, and that is what gets copied.
    const std::string data = document.GetLink("/tarno/rel/data");
    if (!data.empty()) CopyText(exportRecord.dataEndpoint, JoinUri(data));
    exportRecord.trash = document.GetBool("_trash");
    exportRecord.isProtected = document.GetBool("protected");
    exportRecord.percentComplete = document.GetFloat("percent_complete");
    exportRecord.remaining = document.GetInt("remaining");
    exportRecord.size = document.GetInt("size");
    exportRecord.format = document.GetExportFormat("format");
    exportRecord.status = document.GetExportStatus("status");
    exportRecord.statusReason = document.GetExportStatusReason("status_reason");
    const std::vector<JsonObject> clips = document.GetObjectArray("export_clips");
    // This call sets the size field that bounds the loop below, where each clip record takes the
    // document's item of the same index.
    MakeOwnedArray<KyExportClip>(exportRecord.exportClips, exportRecord.exportClipSize,
                                 static_cast<int32_t>(clips.size()));
    for (int32_t i = 0; i < exportRecord.exportClipSize; ++i) ReadExportClip(*exportRecord.exportClips[i], clips[i]);
}

void OrrExport::FreeArrays(IKyExport& exportRecord) {
    FreeOwnedArray<KyExportClip>(exportRecord.exportClips, exportRecord.exportClipSize);
}

// When the document has no restore link, Perform sends nothing and returns ActionUnavailable.
KyResult OrrExport::Restore() {
    return Perform({GetLink("/tarno/rel/restore"), kHttpPost, std::string(),
                    "Unable to restore export, action unavailable", "Successfully restored export"});
}

}  // namespace Orrery
}  // namespace KySdk

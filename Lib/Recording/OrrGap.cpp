/*
 * Copies a gap's JSON document into the caller's record, which then owns the key and value records
 * made for its reason data.
 */
#include "Recording/OrrGap.h"

#include "Core/TextField.h"
#include "Resource/KeyValueArray.h"

namespace KySdk {
namespace Orrery {

void OrrGap::FillStruct(IKyGap& gap, const JsonObject& document) {
    CopyText(gap.dataSourceId, document.GetString("data_source_id"));
    CopyText(gap.dataStorageId, document.GetString("data_storage_id"));
    CopyText(gap.endTime, document.GetString("end_time"));
    CopyText(gap.startTime, document.GetString("start_time"));
    gap.reason = document.GetGapReason("reason");
    // The array of an earlier fill must be gone by now, so FreeArrays comes between two fills.
    MakeKeyValues(gap.reasonData, gap.reasonDataSize, document.GetStringMap("reason_data"));
}

void OrrGap::FreeArrays(IKyGap& gap) { FreeKeyValues(gap.reasonData, gap.reasonDataSize); }

}  // namespace Orrery
}  // namespace KySdk

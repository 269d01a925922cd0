#pragma once
// Create records that several suites hand to the system object's create operations.
#include "Core/TextField.h"
#include "KyCreateRecords.h"

namespace KySdk {
namespace Testing {

// A complete new export of one clip (data source "ds-1"), in the MKV zip format.
struct OneClipExport {
    OneClipExport() {
        CopyText(clip.dataSourceId, "ds-1");
        CopyText(clip.startTime, "2024-05-01T10:00:00Z");
        CopyText(clip.endTime, "2024-05-01T10:05:00Z");
        record.format = KyExportFormat::kMkvZip;
        record.exportClipSize = 1;
        record.exportClips = &clip;
    }
    OneClipExport(const OneClipExport&) = delete;
    OneClipExport& operator=(const OneClipExport&) = delete;

    KyNewExportClip clip;
    KyNewExport record;  // its clip array is `clip`
};

}  // namespace Testing
}  // namespace KySdk

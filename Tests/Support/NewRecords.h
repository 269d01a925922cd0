#pragma once
// Create records that several suites hand to the library's create operations.
#include "Core/TextField.h"
#include "IKyDataSource.h"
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

// A complete new pixel search of one zone on a grid of 4 by 4.
struct OneZonePixelSearch {
    OneZonePixelSearch() {
        record.columns = record.rows = 4;
        record.zoneSize = 1;
        record.zones = &zone;
    }
    OneZonePixelSearch(const OneZonePixelSearch&) = delete;
    OneZonePixelSearch& operator=(const OneZonePixelSearch&) = delete;

    KyPixelSearchZone zone{1, 2, 3, 4};
    KyNewPixelSearch record;  // its zone array is `zone`
};

}  // namespace Testing
}  // namespace KySdk

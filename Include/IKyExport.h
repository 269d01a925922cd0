#pragma once
// An export: a server-side job that packs recorded video of data sources into a file to
// download, and the records of the clips it holds.
#include <cstdint>

#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One clip of an export: which data source, from when to when. A plain record without
// operations; the export that carries it owns it. A new record is all zero. Texts are
// cut to their field size less one byte and end with a NUL.
//
// The library allocates each record with `new` as exactly this type (no type derives
// from it), so a record that a caller takes over is released with `delete`.
struct IKyExportClip {
    char dataSourceId[1024] = {};  // "data_source_id"
    char endTime[64] = {};         // "end_time", a UTC time text
    char id[64] = {};              // "id"
    char startTime[64] = {};       // "start_time", a UTC time text
};

// The library's export clips are exactly the public record.
using KyExportClip = IKyExportClip;

// One export. Texts are cut to their field size less one byte and end with a NUL.
//
// status, statusReason and percentComplete show the job as it stood when the record was
// last filled; Refresh reads its current state. The caller owns the export and releases
// it with Delete; the clips are owned by the export.
class IKyExport {
public:
    bool isProtected;          // "protected"
    bool trash;                // "_trash": the export is in the trash
    char completed[64];        // "completed", a UTC time text
    // The absolute address from which the export's file is downloaded ("/tarno/rel/data");
    // kept as it was when the document has no such link (empty for a new object).
    char dataEndpoint[512];
    char exportPath[512];      // "export_path", as the server gives it
    char id[64];               // "id"
    char initiated[64];        // "initiated", a UTC time text
    char name[64];             // "name"
    char owner[64];            // "owner", as the server gives it
    float percentComplete;     // "percent_complete"
    int32_t exportClipSize;    // the number of entries in `exportClips`
    int32_t size;              // "size", as the server gives it
    int32_t remaining;         // "remaining", as the server gives it
    // The export's clips in the server's order; null when there are none. Owned by the
    // export and valid until its next Refresh or its deletion.
    IKyExportClip** exportClips;
    KyExportFormat format;              // "format"
    KyExportStatus status;              // "status"
    KyExportStatusReason statusReason;  // "status_reason"

    // Destroys the object and releases its memory (the export stays on the server).
    // Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the export on the server (the same request as Trash; how the server treats
    // an export in or out of the trash is its own). The object stays valid. Ok;
    // ActionUnavailable when the export cannot be deleted; else the server's result.
    virtual KyResult DeleteExport() = 0;
    // Hands out the export's user, which the caller owns. Ok; ActionUnavailable without
    // such a link; Failure when the request fails.
    virtual KyResult GetUser(IKyUser*& user) = 0;
    // Reads the export again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Takes the export out of the trash. The record is not re-read. Ok; ActionUnavailable
    // when the export cannot be restored; else the server's result.
    virtual KyResult Restore() = 0;
    // Moves the export into the trash: the same request as DeleteExport, under its own
    // name in the log. Results as for DeleteExport.
    virtual KyResult Trash() = 0;

protected:
    // Exports are released with Delete only.
    virtual ~IKyExport() = default;
};

}  // namespace KySdk

#pragma once
// The REST resource of an export: the record's fill with its clips, and the restore
// from the trash.
#include "IKyExport.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrExport : public OrrResource<IKyExport> {
public:
    OrrExport() = default;
    ~OrrExport() override = default;

    // Copies the document's members into the record, with one new clip record per item of
    // "export_clips"; the download address is made absolute and kept as it was when the
    // document has no "/tarno/rel/data" link.
    void FillStruct(IKyExport& exportRecord, const JsonObject& document) override;
    // Frees the record's clips.
    void FreeArrays(IKyExport& exportRecord) override;
    // POSTs, without a body, to the "/tarno/rel/restore" link.
    virtual KyResult Restore();
};

}  // namespace Orrery
}  // namespace KySdk

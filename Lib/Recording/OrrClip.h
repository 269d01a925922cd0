#pragma once
// The REST resource of a clip: its record's fields and data interfaces, and the address
// of its snapshot images.
#include <cstdint>
#include <string>

#include "IKyClip.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrClip : public OrrResource<IKyClip> {
public:
    OrrClip() = default;
    ~OrrClip() override = default;

    // Copies the document's members into the record; the record's data-interface array
    // must have been freed.
    void FillStruct(IKyClip& clip, const JsonObject& document) override;
    // Frees the record's data interfaces.
    void FreeArrays(IKyClip& clip) override;
    // The absolute address of the "/tarno/rel/snapshots" link with the filters as its
    // query: one parameter per known key, the first filter of a key winning, in name
    // order, each value read no further than its field and percent-encoded; after an
    // "&" when the link brings a query of its own. InvalidParameter for null filters with
    // a filterSize (judged first); ActionUnavailable (empty address) without the link.
    virtual KyResult GetSnapshotsEndpoint(const KySnapshotFilter* filters, int32_t filterSize, std::string& endpoint);
};

}  // namespace Orrery
}  // namespace KySdk

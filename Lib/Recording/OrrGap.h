#pragma once
// The REST resource of a recording gap: its record's fields and reason data.
#include "IKyGap.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrGap : public OrrResource<IKyGap> {
public:
    OrrGap() = default;
    ~OrrGap() override = default;

    // Copies the document's members into the record; the record's reason data must have
    // been freed.
    void FillStruct(IKyGap& gap, const JsonObject& document) override;
    // Frees the record's reason data (each record zero-filled first).
    void FreeArrays(IKyGap& gap) override;
};

}  // namespace Orrery
}  // namespace KySdk

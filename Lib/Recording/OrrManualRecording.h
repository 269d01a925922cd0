#pragma once
// The REST resource of a manual recording: the record's fields and the reset of its
// expiration timers.
#include "IKyManualRecording.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrManualRecording : public OrrResource<IKyManualRecording> {
public:
    OrrManualRecording() = default;
    ~OrrManualRecording() override = default;

    void FillStruct(IKyManualRecording& recording, const JsonObject& document) override;
    // POSTs to the "/tarno/rel/refresh" link without a body; the document is not re-read.
    virtual KyResult ResetExpiration();
};

}  // namespace Orrery
}  // namespace KySdk

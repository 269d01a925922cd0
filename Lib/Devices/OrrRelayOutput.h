#pragma once
// The REST resource of a relay output: its record's fields and the switching of the
// relay through its trigger resource.
#include "IKyRelayOutput.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrRelayOutput : public OrrResource<IKyRelayOutput> {
public:
    OrrRelayOutput() = default;
    ~OrrRelayOutput() override = default;

    void FillStruct(IKyRelayOutput& output, const JsonObject& document) override;
    // Reads the output's trigger resource ("/tarno/rel/trigger") and PATCHes
    // {"state":"active"} or {"state":"inactive"} to that resource's "edit" link. The
    // record is not read again.
    virtual KyResult SetState(bool active);
};

}  // namespace Orrery
}  // namespace KySdk

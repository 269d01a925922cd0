#pragma once
// The REST resource of a relation between a data source and its audio, metadata or video
// companion.
#include "IKyResourceRel.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrResourceRel : public OrrResource<IKyResourceRel> {
public:
    void FillStruct(IKyResourceRel& relation, const JsonObject& document) override;
    // PATCHes {"linked": linked} to the "edit" link; the document is not read again.
    virtual KyResult SetLinked(bool linked);
};

}  // namespace Orrery
}  // namespace KySdk

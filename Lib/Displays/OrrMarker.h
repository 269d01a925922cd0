#pragma once
// The REST resource of a marker on a drawing.
#include "IKyMarker.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrMarker : public OrrResource<IKyMarker> {
public:
    void FillStruct(IKyMarker& marker, const JsonObject& document) override;
};

}  // namespace Orrery
}  // namespace KySdk

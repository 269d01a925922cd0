#pragma once
// The REST resource of a bookmark: its record's fields.
#include "IKyBookmark.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrBookmark : public OrrResource<IKyBookmark> {
public:
    OrrBookmark() = default;
    ~OrrBookmark() override = default;

    void FillStruct(IKyBookmark& bookmark, const JsonObject& document) override;
};

}  // namespace Orrery
}  // namespace KySdk

#pragma once
// The REST resource of a tag: its record's fill and the merge into another tag.
#include "IKyTag.h"
#include "Json/JsonObject.h"
#include "KyResult.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrTag : public OrrResource<IKyTag> {
public:
    OrrTag() = default;
    ~OrrTag() override = default;

    // "folder", "id", "name", "owner", "parent_id".
    void FillStruct(IKyTag& tag, const JsonObject& document) override;
    // POSTs {"_type":"Resource.String","value":<the other tag's id>} to the
    // "/tarno/rel/merge" link. Nothing is re-read: the server may have removed this tag.
    virtual KyResult MergeTags(const IKyTag& other);
};

}  // namespace Orrery
}  // namespace KySdk

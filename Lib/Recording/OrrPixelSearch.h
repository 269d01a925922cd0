#pragma once
// The REST resource of a pixel search: its status, read from the server on each call.
#include "IKyPixelSearch.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrPixelSearch : public OrrResource<IKyPixelSearch> {
public:
    OrrPixelSearch() = default;
    ~OrrPixelSearch() override = default;

    // A pixel search has no record to fill.
    void FillStruct(IKyPixelSearch& /*search*/, const JsonObject& /*document*/) override {}
    // Reads the search again (a failed read is ignored) and writes the "status" of the
    // document then held. Always Ok.
    virtual KyResult GetStatus(KyPixelSearchStatus& status);
};

}  // namespace Orrery
}  // namespace KySdk

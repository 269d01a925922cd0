#pragma once
// The REST resource of a drawing: its record, its markers' creation, its image (upload,
// delete, address) and its resource lock.
#include <string>

#include "IKyDrawing.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrDrawing : public OrrResource<IKyDrawing> {
public:
    // GETs the "/tarno/rel/markers" collection and POSTs a "NewMarker" to its
    // "/tarno/rel/add_marker" link. InvalidParameter, judged first and nothing sent, for
    // a direction or position that is not finite; ActionUnavailable when either link is
    // missing; the reply's result when a request fails.
    virtual KyResult AddMarker(const KyNewMarker& marker);
    void FillStruct(IKyDrawing& drawing, const JsonObject& document) override;
    // DELETEs the "/tarno/rel/delete_image" link.
    virtual KyResult DeleteImage();
    // The absolute address of the "/tarno/rel/image" link; empty (Warning record) when
    // there is none. The document is not read again first.
    virtual std::string GetImageEndpoint();
    // PUTs the bytes of the file at `path` to the "/tarno/rel/set_image" link, as a
    // drawing, JPEG or PNG image by the file's extension. A null path or another
    // extension is refused (InvalidParameter) before the link is looked for.
    virtual KyResult SetImage(const char* path);
    // POSTs to the "/tarno/rel/set_lock" link, without a body.
    virtual KyResult SetLock();
};

}  // namespace Orrery
}  // namespace KySdk

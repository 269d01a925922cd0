#pragma once
// The REST resource of a data source: its capabilities, the record fill, and the
// requests that create MJPEG data sessions and pixel searches on it.
#include <string>

#include "IKyDataSource.h"
#include "Resource/OrrResource.h"
#include "Resource/ResourceFetch.h"

namespace KySdk {
namespace Orrery {

class OrrDataSource : public OrrResource<IKyDataSource> {
public:
    OrrDataSource() = default;
    ~OrrDataSource() override = default;

    // Whether the document holds the "/tarno/rel/pixel_search" link. Always Ok.
    virtual KyResult HasPixelSearch(bool& capable);
    // Whether the camera can pan and tilt: its "capabilities" decide when it lists any,
    // else the "_limits" of its PTZ controller, which is then read. Ok, or the failed
    // read's result (false then).
    virtual KyResult IsPtzCapable(bool& capable);
    // Copies the document's members into the record; the record's data-interface array
    // must have been freed.
    void FillStruct(IKyDataSource& dataSource, const JsonObject& document) override;
    // Frees the record's data interfaces.
    void FreeArrays(IKyDataSource& dataSource) override;
    // POSTs a new MJPEG data session to the interface's address (as the server gives it)
    // and hands the successful reply to `make`, which makes the session.
    virtual KyResult CreateMjpegDataSession(const std::string& endpoint, const ItemSink& make);
    // Checks the record, then the link, POSTs the new pixel search, reads it back from
    // the reply's Location and hands it to `make`. A null `make` gives ActionUnavailable
    // after the record's checks, without a request.
    virtual KyResult CreatePixelSearch(const KyNewPixelSearch& pixelSearch, const ItemSink& make);

private:
    // The "_limits" of the PTZ controller behind `link` decide; no limits: false.
    KyResult ControllerHasPanSpeed(const std::string& link, bool& capable);
};

// The body of a pixel-search request made from the caller's record.
std::string PixelSearchBody(const KyNewPixelSearch& pixelSearch);

}  // namespace Orrery
}  // namespace KySdk

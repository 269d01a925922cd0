#pragma once
// A pixel search: a search of a data source's recording over zones of a grid, which the
// server runs and whose matching clips it lists. Created by
// IKyDataSource::CreatePixelSearch.
#include <cstdint>

#include "KyCollection.h"
#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One pixel search; it has no record of its own. The caller owns the object and
// releases it with Delete; DeletePixelSearch removes the search on the server.
class IKyPixelSearch {
public:
    // Destroys the object and releases its memory (the search stays on the server).
    // Always Ok.
    virtual KyResult Delete() = 0;
    // Removes the search on the server; the object stays to be released with Delete.
    // Ok; ActionUnavailable when the search cannot be deleted; else the server's result.
    virtual KyResult DeletePixelSearch() = 0;
    // Lists the clips that match the search, by the two-call protocol of KyCollection;
    // the caller owns every clip it receives. ActionUnavailable when the search offers
    // no clips.
    virtual KyResult GetClips(KyCollection<IKyClip>& collection) = 0;
    // Reads the search again and writes its status: kComplete once it has run,
    // kInProgress while it runs, kUnknown for a status the library does not know. Always
    // Ok: when the read fails it writes the status last read.
    virtual KyResult GetStatus(KyPixelSearchStatus& status) = 0;

protected:
    // Pixel searches are released with Delete only.
    virtual ~IKyPixelSearch() = default;
};

}  // namespace KySdk

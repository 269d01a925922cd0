#pragma once
// A recording gap: one stretch in which a data source's recording is missing, with the
// reason that the server reports.
#include <cstdint>

#include "KyCommonTypes.h"
#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One gap, as the server listed it when the collection was read; it has no refresh.
// Texts are cut to their field size less one byte and end with a NUL. The caller owns
// the gap and releases it with Delete.
class IKyGap {
public:
    char dataSourceId[1024];  // "data_source_id"
    char dataStorageId[64];   // "data_storage_id"
    char endTime[64];         // "end_time", a UTC time text
    char startTime[64];       // "start_time", a UTC time text
    int32_t reasonDataSize;   // the number of records in `reasonData`
    KyGapReason reason;       // "reason"
    // One record per member of "reason_data", in ascending order of the member names: the
    // name and the JSON text of its value (a text value keeps its double quotes); null
    // when there are none. Owned by the gap.
    KyKeyValue** reasonData;

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Hands out the gap's data source, which the caller owns. ActionUnavailable without
    // such a link; Failure when the request fails.
    virtual KyResult GetDataSource(IKyDataSource*& dataSource) = 0;
    // Hands out the data storage of the gap, which the caller owns. Results as above.
    virtual KyResult GetDataStorage(IKyDataStorage*& dataStorage) = 0;

protected:
    // Gaps are released with Delete only.
    virtual ~IKyGap() = default;
};

}  // namespace KySdk

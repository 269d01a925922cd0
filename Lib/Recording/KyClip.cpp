/*
 * Gets a clip's snapshots endpoint from its resource and copies it into the caller's buffer.
 */
#include "Recording/KyClip.h"

#include <string>

#include "Resource/TextOut.h"

namespace KySdk {

KyResult KyClip::GetSnapshotsEndpoint(const KySnapshotFilter* filters, int32_t filterSize, char* endpoint,
                                      int32_t& size) {
    std::string address;
    const KyResult result = GetResource().GetSnapshotsEndpoint(filters, filterSize, address);
    // Only refused arguments end the call here; after other results CopyTextOut decides, from the
    // address obtained, what the caller gets.
    if (result == InvalidParameter) return result;
    return CopyTextOut(address, endpoint, size,
                       {"the snapshots endpoint",
                        "Unable to get the snapshots endpoint, snapshot is not supported on this datasource"});
}

}  // namespace KySdk

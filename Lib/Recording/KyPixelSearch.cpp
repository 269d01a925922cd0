#include "Recording/KyPixelSearch.h"

namespace KySdk {

KyResult KyPixelSearch::DeletePixelSearch() { return GetResource().Delete("pixel search"); }

KyResult KyPixelSearch::GetClips(KyCollection<IKyClip>& /*collection*/) {
    // With its class: return GetCollection<KyClip>(GetResource(), "clips", collection);
    return NotOffered("get clips");
}

KyResult KyPixelSearch::GetStatus(KyPixelSearchStatus& status) { return GetResource().GetStatus(status); }

}  // namespace KySdk

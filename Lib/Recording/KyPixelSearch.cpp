/*
 * Forwards deletion and status of a pixel search to its resource, and wraps what the "clips"
 * relation lists as KyClip objects.
 */
#include "Recording/KyPixelSearch.h"

#include "Recording/KyClip.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

KyResult KyPixelSearch::DeletePixelSearch() { return GetResource().Delete("pixel search"); }

KyResult KyPixelSearch::GetClips(KyCollection<IKyClip>& collection) {
    return GetCollection<KyClip>(GetResource(), "clips", collection);
}

KyResult KyPixelSearch::GetStatus(KyPixelSearchStatus& status) { return GetResource().GetStatus(status); }

}  // namespace KySdk

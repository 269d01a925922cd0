/*
 * Declares the public pixel search object, joining IKyPixelSearch to its OrrPixelSearch resource;
 * the clips found and the status are asked for in separate calls.
 */
#pragma once
// The public object of a pixel search.
#include "IKyPixelSearch.h"
#include "Recording/OrrPixelSearch.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyPixelSearch : public PublicObject<IKyPixelSearch, Orrery::OrrPixelSearch> {
public:
    KyPixelSearch() = default;
    ~KyPixelSearch() override = default;

    KyResult DeletePixelSearch() override;
    KyResult GetClips(KyCollection<IKyClip>& collection) override;
    KyResult GetStatus(KyPixelSearchStatus& status) override;
};

}  // namespace KySdk

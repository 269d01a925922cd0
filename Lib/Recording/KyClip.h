/*
 * Joins the clip interface to its OrrClip resource through PublicObject, adding one operation that
 * writes into a buffer the caller supplies.
 */
#pragma once
// The public object of a clip.
#include "IKyClip.h"
#include "Recording/OrrClip.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyClip : public PublicObject<IKyClip, Orrery::OrrClip> {
public:
    KyClip() = default;
    ~KyClip() override = default;

    KyResult GetSnapshotsEndpoint(const KySnapshotFilter* filters, int32_t filterSize, char* endpoint,
                                  int32_t& size) override;
};

}  // namespace KySdk

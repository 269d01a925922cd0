#pragma once
// The public object of an export.
#include "IKyExport.h"
#include "Recording/OrrExport.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyExport : public PublicObject<IKyExport, Orrery::OrrExport> {
public:
    KyExport() = default;
    ~KyExport() override = default;

    KyResult DeleteExport() override;
    KyResult GetUser(IKyUser*& user) override;
    KyResult Refresh() override;
    KyResult Restore() override;
    KyResult Trash() override;

protected:
    // The download address is the one member that a fill keeps when its link is absent.
    void ResetRecord() override;
};

}  // namespace KySdk

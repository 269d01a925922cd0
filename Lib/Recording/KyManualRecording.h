#pragma once
// The public object of a manual recording.
#include "IKyManualRecording.h"
#include "Recording/OrrManualRecording.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyManualRecording : public PublicObject<IKyManualRecording, Orrery::OrrManualRecording> {
public:
    KyManualRecording() = default;
    ~KyManualRecording() override = default;

    KyResult DeleteManualRecording() override;
    KyResult GetDataSource(IKyDataSource*& dataSource) override;
    KyResult Refresh() override;
    KyResult ResetExpiration() override;
};

}  // namespace KySdk

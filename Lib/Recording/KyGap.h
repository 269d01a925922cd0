#pragma once
// The public object of a recording gap.
#include "IKyGap.h"
#include "Recording/OrrGap.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyGap : public PublicObject<IKyGap, Orrery::OrrGap> {
public:
    KyGap() = default;
    ~KyGap() override = default;

    KyResult GetDataSource(IKyDataSource*& dataSource) override;
    KyResult GetDataStorage(IKyDataStorage*& dataStorage) override;
};

}  // namespace KySdk

#pragma once
// The public object of a driver: its record, Refresh and Delete are the pattern's.
#include "Devices/OrrDriver.h"
#include "IKyDriver.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyDriver : public PublicObject<IKyDriver, Orrery::OrrDriver> {
public:
    KyDriver() = default;
    ~KyDriver() override = default;

    KyResult Refresh() override;
};

}  // namespace KySdk

#pragma once
// The public object of a monitor cell.
#include "Displays/OrrMonitorCell.h"
#include "IKyMonitorCell.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyMonitorCell : public PublicObject<IKyMonitorCell, Orrery::OrrMonitorCell> {
public:
    KyMonitorCell() = default;
    ~KyMonitorCell() override = default;

    KyResult Refresh() override;
    KyResult SetDataSource(const char* dataSourceId) override;
    KyResult SetSpeed(float speed) override;
    KyResult SetTime(const char* time) override;
};

}  // namespace KySdk

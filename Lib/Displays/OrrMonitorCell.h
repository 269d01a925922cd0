#pragma once
// The REST resource of a monitor cell: the record's fill.
#include "IKyMonitorCell.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrMonitorCell : public OrrResource<IKyMonitorCell> {
public:
    OrrMonitorCell() = default;
    ~OrrMonitorCell() override = default;

    void FillStruct(IKyMonitorCell& cell, const JsonObject& document) override;
};

}  // namespace Orrery
}  // namespace KySdk

#pragma once
// The REST resource of a monitor wall: the record's fill with its positions.
#include <cstdint>

#include "IKyMonitorWall.h"
#include "Json/NewJsonObject.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrMonitorWall : public OrrResource<IKyMonitorWall> {
public:
    OrrMonitorWall() = default;
    ~OrrMonitorWall() override = default;

    // Copies the document's members into the record, with one new array of the
    // positions (null for none).
    void FillStruct(IKyMonitorWall& wall, const JsonObject& document) override;
    // Frees the record's positions.
    void FreeArrays(IKyMonitorWall& wall) override;
};

// {"positions":[{"monitor_id":...,"position":{"h":..,"l":..,"t":..,"w":..}}, ...]} of the
// first `count` records (an empty array for a count of 0 or less); each id is read no
// further than its field. A null array goes only with a count of 0 or less.
NewJsonObject PositionsBody(const KyMonitorPosition* positions, int32_t count);

}  // namespace Orrery
}  // namespace KySdk

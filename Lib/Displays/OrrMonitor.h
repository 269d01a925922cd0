#pragma once
// The REST resource of a monitor: the record's fill, the layouts it allows and the
// cells of its layout, both read from its own document.
#include <cstdint>
#include <functional>

#include "IKyMonitor.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrMonitor : public OrrResource<IKyMonitor> {
public:
    // Makes one public object from a cell item into slot `slot` of the caller's array.
    using CellSink = std::function<void(int32_t slot, const JsonObject& cell)>;

    OrrMonitor() = default;
    ~OrrMonitor() override = default;

    void FillStruct(IKyMonitor& monitor, const JsonObject& document) override;
    // The layouts that "_limits"."layout"."options" allows (every layout when the
    // document sets no layout limit), from the document held; sends nothing.
    // collectionSize becomes their number; InsufficientSize when the caller's room is
    // smaller; InvalidParameter for a negative room or a null array with room.
    virtual KyResult GetLayouts(KyCollection<KyMonitorLayout>& collection);
    // Reads the monitor again (a failure keeps the document held) and hands each item of
    // its "cells" to `place`, slot by slot. `collectionSize` (the caller's room in, the
    // number of cells out) and the results are those of GetLayouts.
    virtual KyResult GetCells(int32_t& collectionSize, bool hasArray, const CellSink& place);
};

}  // namespace Orrery
}  // namespace KySdk

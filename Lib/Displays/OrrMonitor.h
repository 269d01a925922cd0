#pragma once
// The REST resource of a monitor: the record's fill, the layouts it allows and the
// cells of its layout, both read from its own document.
#include "IKyMonitor.h"
#include "IKyMonitorCell.h"
#include "KyCollection.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrMonitor : public OrrResource<IKyMonitor> {
public:
    OrrMonitor() = default;
    ~OrrMonitor() override = default;

    void FillStruct(IKyMonitor& monitor, const JsonObject& document) override;
    // The layouts that "_limits"."layout"."options" allows (every layout when the
    // document sets no layout limit), from the document held; sends nothing.
    // InvalidParameter for a negative room or a null array with room (judged first);
    // collectionSize becomes their number; InsufficientSize when the caller's room is
    // smaller. Slots beyond the layouts are left as they were.
    virtual KyResult GetLayouts(KyCollection<KyMonitorLayout>& collection);
    // Reads the monitor again (a failure keeps the document held) and makes one cell
    // object per item of its "cells" in the caller's slots; every other slot becomes
    // null. The caller's room is judged before the read; the results are those of
    // GetLayouts.
    virtual KyResult GetCells(KyCollection<IKyMonitorCell>& collection);
};

}  // namespace Orrery
}  // namespace KySdk

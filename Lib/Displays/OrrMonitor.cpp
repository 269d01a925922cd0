#include "Displays/OrrMonitor.h"

#include <string>
#include <vector>

#include "Core/TextField.h"
#include "Displays/KyMonitorCell.h"
#include "Resource/CallerSlots.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {
namespace Orrery {

namespace {

// Every layout, in the order of its codes.
std::vector<KyMonitorLayout> AllLayouts() {
    // The loop counts from 0 up to kMonitorWall, so that layout must keep the highest code and the
    // codes must have no gaps; a layout added after it would be left out.
    std::vector<KyMonitorLayout> layouts;
    for (int32_t code = 0; code <= static_cast<int32_t>(KyMonitorLayout::kMonitorWall); ++code)
        layouts.push_back(static_cast<KyMonitorLayout>(code));
    return layouts;
}

const char* const kLayoutsWhat = "layout limits";
const char* const kCellsWhat = "monitor cells";

}  // namespace

void OrrMonitor::FillStruct(IKyMonitor& monitor, const JsonObject& document) {
    CopyText(monitor.id, document.GetString("id"));
    CopyText(monitor.name, document.GetString("name"));
    monitor.number = document.GetInt("number");
    monitor.layout = document.GetMonitorLayout("layout");
}

KyResult OrrMonitor::GetLayouts(KyCollection<KyMonitorLayout>& collection) {
    const KyResult usable = CheckRoom(collection, kLayoutsWhat);
    if (usable != Ok) return usable;
    const JsonObject limits = GetDocument().GetObject("_limits");
    const JsonObject layoutLimit = limits.GetObject("layout");
    const std::vector<KyMonitorLayout> layouts =
        limits.HasContent() && layoutLimit.HasContent() ? layoutLimit.GetMonitorLayoutArray("options") : AllLayouts();
    const KyResult counted = CountInto(collection.collectionSize, collection.collectionSize,
                                       static_cast<int32_t>(layouts.size()), kLayoutsWhat);
    if (counted != Ok) return counted;
    for (std::size_t i = 0; i < layouts.size(); ++i) collection.collection[i] = layouts[i];
    return Ok;
}

KyResult OrrMonitor::GetCells(KyCollection<IKyMonitorCell>& collection) {
    const KyResult usable = CheckRoom(collection, kCellsWhat);
    if (usable != Ok) return usable;
    const int32_t room = collection.collectionSize;
    Refresh();
    return PlaceInSlots<IKyMonitorCell>(
        collection, room, GetDocument().GetObjectArray("cells"),
        [&](IKyMonitorCell*& slot, const JsonObject& cell) { MakeObject<KyMonitorCell>(*this, slot, cell); },
        kCellsWhat);
}

}  // namespace Orrery
}  // namespace KySdk

/*
 * Fills a monitor's record and hands out two lists taken from its document: the allowed layouts
 * and the cells. Both lists pass through TakeRoom, which settles the size and the result before
 * anything is written to the caller's array.
 */
#include "Displays/OrrMonitor.h"

#include <string>
#include <vector>

#include "Core/Logger.h"
#include "Core/TextField.h"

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

// The room protocol of a list read from the document: collectionSize becomes the
// number of entries (`needed`) unless the room given was negative.
KyResult TakeRoom(int32_t& collectionSize, bool hasArray, int32_t needed, const std::string& what) {
    const int32_t room = collectionSize;
    if (room < 0)
        return KY_LOG(InvalidParameter, "Unable to get " + what + ", the collection size is negative", Warning);
    // Set before the size test: a caller with room for 2 of 4 entries gets InsufficientSize and
    // reads back 4, the room to bring next time.
    collectionSize = needed;
    if (room < needed)
        return KY_LOG(InsufficientSize, "Unable to get " + what + ", insufficient buffer size provided", Debug);
    // A null array is accepted when nothing is needed, since no entry will be written.
    if (needed > 0 && !hasArray)
        return KY_LOG(InvalidParameter, "Unable to get " + what + ", no array given", Warning);
    return Ok;
}

}  // namespace

void OrrMonitor::FillStruct(IKyMonitor& monitor, const JsonObject& document) {
    CopyText(monitor.id, document.GetString("id"));
    CopyText(monitor.name, document.GetString("name"));
    monitor.number = document.GetInt("number");
    monitor.layout = document.GetMonitorLayout("layout");
}

KyResult OrrMonitor::GetLayouts(KyCollection<KyMonitorLayout>& collection) {
    const JsonObject limits = GetDocument().GetObject("_limits");
    const JsonObject layoutLimit = limits.GetObject("layout");
    const std::vector<KyMonitorLayout> layouts =
        limits.HasContent() && layoutLimit.HasContent() ? layoutLimit.GetMonitorLayoutArray("options") : AllLayouts();
    const KyResult room = TakeRoom(collection.collectionSize, collection.collection != nullptr,
                                   static_cast<int32_t>(layouts.size()), "layout limits");
    if (room != Ok) return room;
    for (std::size_t i = 0; i < layouts.size(); ++i) collection.collection[i] = layouts[i];
    return Ok;
}

KyResult OrrMonitor::GetCells(int32_t& collectionSize, bool hasArray, const CellSink& place) {
    // Must run before GetDocument, or the cells would be those of the earlier document. Each call
    // refreshes again, so the number may differ from that of a sizing call before it.
    Refresh();
    const std::vector<JsonObject> cells = GetDocument().GetObjectArray("cells");
    const KyResult room = TakeRoom(collectionSize, hasArray, static_cast<int32_t>(cells.size()), "monitor cells");
    if (room != Ok) return room;
    for (std::size_t i = 0; i < cells.size(); ++i) place(static_cast<int32_t>(i), cells[i]);
    return Ok;
}

}  // namespace Orrery
}  // namespace KySdk

/*
 * Converts monitor positions both ways between JSON and the public records. Reading gives the wall
 * record an array that it owns until FreeArrays releases it; writing builds a request body from
 * the caller's array and leaves that array unchanged.
 */
#include "Displays/OrrMonitorWall.h"

#include <vector>

#include "Core/TextField.h"

namespace KySdk {
namespace Orrery {

namespace {

void ReadPosition(KyMonitorPosition& position, const JsonObject& item) {
    CopyText(position.monitorId, item.GetString("monitor_id"));
    const JsonObject rectangle = item.GetObject("position");
    position.h = rectangle.GetInt("h");
    position.l = rectangle.GetInt("l");
    position.t = rectangle.GetInt("t");
    position.w = rectangle.GetInt("w");
}

NewJsonObject PositionEntry(const KyMonitorPosition& position) {
    NewJsonObject rectangle;
    rectangle.SetInt("h", position.h);
    rectangle.SetInt("l", position.l);
    rectangle.SetInt("t", position.t);
    rectangle.SetInt("w", position.w);
    NewJsonObject entry;
    entry.SetString("monitor_id", ReadText(position.monitorId));
    entry.SetObject("position", rectangle);
    return entry;
}

}  // namespace

void OrrMonitorWall::FillStruct(IKyMonitorWall& wall, const JsonObject& document) {
    CopyText(wall.id, document.GetString("id"));
    CopyText(wall.name, document.GetString("name"));
    const std::vector<JsonObject> items = document.GetObjectArray("positions");
    // The old pointer is overwritten, not freed, so a record that still holds positions must go
    // through FreeArrays first. Clearing both members before the early return leaves a wall
    // without positions with null and 0.
    wall.positions = nullptr;
    wall.positionSize = 0;
    if (items.empty()) return;
    wall.positions = new KyMonitorPosition[items.size()]();
    wall.positionSize = static_cast<int32_t>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) ReadPosition(wall.positions[i], items[i]);
}

void OrrMonitorWall::FreeArrays(IKyMonitorWall& wall) {
    if (wall.positions != nullptr) {
        // positionSize bounds this loop, so it must still be the length that FillStruct allocated.
        for (int32_t i = 0; i < wall.positionSize; ++i) wall.positions[i] = KyMonitorPosition();
        delete[] wall.positions;
    }
    // Null and 0 make a second call harmless.
    wall.positions = nullptr;
    wall.positionSize = 0;
}

NewJsonObject PositionsBody(const KyMonitorPosition* positions, int32_t count) {
    std::vector<NewJsonObject> entries;
    for (int32_t i = 0; i < count; ++i) entries.push_back(PositionEntry(positions[i]));
    NewJsonObject body;
    body.SetObjectArray("positions", entries);
    return body;
}

}  // namespace Orrery
}  // namespace KySdk

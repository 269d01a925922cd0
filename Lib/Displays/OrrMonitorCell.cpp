/*
 * Copies a monitor cell's JSON document into its public record, the texts through CopyText and the
 * index and speed as plain numbers.
 */
#include "Displays/OrrMonitorCell.h"

#include "Core/TextField.h"

namespace KySdk {
namespace Orrery {

void OrrMonitorCell::FillStruct(IKyMonitorCell& cell, const JsonObject& document) {
    CopyText(cell.dataSourceId, document.GetString("data_source_id"));
    cell.index = document.GetInt("index");
    cell.speed = document.GetFloat("speed");
    CopyText(cell.time, document.GetString("time"));
    CopyText(cell.timeAnchor, document.GetString("time_anchor"));
}

}  // namespace Orrery
}  // namespace KySdk

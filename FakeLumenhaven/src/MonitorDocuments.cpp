/*
 * Builds the JSON documents for monitors, their cells and monitor walls from plain spec structs.
 * MonitorDocument embeds the output of MonitorCellDocument for each cell, so a cell looks the same
 * inside its monitor and on its own. Each function puts linkBase in front of its links; an empty
 * one gives relative links.
 */
#include "FakeLumenhaven/MonitorDocuments.h"

namespace Fake {

Json MonitorCellDocument(const std::string& monitorId, const MonitorCellSpec& cell, const std::string& linkBase) {
    // The cell's index is part of its address: cell 2 of monitor m1 gets /monitors/m1/cells/2
    // after the link base. Two cells with the same index in one monitor would share that link.
    const std::string self = linkBase + "/monitors/" + monitorId + "/cells/" + std::to_string(cell.index);
    Json document = Json::Object({{"_type", "MonitorCell"},
                                  {"index", cell.index},
                                  {"speed", cell.speed},
                                  {"time_anchor", cell.timeAnchor},
                                  {"_links", Json::Object({{"self", self}, {"edit", self}})}});
    // An empty string in the spec stands for no value and is written as null, so the key is
    // present in either case. The same holds for the time below.
    document["data_source_id"] = cell.dataSourceId.empty() ? Json() : Json(cell.dataSourceId);
    document["time"] = cell.time.empty() ? Json() : Json(cell.time);
    return document;
}

Json MonitorDocument(const MonitorSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + "/monitors/" + spec.id;
    // Filled before the document is put together, because the initializer list copies the array
    // and later pushes would not reach the document.
    Json cells = Json::Array();
    for (const auto& cell : spec.cells) cells.Push(MonitorCellDocument(spec.id, cell, linkBase));
    Json links = Json::Object({{"self", self},
                               {"edit", self},
                               {"/tarno/rel/delete", self},
                               {"/tarno/rel/device", linkBase + "/devices/" + spec.deviceId}});
    Json document = Json::Object({{"_type", "Monitor"},
                                  {"id", spec.id},
                                  {"name", spec.name},
                                  {"number", spec.number},
                                  {"layout", spec.layout},
                                  {"cells", cells},
                                  {"_links", links}});
    // Without layout options the document has no _limits member at all, rather than an empty list.
    if (!spec.layoutOptions.empty()) {
        Json options = Json::Array();
        for (const auto& option : spec.layoutOptions) options.Push(option);
        document["_limits"] = Json::Object({{"layout", Json::Object({{"options", options}})}});
    }
    return document;
}

Json MonitorWallDocument(const std::string& id, const std::string& name, const std::vector<PositionSpec>& positions,
                         const std::string& linkBase) {
    const std::string self = linkBase + "/monitor_walls/" + id;
    // Starting from an array and not from null makes a wall without positions show an empty list.
    Json list = Json::Array();
    for (const auto& position : positions) {
        Json rectangle = Json::Object({{"h", position.h}, {"l", position.l}, {"t", position.t}, {"w", position.w}});
        list.Push(Json::Object({{"monitor_id", position.monitorId}, {"position", rectangle}}));
    }
    return Json::Object({{"_type", "MonitorWall"},
                         {"id", id},
                         {"name", name},
                         {"positions", list},
                         {"_links", Json::Object({{"self", self},
                                                  {"edit", self},
                                                  {"/tarno/rel/delete", self},
                                                  {"/tarno/rel/monitors", self + "/monitors"}})}});
}

}  // namespace Fake

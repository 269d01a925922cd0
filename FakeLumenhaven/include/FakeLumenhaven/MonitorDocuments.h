#pragma once
// Documents of monitors with their cells, and of monitor walls.
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

struct MonitorCellSpec {
    int index = 0;
    std::string dataSourceId;  // "" for a cell that shows nothing
    double speed = 1.0;
    std::string time;          // "" for live
    std::string timeAnchor = "2024-05-01T12:00:00Z";
};

// A monitor at /monitors/<id> with links to edit and remove it and its device
// (/devices/<deviceId>); its cells at /monitors/<id>/cells/<index>. With layout
// options, "_limits" allows those layouts only.
struct MonitorSpec {
    MonitorSpec(std::string monitorId, std::string monitorName)
        : id(std::move(monitorId)), name(std::move(monitorName)) {}
    std::string id;
    std::string name;
    int number = 1;
    std::string layout = "2x2";
    std::string deviceId = "dev-1";
    std::vector<std::string> layoutOptions;  // empty: no "_limits"
    std::vector<MonitorCellSpec> cells;
};
Json MonitorDocument(const MonitorSpec& spec, const std::string& linkBase = "");
// One cell of the monitor, as its "cells" array holds it.
Json MonitorCellDocument(const std::string& monitorId, const MonitorCellSpec& cell, const std::string& linkBase = "");

struct PositionSpec {
    std::string monitorId;
    int h = 0;
    int l = 0;
    int t = 0;
    int w = 0;
};

// A monitor wall at /monitor_walls/<id> with links to edit and delete it and its monitors
// (/monitor_walls/<id>/monitors).
Json MonitorWallDocument(const std::string& id, const std::string& name, const std::vector<PositionSpec>& positions,
                         const std::string& linkBase = "");

}  // namespace Fake

#pragma once
// Documents of the recording kinds: data sources and their data interfaces.
#include <string>
#include <utility>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

// A video data source with one RTSP data interface; PTZ-capable when ptz is true (its
// controller is linked at "/data_sources/<id>/ptz", see PtzControllerDocument).
struct DataSourceSpec {
    DataSourceSpec(std::string sourceId, std::string sourceName, bool withPtz = false)
        : id(std::move(sourceId)), name(std::move(sourceName)), ptz(withPtz) {}
    std::string id;
    std::string name;
    int number = 1;
    std::string ip = "192.0.2.10";
    std::string rtsp;  // "" gives "rtsp://<ip>:554/stream/<id>"
    bool ptz = false;
};
Json DataSourceDocument(const DataSourceSpec& spec, const std::string& linkBase = "");

}  // namespace Fake

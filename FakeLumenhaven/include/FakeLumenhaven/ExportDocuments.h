#pragma once
// Documents of exports and their clips.
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

struct ExportClipSpec {
    std::string id;
    std::string dataSourceId;
    std::string startTime = "2024-05-01T10:00:00Z";
    std::string endTime = "2024-05-01T10:05:00Z";
};

// An export at /exports/<id> with its download link (/exports/<id>/data), its delete
// link, its user (/users/<owner>) and, when it is in the trash, its restore link.
struct ExportSpec {
    ExportSpec(std::string exportId, std::string exportName) : id(std::move(exportId)), name(std::move(exportName)) {}
    std::string id;
    std::string name;
    std::string owner = "user-1";
    std::string status = "successful";
    std::string statusReason;  // "" for none
    std::string format = "application/vnd.tarno.mkvzip";
    double percentComplete = 100.0;
    int size = 73400320;
    int remaining = 0;
    bool isProtected = false;
    bool trash = false;
    std::string initiated = "2024-05-01T11:00:00Z";
    std::string completed = "2024-05-01T11:02:30Z";
    std::string exportPath = "/exports/archive";
    std::vector<ExportClipSpec> clips;
};
Json ExportDocument(const ExportSpec& spec, const std::string& linkBase = "");

}  // namespace Fake

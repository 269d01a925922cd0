/*
 * Builds the document of an unlocked PTZ controller, with links to presets, patterns and lock
 * below the path it is given. Callers add what differs, as the sample server does with "id" and
 * "_limits".
 */
#include "FakeLumenhaven/DevicesDocuments.h"

#include "FakeLumenhaven/ProtocolDocuments.h"

namespace Fake {

Json PtzControllerDocument(const std::string& self, const std::string& linkBase) {
    const std::string path = linkBase + self;
    Json links = Json::Object({{"self", path},
                               {"edit", path},
                               {Relation("presets"), path + "/presets"},
                               {Relation("patterns"), path + "/patterns"},
                               {Relation("ptzlock"), path + "/lock"}});
    return Json::Object({{"_type", "PtzController"},
                         {"locked", false},
                         {"lock_expire_time", 0},
                         {"_links", links}});
}

}  // namespace Fake

/*
 * Builds the JSON document of one video data source, with its links and a single data interface
 * nested inside. The identity, name, number, address, stream URL and pan/tilt ability come from
 * the spec, while states, encoding and picture size are fixed values. The inner objects are
 * completed first, because the outer document takes them in as finished values.
 */
#include "FakeLumenhaven/RecordingDocuments.h"

#include "FakeLumenhaven/ProtocolDocuments.h"

namespace Fake {

Json DataSourceDocument(const DataSourceSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + "/data_sources/" + spec.id;
    // A stream URL given in the spec is used unchanged; an empty one is replaced by an address
    // made from the ip, port 554 and the id as the last path part.
    Json interfaceLinks = Json::Object(
        {{Relation("endpoint"), spec.rtsp.empty() ? "rtsp://" + spec.ip + ":554/stream/" + spec.id : spec.rtsp}});
    Json dataInterface = Json::Object({{"_type", "DataInterface"},
                                       {"protocol", "rtsp/rtp"},
                                       {"format", "h264"},
                                       {"render_type", "standard"},
                                       {"data_encoding_id", spec.id + "-enc-1"},
                                       {"framerate", 30.0},
                                       {"bitrate", 4000000},
                                       {"x_resolution", 1920},
                                       {"y_resolution", 1080},
                                       {"multicast", false},
                                       {"transcoded", false},
                                       {"_links", interfaceLinks}});
    // The snapshot link is a bare path, whereas self, edit and device start with linkBase.
    Json links = Json::Object({{"self", self},
                               {"edit", self},
                               {Relation("snapshot"), "/data_sources/" + spec.id + "/snapshot"},
                               {Relation("device"), linkBase + "/devices/host"}});
    Json capabilities = Json::Array();
    // The controller link and the capability go together: without ptz the link is missing and
    // capabilities stays an empty array.
    if (spec.ptz) {
        links[Relation("ptz_controller")] = self + "/ptz";
        capabilities.Push("pan_tilt");
    }
    // index counts from 0 where number counts from 1, so number 4 gives index 3.
    return Json::Object({{"_type", "DataSource"},
                         {"id", spec.id},
                         {"name", spec.name},
                         {"number", spec.number},
                         {"index", spec.number - 1},
                         {"ip", spec.ip},
                         {"type", "video"},
                         {"state", "online"},
                         {"encoding", "h264"},
                         {"enabled", true},
                         {"live", true},
                         {"recorded", true},
                         {"recording", true},
                         {"capturing", true},
                         {"manual_recording", false},
                         {"retention_limit", 0},
                         {"capabilities", capabilities},
                         {"data_interfaces", Json::Array({dataInterface})},
                         {"_links", links}});
}

}  // namespace Fake

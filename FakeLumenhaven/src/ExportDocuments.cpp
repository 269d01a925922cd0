/*
 * Builds the JSON document of one export from its ExportSpec, with its clips nested inside and its
 * links made absolute by linkBase. Most members are always present; the restore link and the
 * status reason depend on the state of the export.
 */
#include "FakeLumenhaven/ExportDocuments.h"

namespace Fake {

Json ExportDocument(const ExportSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + "/exports/" + spec.id;
    // The clips are gathered first because the document takes the finished array; their order is
    // that of the spec.
    Json clips = Json::Array();
    for (const auto& clip : spec.clips)
        clips.Push(Json::Object({{"_type", "ExportClip"},
                                 {"id", clip.id},
                                 {"data_source_id", clip.dataSourceId},
                                 {"start_time", clip.startTime},
                                 {"end_time", clip.endTime}}));
    // Delete shares the address of self, so the HTTP method tells the two apart. With linkBase
    // "/x" and id "7", self is "/x/exports/7" and the data link is "/x/exports/7/data".
    Json links = Json::Object({{"self", self},
                               {"/tarno/rel/delete", self},
                               {"/tarno/rel/data", self + "/data"},
                               {"/tarno/rel/user", linkBase + "/users/" + spec.owner}});
    // The presence of this link tells a client that the export can be restored, so it must agree
    // with the "_trash" member below.
    if (spec.trash) links["/tarno/rel/restore"] = self + "/restore";
    Json document = Json::Object({{"_type", "Export"},
                                  {"id", spec.id},
                                  {"name", spec.name},
                                  {"owner", spec.owner},
                                  {"status", spec.status},
                                  {"format", spec.format},
                                  {"percent_complete", spec.percentComplete},
                                  {"size", spec.size},
                                  {"remaining", spec.remaining},
                                  {"protected", spec.isProtected},
                                  {"_trash", spec.trash},
                                  {"initiated", spec.initiated},
                                  {"completed", spec.completed},
                                  {"export_path", spec.exportPath},
                                  {"export_clips", clips},
                                  {"_links", links}});
    // An empty reason leaves the member out altogether, so readers must treat it as optional.
    if (!spec.statusReason.empty()) document["status_reason"] = spec.statusReason;
    return document;
}

}  // namespace Fake

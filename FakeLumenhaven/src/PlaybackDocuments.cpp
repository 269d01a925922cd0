/*
 * Builds the documents for data sessions, clips, gaps and bookmarks, and can serve sessions and
 * bookmarks as live resources on the fake server. The document functions only turn a spec into
 * JSON, with linkBase in front of the links to the server's own paths. ServeMjpegSessions and
 * ServeBookmark pass those documents to EditableResource and add the routes or callbacks that keep
 * related state in step. The path helpers are shared by both groups, so links and routes agree.
 */
#include "FakeLumenhaven/PlaybackDocuments.h"

#include "FakeLumenhaven/FakeLumenhaven.h"

namespace Fake {

namespace {

const std::string kRel = "/tarno/rel/";

}  // namespace

std::string DataSessionPath(const std::string& id) { return "/data_sessions/" + id; }

Json MjpegDataInterface(const std::string& sessionsPath) {
    return Json::Object({{"_type", "DataInterface"},
                         {"protocol", "mjpeg-pull"},
                         {"format", "jpeg"},
                         {"render_type", "standard"},
                         {"data_encoding_id", "enc-mjpeg"},
                         {"framerate", 10.0},
                         {"bitrate", 2000000},
                         {"x_resolution", 640},
                         {"y_resolution", 480},
                         {"multicast", false},
                         {"transcoded", true},
                         {"_links", Json::Object({{kRel + "endpoint", sessionsPath}})}});
}

// Adds to any interfaces the data source already has. If the member is missing, operator[] creates
// it as null and Push turns it into an array; if it holds something other than an array, the call
// throws. The document is taken by value, so the caller's own copy stays as it was unless it is
// moved in.
Json WithMjpegInterface(Json dataSource, const std::string& sessionsPath) {
    dataSource["data_interfaces"].Push(MjpegDataInterface(sessionsPath));
    return dataSource;
}

Json DataSessionDocument(const DataSessionSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + DataSessionPath(spec.id);
    // The endpoint given here is the same address as the data link below, so a client reaches the
    // stream whichever of the two it follows.
    Json dataInterface = MjpegDataInterface(self + "/mjpeg");
    // Replaces the default 640 by 480 so that the interface agrees with the session's own
    // resolution. Assigning to existing keys keeps their place in the output.
    dataInterface["x_resolution"] = spec.xResolution;
    dataInterface["y_resolution"] = spec.yResolution;
    return Json::Object({{"_type", "DataSession"},
                         {"id", spec.id},
                         {"speed", spec.speed},
                         {"quality", spec.quality},
                         {"x_resolution", spec.xResolution},
                         {"y_resolution", spec.yResolution},
                         {"data_interface", dataInterface},
                         {"_links", Json::Object({{"self", self},
                                                  {"edit", self},
                                                  {kRel + "delete", self},
                                                  {kRel + "live", self + "/live"},
                                                  {kRel + "refresh", self + "/refresh"},
                                                  {kRel + "data", self + "/mjpeg"},
                                                  {kRel + "data_source", linkBase + "/data_sources/" + spec.dataSourceId},
                                                  {kRel + "user", linkBase + "/users/current"}})}});
}

// Serves one session under its own path and lets a POST to sessionsPath hand it out. Repeated
// POSTs do not create further sessions: each gets the same id and Location. The returned pointer
// lets a test read or change the session while the server runs.
std::shared_ptr<EditableResource> ServeMjpegSessions(FakeLumenhaven& server, const std::string& sessionsPath,
                                                     const DataSessionSpec& spec) {
    const std::string path = DataSessionPath(spec.id);
    auto session = EditableResource::Serve(server, path, DataSessionDocument(spec));
    // The document is read when the request arrives, so a POST after an edit shows the current
    // state and not the one from the spec. Holding the shared pointer keeps the session alive for
    // as long as the route exists, even if the caller drops its own.
    server.On("POST", sessionsPath, [session, path](const Request&) {
        return Reply::Document(session->Document(), 201).WithHeader("Location", path);
    });
    server.On("POST", path + "/live", [session](const Request&) {
        // Going live shows in the session as speed 1.0, so a later read of the document reports
        // it. Refresh changes nothing and can use a fixed reply.
        session->Set("speed", 1.0);
        return Reply::NoContent();
    });
    server.On("POST", path + "/refresh", Reply::NoContent());
    return session;
}

Json ClipDocument(const ClipSpec& spec, const std::string& linkBase) {
    // The playback endpoint is a complete RTSP address outside this server, so linkBase is not
    // applied to it. The format, frame rate and resolution here are fixed; the frame rate from the
    // spec goes only into the clip's own member.
    Json playback = Json::Object(
        {{"_type", "DataInterface"},
         {"protocol", "rtsp/rtp"},
         {"format", "h264"},
         {"render_type", "standard"},
         {"data_encoding_id", spec.id + "-enc"},
         {"framerate", 25.0},
         {"bitrate", 4000000},
         {"x_resolution", 1920},
         {"y_resolution", 1080},
         {"_links", Json::Object({{kRel + "endpoint", "rtsp://192.0.2.10:554/playback/" + spec.id}})}});
    Json links = Json::Object({{kRel + "data_source", linkBase + "/data_sources/" + spec.dataSourceId}});
    // The link is left out, not set to null, when the clip has no snapshots, so a client can tell
    // by its presence.
    if (spec.snapshots) links[kRel + "snapshots"] = linkBase + "/clips/" + spec.id + "/snapshots";
    return Json::Object({{"_type", "Clip"},
                         {"id", spec.id},
                         {"data_source_id", spec.dataSourceId},
                         {"data_source_name", spec.dataSourceName},
                         {"data_storage_id", spec.dataStorageId},
                         {"source_data_storage_id", spec.sourceDataStorageId},
                         {"start_time", spec.startTime},
                         {"end_time", spec.endTime},
                         {"type", spec.type},
                         {"event", spec.event},
                         {"framerate", spec.framerate},
                         {"data_interfaces", Json::Array({playback})},
                         {"_links", links}});
}

Json GapDocument(const GapSpec& spec, const std::string& linkBase) {
    // Starts as an object so that a gap without reason data is written as {} and not as null. If
    // the spec names a key twice, the later value wins.
    Json reasonData = Json::Object();
    for (const auto& member : spec.reasonData) reasonData[member.first] = member.second;
    return Json::Object(
        {{"_type", "Gap"},
         {"data_source_id", spec.dataSourceId},
         {"data_storage_id", spec.dataStorageId},
         {"start_time", spec.startTime},
         {"end_time", spec.endTime},
         {"reason", spec.reason},
         {"reason_data", reasonData},
         {"_links", Json::Object({{kRel + "data_source", linkBase + "/data_sources/" + spec.dataSourceId},
                                  {kRel + "data_storage", linkBase + "/data_storages/" + spec.dataStorageId}})}});
}

std::string BookmarkPath(const std::string& id) { return "/bookmarks/" + id; }

std::string BookmarkLockPath(const std::string& id) { return BookmarkPath(id) + "/lock"; }

// Used both for the lock's own resource and for the copy inside the bookmark, which gives the two
// the same members and the same self link.
Json BookmarkLockDocument(const BookmarkSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + BookmarkLockPath(spec.id);
    return Json::Object({{"_type", "BookmarkLock"},
                         {"enabled", spec.lockEnabled},
                         {"start_time", spec.lockStartTime},
                         {"end_time", spec.lockEndTime},
                         {"_links", Json::Object({{"self", self}, {"edit", self}})}});
}

Json BookmarkDocument(const BookmarkSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + BookmarkPath(spec.id);
    Json document = Json::Object({{"_type", "Bookmark"},
                                  {"id", spec.id},
                                  {"name", spec.name},
                                  {"description", spec.description},
                                  {"group_id", spec.groupId},
                                  {"data_source_id", spec.dataSourceId},
                                  {"time", spec.time}});
    // Only a locked bookmark has this member. The links are added after it so that they stay last
    // in the output.
    if (spec.locked) document["lock"] = BookmarkLockDocument(spec, linkBase);
    document["_links"] = Json::Object({{"self", self},
                                       {"edit", self},
                                       {kRel + "delete", self},
                                       {kRel + "data_source", linkBase + "/data_sources/" + spec.dataSourceId}});
    return document;
}

// Serves the bookmark and, if it is locked, its lock as a second resource. The lock's data then
// exists twice, and the callback copies each reported change of the lock into the bookmark. It
// works in that direction only: setting the bookmark's lock member here does not update the lock
// resource. For an unlocked bookmark the lock pointer is left unset, so callers must check it.
ServedBookmark ServeBookmark(FakeLumenhaven& server, const BookmarkSpec& spec) {
    ServedBookmark served;
    served.bookmark = EditableResource::Serve(server, BookmarkPath(spec.id), BookmarkDocument(spec));
    if (!spec.locked) return served;
    served.lock = EditableResource::Serve(server, BookmarkLockPath(spec.id), BookmarkLockDocument(spec));
    // A weak pointer keeps the callback from extending the bookmark's life. Once the bookmark is
    // gone, lock() returns null and the change is dropped.
    std::weak_ptr<EditableResource> bookmark = served.bookmark;
    served.lock->OnChange([bookmark](const Json& lock) {
        if (auto held = bookmark.lock()) held->Set("lock", lock);
    });
    return served;
}

}  // namespace Fake

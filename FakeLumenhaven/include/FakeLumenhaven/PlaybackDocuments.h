#pragma once
// Documents and routes of what a player works with: MJPEG data sessions, recorded clips,
// recording gaps, bookmarks and their locks.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/EditableResource.h"
#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

class FakeLumenhaven;

// ---- data sessions ----

// An MJPEG data session as the server answers its creation and its reads.
struct DataSessionSpec {
    explicit DataSessionSpec(std::string sessionId, std::string sourceId = "ds-1")
        : id(std::move(sessionId)), dataSourceId(std::move(sourceId)) {}
    std::string id;
    std::string dataSourceId;
    double speed = 1.0;
    int quality = 80;
    int xResolution = 640;
    int yResolution = 480;
};
// "/data_sessions/<id>": the session's self, edit and delete link.
std::string DataSessionPath(const std::string& id);
// {"_type":"DataSession","id",...,"data_interface":{the MJPEG interface},"_links":{"self",
// "edit", "/tarno/rel/delete", "/tarno/rel/live", "/tarno/rel/refresh", "/tarno/rel/data"
// (the stream, "<session path>/mjpeg"), "/tarno/rel/data_source", "/tarno/rel/user"}}.
Json DataSessionDocument(const DataSessionSpec& spec, const std::string& linkBase = "");

// An MJPEG-pull data interface whose endpoint is `sessionsPath`, where sessions are made.
Json MjpegDataInterface(const std::string& sessionsPath);
// The data source document with that interface after its others.
Json WithMjpegInterface(Json dataSource, const std::string& sessionsPath);

// The routes of MJPEG sessions made at `sessionsPath`: each POST there answers 201 with
// the session's document (and its Location); the session is an EditableResource at its
// path, whose live POST sets its speed to 1 and whose refresh POST keeps it (both 204).
std::shared_ptr<EditableResource> ServeMjpegSessions(FakeLumenhaven& server, const std::string& sessionsPath,
                                                     const DataSessionSpec& spec);

// ---- clips and gaps ----

// One recorded clip of a data source.
struct ClipSpec {
    explicit ClipSpec(std::string clipId, std::string sourceId = "ds-1")
        : id(std::move(clipId)), dataSourceId(std::move(sourceId)) {}
    std::string id;
    std::string dataSourceId;
    std::string dataSourceName = "Lobby";
    std::string dataStorageId = "st-1";
    std::string sourceDataStorageId = "st-edge-1";
    std::string startTime = "2024-05-01T10:00:00Z";
    std::string endTime = "2024-05-01T10:15:00Z";
    std::string type = "recording";
    std::string event = "motion";
    std::string framerate = "normal";
    bool snapshots = true;  // "/tarno/rel/snapshots": "/clips/<id>/snapshots"
};
// A clip with one RTSP playback interface ("rtsp://192.0.2.10:554/playback/<id>").
Json ClipDocument(const ClipSpec& spec, const std::string& linkBase = "");

// One gap in a data source's recording.
struct GapSpec {
    explicit GapSpec(std::string reasonText = "stream_loss") : reason(std::move(reasonText)) {}
    std::string reason;
    std::string dataSourceId = "ds-1";
    std::string dataStorageId = "st-1";
    std::string startTime = "2024-05-01T11:00:00Z";
    std::string endTime = "2024-05-01T11:02:30Z";
    std::vector<std::pair<std::string, Json>> reasonData;  // "reason_data", in this order
};
// A gap with its "/tarno/rel/data_source" and "/tarno/rel/data_storage" links.
Json GapDocument(const GapSpec& spec, const std::string& linkBase = "");

// ---- bookmarks ----

struct BookmarkSpec {
    explicit BookmarkSpec(std::string bookmarkId, std::string sourceId = "ds-1")
        : id(std::move(bookmarkId)), dataSourceId(std::move(sourceId)) {}
    std::string id;
    std::string dataSourceId;
    std::string name = "Delivery";
    std::string description = "Truck at the north gate";
    std::string groupId = "grp-1";
    std::string time = "2024-05-01T10:05:00Z";
    bool locked = false;  // carries a "lock" object
    bool lockEnabled = true;
    std::string lockStartTime = "2024-05-01T10:00:00Z";
    std::string lockEndTime = "2024-05-01T10:10:00Z";
};
// "/bookmarks/<id>": the bookmark's self, edit and delete link.
std::string BookmarkPath(const std::string& id);
// "/bookmarks/<id>/lock": its lock's self and edit link.
std::string BookmarkLockPath(const std::string& id);
// {"_type":"BookmarkLock","enabled","end_time","start_time","_links":{"self","edit"}}.
Json BookmarkLockDocument(const BookmarkSpec& spec, const std::string& linkBase = "");
// A bookmark with its "lock" object when locked, and the links "self", "edit",
// "/tarno/rel/delete" and "/tarno/rel/data_source".
Json BookmarkDocument(const BookmarkSpec& spec, const std::string& linkBase = "");

// A bookmark served as an EditableResource and, when locked, its lock as another; a
// change of the lock shows in the bookmark's "lock" object.
struct ServedBookmark {
    std::shared_ptr<EditableResource> bookmark;
    std::shared_ptr<EditableResource> lock;  // null when not locked
};
ServedBookmark ServeBookmark(FakeLumenhaven& server, const BookmarkSpec& spec);

}  // namespace Fake

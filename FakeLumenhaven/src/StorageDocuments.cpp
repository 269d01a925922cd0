/*
 * Builds the JSON of manual recordings, pixel searches, data objects and data storages, and
 * registers routes with canned answers for them. The document builders and the Serve functions
 * take their paths from the same helpers, so links and routes agree; linkBase goes before links
 * and not before routes. A PATCH, DELETE or refresh is answered but leaves the next GET's document
 * as it was. What does change between requests is the clip counter of a data storage.
 */
#include "FakeLumenhaven/StorageDocuments.h"

#include <atomic>
#include <memory>

#include "FakeLumenhaven/FakeLumenhaven.h"

namespace Fake {
namespace {

const std::string kRel = "/tarno/rel/";

// Turns storage id "s1" into "dev-s1-host". StorageHostPath and StorageHostDocument both use it,
// which keeps the device's id and its path in step.
std::string HostId(const std::string& storageId) { return "dev-" + storageId + "-host"; }

}  // namespace

// ---- manual recordings ----

std::string ManualRecordingPath(const std::string& id) { return "/manual_recordings/" + id; }

// Delete has no path of its own: the link repeats self, and the HTTP method tells the two apart.
Json ManualRecordingDocument(const ManualRecordingSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + ManualRecordingPath(spec.id);
    return Json::Object({{"_type", "ManualRecording"},
                         {"id", spec.id},
                         {"data_source_id", spec.dataSourceId},
                         {"owner", spec.owner},
                         {"time", spec.time},
                         {"_links", Json::Object({{"self", self},
                                                  {kRel + "delete", self},
                                                  {kRel + "refresh", self + "/refresh"},
                                                  {kRel + "data_source",
                                                   linkBase + "/data_sources/" + spec.dataSourceId}})}});
}

void ServeManualRecording(FakeLumenhaven& server, const ManualRecordingSpec& spec) {
    const std::string path = ManualRecordingPath(spec.id);
    server.On("GET", path, Reply::Document(ManualRecordingDocument(spec)));
    server.On("DELETE", path, Reply::NoContent());
    // The refresh reply comes from a copy with a far later time. The GET route above keeps the
    // document with spec.time, so the new time shows in the refresh reply alone.
    ManualRecordingSpec renewed = spec;
    renewed.time = "2099-01-01T00:00:00Z";
    server.On("POST", path + "/refresh", Reply::Document(ManualRecordingDocument(renewed)));
}

// ---- pixel searches ----

std::string PixelSearchPath(const std::string& id) { return "/pixel_searches/" + id; }

// Status, columns and rows come straight from the spec and nothing here advances a search; to show
// another status, serve the search again with a changed spec.
Json PixelSearchDocument(const PixelSearchSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + PixelSearchPath(spec.id);
    return Json::Object({{"_type", "PixelSearch"},
                         {"id", spec.id},
                         {"data_source_id", spec.dataSourceId},
                         {"status", spec.status},
                         {"columns", spec.columns},
                         {"rows", spec.rows},
                         {"_links", Json::Object({{"self", self},
                                                  {kRel + "delete", self},
                                                  {kRel + "clips", self + "/clips"}})}});
}

// A POST to createPath doesn't make a new search each time: it answers with the one id and
// Location of spec, whose document is already being served. createPath is a parameter because it
// lies below a data source, see PixelSearchCreatePath.
void ServePixelSearch(FakeLumenhaven& server, const std::string& createPath, const PixelSearchSpec& spec) {
    const std::string path = PixelSearchPath(spec.id);
    // The 201 body has type and id but no links, so a client follows Location to reach the clips
    // and delete links.
    server.On("POST", createPath, Reply::Document(Json::Object({{"_type", "PixelSearch"}, {"id", spec.id}}), 201)
                                      .WithHeader("Location", path));
    server.On("GET", path, Reply::Document(PixelSearchDocument(spec)));
    server.On("DELETE", path, Reply::NoContent());
    server.ServeCollection(path + "/clips", "clips", {});
}

// ---- data objects ----

std::string DataObjectPath(const std::string& id) { return "/data_objects/" + id; }

Json DataObjectDocument(const DataObjectSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + DataObjectPath(spec.id);
    return Json::Object({{"_type", "DataObject"},
                         {"id", spec.id},
                         {"client_type", spec.clientType},
                         {"owner", spec.owner},
                         {"data", spec.data},
                         {"_links", Json::Object({{"self", self},
                                                  {"edit", self},
                                                  {kRel + "delete", self},
                                                  {kRel + "user", linkBase + "/users/" + spec.owner}})}});
}

void ServeDataObject(FakeLumenhaven& server, const DataObjectSpec& spec) {
    const std::string path = DataObjectPath(spec.id);
    server.On("GET", path, Reply::Document(DataObjectDocument(spec)));
    server.On("PATCH", path, Reply::NoContent());
    server.On("DELETE", path, Reply::NoContent());
}

// ---- data storages ----

std::string DataStoragePath(const std::string& id) { return "/data_storages/" + id; }
// For storage "s1" this is /devices/dev-s1-host, and StorageConfigurationPath adds
// /configuration/kys below it. Documents and routes both use these helpers, so a change here moves
// them together.
std::string StorageHostPath(const std::string& storageId) { return "/devices/" + HostId(storageId); }
std::string StorageConfigurationPath(const std::string& storageId) {
    return StorageHostPath(storageId) + "/configuration/kys";
}

// The device link is the way from a storage to its configuration: it leads to StorageHostDocument,
// whose configuration link leads to DeviceConfigurationDocument, whose kys link ends at
// StorageConfigurationDocument.
Json DataStorageDocument(const DataStorageSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + DataStoragePath(spec.id);
    return Json::Object({{"_type", "DataStorage"},
                         {"id", spec.id},
                         {"name", spec.name},
                         {"type", spec.type},
                         {"failover", spec.failover},
                         {"_links", Json::Object({{"self", self},
                                                  {"edit", self},
                                                  {kRel + "add_clip", self + "/clips"},
                                                  {kRel + "assign", self + "/assign"},
                                                  {kRel + "unassign", self + "/unassign"},
                                                  {kRel + "data_sources", self + "/data_sources"},
                                                  {kRel + "assignments", self + "/assignments"},
                                                  {kRel + "device", linkBase + StorageHostPath(spec.id)}})}});
}

Json StorageHostDocument(const std::string& storageId, const std::string& linkBase) {
    const std::string self = linkBase + StorageHostPath(storageId);
    return Json::Object({{"_type", "Device"},
                         {"id", HostId(storageId)},
                         {"name", "Storage server " + storageId},
                         {"type", "server"},
                         {"state", "online"},
                         {"_links", Json::Object({{"self", self}, {kRel + "configuration", self + "/configuration"}})}});
}

// Holds no settings itself, just links to the parts. StorageConfigurationPath gives the same text
// here as self + "/kys" would, and is also what the route is registered with.
Json DeviceConfigurationDocument(const std::string& storageId, const std::string& linkBase) {
    const std::string self = linkBase + StorageHostPath(storageId) + "/configuration";
    return Json::Object({{"_type", "Configuration"},
                         {"_links", Json::Object({{"self", self},
                                                  {kRel + "kys", linkBase + StorageConfigurationPath(storageId)},
                                                  {kRel + "node", self + "/node"},
                                                  {kRel + "time", self + "/time"}})}});
}

// ServeDataStorage passes the storage id alone, so the served frlay and retention_limit are the
// declared defaults; other values need a route registered by the caller.
Json StorageConfigurationDocument(const std::string& storageId, const std::string& frlay, int retentionLimit,
                                  const std::string& linkBase) {
    const std::string self = linkBase + StorageConfigurationPath(storageId);
    return Json::Object({{"_type", "Configuration.Storage"},
                         {"frlay", frlay},
                         {"retention_limit", retentionLimit},
                         {"_links", Json::Object({{"self", self}, {"edit", self}})}});
}

// Registers the storage together with its host device and both configuration levels, so the chain
// of links down to the kys configuration can be followed. dataSources fills the data_sources
// collection, while assignments is empty regardless of it.
void ServeDataStorage(FakeLumenhaven& server, const DataStorageSpec& spec, std::vector<Json> dataSources) {
    const std::string path = DataStoragePath(spec.id);
    server.On("GET", path, Reply::Document(DataStorageDocument(spec)));
    server.On("PATCH", path, Reply::NoContent());
    // Held by shared_ptr so copies of the handler share one count, and atomic so concurrent POSTs
    // get different paths. The first clip of storage s1 is /data_storages/s1/clips/clip-1.
    auto clips = std::make_shared<std::atomic<int>>(0);
    server.On("POST", path + "/clips", [clips, path](const Request&) {
        const std::string clip = path + "/clips/clip-" + std::to_string(++*clips);
        return Reply::Document(Json::Object({{"_type", "Clip"}}), 201).WithHeader("Location", clip);
    });
    server.On("POST", path + "/assign", Reply::NoContent());
    server.On("POST", path + "/unassign", Reply::NoContent());
    server.ServeCollection(path + "/data_sources", "data_sources", std::move(dataSources));
    server.ServeCollection(path + "/assignments", "assignments", {});
    server.On("GET", StorageHostPath(spec.id), Reply::Document(StorageHostDocument(spec.id)));
    server.On("GET", StorageHostPath(spec.id) + "/configuration",
              Reply::Document(DeviceConfigurationDocument(spec.id)));
    server.On("GET", StorageConfigurationPath(spec.id), Reply::Document(StorageConfigurationDocument(spec.id)));
}

// ---- a data source's links to them ----

std::string PixelSearchCreatePath(const std::string& dataSourceId) {
    return "/data_sources/" + dataSourceId + "/pixel_searches";
}

// Extends a data source document built elsewhere, in place: links refers into dataSource itself.
// linkBase should be the one that document was built with, or its links would mix two bases.
void AddStorageLinks(Json& dataSource, const std::string& dataSourceId, const std::string& linkBase) {
    Json& links = dataSource["_links"];
    const std::string self = linkBase + "/data_sources/" + dataSourceId;
    // PixelSearchCreatePath leaves linkBase out, so the same function can supply createPath for
    // ServePixelSearch.
    links[kRel + "pixel_search"] = linkBase + PixelSearchCreatePath(dataSourceId);
    links[kRel + "data_storages"] = self + "/data_storages";
    links[kRel + "all_data_storages"] = self + "/all_data_storages";
}

}  // namespace Fake

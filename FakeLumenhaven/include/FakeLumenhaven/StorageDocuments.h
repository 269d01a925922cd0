#pragma once
// Documents and routes of the recording store's resources: manual recordings, pixel
// searches, data objects and data storages (with the way from a storage to its storage
// configuration through its host device).
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

class FakeLumenhaven;

// A manual recording at /manual_recordings/<id>: "self", "/tarno/rel/delete",
// "/tarno/rel/refresh" (its expiration reset) and "/tarno/rel/data_source".
struct ManualRecordingSpec {
    explicit ManualRecordingSpec(std::string recordingId) : id(std::move(recordingId)) {}
    std::string id;
    std::string dataSourceId = "ds-1";
    std::string owner = "operator-7";
    std::string time = "2024-05-01T12:00:00Z";
};
std::string ManualRecordingPath(const std::string& id);
Json ManualRecordingDocument(const ManualRecordingSpec& spec, const std::string& linkBase = "");
// GET of the recording, DELETE of it, and the reset: a POST answered with the
// recording's document with later times (which the library does not read).
void ServeManualRecording(FakeLumenhaven& server, const ManualRecordingSpec& spec);

// A pixel search at /pixel_searches/<id>: "self", "/tarno/rel/delete" and
// "/tarno/rel/clips".
struct PixelSearchSpec {
    explicit PixelSearchSpec(std::string searchId) : id(std::move(searchId)) {}
    std::string id;
    std::string dataSourceId = "ds-1";
    std::string status = "inprogress";  // "complete", "inprogress"
    int columns = 16;
    int rows = 9;
};
std::string PixelSearchPath(const std::string& id);
Json PixelSearchDocument(const PixelSearchSpec& spec, const std::string& linkBase = "");
// The data source's pixel-search link that creates the search (201 with its Location),
// the GET of the search (with the status that PixelSearchSpec gives), its DELETE and an empty clips
// collection.
void ServePixelSearch(FakeLumenhaven& server, const std::string& createPath, const PixelSearchSpec& spec);

// A data object at /data_objects/<id>: "self", "edit", "/tarno/rel/delete" and
// "/tarno/rel/user".
struct DataObjectSpec {
    explicit DataObjectSpec(std::string objectId) : id(std::move(objectId)) {}
    std::string id;
    std::string clientType = "com.example.console.layout";
    std::string owner = "operator-7";
    std::string data = "{\"layout\":\"2x2\",\"cells\":[\"ds-1\",\"ds-2\"]}";
};
std::string DataObjectPath(const std::string& id);
Json DataObjectDocument(const DataObjectSpec& spec, const std::string& linkBase = "");
// GET of the object, its PATCH (204) and DELETE.
void ServeDataObject(FakeLumenhaven& server, const DataObjectSpec& spec);

// A data storage at /data_storages/<id>: "self", "edit", "/tarno/rel/add_clip",
// "/tarno/rel/assign", "/tarno/rel/unassign", "/tarno/rel/data_sources",
// "/tarno/rel/assignments" and "/tarno/rel/device" (its host device, whose
// "/tarno/rel/configuration" leads to a configuration with a "/tarno/rel/kys" link).
struct DataStorageSpec {
    DataStorageSpec(std::string storageId, std::string storageName) : id(std::move(storageId)), name(std::move(storageName)) {}
    std::string id;
    std::string name;
    std::string type = "kys";  // "rz", "qlm", "kys", "edge"
    bool failover = false;
};
std::string DataStoragePath(const std::string& id);
std::string StorageHostPath(const std::string& storageId);          // the host device
std::string StorageConfigurationPath(const std::string& storageId);  // its "kys" configuration
Json DataStorageDocument(const DataStorageSpec& spec, const std::string& linkBase = "");
Json StorageHostDocument(const std::string& storageId, const std::string& linkBase = "");
// The host device's configuration: the node's configuration links, "/tarno/rel/kys" among them.
Json DeviceConfigurationDocument(const std::string& storageId, const std::string& linkBase = "");
Json StorageConfigurationDocument(const std::string& storageId, const std::string& frlay = "rolling",
                                  int retentionLimit = 30, const std::string& linkBase = "");
// GET and PATCH (204) of the storage, the add-clip POST (201 with the clip's Location),
// the assign and unassign POSTs (204), its data-source and assignment collections
// (`dataSources`; none assigned), and its host device, configuration and storage
// configuration.
void ServeDataStorage(FakeLumenhaven& server, const DataStorageSpec& spec, std::vector<Json> dataSources = {});

// The links a data source has to the resources above: "/tarno/rel/pixel_search",
// "/tarno/rel/data_storages" and "/tarno/rel/all_data_storages", under
// /data_sources/<id>/...; added to the document's "_links".
void AddStorageLinks(Json& dataSource, const std::string& dataSourceId, const std::string& linkBase = "");
std::string PixelSearchCreatePath(const std::string& dataSourceId);

}  // namespace Fake

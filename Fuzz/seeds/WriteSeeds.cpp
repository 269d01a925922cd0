// Writes the fuzz targets' seed corpora from the fake system's documents, so the
// fuzzers start from what a real system sends:
//   FuzzSeedWriter <Fuzz/corpus folder>
// FuzzRecordFill gets "<kind>\n<document>" for each kind with a document builder,
// FuzzJsonReader every document, FuzzCollectionPage collection pages and
// FuzzEventMessage event-channel messages. Run it again after a builder changes.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/ConfigurationDocuments.h"
#include "FakeLumenhaven/DeviceContactDocuments.h"
#include "FakeLumenhaven/DeviceDocuments.h"
#include "FakeLumenhaven/DevicesDocuments.h"
#include "FakeLumenhaven/DrawingDocuments.h"
#include "FakeLumenhaven/EventDocuments.h"
#include "FakeLumenhaven/ExportDocuments.h"
#include "FakeLumenhaven/MonitorDocuments.h"
#include "FakeLumenhaven/PlaybackDocuments.h"
#include "FakeLumenhaven/ProtocolDocuments.h"
#include "FakeLumenhaven/RecordingDocuments.h"
#include "FakeLumenhaven/RoleDocuments.h"
#include "FakeLumenhaven/SituationDocuments.h"
#include "FakeLumenhaven/StorageDocuments.h"
#include "FakeLumenhaven/TagDocuments.h"
#include "FakeLumenhaven/UserDocuments.h"

using namespace Fake;
namespace fs = std::filesystem;

namespace {

// Each public kind with the fake's document of it.
std::vector<std::pair<std::string, Json>> KindDocuments() {
    return {
        {"KyAlarmInput", AlarmInputDocument(AlarmInputSpec("ai-1", "Loading bay door"))},
        {"KyBookmark", BookmarkDocument(BookmarkSpec("bm-1"))},
        {"KyBookmarkLock", BookmarkLockDocument(BookmarkSpec("bm-1"))},
        {"KyClip", ClipDocument(ClipSpec("clip-1"))},
        {"KyConfiguration::Cluster", ClusterDocument()},
        {"KyConfiguration::Motion", MotionConfigDocument(MotionConfigSpec("/data_sources/ds-1/motion"))},
        {"KyConfiguration::Storage", StorageConfigDocument(StorageConfigSpec("/data_storages/st-1/config"))},
        {"KyConfiguration::Time", TimeConfigDocument()},
        {"KyDataSession", DataSessionDocument(DataSessionSpec("sess-1"))},
        {"KyDataSource", DataSourceDocument(DataSourceSpec("ds-1", "Lobby camera", true))},
        {"KyDataObject", DataObjectDocument(DataObjectSpec("do-1"))},
        {"KyDataStorage", DataStorageDocument(DataStorageSpec("st-1", "Archive"))},
        {"KyDevice", DeviceDocument(DeviceSpec("dev-1", "Lobby camera"))},
        {"KyDeviceAssignment", DeviceAssignmentDocument("as-1", "dev-1", "st-1")},
        {"KyDrawing", DrawingDocument(DrawingSpec("dr-1", "Ground floor"))},
        {"KyDriver", DriverDocument("drv-1", "ONVIF", "tarno.onvif", "Tarno", "2.1")},
        {"KyEvent", EventDocument(EventSpec("ev-1"))},
        {"KyExport", ExportDocument(ExportSpec("ex-1", "Incident 7"))},
        {"KyGap", GapDocument(GapSpec())},
        {"KyLog", LogDocument(LogSpec("log-1", "/logs/log-1"))},
        {"KyManualRecording", ManualRecordingDocument(ManualRecordingSpec("mr-1"))},
        {"KyMarker", MarkerDocument(MarkerSpec("mk-1", "dr-1"))},
        {"KyMonitor", MonitorDocument(MonitorSpec("mon-1", "Control room left"))},
        {"KyMonitorCell", MonitorCellDocument("mon-1", MonitorCellSpec{0, "ds-1"})},
        {"KyMonitorWall", MonitorWallDocument("wall-1", "Control room", {{"mon-1", 1, 0, 0, 1}})},
        {"KyNotification", NotificationDocument(NotificationSpec("nt-1", "sit-1", {"role-1"}))},
        {"KyPixelSearch", PixelSearchDocument(PixelSearchSpec("ps-1"))},
        {"KyPrivilege", PrivilegeDocument(PrivilegeSpec("priv-1", "role-1", "/data_sources"))},
        {"KyPtzController", PtzControllerDocument("/data_sources/ds-1/ptz")},
        {"KyRelayOutput", RelayOutputDocument(RelayOutputSpec("ro-1", "North gate"))},
        {"KyResourceLock", ResourceLockDocument(ResourceLockSpec("lock-1", "/resource_locks/lock-1"))},
        {"KyResourceRel", ResourceRelDocument(ResourceRelSpec("/relations/rel-1", "/devices/dev-1"))},
        {"KyRole", RoleDocument(RoleSpec("role-1", "Operators"))},
        {"KySituation", SituationDocument(SituationSpec("sit-1", "system.motion"))},
        {"KyTag", TagDocument(TagSpec("tag-1", "Entrances"))},
        {"KyUser", UserDocument(UserSpec("user-1", "operator"))},
        {"KyUserInfo", UserInfoDocument(UserSpec("user-1", "operator"))},
    };
}

// Collection pages: a first page with a "next" link and a last page, for array keys
// the collection target reads.
std::vector<std::pair<std::string, Json>> CollectionPages() {
    CollectionPage sources{"data_sources", {DataSourceDocument(DataSourceSpec("ds-1", "Lobby camera"))}};
    sources.totalItems = 2;
    sources.self = "/data_sources";
    sources.next = "/data_sources?start_index=1";
    CollectionPage lastSources{"data_sources", {DataSourceDocument(DataSourceSpec("ds-2", "Gate camera", true))}};
    lastSources.startIndex = 1;
    lastSources.totalItems = 2;
    CollectionPage events{"events", {EventDocument(EventSpec("ev-1")), EventDocument(EventSpec("ev-2"))}};
    events.self = "/events";
    CollectionPage devices{"devices", {DeviceDocument(DeviceSpec("dev-1", "Lobby camera"))}};
    devices.self = "/devices";
    CollectionPage clips{"clips", {ClipDocument(ClipSpec("clip-1")), ClipDocument(ClipSpec("clip-2"))}};
    CollectionPage empty{"devices", {}};
    return {{"data_sources_first", CollectionDocument(sources)},
            {"data_sources_last", CollectionDocument(lastSources)},
            {"events", CollectionDocument(events)},
            {"devices", CollectionDocument(devices)},
            {"clips", CollectionDocument(clips)},
            {"empty", CollectionDocument(empty)}};
}

std::vector<std::pair<std::string, std::string>> EventMessages() {
    EventSpec withProperties("ev-2");
    return {{"one", EventMessage({EventDocument(EventSpec("ev-1"))})},
            {"two", EventMessage({EventDocument(EventSpec("ev-1")), EventDocument(withProperties)})},
            {"none", EventMessage({})},
            {"forbidden", "Forbidden"},
            {"padded", "  \r\n" + EventMessage({EventDocument(EventSpec("ev-3"))}) + "\n "}};
}

std::string FileName(std::string name) {
    for (char& c : name) {
        if (c == ':') c = '_';
    }
    return name;
}

void Write(const fs::path& folder, const std::string& name, const std::string& content) {
    fs::create_directories(folder);
    std::ofstream(folder / FileName(name), std::ios::binary) << content;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: FuzzSeedWriter <Fuzz/corpus folder>\n";
        return 2;
    }
    const fs::path corpus = argv[1];
    int written = 0;
    for (const auto& [kind, document] : KindDocuments()) {
        Write(corpus / "FuzzRecordFill", kind, kind + "\n" + document.Dump());
        Write(corpus / "FuzzJsonReader", kind, document.Dump());
        written += 2;
    }
    Write(corpus / "FuzzJsonReader", "system", SystemDocument(LoginFlow{}).Dump());
    ++written;
    for (const auto& [name, page] : CollectionPages()) {
        Write(corpus / "FuzzCollectionPage", name, page.Dump());
        ++written;
    }
    for (const auto& [name, message] : EventMessages()) {
        Write(corpus / "FuzzEventMessage", name, message);
        ++written;
    }
    std::cout << "wrote " << written << " seeds under " << corpus.string() << "\n";
    return 0;
}

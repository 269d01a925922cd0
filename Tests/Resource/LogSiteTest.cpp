// Which source file each record names. A record names the file of the class whose
// operation wrote it, also when a shared helper (the size protocol, a setter, a fetch,
// the action helper) writes it for that class. One row per operation and record; each
// kind adds its rows here.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Devices/KyAlarmInput.h"
#include "Admin/KyPrivilege.h"
#include "Admin/KyRole.h"
#include "Admin/KyTag.h"
#include "Admin/KyConfiguration.h"
#include "Admin/KyLog.h"
#include "Admin/KyResourceLock.h"
#include "Admin/KyResourceRel.h"
#include "Devices/KyPtzController.h"
#include "Displays/KyDrawing.h"
#include "Displays/KyMarker.h"
#include "Devices/KyPtzLock.h"
#include "Devices/KyRelayOutput.h"
#include "Admin/KyUser.h"
#include "Devices/KyDevice.h"
#include "Devices/KyDeviceAssignment.h"
#include "Displays/KyMonitor.h"
#include "Displays/KyMonitorCell.h"
#include "Displays/KyMonitorWall.h"
#include "Events/KyEvent.h"
#include "Events/KyNotification.h"
#include "Events/KySituation.h"
#include "Events/KyRule.h"
#include "Events/KySchedule.h"
#include "Events/KyScheduleTrigger.h"
#include "Events/KyTimeTable.h"
#include "FakeLumenhaven/FakeLumenhaven.h"
#include "Json/JsonObject.h"
#include "Recording/KyDataObject.h"
#include "Recording/KyDataSource.h"
#include "Recording/KyDataStorage.h"
#include "Recording/KyManualRecording.h"
#include "Recording/KyPixelSearch.h"
#include "Recording/OrrDataStorage.h"
#include "Recording/KyBookmark.h"
#include "Recording/KyBookmarkLock.h"
#include "Recording/KyClip.h"
#include "Recording/KyDataSession.h"
#include "Recording/KyGap.h"
#include "Recording/KyExport.h"
#include "Resource/OrrTemplates.h"
#include "Support/LogFolder.h"
#include "Support/NewRecords.h"
#include "System/KySystem.h"
#include "System/OrrSystem.h"

namespace KySdk {
namespace Testing {
namespace {

// A public object of class T made from `document` (no links by default), wired to
// `parent`; released with Delete.
template <typename T>
std::shared_ptr<T> Made(const Orrery::OrrBase& parent, const std::string& document = "{\"id\":\"x-1\"}") {
    // MakeObject hands the new object back through this pointer, so it starts out null and is
    // filled by the next call. The JSON text is parsed afresh for each object, so two objects made
    // from the same text share no document through this helper.
    T* object = nullptr;
    MakeObject<T>(parent, object, JsonObject::Parse(document));
    // The object is released through its own Delete method, not through a plain delete expression.
    // In a row such as Made<T>(parent)->Operation() the shared_ptr is a temporary that lives to
    // the end of the full statement, so the object outlasts the call made on it and is gone at the
    // semicolon. shared_ptr runs its deleter for a null pointer too, so MakeObject has to have
    // filled the object in by now.
    return std::shared_ptr<T>(object, [](T* made) { made->Delete(); });
}

// One case of the first table. The lambda runs an operation that must be refused, and the test
// then looks for the message and the site in the same log line. The status that the operation
// returns is dropped inside the lambda, so a row checks what was logged and not what the caller
// got back.
struct Row {
    // Used just in the failure texts of the test, to tell which row went wrong, so it need not be
    // unique. It does not take part in the search of the log.
    const char* operation;
    // Receives the fixture's connected object, to which Made wires the object under test. The
    // lambdas capture nothing, which lets the table be static and outlive the fixture of a single
    // test: whatever a row needs, it gets through its parameter or builds itself.
    std::function<void(const Orrery::OrrBase& parent)> call;
    // Matched as a substring, so it need not be the whole line. Many rows share a text, for
    // example "Unable to set property, action unavailable", and then the site is what tells one
    // class's record from another's.
    const char* message;  // a text of the record
    // The opening bracket and the closing colon belong to the text that is searched for. They pin
    // the whole file name: "[KyClip.cpp:" matches neither "[OrrClip.cpp:" nor a longer name that
    // merely ends in KyClip.cpp.
    const char* site;     // the "[File.cpp:" that the record names
};

// A collection record with no array: the count request, which no link here allows.
template <typename Slot>
KyCollection<Slot> CountOnly() {
    // A fresh record has a size of 0 and no array. Rows for the case "room but no array" raise
    // collectionSize on the returned record and leave the array pointer alone. Slot is the
    // interface type, because the array holds pointers to Slot, as OneSlot further down shows.
    return KyCollection<Slot>();
}

// Rows run in the order in which they stand here, all against one parent object. A new row must be
// refused before a request goes out, since the test ends by checking that the server saw none. A
// case that needs an answer from the server belongs in ReplyRows.
const std::vector<Row>& Rows() {
    // Built on the first call and kept until the program ends, so the reference that the function
    // returns stays valid while the test loops over it. The string literals in the rows have
    // static lifetime as well, and nothing has to be freed.
    static const std::vector<Row> rows = {
        // data sources
        {"IKyDataSource::GetRtspEndpoint without rtsp",
         [](const Orrery::OrrBase& parent) {
             // A null buffer with size 0 is the way to ask how much room is needed. Here the data
             // source offers no rtsp, and the record expected is the one about rtsp, not the one
             // about a buffer that is too small.
             int32_t size = 0;
             Made<KyDataSource>(parent)->GetRtspEndpoint(nullptr, size);
         },
         "Unable to get the rtsp endpoint, rtsp is not supported", "[KyDataSource.cpp:"},
        {"IKyDataSource::SetName without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyDataSource>(parent)->SetName("n"); },
         "Unable to set property, action unavailable", "[KyDataSource.cpp:"},
        {"IKyDataSource::Enable without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyDataSource>(parent)->Enable(); },
         "Unable to set property, action unavailable", "[KyDataSource.cpp:"},
        {"IKyDataSource::GetPtzController without its link",
         [](const Orrery::OrrBase& parent) {
             // The operation is to be refused, so no controller is handed out and the row has
             // nothing to release. The same holds for the other null out pointers in this table.
             IKyPtzController* controller = nullptr;
             Made<KyDataSource>(parent)->GetPtzController(controller);
         },
         "Unable to get ptz_controller, action unavailable", "[KyDataSource.cpp:"},
        {"IKyDataSource::CreateMjpegDataSession without mjpeg",
         [](const Orrery::OrrBase& parent) {
             // The record about missing mjpeg names the public class's file. Once mjpeg is offered
             // and the request itself goes wrong, the record names OrrDataSource.cpp instead; the
             // row for that is in ReplyRows.
             IKyDataSession* session = nullptr;
             Made<KyDataSource>(parent)->CreateMjpegDataSession(session);
         },
         "Unable to create mjpeg data session, mjpeg is not supported", "[KyDataSource.cpp:"},
        {"IKyDataSource::GetDataStorages without its link",
         [](const Orrery::OrrBase& parent) {
             auto storages = CountOnly<IKyDataStorage>();
             Made<KyDataSource>(parent)->GetDataStorages(storages);
         },
         "Unable to get data_storages, action unavailable", "[KyDataSource.cpp:"},
        {"IKyDataSource::CreatePixelSearch without its link",
         [](const Orrery::OrrBase& parent) {
             // The search record is complete, with a grid of 4 by 3 and one zone, so that the
             // missing link is the one thing left to refuse. Leaving the columns out would make
             // the cause ambiguous, because that has a record of its own in the next row.
             KyPixelSearchZone zone{1, 0, 0, 1};
             KyNewPixelSearch record;
             record.columns = 4;
             record.rows = 3;
             record.zoneSize = 1;
             // The record borrows the address of the local zone and does not own it. The zone is
             // declared before the record and lives until the lambda returns, so it is still there
             // during the call below. zoneSize has to agree with the number of zones behind this
             // pointer, here 1.
             record.zones = &zone;
             IKyPixelSearch* search = nullptr;
             Made<KyDataSource>(parent)->CreatePixelSearch(record, search);
         },
         "Unable to create pixel search, action unavailable", "[OrrDataSource.cpp:"},
        {"IKyDataSource::CreatePixelSearch without columns",
         [](const Orrery::OrrBase& parent) {
             // The record keeps its default values, so it has no columns. Together with the link
             // in the document below, this moves the refusal from the link to the content of the
             // record. Without the link the row would meet the record of the row before it.
             KyNewPixelSearch record;
             IKyPixelSearch* search = nullptr;
             // The link gets the call past the check for an available action. Its target "/ps"
             // must not be requested, because the columns are judged before anything is sent.
             // ReplyRows uses the same link with a filled record, and there the request does go
             // out.
             Made<KyDataSource>(parent, R"({"_links":{"/tarno/rel/pixel_search":"/ps"}})")
                 ->CreatePixelSearch(record, search);
         },
         "Unable to create pixel search, no columns", "[OrrDataSource.cpp:"},
        // manual recordings and pixel searches
        {"IKyManualRecording::ResetExpiration without its link",
         [](const Orrery::OrrBase& parent) { Made<KyManualRecording>(parent)->ResetExpiration(); },
         "Unable to reset expiration timers, action unavailable", "[OrrManualRecording.cpp:"},
        {"IKyManualRecording::DeleteManualRecording without its link",
         [](const Orrery::OrrBase& parent) { Made<KyManualRecording>(parent)->DeleteManualRecording(); },
         "Unable to delete manual_recording, action unavailable", "[KyManualRecording.cpp:"},
        {"IKyManualRecording::GetDataSource without its link",
         [](const Orrery::OrrBase& parent) {
             // The public class's own file is expected here, although resetting the expiration of
             // the same kind of object names OrrManualRecording.cpp. Fetching a linked object and
             // deleting are logged for the public class in this kind.
             IKyDataSource* source = nullptr;
             Made<KyManualRecording>(parent)->GetDataSource(source);
         },
         "Unable to get data_source, action unavailable", "[KyManualRecording.cpp:"},
        {"IKyPixelSearch::DeletePixelSearch without its link",
         [](const Orrery::OrrBase& parent) { Made<KyPixelSearch>(parent)->DeletePixelSearch(); },
         "Unable to delete pixel search, action unavailable", "[KyPixelSearch.cpp:"},
        // data objects
        {"IKyDataObject::GetData without data",
         [](const Orrery::OrrBase& parent) {
             // Eight bytes of room are offered so that a lack of space cannot be the cause. The
             // document holds no data member, and that is what the record has to report.
             int32_t size = 8;
             char buffer[8];
             Made<KyDataObject>(parent)->GetData(buffer, size);
         },
         "Unable to get data, not available", "[KyDataObject.cpp:"},
        {"IKyDataObject::GetData into too small a buffer",
         [](const Orrery::OrrBase& parent) {
             // The document holds the six characters of "layout" and the size says 0, so the text
             // cannot fit and the record about the buffer is due. This is the counterpart of the
             // row above, where there was room but no data.
             int32_t size = 0;
             Made<KyDataObject>(parent, R"({"data":"layout"})")->GetData(nullptr, size);
         },
         "Unable to get data, insufficient buffer size provided", "[KyDataObject.cpp:"},
        {"IKyDataObject::SetData without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyDataObject>(parent)->SetData("layout"); },
         "Unable to set property, action unavailable", "[KyDataObject.cpp:"},
        // data storages
        {"IKyDataStorage::AddClip without its link",
         [](const Orrery::OrrBase& parent) {
             // The ids of the source and the storage and both times are filled in, with the start
             // one hour before the end. A clip that is complete in this way leaves the absent
             // add_clip link as the cause of the refusal.
             KyNewClip clip;
             CopyText(clip.dataSourceId, "ds-1");
             CopyText(clip.dataStorageId, "st-1");
             CopyText(clip.endTime, "2024-05-01T10:00:00Z");
             CopyText(clip.startTime, "2024-05-01T09:00:00Z");
             Made<KyDataStorage>(parent)->AddClip(clip);
         },
         "Unable to add clip, action unavailable", "[OrrDataStorage.cpp:"},
        {"IKyDataStorage::AddClip without a data source id",
         [](const Orrery::OrrBase& parent) {
             // An empty clip against a storage that does have the link. The link check passes, and
             // the first thing found missing is the data source id. The clip must be turned down
             // here, before it is posted to "/clips".
             KyNewClip clip;
             Made<KyDataStorage>(parent, R"({"_links":{"/tarno/rel/add_clip":"/clips"}})")->AddClip(clip);
         },
         "Unable to add clip, no data source id present in the new clip", "[OrrDataStorage.cpp:"},
        {"IKyDataStorage::AssignDevice without its link",
         [](const Orrery::OrrBase& parent) {
             // The device id is set so that the refusal falls on the missing link. The next row
             // swaps the two: it has the link and lacks the id.
             KyNewDeviceAssignment assignment;
             CopyText(assignment.deviceId, "dev-1");
             Made<KyDataStorage>(parent)->AssignDevice(assignment);
         },
         "Unable to assign device, action unavailable", "[OrrDataStorage.cpp:"},
        {"IKyDataStorage::AssignDevice without a device id",
         [](const Orrery::OrrBase& parent) {
             // With the assign link in place the empty device id is what stops the call. Nothing
             // may reach "/assign", since the test allows no request.
             KyNewDeviceAssignment assignment;
             Made<KyDataStorage>(parent, R"({"_links":{"/tarno/rel/assign":"/assign"}})")->AssignDevice(assignment);
         },
         "Unable to assign device, no device id present", "[OrrDataStorage.cpp:"},
        {"IKyDataStorage::SetName without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyDataStorage>(parent)->SetName("n"); },
         "Unable to set property, action unavailable", "[KyDataStorage.cpp:"},
        {"IKyDataStorage::GetDataSources without its link",
         [](const Orrery::OrrBase& parent) {
             // A fetch of a collection names the public class's file, while adding a clip or
             // assigning a device, tested just above, names OrrDataStorage.cpp. When an operation
             // moves from one class to the other, the site in its row moves with it.
             auto sources = CountOnly<IKyDataSource>();
             Made<KyDataStorage>(parent)->GetDataSources(sources);
         },
         "Unable to get data_sources, action unavailable", "[KyDataStorage.cpp:"},
        {"IKyDataStorage::GetStorageConfiguration without a host device: the fetch",
         [](const Orrery::OrrBase& parent) {
             // One call of GetStorageConfiguration leaves two records when there is no host
             // device: first the fetch of the device fails, then the operation reports that it has
             // no configuration to give. A row can look for one text, so this row and the next
             // make the same call and each checks one of the two.
             IKyConfiguration::Storage* configuration = nullptr;
             Made<KyDataStorage>(parent)->GetStorageConfiguration(configuration);
         },
         "Unable to get device, action unavailable", "[KyDataStorage.cpp:"},
        {"IKyDataStorage::GetStorageConfiguration without a host device",
         [](const Orrery::OrrBase& parent) {
             // The second record of the same call. Its text names the storage configuration, not
             // the device, so the search for it cannot hit the line that the row above was after.
             IKyConfiguration::Storage* configuration = nullptr;
             Made<KyDataStorage>(parent)->GetStorageConfiguration(configuration);
         },
         "Unable to get storage configuration, action unavailable", "[KyDataStorage.cpp:"},
        {"GetStorageConfiguration of a host device without a configuration",
         [](const Orrery::OrrBase& /*parent*/) {
             // The resource class is called directly, on an object that was not wired to a
             // connection, which is why the parent goes unused. The first argument is an empty
             // document, so it offers no link to a configuration and the call ends before it needs
             // a connection.
             Orrery::OrrDataStorage storage;
             storage.GetConfiguration(JsonObject(), nullptr);
         },
         "Unable to get configuration, action unavailable", "[OrrDataStorage.cpp:"},
        {"IKyDataSource::GetClips without its link",
         [](const Orrery::OrrBase& parent) {
             // The fetch of clips belongs to the data source although it stands among the storage
             // rows. The file expected is that of the class whose method was called, whatever kind
             // of object comes back.
             auto clips = CountOnly<IKyClip>();
             Made<KyDataSource>(parent)->GetClips(clips);
         },
         "Unable to get clips, action unavailable", "[KyDataSource.cpp:"},
        // data sessions
        {"IKyDataSession::GoLive without its link",
         [](const Orrery::OrrBase& parent) { Made<KyDataSession>(parent)->GoLive(); },
         "Unable to get datasession live link, action unavailable", "[OrrDataSession.cpp:"},
        {"IKyDataSession::Refresh without its link",
         [](const Orrery::OrrBase& parent) { Made<KyDataSession>(parent)->Refresh(); },
         "Unable to refresh the data session, action unavailable", "[OrrDataSession.cpp:"},
        {"IKyDataSession::GetAuthToken without a token",
         [](const Orrery::OrrBase& parent) {
             // The document carries no token, so the missing token is reported, not the size of 0.
             // This record comes from the resource class, unlike the missing rtsp endpoint of a
             // data source, which the public class reports.
             int32_t size = 0;
             Made<KyDataSession>(parent)->GetAuthToken(nullptr, size);
         },
         "Unable to get the auth token, not present", "[OrrDataSession.cpp:"},
        {"IKyDataSession::DeleteDataSession without its link",
         [](const Orrery::OrrBase& parent) { Made<KyDataSession>(parent)->DeleteDataSession(); },
         "Unable to delete data_session, action unavailable", "[KyDataSession.cpp:"},
        {"IKyDataSession::SetQuality without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyDataSession>(parent)->SetQuality(5); },
         "Unable to set property, action unavailable", "[KyDataSession.cpp:"},
        {"IKyDataSession::SetPlaybackSpeed not finite",
         [](const Orrery::OrrBase& parent) { Made<KyDataSession>(parent)->SetPlaybackSpeed(std::numeric_limits<float>::infinity()); },
         "Unable to set the playback speed, the speed is not a finite number", "[KyDataSession.cpp:"},
        {"IKyDataSession::GetUser without its link",
         [](const Orrery::OrrBase& parent) {
             // The user is reached through a link of the session, so without links the fetch is
             // refused and the pointer stays unset.
             IKyUser* user = nullptr;
             Made<KyDataSession>(parent)->GetUser(user);
         },
         "Unable to get user, action unavailable", "[KyDataSession.cpp:"},
        // clips and gaps
        {"IKyClip::GetSnapshotsEndpoint without its link (the resource's record)",
         [](const Orrery::OrrBase& parent) {
             // Two classes log the same failed call: the resource finds no link and says so, and
             // the clip then reports that snapshots are not supported. As with the storage
             // configuration, two rows make one and the same call and each looks for one record.
             int32_t size = 0;
             Made<KyClip>(parent)->GetSnapshotsEndpoint(nullptr, 0, nullptr, size);
         },
         "Unable to get snapshots, action unavailable", "[OrrClip.cpp:"},
        {"IKyClip::GetSnapshotsEndpoint without its link (the clip's record)",
         [](const Orrery::OrrBase& parent) {
             // The filter arguments are a null array and a count of 0, which is a valid way to
             // pass no filters. The call therefore gets as far as the missing link, and the record
             // of interest here is the one the clip adds.
             int32_t size = 0;
             Made<KyClip>(parent)->GetSnapshotsEndpoint(nullptr, 0, nullptr, size);
         },
         "Unable to get the snapshots endpoint, snapshot is not supported", "[KyClip.cpp:"},
        {"IKyClip::GetSnapshotsEndpoint with too small a buffer",
         [](const Orrery::OrrBase& parent) {
             // The link is present this time, so there is an endpoint to return, and size 0 cannot
             // hold it. The endpoint is put together from the link alone: the row passes without a
             // request to "/clips/c-1/snapshots".
             int32_t size = 0;
             Made<KyClip>(parent, R"({"_links":{"/tarno/rel/snapshots":"/clips/c-1/snapshots"}})")
                 ->GetSnapshotsEndpoint(nullptr, 0, nullptr, size);
         },
         "Unable to get the snapshots endpoint, insufficient buffer size provided", "[KyClip.cpp:"},
        {"IKyClip::GetSnapshotsEndpoint with filters counted but not given",
         [](const Orrery::OrrBase& parent) {
             // A count of 2 with a null array contradicts itself, and the number is quoted in the
             // record. The document has no snapshots link either, so the filters must be judged
             // even when the link is missing; a link check that returned first would leave this
             // record out.
             int32_t size = 0;
             Made<KyClip>(parent)->GetSnapshotsEndpoint(nullptr, 2, nullptr, size);
         },
         "Unable to get snapshots, 2 filters announced but none given", "[OrrClip.cpp:"},
        {"IKyGap::GetDataSource without its link",
         [](const Orrery::OrrBase& parent) {
             // A gap names its own file for this fetch. The text is the same as that of
             // IKyManualRecording::GetDataSource, so the site alone separates the two records.
             IKyDataSource* source = nullptr;
             Made<KyGap>(parent)->GetDataSource(source);
         },
         "Unable to get data_source, action unavailable", "[KyGap.cpp:"},
        // bookmarks
        {"IKyBookmark::DeleteBookmark without its link",
         [](const Orrery::OrrBase& parent) { Made<KyBookmark>(parent)->DeleteBookmark(); },
         "Unable to delete bookmark, action unavailable", "[KyBookmark.cpp:"},
        {"IKyBookmark::GetLock without a lock",
         [](const Orrery::OrrBase& parent) {
             // The text says "object unavailable" where most fetches say "action unavailable": the
             // lock is looked for as an object of the bookmark, and the failure is reported as a
             // missing object and not as a missing link.
             IKyBookmarkLock* lock = nullptr;
             Made<KyBookmark>(parent)->GetLock(lock);
         },
         "Unable to get lock, object unavailable", "[KyBookmark.cpp:"},
        {"IKyBookmark::SetDescription without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyBookmark>(parent)->SetDescription("d"); },
         "Unable to set property, action unavailable", "[KyBookmark.cpp:"},
        {"IKyBookmarkLock::SetLockEnabled without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyBookmarkLock>(parent)->SetLockEnabled(false); },
         "Unable to set property, action unavailable", "[KyBookmarkLock.cpp:"},
        // relay outputs and alarm inputs
        {"IKyRelayOutput::Activate without its trigger link",
         [](const Orrery::OrrBase& parent) { Made<KyRelayOutput>(parent)->Activate(); },
         "Unable to trigger relay output, action unavailable", "[OrrRelayOutput.cpp:"},
        {"IKyRelayOutput::Enable without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyRelayOutput>(parent)->Enable(); },
         "Unable to set property, action unavailable", "[KyRelayOutput.cpp:"},
        {"IKyRelayOutput::GetDevice without its link",
         [](const Orrery::OrrBase& parent) {
             // The text "Unable to get device, action unavailable" comes back in rows for
             // storages, data sources, alarm inputs and assignments. Each of them writes it in
             // turn, and the newest line must carry the file of the class that was called last.
             IKyDevice* device = nullptr;
             Made<KyRelayOutput>(parent)->GetDevice(device);
         },
         "Unable to get device, action unavailable", "[KyRelayOutput.cpp:"},
        {"IKyAlarmInput::SetName without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyAlarmInput>(parent)->SetName("n"); },
         "Unable to set property, action unavailable", "[KyAlarmInput.cpp:"},
        {"IKyDataSource::GetMotionConfiguration without its link",
         [](const Orrery::OrrBase& parent) {
             // The link is called config_motion in the record although the method speaks of a
             // motion configuration. Texts of the shared fetch carry the name of the relation, so
             // a row has to quote that name.
             IKyConfiguration::Motion* motion = nullptr;
             Made<KyDataSource>(parent)->GetMotionConfiguration(motion);
         },
         "Unable to get config_motion, action unavailable", "[KyDataSource.cpp:"},
        {"IKyDataSource::GetVideoRelations without its link",
         [](const Orrery::OrrBase& parent) {
             // The relation's short name, video_rels, appears in the record in place of the
             // method's wording. IKyResourceRel is the interface of the objects the collection
             // would hold.
             auto relations = CountOnly<IKyResourceRel>();
             Made<KyDataSource>(parent)->GetVideoRelations(relations);
         },
         "Unable to get video_rels, action unavailable", "[KyDataSource.cpp:"},
        // configuration
        {"IKyConfiguration::Cluster::GetNodes with too small an array",
         [](const Orrery::OrrBase& parent) {
             // The nodes stand in the cluster's own document, so no request is needed to count
             // them. One node against a size of 0 means too little room, and the record about the
             // buffer follows.
             auto nodes = CountOnly<IKyConfiguration::Node>();
             Made<KyConfiguration::Cluster>(parent, R"({"nodes":[{"host":"a"}]})")->GetNodes(nodes);
         },
         "Unable to get nodes, insufficient buffer size provided", "[OrrConfiguration.cpp:"},
        {"IKyConfiguration::Cluster::GetNodes with room but no array",
         [](const Orrery::OrrBase& parent) {
             // Room for two is announced but the array pointer stays null. The document has no
             // nodes at all, so there would be nothing to store, and still the missing array is
             // reported: the arguments are judged whatever the number of nodes.
             auto nodes = CountOnly<IKyConfiguration::Node>();
             nodes.collectionSize = 2;
             Made<KyConfiguration::Cluster>(parent)->GetNodes(nodes);
         },
         "Unable to get nodes, no array given", "[OrrConfiguration.cpp:"},
        {"IKyConfiguration::Cluster::GetTimeConfig without its link",
         [](const Orrery::OrrBase& parent) {
             // Unlike the nodes, the time settings are not read from the cluster's document but
             // fetched through a link. This record names KyConfiguration.cpp, whereas the two node
             // rows above name OrrConfiguration.cpp.
             IKyConfiguration::Time* time = nullptr;
             Made<KyConfiguration::Cluster>(parent)->GetTimeConfig(time);
         },
         "Unable to get time, action unavailable", "[KyConfiguration.cpp:"},
        {"IKyConfiguration::Motion::SetMode with kUnknown",
         [](const Orrery::OrrBase& parent) { Made<KyConfiguration::Motion>(parent)->SetMode(KyMotionMode::kUnknown); },
         "Unable to set mode using kUnknown", "[KyConfiguration.cpp:"},
        {"IKyConfiguration::Motion::SetSensitivity without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyConfiguration::Motion>(parent)->SetSensitivity(5); },
         "Unable to set property, action unavailable", "[KyConfiguration.cpp:"},
        // logs, resource locks and relations
        {"IKyLog::GetEndpoint before the package is ready",
         [](const Orrery::OrrBase& parent) {
             // The size goes in by pointer here, not by reference as in the data source and clip
             // methods. That is why this operation has a further case, a null size, which gets its
             // own row below.
             int32_t size = 0;
             Made<KyLog>(parent)->GetEndpoint(nullptr, &size);
         },
         "Unable to get log endpoint, endpoint unavailable", "[OrrLog.cpp:"},
        {"IKyLog::GetEndpoint with too small a buffer",
         [](const Orrery::OrrBase& parent) {
             // A size of 0 cannot hold the endpoint built from the data link. The resource has
             // succeeded at this point, so the shortage is reported by the public class, while the
             // missing link in the row above is reported by OrrLog.cpp.
             int32_t size = 0;
             Made<KyLog>(parent, R"({"_links":{"/tarno/rel/data":"/logs/1/data"}})")->GetEndpoint(nullptr, &size);
         },
         "Unable to get the log endpoint, insufficient buffer size provided", "[KyLog.cpp:"},
        {"IKyLog::GetEndpoint without a size",
         [](const Orrery::OrrBase& parent) { Made<KyLog>(parent)->GetEndpoint(nullptr, nullptr); },
         "Unable to get the log endpoint, no size given", "[KyLog.cpp:"},
        {"IKyLog::DeleteLog without its link",
         [](const Orrery::OrrBase& parent) { Made<KyLog>(parent)->DeleteLog(); },
         "Unable to delete log, action unavailable", "[KyLog.cpp:"},
        {"IKyResourceLock::DeleteLock without its link",
         [](const Orrery::OrrBase& parent) { Made<KyResourceLock>(parent)->DeleteLock(); },
         "Unable to delete lock, action unavailable", "[KyResourceLock.cpp:"},
        {"IKyResourceRel::GetResource without its link",
         [](const Orrery::OrrBase& parent) {
             // The relation has no link to follow, so the fetch is refused. It names the public
             // class, while setting a property of the same object, tested in the next row, names
             // OrrResourceRel.cpp.
             IKyDataSource* source = nullptr;
             Made<KyResourceRel>(parent)->GetResource(source);
         },
         "Unable to get resource, action unavailable", "[KyResourceRel.cpp:"},
        {"IKyResourceRel::SetLinked without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyResourceRel>(parent)->SetLinked(true); },
         "Unable to set property, action unavailable", "[OrrResourceRel.cpp:"},
        // drawings and markers
        {"IKyDrawing::AddMarker without the markers link",
         [](const Orrery::OrrBase& parent) {
             // The marker is left at its defaults. The record expected is the one about the
             // missing link, so a default marker must not be turned down on account of its content
             // first.
             KyNewMarker marker;
             Made<KyDrawing>(parent)->AddMarker(marker);
         },
         "Unable to add marker, action unavailable", "[OrrDrawing.cpp:"},
        {"IKyDrawing::SetImage without its link",
         [](const Orrery::OrrBase& parent) { Made<KyDrawing>(parent)->SetImage("/tmp/plan.png"); },
         "Unable to set image, action unavailable", "[OrrDrawing.cpp:"},
        {"IKyDrawing::SetImage of another extension",
         [](const Orrery::OrrBase& parent) {
             // The link is there, so the extension is the next thing to be judged. No file of this
             // name has to exist: the record about the extension is due before the attempt to open
             // the file.
             Made<KyDrawing>(parent, R"({"_links":{"/tarno/rel/set_image":"/d/1/image"}})")->SetImage("plan.gif");
         },
         "Invalid file extension", "[OrrDrawing.cpp:"},
        {"IKyDrawing::SetImage of a file that is not there",
         [](const Orrery::OrrBase& parent) {
             // This path has to pass two checks to get to its record. The link is present and dwg
             // is an accepted extension, so what remains is opening the file, which fails because
             // the folder does not exist. The upload is not started.
             Made<KyDrawing>(parent, R"({"_links":{"/tarno/rel/set_image":"/d/1/image"}})")
                 ->SetImage("/nonexistent/kysdk/plan.dwg");
         },
         "Unable to open file", "[OrrDrawing.cpp:"},
        {"IKyDrawing::DeleteImage without its link",
         [](const Orrery::OrrBase& parent) { Made<KyDrawing>(parent)->DeleteImage(); },
         "Unable to delete image, action unavailable", "[OrrDrawing.cpp:"},
        {"IKyDrawing::SetLock without its link",
         [](const Orrery::OrrBase& parent) { Made<KyDrawing>(parent)->SetLock(); },
         "Unable to set resource lock, action unavailable", "[OrrDrawing.cpp:"},
        {"IKyDrawing::GetImageEndpoint without its link (the resource's record)",
         [](const Orrery::OrrBase& parent) {
             // As with the snapshots of a clip, a missing link makes two classes write a record
             // for one call. This row looks for the one of the resource, which says "image
             // endpoint" without the article.
             int32_t size = 0;
             Made<KyDrawing>(parent)->GetImageEndpoint(nullptr, &size);
         },
         "Unable to get image endpoint, action unavailable", "[OrrDrawing.cpp:"},
        {"IKyDrawing::GetImageEndpoint without its link (the drawing's record)",
         [](const Orrery::OrrBase& parent) {
             // The same call again, now searched for the drawing's own text, "the image endpoint".
             // The article keeps the two texts from matching each other's line, since neither is a
             // substring of the other.
             int32_t size = 0;
             Made<KyDrawing>(parent)->GetImageEndpoint(nullptr, &size);
         },
         "Unable to get the image endpoint, action unavailable", "[KyDrawing.cpp:"},
        {"IKyDrawing::GetImageEndpoint with too small a buffer",
         [](const Orrery::OrrBase& parent) {
             // The link supplies the endpoint, so just the size of 0 is at fault. The image itself
             // is not requested; turning the link into an endpoint needs no contact with the
             // server.
             int32_t size = 0;
             Made<KyDrawing>(parent, R"({"_links":{"/tarno/rel/image":"/d/1/image"}})")->GetImageEndpoint(nullptr, &size);
         },
         "Unable to get the image endpoint, insufficient buffer size provided", "[KyDrawing.cpp:"},
        {"IKyDrawing::GetImageEndpoint without a size",
         [](const Orrery::OrrBase& parent) { Made<KyDrawing>(parent)->GetImageEndpoint(nullptr, nullptr); },
         "Unable to get the image endpoint, no size given", "[KyDrawing.cpp:"},
        {"IKyDrawing::GetMarkers without its link",
         [](const Orrery::OrrBase& parent) {
             // The fetch of the markers is logged for KyDrawing.cpp, whereas adding a marker to
             // the same drawing is logged for OrrDrawing.cpp.
             auto markers = CountOnly<IKyMarker>();
             Made<KyDrawing>(parent)->GetMarkers(markers);
         },
         "Unable to get markers, action unavailable", "[KyDrawing.cpp:"},
        {"IKyDrawing::SetName without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyDrawing>(parent)->SetName("n"); },
         "Unable to set property, action unavailable", "[KyDrawing.cpp:"},
        {"IKyMarker::SetPosition without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyMarker>(parent)->SetPosition(1, 2); },
         "Unable to set property, action unavailable", "[KyMarker.cpp:"},
        {"IKyMarker::SetDirection of a number that is not finite",
         [](const Orrery::OrrBase& parent) { Made<KyMarker>(parent)->SetDirection(std::nanf("")); },
         "Unable to set direction, not a finite number", "[KyMarker.cpp:"},
        {"IKyMarker::SetAssociatedResource of a data source without an id",
         [](const Orrery::OrrBase& parent) {
             // The data source is made from "{}" because the default document would give it the id
             // "x-1" and the check on the id would pass. Both temporaries live until the end of
             // the statement, so the reference to the data source is valid for as long as the
             // marker uses it.
             Made<KyMarker>(parent)->SetAssociatedResource(*Made<KyDataSource>(parent, "{}"));
         },
         "Unable to set associated resource, the DataSource has no id", "[KyMarker.cpp:"},
        {"IKyMarker::GetDrawing without its link",
         [](const Orrery::OrrBase& parent) {
             // The way back from a marker to its drawing is a link as well, so a marker without
             // links cannot answer.
             IKyDrawing* drawing = nullptr;
             Made<KyMarker>(parent)->GetDrawing(drawing);
         },
         "Unable to get drawing, action unavailable", "[KyMarker.cpp:"},
        // PTZ
        {"IKyPtzController::AbsoluteMove without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyPtzController>(parent)->AbsoluteMove(1, 2, 3); },
         "Unable to move ptz, action unavailable", "[OrrPtzController.cpp:"},
        {"IKyPtzController::GetPtzLock without its link",
         [](const Orrery::OrrBase& parent) {
             // The lock is fetched by the resource class itself, with a text that says "ptz lock".
             // The presets in the next row go through the shared fetch, and their record names the
             // public class.
             IKyPtzLock* lock = nullptr;
             Made<KyPtzController>(parent)->GetPtzLock(lock);
         },
         "Unable to get ptz lock, action unavailable", "[OrrPtzController.cpp:"},
        {"IKyPtzController::GetPresets without its link",
         [](const Orrery::OrrBase& parent) {
             auto presets = CountOnly<IKyPreset>();
             Made<KyPtzController>(parent)->GetPresets(presets);
         },
         "Unable to get presets, action unavailable", "[KyPtzController.cpp:"},
        {"IKyPtzLock::Lock without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyPtzLock>(parent)->Lock(10); },
         "Unable to modify lock, action unavailable", "[OrrPtzLock.cpp:"},
        // events
        {"IKyEvent::Acknowledge without its link",
         [](const Orrery::OrrBase& parent) { Made<KyEvent>(parent)->Acknowledge(); },
         "Unable to acknowledge event, action unavailable", "[OrrEvent.cpp:"},
        {"IKyEvent::Silence without its link",
         [](const Orrery::OrrBase& parent) { Made<KyEvent>(parent)->Silence(5); },
         "Unable to silence event, action unavailable", "[OrrEvent.cpp:"},
        {"IKyEvent::GetSituation without its link",
         [](const Orrery::OrrBase& parent) {
             // The two actions tested above, acknowledging and silencing, name OrrEvent.cpp.
             // Following the link to the situation is a fetch of the public class and names
             // KyEvent.cpp.
             IKySituation* situation = nullptr;
             Made<KyEvent>(parent)->GetSituation(situation);
         },
         "Unable to get situation, action unavailable", "[KyEvent.cpp:"},
        {"IKyDataSource::GetTags without its link",
         [](const Orrery::OrrBase& parent) {
             auto tags = CountOnly<IKyTag>();
             Made<KyDataSource>(parent)->GetTags(tags);
         },
         "Unable to get tags, action unavailable", "[KyDataSource.cpp:"},
        // situations and notifications: every record names the resource class
        {"IKySituation::AddNotification without its link",
         [](const Orrery::OrrBase& parent) {
             // The record holds no role ids, so there is nothing in it to object to, and the
             // missing link is what gets reported.
             KyNewNotification record;
             IKyNotification* notification = nullptr;
             Made<KySituation>(parent)->AddNotification(record, notification);
         },
         "Unable to add notification, action unavailable", "[OrrSituation.cpp:"},
        {"IKySituation::AddNotification with a null role id",
         [](const Orrery::OrrBase& parent) {
             // One role id is counted and it is null; the record gives its index, which counts
             // from 0, so the text reads "role id 0 is null". This situation has no link to add a
             // notification either, so the ids have to be looked at without waiting for the link.
             char* roleIds[] = {nullptr};
             KyNewNotification record;
             record.roleIds = roleIds;
             record.roleIdSize = 1;
             IKyNotification* notification = nullptr;
             Made<KySituation>(parent)->AddNotification(record, notification);
         },
         "Unable to add notification, role id 0 is null", "[OrrSituation.cpp:"},
        {"IKySituation::SetLog without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KySituation>(parent)->SetLog(true); },
         "Unable to set property, action unavailable", "[OrrSituation.cpp:"},
        {"IKySituation::SetName with a null name",
         [](const Orrery::OrrBase& parent) { Made<KySituation>(parent)->SetName(nullptr); },
         "Unable to set name, no value given", "[OrrSituation.cpp:"},
        {"IKySituation::SetSnoozeIntervals with null intervals",
         [](const Orrery::OrrBase& parent) { Made<KySituation>(parent)->SetSnoozeIntervals(nullptr, 2); },
         "Unable to set snooze_intervals, intervals are counted but not given", "[OrrSituation.cpp:"},
        {"IKySituation::DeleteSituation without its link",
         [](const Orrery::OrrBase& parent) { Made<KySituation>(parent)->DeleteSituation(); },
         "Unable to delete situation, action unavailable", "[OrrSituation.cpp:"},
        {"IKySituation::GetNotifications without its link",
         [](const Orrery::OrrBase& parent) {
             // In this kind a fetch names the resource class too. The same sort of call on a
             // drawing or a device names the public class, so the site cannot be deduced from the
             // sort of operation alone.
             auto notifications = CountOnly<IKyNotification>();
             Made<KySituation>(parent)->GetNotifications(notifications);
         },
         "Unable to get notifications, action unavailable", "[OrrSituation.cpp:"},
        {"IKySituation::LinkResource of a data source without its link",
         [](const Orrery::OrrBase& parent) { Made<KySituation>(parent)->LinkResource(*Made<KyDataSource>(parent)); },
         "Unable to link sources, action unavailable", "[OrrSituation.cpp:"},
        {"IKySituation::GetLinkedResources of devices without its link",
         [](const Orrery::OrrBase& parent) {
             // The slot type tells which kind of resource is asked for. The record does not repeat
             // the kind; it says "resources", the name of the relation.
             auto devices = CountOnly<IKyDevice>();
             Made<KySituation>(parent)->GetLinkedResources(devices);
         },
         "Unable to get resources, action unavailable", "[OrrSituation.cpp:"},
        {"IKyNotification::AddRole without its link",
         [](const Orrery::OrrBase& parent) { Made<KyNotification>(parent)->AddRole(*Made<KyRole>(parent)); },
         "Unable to add role, action unavailable", "[OrrNotification.cpp:"},
        {"IKyNotification::RemoveRole without its link",
         [](const Orrery::OrrBase& parent) { Made<KyNotification>(parent)->RemoveRole(*Made<KyRole>(parent)); },
         "Unable to remove role, action unavailable", "[OrrNotification.cpp:"},
        {"IKyNotification::DeleteNotification without its link",
         [](const Orrery::OrrBase& parent) { Made<KyNotification>(parent)->DeleteNotification(); },
         "Unable to delete notification, action unavailable", "[OrrNotification.cpp:"},
        {"IKyNotification::GetRoles without its link",
         [](const Orrery::OrrBase& parent) {
             auto roles = CountOnly<IKyRole>();
             Made<KyNotification>(parent)->GetRoles(roles);
         },
         "Unable to get roles, action unavailable", "[OrrNotification.cpp:"},
        // roles and privileges: every record names the resource class
        {"IKyRole::AddPrivilege without its link",
         [](const Orrery::OrrBase& parent) {
             // A valid permission is set so that the missing link is the cause. With a number
             // outside the table the call would end with the record of the next row.
             KyNewPrivilege privilege;
             privilege.permission = KyPermission::kSurveilVideoPtz;
             Made<KyRole>(parent)->AddPrivilege(privilege);
         },
         "Unable to add privilege, action unavailable", "[OrrRole.cpp:"},
        {"IKyRole::AddPrivilege of a permission outside the table",
         [](const Orrery::OrrBase& parent) {
             KyNewPrivilege privilege;
             // The cast builds a value that has no entry in the permission table, and the record
             // quotes it as 44. The role has no link for adding a privilege, so the permission
             // must be looked up before or apart from the link for this record to appear.
             privilege.permission = static_cast<KyPermission>(44);
             Made<KyRole>(parent)->AddPrivilege(privilege);
         },
         "Unable to add privilege, 44 is not a permission id", "[OrrRole.cpp:"},
        {"IKyRole::SetName without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyRole>(parent)->SetName("n"); },
         "Unable to set property, action unavailable", "[OrrRole.cpp:"},
        {"IKyRole::DeleteRole without its link",
         [](const Orrery::OrrBase& parent) { Made<KyRole>(parent)->DeleteRole(); },
         "Unable to delete role, action unavailable", "[OrrRole.cpp:"},
        {"IKyRole::GetPrivileges without its link",
         [](const Orrery::OrrBase& parent) {
             // Privileges and users of a role are both fetched through links, and both records
             // name OrrRole.cpp, like the role's setters and its deletion.
             auto privileges = CountOnly<IKyPrivilege>();
             Made<KyRole>(parent)->GetPrivileges(privileges);
         },
         "Unable to get privileges, action unavailable", "[OrrRole.cpp:"},
        {"IKyRole::GetUsers without its link",
         [](const Orrery::OrrBase& parent) {
             auto users = CountOnly<IKyUser>();
             Made<KyRole>(parent)->GetUsers(users);
         },
         "Unable to get users, action unavailable", "[OrrRole.cpp:"},
        {"IKyPrivilege::SetPriority without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyPrivilege>(parent)->SetPriority(3); },
         "Unable to set priority, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::SetRestricted without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyPrivilege>(parent)->SetRestricted(true); },
         "Unable to set restriction, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::SetExcludeRestricted without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyPrivilege>(parent)->SetExcludeRestricted(true); },
         "Unable to set exclude restriction, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::DeletePrivilege without its link",
         [](const Orrery::OrrBase& parent) { Made<KyPrivilege>(parent)->DeletePrivilege(); },
         "Unable to delete privilege, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::GetLinkedResources of data sources without its link",
         [](const Orrery::OrrBase& parent) {
             // The overload for data sources. Further down the same fetch is repeated for users,
             // relay outputs, drawings and devices; each overload has its own row because each has
             // to hand the right site to the helper.
             auto sources = CountOnly<IKyDataSource>();
             Made<KyPrivilege>(parent)->GetLinkedResources(sources);
         },
         "Unable to get resources, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::UnlinkResource of a data source without its link",
         [](const Orrery::OrrBase& parent) { Made<KyPrivilege>(parent)->UnlinkResource(*Made<KyDataSource>(parent)); },
         "Unable to unlink sources, action unavailable", "[OrrPrivilege.cpp:"},
        // tags: the merge names the resource class, the pattern's helpers the public one
        {"IKyTag::Merge without its link",
         [](const Orrery::OrrBase& parent) { Made<KyTag>(parent)->Merge(*Made<KyTag>(parent)); },
         "Unable to merge tags, action unavailable", "[OrrTag.cpp:"},
        {"IKyTag::SetParent without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyTag>(parent)->SetParent(nullptr); },
         "Unable to set property, action unavailable", "[KyTag.cpp:"},
        {"IKyTag::GetParent without its link",
         [](const Orrery::OrrBase& parent) {
             // The parent is reached through a relation named parent. The user who owns the tag,
             // tested further down, is reached through one named user, and that is the word in its
             // record.
             IKyTag* tag = nullptr;
             Made<KyTag>(parent)->GetParent(tag);
         },
         "Unable to get parent, action unavailable", "[KyTag.cpp:"},
        {"IKyTag::DeleteTag without its link",
         [](const Orrery::OrrBase& parent) { Made<KyTag>(parent)->DeleteTag(); },
         "Unable to delete tag, action unavailable", "[KyTag.cpp:"},
        {"IKyEvent::GetSourceUser without its link",
         [](const Orrery::OrrBase& parent) {
             // The relation is called source_user, which keeps this record apart from those for
             // the plain user link of sessions and exports.
             IKyUser* user = nullptr;
             Made<KyEvent>(parent)->GetSourceUser(user);
         },
         "Unable to get source_user, action unavailable", "[KyEvent.cpp:"},
        {"IKyDataSource::GetHostDevice without its link",
         [](const Orrery::OrrBase& parent) {
             IKyDevice* device = nullptr;
             Made<KyDataSource>(parent)->GetHostDevice(device);
         },
         "Unable to get device, action unavailable", "[KyDataSource.cpp:"},
        // exports
        {"IKyExport::Restore without its link",
         [](const Orrery::OrrBase& parent) { Made<KyExport>(parent)->Restore(); },
         "Unable to restore export, action unavailable", "[OrrExport.cpp:"},
        {"IKyExport::Trash without a delete link",
         [](const Orrery::OrrBase& parent) { Made<KyExport>(parent)->Trash(); },
         "Unable to delete trash, action unavailable", "[KyExport.cpp:"},
        {"IKyExport::GetUser without its link",
         [](const Orrery::OrrBase& parent) {
             // A fetch again names the public class, while restoring the same export names
             // OrrExport.cpp.
             IKyUser* user = nullptr;
             Made<KyExport>(parent)->GetUser(user);
         },
         "Unable to get user, action unavailable", "[KyExport.cpp:"},
        // users
        {"IKyUser::GetAccountState without its link",
         [](const Orrery::OrrBase& parent) {
             // The answer goes into a plain bool. Without the link no state can be learned, and
             // the row looks at the record alone, not at the value left in the variable.
             bool enabled = false;
             Made<KyUser>(parent)->GetAccountState(enabled);
         },
         "Unable to get account state, action unavailable", "[OrrUser.cpp:"},
        {"IKyUser::SetAccountState without its link",
         [](const Orrery::OrrBase& parent) { Made<KyUser>(parent)->SetAccountState(true); },
         "Unable to set account state, action unavailable", "[OrrUser.cpp:"},
        {"IKyUser::SetPassword without its link",
         [](const Orrery::OrrBase& parent) { Made<KyUser>(parent)->SetPassword("p", false); },
         "Unable to set password, action unavailable", "[OrrUser.cpp:"},
        {"OrrUser::AddOrRemoveRole without the auth link",
         [](const Orrery::OrrBase& parent) { Made<KyUser>(parent)->GetResource().AddOrRemoveRole("r", "R", false); },
         "Unable to remove user, action unavailable", "[OrrUser.cpp:"},
        {"IKyUser::SetNote without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyUser>(parent)->SetNote("n"); },
         "Unable to set property, action unavailable", "[KyUser.cpp:"},
        {"IKyUser::SetPhoneNumbers with a null array",
         [](const Orrery::OrrBase& parent) { Made<KyUser>(parent)->SetPhoneNumbers(nullptr, 1); },
         "Unable to set phone_numbers, no phone numbers given", "[KyUser.cpp:"},
        {"IKyUser::DeleteUser without its link",
         [](const Orrery::OrrBase& parent) { Made<KyUser>(parent)->DeleteUser(); },
         "Unable to delete user, action unavailable", "[KyUser.cpp:"},
        // monitors, cells and walls
        {"IKyMonitor::GetAvailableLayouts without room",
         [](const Orrery::OrrBase& parent) {
             // The collection is of layouts, not of objects, and is left empty. The monitor needs
             // no link to answer, so with a size of 0 the refusal is about room and no request
             // goes out.
             KyCollection<KyMonitorLayout> layouts;
             Made<KyMonitor>(parent)->GetAvailableLayouts(layouts);
         },
         "Unable to get layout limits, insufficient buffer size provided", "[OrrMonitor.cpp:"},
        {"IKyMonitor::GetMonitorCells without room",
         [](const Orrery::OrrBase& parent) {
             auto cells = CountOnly<IKyMonitorCell>();
             // The cells are in the document, one of them against a size of 0. The document has no
             // self link on purpose of the count of requests: with one, GetMonitorCells reads the
             // monitor again first, as its row in ReplyRows shows.
             Made<KyMonitor>(parent, R"({"cells":[{"index":0}]})")->GetMonitorCells(cells);
         },
         "Unable to get monitor cells, insufficient buffer size provided", "[OrrMonitor.cpp:"},
        {"IKyMonitor::GetMonitorCells with room but no array",
         [](const Orrery::OrrBase& parent) {
             // The counterpart of the row above: the size claims two places but no array is given.
             // The monitor has no cells here, and the missing array is reported all the same.
             auto cells = CountOnly<IKyMonitorCell>();
             cells.collectionSize = 2;
             Made<KyMonitor>(parent)->GetMonitorCells(cells);
         },
         "Unable to get monitor cells, no array given", "[OrrMonitor.cpp:"},
        {"IKyMonitor::SetLayout outside the table",
         [](const Orrery::OrrBase& parent) { Made<KyMonitor>(parent)->SetLayout(static_cast<KyMonitorLayout>(21)); },
         "Unable to set layout, 21 is not one of its values", "[KyMonitor.cpp:"},
        {"IKyMonitor::RemoveMonitor without its link",
         [](const Orrery::OrrBase& parent) { Made<KyMonitor>(parent)->RemoveMonitor(); },
         "Unable to delete monitor, action unavailable", "[KyMonitor.cpp:"},
        {"IKyMonitorCell::SetSpeed without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyMonitorCell>(parent)->SetSpeed(1.0f); },
         "Unable to set property, action unavailable", "[KyMonitorCell.cpp:"},
        {"IKyMonitorCell::SetSpeed of a number that is not finite",
         [](const Orrery::OrrBase& parent) { Made<KyMonitorCell>(parent)->SetSpeed(std::nanf("")); },
         "Unable to set speed, the speed is not a finite number", "[KyMonitorCell.cpp:"},
        {"IKyMonitorWall::SetPositions with a null array",
         [](const Orrery::OrrBase& parent) { Made<KyMonitorWall>(parent)->SetPositions(nullptr, 1); },
         "Unable to set positions, no positions given", "[KyMonitorWall.cpp:"},
        {"IKyMonitorWall::GetMonitors without its link",
         [](const Orrery::OrrBase& parent) {
             // The setter with a null array, tested above, and this fetch both name
             // KyMonitorWall.cpp, so the wall's two rows share one site.
             auto monitors = CountOnly<IKyMonitor>();
             Made<KyMonitorWall>(parent)->GetMonitors(monitors);
         },
         "Unable to get monitors, action unavailable", "[KyMonitorWall.cpp:"},
        // devices and assignments
        {"IKyDevice::CreateLog without its link",
         [](const Orrery::OrrBase& parent) { Made<KyDevice>(parent)->CreateLog(); },
         "Unable to add log, action unavailable", "[OrrDevice.cpp:"},
        {"IKyDevice::Silence without its link",
         [](const Orrery::OrrBase& parent) { Made<KyDevice>(parent)->Silence(); },
         "Unable to silence device, action unavailable", "[OrrDevice.cpp:"},
        {"IKyDevice::DeleteDevice without its link",
         [](const Orrery::OrrBase& parent) { Made<KyDevice>(parent)->DeleteDevice(); },
         "Unable to delete device, action unavailable", "[KyDevice.cpp:"},
        {"IKyDevice::SetPassword without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyDevice>(parent)->SetPassword("p"); },
         "Unable to set property, action unavailable", "[KyDevice.cpp:"},
        {"IKyDevice::GetDataSources without its link",
         [](const Orrery::OrrBase& parent) {
             // The text is the same as for IKyDataStorage::GetDataSources, which ran earlier. The
             // newest line must name the device, which shows that the shared fetch takes its site
             // from the caller.
             auto sources = CountOnly<IKyDataSource>();
             Made<KyDevice>(parent)->GetDataSources(sources);
         },
         "Unable to get data_sources, action unavailable", "[KyDevice.cpp:"},
        {"IKyDeviceAssignment::GetDevice without its link",
         [](const Orrery::OrrBase& parent) {
             IKyDevice* device = nullptr;
             Made<KyDeviceAssignment>(parent)->GetDevice(device);
         },
         "Unable to get device, action unavailable", "[KyDeviceAssignment.cpp:"},
        // rules
        {"IKyRule::Halt without its link", [](const Orrery::OrrBase& parent) { Made<KyRule>(parent)->Halt(); },
         "Unable to halt script, action unavailable", "[OrrRule.cpp:"},
        {"IKyRule::GetScript with too small a size",
         [](const Orrery::OrrBase& parent) {
             // This rule has no script in its document, and even so a size of 0 is too small. A
             // caller therefore always has to bring room, also for an empty script.
             int32_t size = 0;
             Made<KyRule>(parent)->GetScript(nullptr, &size);
         },
         "Unable to get script, insufficient buffer size provided", "[KyRule.cpp:"},
        {"IKyRule::DeleteRule without its link",
         [](const Orrery::OrrBase& parent) { Made<KyRule>(parent)->DeleteRule(); },
         "Unable to delete rule, action unavailable", "[KyRule.cpp:"},
        {"IKyRule::Enable without an edit link", [](const Orrery::OrrBase& parent) { Made<KyRule>(parent)->Enable(); },
         "Unable to set property, action unavailable", "[KyRule.cpp:"},
        {"IKyRule::GetTimeTables without its link",
         [](const Orrery::OrrBase& parent) {
             // The relation is spelled timetables, in one word, whereas the deletion of a time
             // table further down says "time table" in two.
             auto tables = CountOnly<IKyTimeTable>();
             Made<KyRule>(parent)->GetTimeTables(tables);
         },
         "Unable to get timetables, action unavailable", "[KyRule.cpp:"},
        {"IKyRule::SetTriggers with a null trigger",
         [](const Orrery::OrrBase& parent) {
             // One trigger is counted and its pointer is null, so the record names index 0. The
             // rule has no edit link, yet the text is not the one about setting a property: the
             // array is examined first.
             const KyRuleTrigger* triggers[] = {nullptr};
             Made<KyRule>(parent)->SetTriggers(triggers, 1);
         },
         "Unable to set triggers, trigger 0 is null", "[KyRule.cpp:"},
        // schedules and schedule triggers
        {"IKySchedule::AddScheduleTrigger without its link",
         [](const Orrery::OrrBase& parent) { Made<KySchedule>(parent)->AddScheduleTrigger(KyNewScheduleTrigger()); },
         "Unable to add schedule trigger, action unavailable", "[OrrSchedule.cpp:"},
        {"IKySchedule::GetScheduleTriggers with too little room",
         [](const Orrery::OrrBase& parent) {
             // The triggers are part of the schedule's document, so the shortage can be told
             // without a request: one trigger is there and the size is 0.
             auto triggers = CountOnly<IKyScheduleTrigger>();
             Made<KySchedule>(parent, R"({"schedule_triggers":[{"id":"st-1"}]})")->GetScheduleTriggers(triggers);
         },
         "Unable to get schedule triggers, insufficient buffer size provided", "[OrrSchedule.cpp:"},
        {"IKySchedule::GetScheduleTriggers with room but no array",
         [](const Orrery::OrrBase& parent) {
             // Two places are claimed without an array, for a schedule that has no triggers. As
             // with nodes and cells, the null array is refused even though nothing would be
             // written to it.
             auto triggers = CountOnly<IKyScheduleTrigger>();
             triggers.collectionSize = 2;
             Made<KySchedule>(parent)->GetScheduleTriggers(triggers);
         },
         "Unable to get schedule triggers, no array given", "[OrrSchedule.cpp:"},
        {"IKySchedule::SetAction with kUnknown",
         [](const Orrery::OrrBase& parent) { Made<KySchedule>(parent)->SetAction(KyScheduleAction::kUnknown); },
         "Unable to set action using kUnknown", "[KySchedule.cpp:"},
        {"IKySchedule::LinkResource without its link",
         [](const Orrery::OrrBase& parent) {
             // Both objects are temporaries of the same statement, and both carry the default id
             // "x-1". The id is present, so the missing link is the cause. The record says "link
             // sources", a text that the rows for devices, users, relay outputs and drawings
             // share.
             Made<KySchedule>(parent)->LinkResource(*Made<KyDataSource>(parent));
         },
         "Unable to link sources, action unavailable", "[KySchedule.cpp:"},
        {"IKySchedule::DeleteSchedule without its link",
         [](const Orrery::OrrBase& parent) { Made<KySchedule>(parent)->DeleteSchedule(); },
         "Unable to delete schedule, action unavailable", "[KySchedule.cpp:"},
        {"IKySchedule::GetLinkedResources without its link",
         [](const Orrery::OrrBase& parent) {
             // Fetching the linked resources names KySchedule.cpp like linking one does. For a
             // situation or a privilege the same operations name the resource class.
             auto sources = CountOnly<IKyDataSource>();
             Made<KySchedule>(parent)->GetLinkedResources(sources);
         },
         "Unable to get resources, action unavailable", "[KySchedule.cpp:"},
        {"IKyScheduleTrigger::SetFramerate without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyScheduleTrigger>(parent)->SetFramerate(KyFramerate::kLow); },
         "] Unable to set framerate", "[KyScheduleTrigger.cpp:"},
        {"IKyScheduleTrigger::SetFramerate with kUnknown",
         [](const Orrery::OrrBase& parent) { Made<KyScheduleTrigger>(parent)->SetFramerate(KyFramerate::kUnknown); },
         "Unable to set framerate using kUnknown", "[KyScheduleTrigger.cpp:"},
        {"IKyScheduleTrigger::SetEventProperties with null records",
         [](const Orrery::OrrBase& parent) { Made<KyScheduleTrigger>(parent)->SetEventProperties(nullptr, 1); },
         "Unable to set event properties, no properties given", "[KyScheduleTrigger.cpp:"},
        {"IKyScheduleTrigger::DeleteScheduleTrigger without its link",
         [](const Orrery::OrrBase& parent) { Made<KyScheduleTrigger>(parent)->DeleteScheduleTrigger(); },
         "Unable to delete schedule_trigger, action unavailable", "[KyScheduleTrigger.cpp:"},
        // time tables
        {"IKyTimeTable::DeleteTimeTable without its link",
         [](const Orrery::OrrBase& parent) { Made<KyTimeTable>(parent)->DeleteTimeTable(); },
         "Unable to delete time table, action unavailable", "[KyTimeTable.cpp:"},
        {"IKyTimeTable::SetEndDate without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyTimeTable>(parent)->SetEndDate(nullptr); },
         "Unable to set property, action unavailable", "[KyTimeTable.cpp:"},
        {"IKyTimeTable::SetWeeklyTimeRanges with an empty end time",
         [](const Orrery::OrrBase& parent) {
             // A range left at its defaults has an empty end time, which is what this row needs.
             // The setter takes an array of pointers, so the address of the range goes into an
             // array of one. The table has no edit link, and still the content of the range is
             // what gets reported.
             const KyWeeklyTimeRange range;
             const KyWeeklyTimeRange* ranges[] = {&range};
             Made<KyTimeTable>(parent)->SetWeeklyTimeRanges(ranges, 1);
         },
         "Unable to set weekly time range, the end time of a time range value is empty", "[KyTimeTable.cpp:"},
        // operations that hand out or name an object of another kind
        {"IKyPixelSearch::GetClips without its link",
         [](const Orrery::OrrBase& parent) {
             // From here on the rows cover operations that return or take an object of another
             // kind. They repeat texts seen above, and the site has to follow the object on which
             // the method was called.
             auto clips = CountOnly<IKyClip>();
             Made<KyPixelSearch>(parent)->GetClips(clips);
         },
         "Unable to get clips, action unavailable", "[KyPixelSearch.cpp:"},
        {"IKyGap::GetDataStorage without its link",
         [](const Orrery::OrrBase& parent) {
             IKyDataStorage* storage = nullptr;
             Made<KyGap>(parent)->GetDataStorage(storage);
         },
         "Unable to get data_storage, action unavailable", "[KyGap.cpp:"},
        {"IKyDataObject::GetUser without its link",
         [](const Orrery::OrrBase& parent) {
             // The object asked for is a user, but the file must be that of the data object. A
             // helper that took its site from the type it fetches would name KyUser.cpp and fail
             // this row.
             IKyUser* user = nullptr;
             Made<KyDataObject>(parent)->GetUser(user);
         },
         "Unable to get user, action unavailable", "[KyDataObject.cpp:"},
        {"IKyDataStorage::GetDeviceAssignments without its link",
         [](const Orrery::OrrBase& parent) {
             // The relation is named assignments, without the word device, and that is how it
             // appears in the record.
             auto assignments = CountOnly<IKyDeviceAssignment>();
             Made<KyDataStorage>(parent)->GetDeviceAssignments(assignments);
         },
         "Unable to get assignments, action unavailable", "[KyDataStorage.cpp:"},
        {"IKyDataStorage::GetHostDevice without its link",
         [](const Orrery::OrrBase& parent) {
             // This is the same text that GetStorageConfiguration left earlier, from the same
             // file. Here the fetch of the device is the operation itself and not a step within
             // another.
             IKyDevice* device = nullptr;
             Made<KyDataStorage>(parent)->GetHostDevice(device);
         },
         "Unable to get device, action unavailable", "[KyDataStorage.cpp:"},
        {"IKyDataStorage::UnassignDevice without its link",
         [](const Orrery::OrrBase& parent) { Made<KyDataStorage>(parent)->UnassignDevice(*Made<KyDevice>(parent)); },
         "Unable to unassign device, action unavailable", "[OrrDataStorage.cpp:"},
        {"IKyAlarmInput::GetDevice without its link",
         [](const Orrery::OrrBase& parent) {
             IKyDevice* device = nullptr;
             Made<KyAlarmInput>(parent)->GetDevice(device);
         },
         "Unable to get device, action unavailable", "[KyAlarmInput.cpp:"},
        {"IKyDevice::GetAlarmInputs without its link",
         [](const Orrery::OrrBase& parent) {
             auto inputs = CountOnly<IKyAlarmInput>();
             Made<KyDevice>(parent)->GetAlarmInputs(inputs);
         },
         "Unable to get alarm_inputs, action unavailable", "[KyDevice.cpp:"},
        {"IKyDevice::GetRelayOutputs without its link",
         [](const Orrery::OrrBase& parent) {
             auto outputs = CountOnly<IKyRelayOutput>();
             Made<KyDevice>(parent)->GetRelayOutputs(outputs);
         },
         "Unable to get relay_outputs, action unavailable", "[KyDevice.cpp:"},
        {"IKyDevice::GetLogs without its link",
         [](const Orrery::OrrBase& parent) {
             auto logs = CountOnly<IKyLog>();
             Made<KyDevice>(parent)->GetLogs(logs);
         },
         "Unable to get logs, action unavailable", "[KyDevice.cpp:"},
        {"IKyDevice::GetDataStorage without its link",
         [](const Orrery::OrrBase& parent) {
             // A device and its storage refer to each other through links: this fetch names the
             // device's file, and IKyDataStorage::GetHostDevice names the storage's.
             IKyDataStorage* storage = nullptr;
             Made<KyDevice>(parent)->GetDataStorage(storage);
         },
         "Unable to get data_storage, action unavailable", "[KyDevice.cpp:"},
        {"IKyDeviceAssignment::GetDataStorage without its link",
         [](const Orrery::OrrBase& parent) {
             IKyDataStorage* storage = nullptr;
             Made<KyDeviceAssignment>(parent)->GetDataStorage(storage);
         },
         "Unable to get data_storage, action unavailable", "[KyDeviceAssignment.cpp:"},
        {"IKyUser::GetDataObjects without its link",
         [](const Orrery::OrrBase& parent) {
             // The relation's name has an underscore, data_objects, and the text must be quoted in
             // that form.
             auto objects = CountOnly<IKyDataObject>();
             Made<KyUser>(parent)->GetDataObjects(objects);
         },
         "Unable to get data_objects, action unavailable", "[KyUser.cpp:"},
        {"IKyUser::GetRoles without its link",
         [](const Orrery::OrrBase& parent) {
             auto roles = CountOnly<IKyRole>();
             Made<KyUser>(parent)->GetRoles(roles);
         },
         "Unable to get roles, action unavailable", "[KyUser.cpp:"},
        {"IKyUser::GetTags without its link",
         [](const Orrery::OrrBase& parent) {
             auto tags = CountOnly<IKyTag>();
             Made<KyUser>(parent)->GetTags(tags);
         },
         "Unable to get tags, action unavailable", "[KyUser.cpp:"},
        {"IKyUser::AddRole without the auth link",
         [](const Orrery::OrrBase& parent) { Made<KyUser>(parent)->AddRole(*Made<KyRole>(parent)); },
         "Unable to add user, action unavailable", "[OrrUser.cpp:"},
        {"IKyUser::RemoveRole without the auth link",
         [](const Orrery::OrrBase& parent) { Made<KyUser>(parent)->RemoveRole(*Made<KyRole>(parent)); },
         "Unable to remove user, action unavailable", "[OrrUser.cpp:"},
        {"IKyTag::GetOwner without its link",
         [](const Orrery::OrrBase& parent) {
             // The method speaks of an owner but the relation is called user, so the record reads
             // "Unable to get user".
             IKyUser* owner = nullptr;
             Made<KyTag>(parent)->GetOwner(owner);
         },
         "Unable to get user, action unavailable", "[KyTag.cpp:"},
        {"IKyTag::GetLinkedResources of devices without its link",
         [](const Orrery::OrrBase& parent) {
             // For tags the fetch and the linking of resources name the public class's file. The
             // same two operations on situations and privileges name the Orr class, although the
             // texts are identical.
             auto devices = CountOnly<IKyDevice>();
             Made<KyTag>(parent)->GetLinkedResources(devices);
         },
         "Unable to get resources, action unavailable", "[KyTag.cpp:"},
        {"IKyTag::LinkResource of a device without its link",
         [](const Orrery::OrrBase& parent) { Made<KyTag>(parent)->LinkResource(*Made<KyDevice>(parent)); },
         "Unable to link sources, action unavailable", "[KyTag.cpp:"},
        {"IKyTag::UnlinkResource of a device without its link",
         [](const Orrery::OrrBase& parent) { Made<KyTag>(parent)->UnlinkResource(*Made<KyDevice>(parent)); },
         "Unable to unlink sources, action unavailable", "[KyTag.cpp:"},
        {"IKySituation::UnlinkResource of a device without its link",
         [](const Orrery::OrrBase& parent) { Made<KySituation>(parent)->UnlinkResource(*Made<KyDevice>(parent)); },
         "Unable to unlink sources, action unavailable", "[OrrSituation.cpp:"},
        {"IKyPrivilege::GetLinkedResources of users without its link",
         [](const Orrery::OrrBase& parent) {
             // The users' overload of the fetch. Users, relay outputs, drawings and devices each
             // get three rows: the linked ones, the ones not linked, and the linking of one.
             auto linked = CountOnly<IKyUser>();
             Made<KyPrivilege>(parent)->GetLinkedResources(linked);
         },
         "Unable to get resources, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::GetUnlinkedResources of users without its link",
         [](const Orrery::OrrBase& parent) {
             // Resources that are not linked have a relation of their own, na_resources. "Unable
             // to get na_resources" does not contain "Unable to get resources", so the search
             // cannot mistake one record for the other.
             auto unlinked = CountOnly<IKyUser>();
             Made<KyPrivilege>(parent)->GetUnlinkedResources(unlinked);
         },
         "Unable to get na_resources, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::LinkResource of users without its link",
         [](const Orrery::OrrBase& parent) { Made<KyPrivilege>(parent)->LinkResource(*Made<KyUser>(parent)); },
         "Unable to link sources, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::GetLinkedResources of relay outputs without its link",
         [](const Orrery::OrrBase& parent) {
             auto linked = CountOnly<IKyRelayOutput>();
             Made<KyPrivilege>(parent)->GetLinkedResources(linked);
         },
         "Unable to get resources, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::GetUnlinkedResources of relay outputs without its link",
         [](const Orrery::OrrBase& parent) {
             auto unlinked = CountOnly<IKyRelayOutput>();
             Made<KyPrivilege>(parent)->GetUnlinkedResources(unlinked);
         },
         "Unable to get na_resources, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::LinkResource of relay outputs without its link",
         [](const Orrery::OrrBase& parent) { Made<KyPrivilege>(parent)->LinkResource(*Made<KyRelayOutput>(parent)); },
         "Unable to link sources, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::GetLinkedResources of drawings without its link",
         [](const Orrery::OrrBase& parent) {
             auto linked = CountOnly<IKyDrawing>();
             Made<KyPrivilege>(parent)->GetLinkedResources(linked);
         },
         "Unable to get resources, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::GetUnlinkedResources of drawings without its link",
         [](const Orrery::OrrBase& parent) {
             auto unlinked = CountOnly<IKyDrawing>();
             Made<KyPrivilege>(parent)->GetUnlinkedResources(unlinked);
         },
         "Unable to get na_resources, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::LinkResource of drawings without its link",
         [](const Orrery::OrrBase& parent) { Made<KyPrivilege>(parent)->LinkResource(*Made<KyDrawing>(parent)); },
         "Unable to link sources, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::GetLinkedResources of devices without its link",
         [](const Orrery::OrrBase& parent) {
             auto linked = CountOnly<IKyDevice>();
             Made<KyPrivilege>(parent)->GetLinkedResources(linked);
         },
         "Unable to get resources, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::GetUnlinkedResources of devices without its link",
         [](const Orrery::OrrBase& parent) {
             auto unlinked = CountOnly<IKyDevice>();
             Made<KyPrivilege>(parent)->GetUnlinkedResources(unlinked);
         },
         "Unable to get na_resources, action unavailable", "[OrrPrivilege.cpp:"},
        {"IKyPrivilege::LinkResource of devices without its link",
         [](const Orrery::OrrBase& parent) { Made<KyPrivilege>(parent)->LinkResource(*Made<KyDevice>(parent)); },
         "Unable to link sources, action unavailable", "[OrrPrivilege.cpp:"},
        // The system object's creates: an unwired system offers no add link.
        {"OrrSystem::AddBookmark",
         [](const Orrery::OrrBase&) {
             // The parent is left unnamed because these rows use a system object of their own that
             // was never wired. It has no document and no connection, so the link is missing
             // whatever the record holds, and an empty record will do.
             KyNewBookmark bookmark;
             Orrery::OrrSystem().AddBookmark(bookmark);
         },
         "Unable to add bookmark, action unavailable", "[OrrSystem.cpp:"},
        {"OrrSystem::AddManualRecording",
         [](const Orrery::OrrBase&) {
             KyNewManualRecording recording;
             // This create and the one for exports return the new object, hence the out pointer.
             // The refusal comes before anything is made, and there is nothing to release.
             IKyManualRecording* made = nullptr;
             Orrery::OrrSystem().AddManualRecording(recording, made);
         },
         "Unable to add manual recording, action unavailable", "[OrrSystem.cpp:"},
        {"OrrSystem::CreateExport",
         [](const Orrery::OrrBase&) {
             KyNewExport record;
             IKyExport* made = nullptr;
             Orrery::OrrSystem().CreateExport(record, made);
         },
         "Unable to create export, action unavailable", "[OrrSystem.cpp:"},
        {"OrrSystem::AddUser",
         [](const Orrery::OrrBase&) {
             KyNewUser user;
             Orrery::OrrSystem().AddUser(user);
         },
         "Unable to add user, action unavailable", "[OrrSystem.cpp:"},
        {"OrrSystem::AddRule",
         [](const Orrery::OrrBase&) {
             KyNewRule rule;
             Orrery::OrrSystem().AddRule(rule);
         },
         "Unable to add rule, action unavailable", "[OrrSystem.cpp:"},
        {"OrrSystem::AddSchedule",
         [](const Orrery::OrrBase&) {
             KyNewSchedule schedule;
             Orrery::OrrSystem().AddSchedule(schedule);
         },
         "Unable to add schedule, action unavailable", "[OrrSystem.cpp:"},
        {"OrrSystem::AddTimeTable",
         [](const Orrery::OrrBase&) {
             KyNewTimeTable timeTable;
             Orrery::OrrSystem().AddTimeTable(timeTable);
         },
         "Unable to add time table, action unavailable", "[OrrSystem.cpp:"},
        {"OrrSystem::InsertEvent",
         [](const Orrery::OrrBase&) {
             // The text says "insert" and not "add", in line with the name of the method.
             KyNewEvent event;
             Orrery::OrrSystem().InsertEvent(event);
         },
         "Unable to insert event, action unavailable", "[OrrSystem.cpp:"},
        {"OrrSystem::SetAutoUnlockTime", [](const Orrery::OrrBase&) { Orrery::OrrSystem().SetAutoUnlockTime(3); },
         "Unable to set property, action unavailable", "[OrrSystem.cpp:"},
    };
    return rows;
}

// Rows whose record follows a successful reply that holds no JSON document: the fake
// answers every request that a row does not route itself with an empty 200.
struct ReplyRow {
    // Serves the same purpose as in Row. Where one operation has two cases, the name says which
    // request is meant, such as the count request or a page.
    const char* operation;
    // Takes the server as well, so that a row can route the requests that have to succeed before
    // the one that fails. A request with no route falls to the empty answer that the test
    // installs.
    std::function<void(const Orrery::OrrBase& parent, Fake::FakeLumenhaven& server)> call;
    // Counted before and after the call by the test, so the operation must write exactly one line
    // that holds it. A text that is also part of another line of the same call would make the
    // count wrong.
    const char* message;
    const char* site;
};

// A collection record with one slot, so that a page is read.
template <typename Slot>
struct OneSlot {
    // The members are initialised in the order of their declaration before this body runs, so the
    // slot is null and the collection is at its defaults when the two are tied together here.
    OneSlot() {
        collection.collectionSize = 1;
        // The slot serves as an array of one. The collection now points into this very object, so
        // a copy of a OneSlot would still point at the slot of the original; the row uses it in
        // place.
        collection.collection = &slot;
    }
    ~OneSlot() {
        // The caller owns an object that a fetch puts into the slot, so it is released here. When
        // the fetch fails, as it does in the row that uses this type, the slot is still null and
        // there is nothing to do.
        if (slot != nullptr) slot->Delete();
    }
    Slot* slot = nullptr;
    KyCollection<Slot> collection;
};

// A resource of class T wired to the parent's connection with `document`.
template <typename T>
void WireTo(T& resource, const Orrery::OrrBase& parent, const std::string& document) {
    // Wires the resource with the parent's login data, so its requests go to the same fake server.
    // The login data are dereferenced without a test, which relies on the parent having been
    // initialised; SetUp does that before a row runs. Unlike Made, this works on an object that
    // already exists, such as a system on the stack.
    resource.Init(*parent.GetLoginInfo(), JsonObject::Parse(document), "5.0");
}

Fake::Reply Created(const std::string& location) {
    // The answer to a successful create: status 201, a body that is an empty JSON object, and the
    // address of the new object in the Location header. The object at that address is not routed,
    // so reading it back meets the empty answer, and that is the failure the rows are after.
    return Fake::Reply::Document(Fake::Json::Object(), 201).WithHeader("Location", location);
}

// The order of the rows matters. They share one server and nothing here takes a route away again,
// so a path routed by one row may be answered differently for the rows after it. A row that needs
// the empty answer has to use a path and method that no earlier row has routed.
const std::vector<ReplyRow>& ReplyRows() {
    static const std::vector<ReplyRow> rows = {
        // the fetches
        {"IKyBookmark::GetDataSource",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             // The link has a target, so this time the request is sent. The reply counts as a
             // success but has no document, and the record must say so instead of "action
             // unavailable".
             IKyDataSource* source = nullptr;
             Made<KyBookmark>(parent, R"({"_links":{"/tarno/rel/data_source":"/ds-1"}})")->GetDataSource(source);
         },
         "Unable to get data_source, the reply holds no JSON document", "[KyBookmark.cpp:"},
        {"IKyDevice::GetDataSources, the count request",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             // With no array and a size of 0 the call just asks for the number of data sources.
             // That request and the reading of a page each have to cope with an empty reply, so
             // each has its own row.
             auto sources = CountOnly<IKyDataSource>();
             Made<KyDevice>(parent, R"({"_links":{"/tarno/rel/data_sources":"/dev-1/ds"}})")->GetDataSources(sources);
         },
         "Unable to get data_sources, the reply holds no JSON document", "[KyDevice.cpp:"},
        {"IKyDevice::GetDataSources, a page",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             // With one slot the call goes on to read a page, not just the count. Text and site
             // are the same as in the row above, so it takes the test's count of records to show
             // that this call wrote one too.
             OneSlot<IKyDataSource> sources;
             Made<KyDevice>(parent, R"({"_links":{"/tarno/rel/data_sources":"/dev-1/ds"}})")
                 ->GetDataSources(sources.collection);
         },
         "Unable to get data_sources, the reply holds no JSON document", "[KyDevice.cpp:"},
        {"IKyDataStorage::GetHostDevice",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             // This row depends on standing before the one for GetStorageConfiguration. That one
             // routes GET "/host" to a proper document, and here the same path must still give the
             // empty answer.
             IKyDevice* device = nullptr;
             Made<KyDataStorage>(parent, R"({"_links":{"/tarno/rel/device":"/host"}})")->GetHostDevice(device);
         },
         "Unable to get device, the reply holds no JSON document", "[KyDataStorage.cpp:"},
        {"IKyUser::GetRoles",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             auto roles = CountOnly<IKyRole>();
             Made<KyUser>(parent, R"({"_links":{"/tarno/rel/roles":"/u-1/roles"}})")->GetRoles(roles);
         },
         "Unable to get roles, the reply holds no JSON document", "[KyUser.cpp:"},
        {"IKyPrivilege::GetLinkedResources of users",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             // The privilege names the resource class's file for this failure as well, in keeping
             // with its refusals in the first table.
             auto users = CountOnly<IKyUser>();
             Made<KyPrivilege>(parent, R"({"_links":{"/tarno/rel/resources":"/p-1/resources"}})")
                 ->GetLinkedResources(users);
         },
         "Unable to get resources, the reply holds no JSON document", "[OrrPrivilege.cpp:"},
        {"IKyConfiguration::Cluster::GetTimeConfig",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             IKyConfiguration::Time* time = nullptr;
             Made<KyConfiguration::Cluster>(parent, R"({"_links":{"/tarno/rel/time":"/time"}})")->GetTimeConfig(time);
         },
         "Unable to get time, the reply holds no JSON document", "[KyConfiguration.cpp:"},
        // the re-reads, which keep the object as it was
        {"IKyBookmark::Refresh",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             // Refresh follows the self link. It is the bare form of the re-read that the next
             // rows meet as the second step of a change.
             Made<KyBookmark>(parent, R"({"_links":{"self":"/bm-1"}})")->Refresh();
         },
         "Unable to refresh, the reply holds no JSON document", "[KyBookmark.cpp:"},
        {"IKyBookmark::SetName, the re-read",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven& server) {
             // The change itself has to succeed, so PATCH is answered with 204. The re-read that
             // follows is a GET of the same path, which has no route because the method differs,
             // so it gets the empty answer. The record is therefore about refreshing and not about
             // setting the name.
             server.On("PATCH", "/bm-1", Fake::Reply::NoContent());
             Made<KyBookmark>(parent, R"({"_links":{"self":"/bm-1","edit":"/bm-1"}})")->SetName("n");
         },
         "Unable to refresh, the reply holds no JSON document", "[KyBookmark.cpp:"},
        {"IKyDrawing::DeleteImage, the re-read",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven& server) {
             // Deleting the image and re-reading the drawing go to different paths: "/d-1/image"
             // is routed and succeeds, "/d-1" is not and gives the empty answer. The record names
             // KyDrawing.cpp, although a missing delete link is reported by OrrDrawing.cpp.
             server.On("DELETE", "/d-1/image", Fake::Reply::NoContent());
             Made<KyDrawing>(parent, R"({"_links":{"self":"/d-1","/tarno/rel/delete_image":"/d-1/image"}})")
                 ->DeleteImage();
         },
         "Unable to refresh, the reply holds no JSON document", "[KyDrawing.cpp:"},
        {"IKyMonitor::GetMonitorCells, the re-read",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             auto cells = CountOnly<IKyMonitorCell>();
             // The self link makes the monitor read itself again before it counts its cells. That
             // re-read fails, and the record names OrrMonitor.cpp because the resource class asks
             // for it.
             Made<KyMonitor>(parent, R"({"_links":{"self":"/m-1"}})")->GetMonitorCells(cells);
         },
         "Unable to refresh, the reply holds no JSON document", "[OrrMonitor.cpp:"},
        {"IKyPrivilege::GetPriority, the re-read",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             // Reading the priority is not answered from the document at hand: it starts with a
             // re-read through the self link, and that is the step which fails here.
             int32_t priority = 0;
             Made<KyPrivilege>(parent, R"({"_links":{"self":"/p-1"}})")->GetPriority(priority);
         },
         "Unable to refresh, the reply holds no JSON document", "[OrrPrivilege.cpp:"},
        {"IKySystem::Refresh",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             KySystem system;
             // The public system object is made on the stack, not with Made, so its resource has
             // to be wired by hand before it can send. Without this the Refresh below would have
             // neither a self link nor a connection.
             WireTo(system.GetResource(), parent, R"({"_links":{"self":"/system"}})");
             system.Refresh();
         },
         "Unable to refresh, the reply holds no JSON document", "[OrrSystem.cpp:"},
        // answers read from the reply, which fail
        {"IKyUser::GetAccountState",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             // The link exists and the request succeeds, but the state has to be read from the
             // reply and there is none. The call must end in a record and not pass off the initial
             // false as an answer.
             bool enabled = false;
             Made<KyUser>(parent, R"({"_links":{"/tarno/rel/account":"/u-1/account"}})")->GetAccountState(enabled);
         },
         "Unable to get account state, the reply holds no JSON document", "[OrrUser.cpp:"},
        {"IKyDataStorage::GetStorageConfiguration",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven& server) {
             // The configuration lies three requests away. "/host" answers with a link to
             // "/host/c", that answers with a link to "/host/c/kys", and the last is not routed,
             // so it gives the empty answer. Were one of the first two unrouted, the chain would
             // break earlier and the record would be a different one.
             server.On("GET", "/host", Fake::Reply::Document(Fake::Json::Object(
                                           {{"_links", Fake::Json::Object({{"/tarno/rel/configuration", "/host/c"}})}})));
             // The second step offers just the relation that leads to the storage settings. Its
             // target stays without a route on purpose of the case tested here.
             server.On("GET", "/host/c", Fake::Reply::Document(Fake::Json::Object(
                                             {{"_links", Fake::Json::Object({{"/tarno/rel/kys", "/host/c/kys"}})}})));
             IKyConfiguration::Storage* configuration = nullptr;
             Made<KyDataStorage>(parent, R"({"_links":{"/tarno/rel/device":"/host"}})")
                 ->GetStorageConfiguration(configuration);
         },
         "Unable to get storage configuration, the reply holds no JSON document", "[KyDataStorage.cpp:"},
        {"IKyPtzController::GetPtzLock",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             // The lock is read from the reply, so a success without a document is still a failure
             // for this operation. The record comes from the resource class, as it does when the
             // link is missing.
             IKyPtzLock* lock = nullptr;
             Made<KyPtzController>(parent, R"({"_links":{"/tarno/rel/ptzlock":"/c-1/lock"}})")->GetPtzLock(lock);
         },
         "Unable to get ptz lock, the reply holds no JSON document", "[OrrPtzController.cpp:"},
        {"IKyDataSource::CanPtz",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             // Whether the source can be moved is not told by the presence of the link: the
             // controller is requested and its reply is read. An empty reply therefore leaves the
             // question open and is logged.
             bool capable = false;
             Made<KyDataSource>(parent, R"({"_links":{"/tarno/rel/ptz_controller":"/c-1"}})")->CanPtz(capable);
         },
         "Unable to get ptz capability, the reply holds no JSON document", "[OrrDataSource.cpp:"},
        {"IKyDataSource::CreateMjpegDataSession",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             IKyDataSession* session = nullptr;
             // The two raw strings are joined into one document. The link does not belong to the
             // data source itself but to the entry of data_interfaces whose protocol is
             // mjpeg-pull, so both the protocol and the nested link are needed to get as far as
             // sending.
             Made<KyDataSource>(parent, R"({"data_interfaces":[{"protocol":"mjpeg-pull",)"
                                        R"("_links":{"/tarno/rel/endpoint":"/ds-1/sessions"}}]})")
                 ->CreateMjpegDataSession(session);
         },
         "Unable to create mjpeg data session, the reply holds no JSON document", "[OrrDataSource.cpp:"},
        {"IKyDataSource::CreatePixelSearch",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven& server) {
             // The search is created with success, and its location "/ps/1" is not routed. The
             // read-back fails, and the record has to make clear that the search does exist on the
             // server; a plain "Unable to create" would mislead the caller into creating it twice.
             server.On("POST", "/ps", Created("/ps/1"));
             // Supplies a filled search record, so the checks on the content that the first table
             // tests do not get in the way of the request.
             OneZonePixelSearch created;
             IKyPixelSearch* search = nullptr;
             Made<KyDataSource>(parent, R"({"_links":{"/tarno/rel/pixel_search":"/ps"}})")
                 ->CreatePixelSearch(created.record, search);
         },
         "Pixel search was created, but could not be read back, the reply holds no JSON document",
         "[OrrDataSource.cpp:"},
        {"IKySituation::AddNotification",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven& server) {
             // The link for adding stands in the list of notifications and not in the situation,
             // so the list is fetched first and needs a proper answer. The POST goes to the same
             // path but has no route, and its empty reply is what fails.
             server.On("GET", "/s-1/n", Fake::Reply::Document(Fake::Json::Object(
                                            {{"_links", Fake::Json::Object({{"/tarno/rel/add_notification", "/s-1/n"}})}})));
             KyNewNotification record;
             IKyNotification* notification = nullptr;
             Made<KySituation>(parent, R"({"_links":{"/tarno/rel/notifications":"/s-1/n"}})")
                 ->AddNotification(record, notification);
         },
         "Unable to add notification, the reply holds no JSON document", "[OrrSituation.cpp:"},
        {"OrrSystem::GetAutoUnlockTime",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven&) {
             Orrery::OrrSystem system;
             // The time is read from the bookmarks resource, so the system document needs just
             // that link. Nothing answers "/bookmarks" with a document, and the operation has no
             // value to return.
             WireTo(system, parent, R"({"_links":{"/tarno/rel/bookmarks":"/bookmarks"}})");
             int32_t time = 0;
             system.GetAutoUnlockTime(time);
         },
         "Unable to get auto-unlock time, the reply holds no JSON document", "[OrrSystem.cpp:"},
        {"OrrSystem::CreateExport, the read-back",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven& server) {
             // The create succeeds and points to "/exports/e-1", which has no route. The record
             // quotes this location, so the path here and the one in the expected text have to be
             // changed together.
             server.On("POST", "/exports", Created("/exports/e-1"));
             Orrery::OrrSystem system;
             // The link for adding is embedded in the system's own document under the exports
             // relation, so the operation can post at once without fetching the list first.
             WireTo(system, parent,
                    R"({"_embedded":{"/tarno/rel/exports":{"_links":{"/tarno/rel/add_export":"/exports"}}}})");
             OneClipExport created;
             IKyExport* made = nullptr;
             system.CreateExport(created.record, made);
         },
         "Created export could not be read back from its location: \"/exports/e-1\", the reply holds no JSON document",
         "[OrrSystem.cpp:"},
        {"OrrSystem::AddManualRecording, the read-back",
         [](const Orrery::OrrBase& parent, Fake::FakeLumenhaven& server) {
             // Unlike the exports, manual recordings are linked and not embedded. The list is
             // fetched from "/mr" to find the link for adding, and the POST goes to the same path;
             // the two routes differ in their method. The location "/mr/1" has none, so the
             // read-back fails.
             server.On("GET", "/mr", Fake::Reply::Document(Fake::Json::Object(
                                         {{"_links", Fake::Json::Object({{"/tarno/rel/add_manual_recording", "/mr"}})}})));
             server.On("POST", "/mr", Created("/mr/1"));
             Orrery::OrrSystem system;
             WireTo(system, parent, R"({"_links":{"/tarno/rel/manual_recordings":"/mr"}})");
             KyNewManualRecording record;
             // The data source is the one field that is filled in; the rest of the record stays at
             // its defaults.
             CopyText(record.dataSourceId, "ds-1");
             IKyManualRecording* made = nullptr;
             system.AddManualRecording(record, made);
         },
         "Created manual recording could not be read back from its location: \"/mr/1\", the reply holds no JSON "
         "document",
         "[OrrSystem.cpp:"},
    };
    // Hands out the one static table by reference; the routes that its rows need are not stored in
    // it but set by the lambdas when they run.
    return rows;
}

// Provides a log to read back, a fake server and an object connected to it. Both tables run
// against this one setup: all rows of a test share the log, the server and its routes, which is
// why the tests search for the newest line or count lines instead of expecting an empty log.
class LogSiteTest : public LogFolderTest {
protected:
    void SetUp() override {
        // The base class goes first, so that its setup is done before the connection below can
        // write a record.
        LogFolderTest::SetUp();
        // At the lowest threshold the records of the rows are written whatever their level. The
        // level is set through the class and not on an object of this fixture, so setting it here
        // also undoes the Fatal that the last test leaves behind when another test of this fixture
        // follows it.
        Logger::SetLogLevel(Trace);
        KyLoginInfo record;
        CopyText(record.ipAddress, Fake::FakeLumenhaven::Host());
        // The port is asked from the running server and not fixed, so the login data can be filled
        // in just once the server member exists, which is the case in SetUp.
        record.port = server_.Port();
        record.useSsl = true;
        // A fatal failure in SetUp keeps the test body from running. Without a connected parent
        // the rows would fail one after another for a reason that has nothing to do with log
        // sites.
        ASSERT_EQ(parent_.Init(record, JsonObject(), "5.0"), Ok);
    }

    // The last record that holds `message`; empty when none does.
    std::string LastRecordWith(const std::string& message) {
        // Read anew on each call, since the log grows with each row. A list kept from an earlier
        // row would lack the record that is being looked for.
        const std::vector<std::string> lines = Lines();
        // Searched from the end because texts repeat. When SetData of a data object is refused,
        // the same text is already there from SetName and Enable of a data source; a search from
        // the front would return that older line and compare KyDataSource.cpp with the expected
        // KyDataObject.cpp.
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            if (line->find(message) != std::string::npos) return *line;
        }
        // An empty string can stand for "not found" because a line that holds one of the messages
        // cannot itself be empty.
        return std::string();
    }

    // Declared before parent_, so it is built first and destroyed last. The connected object is
    // thus gone before the server it talks to.
    Fake::FakeLumenhaven server_;
    // The object that rows hand to Made and WireTo. It is given an empty document, so what an
    // object under test can do is decided by its own document.
    Orrery::OrrBase parent_;
};

TEST_F(LogSiteTest, EachRecordNamesTheFileOfTheClassWhoseOperationWroteIt) {
    for (const Row& row : Rows()) {
        // The status is dropped in the lambda. The row is judged by its record, which the next
        // lines look up.
        row.call(parent_);
        const std::string record = LastRecordWith(row.message);
        // Stops the whole test at the first row without a record, as there is no line whose site
        // could be compared. A wrong site, checked next, does not stop it, so one run can report
        // several of them.
        ASSERT_FALSE(record.empty()) << row.operation << ": no record holds \"" << row.message << "\"";
        EXPECT_NE(record.find(row.site), std::string::npos) << row.operation << ": " << record;
    }
    // The count covers the entire run, including the connection made in SetUp. It is taken after
    // the loop, so it tells that some row has sent something but not which one.
    EXPECT_EQ(server_.RequestCount(), 0u);  // every row is refused before it sends
}

TEST_F(LogSiteTest, EachRecordOfAReplyWithoutADocumentNamesTheFileOfItsOperation) {
    // Answers the requests that no row has routed with a success that has no document. It is set
    // before the loop, since the first rows route nothing and rely on it entirely.
    server_.SetFallback([](const Fake::Request&) { return Fake::Reply::EmptyJson(); });
    for (const ReplyRow& row : ReplyRows()) {
        // Texts repeat in this table, so the count before the call is the base line. For example,
        // the count request of IKyDevice::GetDataSources brings its text from 0 to 1; the page
        // request then starts at 1 and has to reach 2.
        const size_t before = Count(row.message);
        row.call(parent_, server_);
        // Demands one new record, neither none nor two, so a failure that is logged both by a
        // helper and by its caller with the same text is caught. It also ensures that the line
        // fetched next was written by this row and is not left from an earlier one.
        ASSERT_EQ(Count(row.message), before + 1) << row.operation << ": one record holds \"" << row.message << "\"";
        const std::string record = LastRecordWith(row.message);
        EXPECT_NE(record.find(row.site), std::string::npos) << row.operation << ": " << record;
    }
}

TEST_F(LogSiteTest, ARecordThatWillNotBeWrittenIsNotPutTogether) {
    // Raises the threshold above Warning, so that the first record below is held back and the
    // second one still passes.
    Logger::SetLogLevel(Fatal);
    int formatted = 0;
    // Counts how often the message is built. The counter is captured by reference, so the calls
    // made inside KY_LOG show up in the test's own variable.
    auto message = [&formatted]() {
        ++formatted;
        return std::string("never written");
    };
    // The status comes back although nothing is written, so a caller can return the result of
    // KY_LOG at any log level. The message is an expression with a side effect: a plain function
    // would evaluate it before the call, so KY_LOG has to test the level first and evaluate its
    // argument afterwards.
    EXPECT_EQ(KY_LOG(InvalidParameter, message(), Warning), InvalidParameter);
    EXPECT_EQ(formatted, 0);
    // At Fatal the record passes the threshold and the message is needed. The counter goes from 0
    // to 1 and not to 2, so the message expression is evaluated a single time for a record that is
    // written.
    EXPECT_EQ(KY_LOG(InvalidParameter, message(), Fatal), InvalidParameter);
    EXPECT_EQ(formatted, 1);
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

// Data storages against the fake system: the record, adding clips, assigning and
// unassigning devices, the storage's data sources, device assignments and host device,
// the way to its storage configuration, renaming, and the collections of the system and
// of data sources.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Devices/KyDevice.h"
#include "FakeLumenhaven/DeviceDocuments.h"
#include "FakeLumenhaven/StorageDocuments.h"
#include "IKyConfiguration.h"
#include "IKyDataSource.h"
#include "IKyDataStorage.h"
#include "IKyDevice.h"
#include "IKyDeviceAssignment.h"
#include "Recording/KyDataSource.h"
#include "Recording/KyDataStorage.h"
#include "Recording/OrrDataStorage.h"
#include "Support/KindTest.h"

using namespace KySdk;
using KySdk::Testing::Owned;
using KySdk::Testing::SameJsonText;

namespace {

// The tests build objects from JSON documents, call them, and compare the result codes with the
// requests the fake server recorded and, in many tests, with the log records. A reply registered
// with On after Serve replaces the earlier one for the same method and path, which is how a single
// test moves from success to failure. The paths here are built from the id st-1, so a storage with
// another id would match neither the replies nor the checks made from them.
const std::string kPath = Fake::DataStoragePath("st-1");
const std::string kHost = Fake::StorageHostPath("st-1");
const std::string kConfiguration = kHost + "/configuration";
const std::string kStorageConfiguration = Fake::StorageConfigurationPath("st-1");

// Sets all four texts, so a test that blanks one of them knows which member caused the refusal.
// The values also appear literally in the body that AddClipPostsTheNewClip expects; change them in
// both places.
KyNewClip CompleteClip() {
    KyNewClip clip;
    CopyText(clip.dataSourceId, "ds-1");
    CopyText(clip.dataStorageId, "st-1");
    CopyText(clip.endTime, "2024-05-01T12:10:00Z");
    CopyText(clip.startTime, "2024-05-01T12:00:00Z");
    return clip;
}

class DataStorageTest : public KySdk::Testing::KindTest {
protected:
    Owned<IKyDataStorage> Storage(const Fake::DataStorageSpec& spec = {"st-1", "Primary"}) {
        return Make<KyDataStorage, IKyDataStorage>(Fake::DataStorageDocument(spec));
    }
    // Without "_links" the storage has no address for its actions, which then return
    // ActionUnavailable before any request. The record itself is still filled, so only the missing
    // links can explain the refusal.
    Owned<IKyDataStorage> WithoutLinks() {
        Fake::Json document = Fake::DataStorageDocument({"st-1", "Primary"});
        document.Erase("_links");
        return Make<KyDataStorage, IKyDataStorage>(document);
    }
    // Registers the fake's answers for st-1 only. A test that wants a different answer for one of
    // those paths calls On after this, not before.
    void Serve() { Fake::ServeDataStorage(*server_, {"st-1", "Primary"}); }
};

// The long texts show where the fields cut: the id is 3 + 70 = 73 characters and the name 80, and
// both come out as 63 characters.
TEST_F(DataStorageTest, FillsTheRecordWithEachStorageType) {
    struct Case {
        const char* text;
        KyDataStorageType type;
    };
    // The text is matched with its case: "kys" gives kKys while "KYS" gives kUnknown. An unlisted
    // text such as "nas" also becomes kUnknown and does not make the record fail.
    const Case cases[] = {
        {"rz", KyDataStorageType::kRz},     {"qlm", KyDataStorageType::kQlm},  {"kys", KyDataStorageType::kKys},
        {"edge", KyDataStorageType::kEdge}, {"KYS", KyDataStorageType::kUnknown}, {"nas", KyDataStorageType::kUnknown},
    };
    for (const Case& c : cases) {
        Fake::DataStorageSpec spec("st-" + std::string(70, '7'), std::string(80, 'n'));
        spec.type = c.text;
        spec.failover = true;
        auto storage = Storage(spec);
        EXPECT_EQ(storage->type, c.type) << c.text;
        EXPECT_TRUE(storage->failover);
        EXPECT_EQ(std::string(storage->id), spec.id.substr(0, 63));
        EXPECT_EQ(std::string(storage->name), std::string(63, 'n'));
    }
    // An empty document is accepted. Absent members end up as false, an empty text and kUnknown,
    // so callers never see leftover values in these fields.
    auto sparse = Make<KyDataStorage, IKyDataStorage>(Fake::Json::Object());
    EXPECT_FALSE(sparse->failover);
    EXPECT_STREQ(sparse->name, "");
    EXPECT_EQ(sparse->type, KyDataStorageType::kUnknown);
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(DataStorageTest, AddClipPostsTheNewClip) {
    Serve();
    auto storage = Storage();
    KyNewClip clip = CompleteClip();
    EXPECT_EQ(storage->AddClip(clip), Ok);
    const auto posts = server_->RequestsTo("POST", kPath + "/clips");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].Header("Content-Type"), "application/vnd.tarno.resource+json");
    // The body is compared as exact text, so the order of the members counts as well as their
    // values: "_type" first, then the rest alphabetically. The times must pass through unchanged.
    EXPECT_EQ(posts[0].body,
              R"({"_type":"NewClip","data_source_id":"ds-1","data_storage_id":"st-1",)"
              R"("end_time":"2024-05-01T12:10:00Z","start_time":"2024-05-01T12:00:00Z"})");
    EXPECT_EQ(CountAt("<info> ", "Successfully added new clip"), 1u);

    server_->On("POST", kPath + "/clips", Fake::Reply::Error(503, "StorageUnavailable", "full"));
    EXPECT_EQ(storage->AddClip(clip), StorageUnavailable);
    // The count is still 1, from the first call: a refused clip must not leave a success record
    // behind.
    EXPECT_EQ(Count("Successfully added new clip"), 1u);
}

TEST_F(DataStorageTest, AddClipChecksEachMemberInTurnThenTheLink) {
    struct Row {
        const char* what;
        bool link;
        bool dataSource, dataStorage, end, start;  // which members are set
        KyResult result;
        const char* message;
    };
    const Row rows[] = {
        {"no link, empty record", false, false, false, false, false, InvalidParameter,
         "Unable to add clip, no data source id present in the new clip"},
        {"no link, complete record", false, true, true, true, true, ActionUnavailable,
         "Unable to add clip, action unavailable"},
        {"every member empty", true, false, false, false, false, InvalidParameter,
         "Unable to add clip, no data source id present in the new clip"},
        {"no data storage id", true, true, false, true, true, InvalidParameter,
         "Unable to add clip, no data storage id present in the new clip"},
        {"no end time", true, true, true, false, false, InvalidParameter,
         "Unable to add clip, no end time present in the new clip"},
        {"only the start time empty", true, true, true, true, false, InvalidParameter,
         "Unable to add clip, no start time present in the new clip"},
    };
    for (const Row& row : rows) {
        auto storage = row.link ? Storage() : WithoutLinks();
        KyNewClip clip = CompleteClip();
        if (!row.dataSource) clip.dataSourceId[0] = '\0';
        if (!row.dataStorage) clip.dataStorageId[0] = '\0';
        if (!row.end) clip.endTime[0] = '\0';
        if (!row.start) clip.startTime[0] = '\0';
        const size_t before = Lines().size();
        EXPECT_EQ(storage->AddClip(clip), row.result) << row.what;
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), before + 1) << row.what << ": one record only";
        EXPECT_NE(lines.back().find(row.message), std::string::npos) << row.what << ": " << lines.back();
        EXPECT_NE(lines.back().find("<warn> "), std::string::npos) << row.what;
    }
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(DataStorageTest, NewRecordTextsAreReadNoFurtherThanTheirFields) {
    // A caller that fills a field to its last byte without a NUL gets the field's
    // text, cut to its size less one byte, and nothing of the next field or beyond.
    Serve();
    auto storage = Storage();
    KyNewClip clip;
    // Each memset covers the whole field, including the byte where the terminator would be. Code
    // that searched for a NUL without a limit would run on into the neighbouring field, and the
    // distinct letters would show which one leaked in.
    std::memset(clip.dataSourceId, 'd', sizeof clip.dataSourceId);
    std::memset(clip.dataStorageId, 's', sizeof clip.dataStorageId);
    std::memset(clip.endTime, 'e', sizeof clip.endTime);
    std::memset(clip.startTime, 't', sizeof clip.startTime);
    EXPECT_EQ(storage->AddClip(clip), Ok);
    const auto posts = server_->RequestsTo("POST", kPath + "/clips");
    ASSERT_EQ(posts.size(), 1u);
    // The expected lengths are the field sizes less one: the data source id field holds 1024 bytes
    // and gives 1023 characters, while the other three hold 64 and give 63.
    EXPECT_TRUE(SameJsonText(posts[0].body, "{\"_type\":\"NewClip\",\"data_source_id\":\"" + std::string(1023, 'd') +
                                                "\",\"data_storage_id\":\"" + std::string(63, 's') +
                                                "\",\"end_time\":\"" + std::string(63, 'e') +
                                                "\",\"start_time\":\"" + std::string(63, 't') + "\"}"));

    // Only the device id is filled in. The expected body has no "data_source_ids", so a freshly
    // made record must already stand for no data sources.
    KyNewDeviceAssignment assignment;
    std::memset(assignment.deviceId, 'v', sizeof assignment.deviceId);
    EXPECT_EQ(storage->AssignDevice(assignment), Ok);
    const auto assigns = server_->RequestsTo("POST", kPath + "/assign");
    ASSERT_EQ(assigns.size(), 1u);
    EXPECT_TRUE(SameJsonText(assigns[0].body, R"({"_type":"NewDeviceAssignments","assignments":[)"
                                              R"({"_type":"NewDeviceAssignment","device_id":")" +
                                                  std::string(63, 'v') + "\"}]}"));
}

TEST_F(DataStorageTest, AssignDeviceSendsOneAssignmentWithTheDataSourcesInTheCallersOrder) {
    Serve();
    auto storage = Storage();
    // The ids are in descending order on purpose: if the storage sorted them, the body would show
    // ds-2 before ds-9 and the last case would fail.
    const char* ids[] = {"ds-9", "ds-2"};
    struct Case {
        const char* what;
        const char** dataSourceIds;
        int32_t size;
        const char* body;
    };
    // A count of zero or less means no data sources, even when the pointer is valid, as in the
    // case with -1. The "data_source_ids" member is then left out altogether and not sent as an
    // empty array.
    const Case cases[] = {
        {"no data sources", nullptr, 0,
         R"({"_type":"NewDeviceAssignments","assignments":[{"_type":"NewDeviceAssignment","device_id":"dev-3"}]})"},
        {"a negative count sends none", ids, -1,
         R"({"_type":"NewDeviceAssignments","assignments":[{"_type":"NewDeviceAssignment","device_id":"dev-3"}]})"},
        {"two data sources", ids, 2,
         R"({"_type":"NewDeviceAssignments","assignments":[{"_type":"NewDeviceAssignment",)"
         R"("data_source_ids":["ds-9","ds-2"],"device_id":"dev-3"}]})"},
    };
    for (const Case& c : cases) {
        // Clearing the recorded requests makes the check for exactly one POST apply to this case
        // alone. The log is not cleared, which is why the success records add up to 3 after the
        // loop.
        server_->ClearRequests();
        KyNewDeviceAssignment assignment;
        CopyText(assignment.deviceId, "dev-3");
        // The record only points at the caller's array and copies nothing here, so the array has
        // to stay alive until AssignDevice has returned.
        assignment.dataSourceIds = c.dataSourceIds;
        assignment.dataSourceIdSize = c.size;
        EXPECT_EQ(storage->AssignDevice(assignment), Ok) << c.what;
        const auto posts = server_->RequestsTo("POST", kPath + "/assign");
        ASSERT_EQ(posts.size(), 1u) << c.what;
        EXPECT_EQ(posts[0].body, c.body) << c.what;
    }
    EXPECT_EQ(CountAt("<info> ", "Device has been assigned."), 3u);
}

TEST_F(DataStorageTest, AssignDeviceRefusesAnIncompleteRecordBeforeSending) {
    Serve();
    const char* withGap[] = {"ds-1", nullptr};
    struct Case {
        const char* what;
        bool link;
        const char* deviceId;
        const char** dataSourceIds;
        int32_t size;
        KyResult result;
        const char* message;
    };
    const Case cases[] = {
        {"no link", false, "dev-3", nullptr, 0, ActionUnavailable, "Unable to assign device, action unavailable"},
        {"no link and no device id", false, "", nullptr, 0, InvalidParameter,
         "Unable to assign device, no device id present in the new device assignment"},
        {"no link and a null id", false, "dev-3", withGap, 2, InvalidParameter,
         "Unable to assign device, a data source id is missing in the new device assignment"},
        {"no device id", true, "", nullptr, 0, InvalidParameter,
         "Unable to assign device, no device id present in the new device assignment"},
        {"a count without ids", true, "dev-3", nullptr, 2, InvalidParameter,
         "Unable to assign device, a data source id is missing in the new device assignment"},
        {"a null id", true, "dev-3", withGap, 2, InvalidParameter,
         "Unable to assign device, a data source id is missing in the new device assignment"},
    };
    for (const Case& c : cases) {
        auto storage = c.link ? Storage() : WithoutLinks();
        KyNewDeviceAssignment assignment;
        CopyText(assignment.deviceId, c.deviceId);
        assignment.dataSourceIds = c.dataSourceIds;
        assignment.dataSourceIdSize = c.size;
        const size_t before = CountAt("<warn> ", c.message);
        EXPECT_EQ(storage->AssignDevice(assignment), c.result) << c.what;
        EXPECT_EQ(CountAt("<warn> ", c.message), before + 1) << c.what;
    }
    EXPECT_EQ(server_->RequestCount(), 0u);

    server_->On("POST", kPath + "/assign", Fake::Reply::Error(409, "Conflict", "assigned elsewhere"));
    KyNewDeviceAssignment assignment;
    CopyText(assignment.deviceId, "dev-3");
    EXPECT_EQ(Storage()->AssignDevice(assignment), Conflict);
}

TEST_F(DataStorageTest, UnassignSendsTheDevicesIdAsAResourceReference) {
    Serve();
    Orrery::OrrDataStorage resource;
    // The fake's document is dumped to text and parsed again because the resource takes a
    // JsonObject and the fake builds its own Json type.
    resource.Init(*parent_.GetLoginInfo(), JsonObject::Parse(Fake::DataStorageDocument({"st-1", "Primary"}).Dump()),
                  "5.0");
    // The quotes in the id check the escaping: they must arrive as \" inside the JSON text, or the
    // body would be broken at that point.
    EXPECT_EQ(resource.UnassignDevice("dev-3 \"north\""), Ok);
    const auto posts = server_->RequestsTo("POST", kPath + "/unassign");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body,
              R"({"_type":"Resource.ResourceRefs","value":[{"_type":"ResourceRef","id":"dev-3 \"north\"","type":"Device"}]})");
    EXPECT_EQ(CountAt("<info> ", "Device has been unassigned."), 1u);

    server_->On("POST", kPath + "/unassign", Fake::Reply::Error(409, "Conflict", "not assigned"));
    EXPECT_EQ(resource.UnassignDevice("dev-3"), Conflict);

    Orrery::OrrDataStorage unlinked;
    // An empty object has no links, so this resource has nowhere to send the request and must
    // refuse with a warning.
    unlinked.Init(*parent_.GetLoginInfo(), JsonObject(), "5.0");
    EXPECT_EQ(unlinked.UnassignDevice("dev-3"), ActionUnavailable);
    EXPECT_EQ(CountAt("<warn> ", "Unable to unassign device, action unavailable"), 1u);
}

// The public form sends the id of the caller's device record as it stands, read no
// further than its field; no request reads the device first.
TEST_F(DataStorageTest, UnassignDeviceSendsTheIdOfTheCallersDeviceRecord) {
    Serve();
    auto storage = Storage();
    auto device = Make<KyDevice, IKyDevice>(Fake::DeviceDocument({"dev-3", "North gate"}));
    EXPECT_EQ(storage->UnassignDevice(*device), Ok);
    // The device was made from a document with the id dev-3. Overwriting the public field shows
    // that the id sent is taken from the record at the moment of the call, not from that document.
    std::memset(device->id, 'd', sizeof device->id);  // no NUL in the field
    EXPECT_EQ(storage->UnassignDevice(*device), Ok);
    const auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, kPath + "/unassign");
    }
    EXPECT_EQ(requests[0].body,
              R"({"_type":"Resource.ResourceRefs","value":[{"_type":"ResourceRef","id":"dev-3","type":"Device"}]})");
    EXPECT_EQ(requests[1].body, R"({"_type":"Resource.ResourceRefs","value":[{"_type":"ResourceRef","id":")" +
                                    std::string(63, 'd') + R"(","type":"Device"}]})");
    EXPECT_EQ(CountAt("<info> ", "Device has been unassigned."), 2u);
    EXPECT_EQ(WithoutLinks()->UnassignDevice(*device), ActionUnavailable);
    // The count stays at the two requests sent above, so the storage without links sent nothing.
    EXPECT_EQ(server_->RequestCount(), 2u);
}

TEST_F(DataStorageTest, SetNamePatchesEditThenReadsTheStorageAgain) {
    Serve();
    auto storage = Storage();
    // The record is filled from the read that follows the PATCH, so the reply to that GET must
    // carry the new name before SetName is called; an answer with the old name would put "Primary"
    // back.
    server_->On("GET", kPath, Fake::Reply::Document(Fake::DataStorageDocument({"st-1", "Archive \"B\""})));
    EXPECT_EQ(storage->SetName("Archive \"B\""), Ok);
    const auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "PATCH");
    EXPECT_EQ(requests[0].path, kPath);
    EXPECT_EQ(requests[0].body, R"({"name":"Archive \"B\""})");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_STREQ(storage->name, "Archive \"B\"");

    // A null name is refused as a parameter fault, even though this storage has its links. The
    // next line gives a usable name to a storage without links, which keeps the two causes apart.
    EXPECT_EQ(storage->SetName(nullptr), InvalidParameter);
    EXPECT_EQ(WithoutLinks()->SetName("x"), ActionUnavailable);
    // The result follows the name in the error, not the status alone: 409 gives ResourceLocked
    // here and Conflict in the assign and unassign tests. After the failed PATCH the record keeps
    // the name it had.
    server_->On("PATCH", kPath, Fake::Reply::Error(409, "ResourceLocked", "locked"));
    EXPECT_EQ(storage->SetName("Other"), ResourceLocked);
    EXPECT_STREQ(storage->name, "Archive \"B\"");
}

TEST_F(DataStorageTest, DataSourcesOfTheStorage) {
    std::vector<Fake::Json> sources;
    for (const char* id : {"ds-1", "ds-2"}) sources.push_back(Fake::DataSourceDocument({id, std::string("Camera ") + id}));
    Fake::ServeDataStorage(*server_, {"st-1", "Primary"}, sources);
    auto storage = Storage();
    auto made = KySdk::Testing::ListByTwoCalls<IKyDataSource>(
        [&](KyCollection<IKyDataSource>& collection) { return storage->GetDataSources(collection); }, 2);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_STREQ(made[1]->name, "Camera ds-2");
    EXPECT_EQ(server_->RequestsTo("GET", kPath + "/data_sources")[0].Query("count"), "0");

    KyCollection<IKyDataSource> none;
    EXPECT_EQ(WithoutLinks()->GetDataSources(none), ActionUnavailable);
}

TEST_F(DataStorageTest, DeviceAssignmentsAndTheHostDeviceOfTheStorage) {
    Serve();
    server_->ServeCollection(kPath + "/assignments", "assignments",
                             {Fake::DeviceAssignmentDocument("as-1", "dev-3", "st-1"),
                              Fake::DeviceAssignmentDocument("as-2", "dev-4", "st-1")});
    auto storage = Storage();
    auto assignments = KySdk::Testing::ListByTwoCalls<IKyDeviceAssignment>(
        [&](KyCollection<IKyDeviceAssignment>& collection) { return storage->GetDeviceAssignments(collection); }, 2);
    ASSERT_EQ(assignments.size(), 2u);
    EXPECT_STREQ(assignments[0]->id, "as-1");
    EXPECT_STREQ(assignments[1]->id, "as-2");
    const auto gets = server_->RequestsTo("GET", kPath + "/assignments");
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[0].Query("count"), "0");
    EXPECT_FALSE(gets[0].HasQuery("resource_type"));

    server_->ClearRequests();
    IKyDevice* raw = nullptr;
    ASSERT_EQ(storage->GetHostDevice(raw), Ok);
    Owned<IKyDevice> host(raw);
    EXPECT_STREQ(host->id, "dev-st-1-host");
    EXPECT_STREQ(host->name, "Storage server st-1");
    ASSERT_EQ(server_->RequestCount(), 1u);
    EXPECT_EQ(server_->RequestsTo("GET", kHost).size(), 1u);

    server_->On("GET", kHost, Fake::Reply::Error(404, "NotFound", "gone"));
    IKyDevice* untouched = nullptr;
    EXPECT_EQ(storage->GetHostDevice(untouched), Failure);
    EXPECT_EQ(untouched, nullptr);

    server_->ClearRequests();
    KyCollection<IKyDeviceAssignment> none;
    EXPECT_EQ(WithoutLinks()->GetDeviceAssignments(none), ActionUnavailable);
    EXPECT_EQ(WithoutLinks()->GetHostDevice(untouched), ActionUnavailable);
    EXPECT_EQ(CountAt("<warn> ", "Unable to get assignments, action unavailable"), 1u);
    EXPECT_EQ(server_->RequestCount(), 0u);
}

// The way to the storage configuration: the host device, its configuration, then the
// "kys" link of that configuration.
TEST_F(DataStorageTest, StorageConfigurationIsReachedThroughTheHostDevice) {
    // These two documents each break the chain at one later step: the first host device has no
    // links at all, the second configuration lacks only the "kys" link and keeps the others.
    Fake::Json deviceWithoutConfiguration = Fake::StorageHostDocument("st-1");
    deviceWithoutConfiguration.Erase("_links");
    Fake::Json configurationWithoutKys = Fake::DeviceConfigurationDocument("st-1");
    configurationWithoutKys["_links"].Erase("/tarno/rel/kys");
    // Each case ends in the same ActionUnavailable, so the result cannot tell where the chain
    // stopped. The warnings and the list of paths read do: a path missing from the list was never
    // asked for.
    struct Case {
        const char* what;
        bool storageLinks;
        Fake::Reply device, configuration;
        std::vector<const char*> messages;  // the Warning records, in order
        std::vector<std::string> gets;      // the paths read
    };
    // The rows break the chain one step further each time. NoContent fills in for replies that the
    // row should not reach. A missing host link logs two warnings, the lower step's and the
    // storage's own, while a host device without a configuration link logs only the one about the
    // configuration.
    const Case cases[] = {
        {"no host device link", false, Fake::Reply::NoContent(), Fake::Reply::NoContent(),
         {"Unable to get device, action unavailable", "Unable to get storage configuration, action unavailable"},
         {}},
        {"host device cannot be read", true, Fake::Reply::Error(404, "NotFound", "gone"), Fake::Reply::NoContent(),
         {"Unable to get storage configuration, action unavailable"},
         {kHost}},
        {"host device without configuration", true, Fake::Reply::Document(deviceWithoutConfiguration),
         Fake::Reply::NoContent(), {"Unable to get configuration, action unavailable"}, {kHost}},
        {"configuration cannot be read", true, Fake::Reply::Document(Fake::StorageHostDocument("st-1")),
         Fake::Reply::Error(503, "NotReady", "busy"), {"Unable to get storage configuration, action unavailable"},
         {kHost, kConfiguration}},
        {"configuration without a storage configuration", true,
         Fake::Reply::Document(Fake::StorageHostDocument("st-1")), Fake::Reply::Document(configurationWithoutKys),
         {"Unable to get storage configuration, action unavailable"}, {kHost, kConfiguration}},
    };
    for (const Case& c : cases) {
        server_->ClearRequests();
        server_->On("GET", kHost, c.device);
        server_->On("GET", kConfiguration, c.configuration);
        auto storage = c.storageLinks ? Storage() : WithoutLinks();
        const size_t before = Lines().size();
        // The marker is neither null nor a real object, so the check below notices any write to
        // the pointer, even one that merely resets it to nullptr. It is only compared and must
        // never be dereferenced.
        IKyConfiguration::Storage* configuration = reinterpret_cast<IKyConfiguration::Storage*>(0x1);
        EXPECT_EQ(storage->GetStorageConfiguration(configuration), ActionUnavailable) << c.what;
        EXPECT_EQ(configuration, reinterpret_cast<IKyConfiguration::Storage*>(0x1)) << c.what;

        std::vector<std::string> warnings;
        const auto lines = Lines();
        // Only lines added since this case began are looked at, and only warnings, so records of
        // other levels do not disturb the comparison.
        for (size_t i = before; i < lines.size(); ++i)
            if (lines[i].find("<warn> ") != std::string::npos) warnings.push_back(lines[i]);
        // ASSERT is needed here: the loop below uses the same index for both lists and would read
        // past the end of the messages if there were more warnings than expected.
        ASSERT_EQ(warnings.size(), c.messages.size()) << c.what;
        for (size_t i = 0; i < warnings.size(); ++i)
            EXPECT_NE(warnings[i].find(c.messages[i]), std::string::npos) << c.what << ": " << warnings[i];
        std::vector<std::string> gets;
        for (const auto& request : server_->Requests()) gets.push_back(request.path);
        EXPECT_EQ(gets, c.gets) << c.what;
    }
}

TEST_F(DataStorageTest, StorageConfigurationIsMadeFromTheKysConfigurationOfTheHostDevice) {
    Serve();
    server_->On("GET", kStorageConfiguration,
                Fake::Reply::Document(Fake::StorageConfigurationDocument("st-1", "raid6", 45)));
    auto storage = Storage();
    IKyConfiguration::Storage* raw = nullptr;
    ASSERT_EQ(storage->GetStorageConfiguration(raw), Ok);
    Owned<IKyConfiguration::Storage> configuration(raw);
    EXPECT_STREQ(configuration->frlay, "raid6");
    EXPECT_EQ(configuration->retentionLimit, 45);
    std::vector<std::string> gets;
    for (const auto& request : server_->Requests()) gets.push_back(request.method + " " + request.path);
    // The order of the three reads is part of the check, since each address is found in the
    // document read just before it.
    EXPECT_EQ(gets, (std::vector<std::string>{"GET " + kHost, "GET " + kConfiguration, "GET " + kStorageConfiguration}));

    // The configuration made works on the storage's connection: it reads itself again.
    server_->ClearRequests();
    server_->On("GET", kStorageConfiguration,
                Fake::Reply::Document(Fake::StorageConfigurationDocument("st-1", "rolling", 7)));
    EXPECT_EQ(configuration->Refresh(), Ok);
    EXPECT_STREQ(configuration->frlay, "rolling");
    EXPECT_EQ(server_->RequestsTo("GET", kStorageConfiguration)[0].Header("Cookie"), "auth_token=" + KySdk::Testing::TestToken);

    // A storage configuration that cannot be read hands out nothing.
    server_->On("GET", kStorageConfiguration, Fake::Reply::Error(503, "NotReady", "busy"));
    IKyConfiguration::Storage* untouched = nullptr;
    // Failing at this last step gives Failure, unlike an unreadable host device or configuration,
    // which the table test above expects as ActionUnavailable. Callers can therefore tell the two
    // apart.
    EXPECT_EQ(storage->GetStorageConfiguration(untouched), Failure);
    EXPECT_EQ(untouched, nullptr);
}

TEST_F(DataStorageTest, StorageConfigurationIsReadAndHandedOnByTheResource) {
    Serve();
    Orrery::OrrDataStorage resource;
    resource.Init(*parent_.GetLoginInfo(), JsonObject::Parse(Fake::DataStorageDocument({"st-1", "Primary"}).Dump()),
                  "5.0");
    // The resource is handed the host device's document, so the caller is the one who gets hold of
    // the device; the search for the configuration starts from there.
    const JsonObject device = JsonObject::Parse(Fake::StorageHostDocument("st-1").Dump());
    std::string frlay;
    // The resource does not build the configuration object; it passes the document to the
    // callback. The callback has run by the time GetConfiguration returns, so capturing locals by
    // reference works and the text can be checked on the next line.
    EXPECT_EQ(resource.GetConfiguration(device, [&](const JsonObject& item) { frlay = item.GetString("frlay"); }), Ok);
    EXPECT_EQ(frlay, "rolling");
    EXPECT_EQ(server_->RequestsTo("GET", kStorageConfiguration).size(), 1u);

    server_->On("GET", kStorageConfiguration, Fake::Reply::Error(503, "NotReady", "busy"));
    bool made = false;
    // When the read fails the callback must not run at all, so nothing is ever made from an error
    // reply.
    EXPECT_EQ(resource.GetConfiguration(device, [&](const JsonObject&) { made = true; }), Failure);
    EXPECT_FALSE(made);

    // Without a sink to hand it to, the storage configuration is found but not read.
    server_->ClearRequests();
    EXPECT_EQ(resource.GetConfiguration(device, nullptr), ActionUnavailable);
    EXPECT_TRUE(server_->RequestsTo("GET", kStorageConfiguration).empty());
}

TEST_F(DataStorageTest, DataSourcesListTheirStorages) {
    Fake::Json document = Fake::DataSourceDocument({"ds-1", "Lobby"});
    Fake::AddStorageLinks(document, "ds-1");
    auto source = Make<KyDataSource, IKyDataSource>(document);
    server_->ServeCollection("/data_sources/ds-1/data_storages", "data_storages",
                             {Fake::DataStorageDocument({"st-1", "Primary"})});
    server_->ServeCollection("/data_sources/ds-1/all_data_storages", "data_storages",
                             {Fake::DataStorageDocument({"st-1", "Primary"}),
                              Fake::DataStorageDocument({"st-2", "Failover"})});

    auto storages = KySdk::Testing::ListByTwoCalls<IKyDataStorage>(
        [&](KyCollection<IKyDataStorage>& collection) { return source->GetDataStorages(collection); }, 1);
    ASSERT_EQ(storages.size(), 1u);
    EXPECT_STREQ(storages[0]->name, "Primary");
    EXPECT_EQ(server_->RequestsTo("GET", "/data_sources/ds-1/data_storages")[0].Query("count"), "0");

    auto all = KySdk::Testing::ListByTwoCalls<IKyDataStorage>(
        [&](KyCollection<IKyDataStorage>& collection) { return source->GetAllDataStorages(collection); }, 2);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_STREQ(all[1]->name, "Failover");
    // A collection read under another key is counted from a full first page.
    EXPECT_FALSE(server_->RequestsTo("GET", "/data_sources/ds-1/all_data_storages")[0].HasQuery("count"));
}

TEST_F(DataStorageTest, TheSystemListsItsDataStoragesAndTheyWorkOnItsConnection) {
    Fake::ServeDataStorage(*server_, {"st-1", "Primary"});
    server_->ServeCollection("/data_storages", "data_storages",
                             {Fake::DataStorageDocument({"st-1", "Primary"}),
                              Fake::DataStorageDocument({"st-2", "Edge"})});
    IKySystem* system = LogIn(Token());
    ASSERT_NE(system, nullptr);

    auto storages = KySdk::Testing::ListByTwoCalls<IKyDataStorage>(
        [&](KyCollection<IKyDataStorage>& collection) { return system->GetDataStorages(collection); }, 2);
    ASSERT_EQ(storages.size(), 2u);
    EXPECT_STREQ(storages[0]->id, "st-1");
    EXPECT_EQ(storages[0]->type, KyDataStorageType::kKys);
    KyNewClip clip = CompleteClip();
    EXPECT_EQ(storages[0]->AddClip(clip), Ok);
    const auto posts = server_->RequestsTo("POST", kPath + "/clips");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(posts[0].tls);
}

}  // namespace

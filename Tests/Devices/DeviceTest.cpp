// Devices, device assignments and drivers against the fake system: the device record with
// its status codes, the setters, log creation, silencing and deletion, what belongs to a
// device, assignments, drivers, and where devices come from (the system, a data source,
// a monitor, an event).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Devices/KyDevice.h"
#include "Devices/KyDeviceAssignment.h"
#include "Devices/KyDriver.h"
#include "Events/KyEvent.h"
#include "FakeLumenhaven/ConfigurationDocuments.h"
#include "FakeLumenhaven/DeviceContactDocuments.h"
#include "FakeLumenhaven/DeviceDocuments.h"
#include "FakeLumenhaven/MonitorDocuments.h"
#include "FakeLumenhaven/StorageDocuments.h"
#include "IKyAlarmInput.h"
#include "IKyDataStorage.h"
#include "IKyDevice.h"
#include "IKyDeviceAssignment.h"
#include "IKyDriver.h"
#include "IKyLog.h"
#include "IKyRelayOutput.h"
#include "IKySystem.h"
#include "Recording/KyDataSource.h"
#include "Support/KindTest.h"

namespace KySdk {
namespace Testing {
namespace {

// The id in Encoder() has to stay the last part of this path, because the links in the device
// document are expected below it.
const std::string kSelf = "/devices/dev-4";

// The values test the limits of the record: the model is longer than its field, and the last
// status word is one the library does not know.
Fake::DeviceSpec Encoder() {
    Fake::DeviceSpec spec("dev-4", "Gate encoder");
    spec.type = "encoder";
    spec.state = "offline";
    spec.ip = "192.0.2.44";
    spec.port = 8443;
    spec.model = std::string(80, 'm');
    spec.status = {"initializing", "qlm_member", "rebooting"};
    return spec;
}

class DeviceTest : public KindTest {
protected:
    Owned<KyDevice> MakeDevice(const Fake::DeviceSpec& spec = Encoder()) {
        return MakeServed<KyDevice>(kSelf, Fake::DeviceDocument(spec));
    }
    // The device finds its actions through the links of its document. Without the link, a call
    // must report ActionUnavailable and send nothing.
    Fake::Json WithoutLink(const std::string& relation) {
        Fake::Json document = Fake::DeviceDocument(Encoder());
        document["_links"].Erase(relation);
        return document;
    }
};

TEST_F(DeviceTest, TheRecordIsFilledFromTheDocument) {
    // Fields that Encoder() leaves alone, such as ddid and serial, get their expected values from
    // the defaults of the fake document.
    auto device = MakeDevice();
    EXPECT_TRUE(device->commissioned);
    EXPECT_STREQ(device->id, "dev-4");
    EXPECT_STREQ(device->name, "Gate encoder");
    EXPECT_STREQ(device->ddid, "ddid-420");
    EXPECT_STREQ(device->driverType, "tarno.onvif");
    EXPECT_STREQ(device->ip, "192.0.2.44");
    // The 80 characters of the model are cut to 63, which leaves room for the terminator in a
    // field of 64.
    EXPECT_EQ(std::string(device->model), std::string(63, 'm'));
    EXPECT_STREQ(device->serial, "SN-000420");
    EXPECT_STREQ(device->username, "service");
    EXPECT_STREQ(device->vendor, "Tarno");
    EXPECT_STREQ(device->version, "5.2.1");
    EXPECT_STREQ(device->vip, "198.51.100.20");
    EXPECT_EQ(device->port, 8443);
    EXPECT_EQ(device->state, KyDeviceState::kOffline);
    EXPECT_EQ(device->type, KyDeviceType::kEncoder);
    // The size is asserted before the array is indexed. An unknown word keeps its place as
    // kUnknown, so the three words give three entries.
    ASSERT_EQ(device->statusSize, 3);
    ASSERT_NE(device->status, nullptr);
    EXPECT_EQ(device->status[0], KyDeviceStatus::kInitializing);
    EXPECT_EQ(device->status[1], KyDeviceStatus::kQlmMember);
    EXPECT_EQ(device->status[2], KyDeviceStatus::kUnknown);
}

TEST_F(DeviceTest, TypeAndStatusDefaults) {
    // A new device must not claim a kind. Since kind 0 is a real one, zero-filling the record
    // would not be enough here.
    KyDevice fresh;
    EXPECT_EQ(fresh.type, KyDeviceType::kUnknown);
    EXPECT_EQ(fresh.statusSize, 0);
    EXPECT_EQ(fresh.status, nullptr);

    Fake::DeviceSpec odd = Encoder();
    odd.type = "toaster";
    odd.status.clear();
    Fake::Json document = Fake::DeviceDocument(odd);
    // The member is removed altogether, which is a different case from a document with an empty
    // list.
    document.Erase("status");
    auto device = Make<KyDevice>(document);
    EXPECT_EQ(device->type, KyDeviceType::kUnknown);
    EXPECT_EQ(device->statusSize, 0);
    EXPECT_EQ(device->status, nullptr);

    // Kind 0 is a real kind.
    odd.type = "ky";
    EXPECT_EQ(Make<KyDevice>(Fake::DeviceDocument(odd))->type, KyDeviceType::kKy);

    auto withStatus = MakeDevice();
    server_->On("GET", kSelf, Fake::Reply::Document(document));
    // The device held three status codes before this. A document without the member must clear
    // both size and pointer, so that no old codes stay visible.
    EXPECT_EQ(withStatus->Refresh(), Ok);
    EXPECT_EQ(withStatus->statusSize, 0);
    EXPECT_EQ(withStatus->status, nullptr);
    withStatus->Clear();
    // Clear has to put back kUnknown explicitly, for the same reason as in a new device.
    EXPECT_EQ(withStatus->type, KyDeviceType::kUnknown);
    EXPECT_STREQ(withStatus->id, "");
}

TEST_F(DeviceTest, SettersPatchOneMemberAndReadTheDeviceAgain) {
    struct Case {
        const char* what;
        std::function<KyResult(IKyDevice&)> call;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"port", [](IKyDevice& d) { return d.SetDevicePort(9443); }, R"({"port":9443})"},
        {"driver type", [](IKyDevice& d) { return d.SetDriverType("tarno.rtsp"); }, R"({"driver_type":"tarno.rtsp"})"},
        {"ip", [](IKyDevice& d) { return d.SetIp("192.0.2.45"); }, R"({"ip":"192.0.2.45"})"},
        {"name", [](IKyDevice& d) { return d.SetName("Gate"); }, R"({"name":"Gate"})"},
        {"password", [](IKyDevice& d) { return d.SetPassword(TestPassword.c_str()); },
         R"({"password":")" + TestPassword + "\"}"},
        {"username", [](IKyDevice& d) { return d.SetUsername("root"); }, R"({"username":"root"})"},
        {"version", [](IKyDevice& d) { return d.SetVersion("6.0"); }, R"({"version":"6.0"})"},
    };
    for (const Case& c : cases) {
        auto device = MakeDevice();
        Fake::DeviceSpec after = Encoder();
        after.name = "After";
        after.status = {"qlm_manager"};
        server_->On("PATCH", kSelf, Fake::Reply::NoContent());
        server_->On("GET", kSelf, Fake::Reply::Document(Fake::DeviceDocument(after)));
        server_->ClearRequests();

        EXPECT_EQ(c.call(*device), Ok) << c.what;
        ASSERT_EQ(Sent(), (std::vector<std::string>{"PATCH " + kSelf, "GET " + kSelf})) << c.what;
        EXPECT_EQ(server_->Requests()[0].body, c.body) << c.what;
        EXPECT_STREQ(device->name, "After") << c.what;
        ASSERT_EQ(device->statusSize, 1) << c.what;
        EXPECT_EQ(device->status[0], KyDeviceStatus::kQlmManager);
    }
    // The fixture checks at its end that the password is in no log line.
    EXPECT_GE(Count("Set property: {\"password\":"), 1u);
}

TEST_F(DeviceTest, ARefusedOrImpossibleSetterKeepsTheRecord) {
    auto device = MakeDevice();
    // The result follows the name in the error reply, not the HTTP status: 409 with "PortInUse"
    // gives PortInUse, while Silence below turns 409 with "Conflict" into Conflict.
    server_->On("PATCH", kSelf, Fake::Reply::Error(409, "PortInUse", "taken"));
    server_->ClearRequests();
    EXPECT_EQ(device->SetName("Other"), PortInUse);
    EXPECT_EQ(device->SetDevicePort(80), PortInUse);
    EXPECT_STREQ(device->name, "Gate encoder");
    EXPECT_EQ(device->port, 8443);
    // A refused PATCH must not be followed by a read, so the record keeps the name and port it
    // had.
    EXPECT_TRUE(server_->RequestsTo("GET", kSelf).empty());

    server_->ClearRequests();
    // A null text is turned down before anything is sent, and so is a device without its edit
    // link. The request count below covers both.
    EXPECT_EQ(device->SetIp(nullptr), InvalidParameter);
    EXPECT_EQ(Make<KyDevice>(WithoutLink("edit"))->SetVersion("1"), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(DeviceTest, CreateLogPostsANewLogToTheLinkOfTheDevicesLogs) {
    auto device = MakeDevice();
    const std::string logs = kSelf + "/logs";
    server_->On("GET", logs, Fake::Reply::Document(Fake::DeviceLogsDocument("dev-4")));
    server_->On("POST", logs, Fake::Reply::NoContent());
    bool canCreate = false;
    EXPECT_EQ(device->CanCreateLog(canCreate), Ok);
    EXPECT_TRUE(canCreate);
    server_->ClearRequests();

    EXPECT_EQ(device->CreateLog(), Ok);
    ASSERT_EQ(Sent(), (std::vector<std::string>{"GET " + logs, "POST " + logs}));
    EXPECT_EQ(server_->Requests()[1].body, R"({"_type":"NewLog"})");
    EXPECT_EQ(Count("Log created."), 1u);

    server_->On("POST", logs, Fake::Reply::Error(503, "NotReady", "busy"));
    EXPECT_EQ(device->CreateLog(), NotReady);
}

TEST_F(DeviceTest, CreateLogWithoutItsLinksIsUnavailable) {
    auto device = MakeDevice();
    const std::string logs = kSelf + "/logs";
    // The logs cannot be read: unavailable, not the reply's code.
    server_->On("GET", logs, Fake::Reply::Error(403, "Unauthorized", "no"));
    server_->ClearRequests();
    EXPECT_EQ(device->CreateLog(), ActionUnavailable);
    // The logs offer no add link.
    server_->On("GET", logs, Fake::Reply::Document(Fake::DeviceLogsDocument("dev-4", false)));
    // The logs can be read this time, but the false argument leaves out their add link, so there
    // is nowhere to post.
    EXPECT_EQ(device->CreateLog(), ActionUnavailable);
    EXPECT_TRUE(server_->RequestsTo("POST", logs).empty());

    auto withoutLogs = Make<KyDevice>(WithoutLink("/tarno/rel/logs"));
    // The variable starts as true so that a call which forgets to write it is noticed. Not being
    // able to create a log is an answer and not an error, hence Ok.
    bool canCreate = true;
    EXPECT_EQ(withoutLogs->CanCreateLog(canCreate), Ok);
    EXPECT_FALSE(canCreate);
    server_->ClearRequests();
    EXPECT_EQ(withoutLogs->CreateLog(), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);
    // The three are the unreadable logs, the logs without an add link, and the device without a
    // logs link.
    EXPECT_EQ(Count("Unable to add log, action unavailable"), 3u);
}

TEST_F(DeviceTest, SilenceAndDeleteDevice) {
    auto device = MakeDevice();
    server_->On("POST", kSelf + "/silence", Fake::Reply::NoContent());
    server_->On("DELETE", kSelf, Fake::Reply::NoContent());
    server_->ClearRequests();

    EXPECT_EQ(device->Silence(), Ok);
    EXPECT_EQ(device->DeleteDevice(), Ok);
    ASSERT_EQ(Sent(), (std::vector<std::string>{"POST " + kSelf + "/silence", "DELETE " + kSelf}));
    EXPECT_TRUE(server_->Requests()[0].body.empty());
    EXPECT_EQ(Count("Successfully silenced the device"), 1u);
    EXPECT_EQ(Count("Deleted the object device"), 1u);
    EXPECT_STREQ(device->name, "Gate encoder");  // neither reads the device again

    server_->On("POST", kSelf + "/silence", Fake::Reply::Error(409, "Conflict", "no"));
    EXPECT_EQ(device->Silence(), Conflict);

    server_->ClearRequests();
    EXPECT_EQ(Make<KyDevice>(WithoutLink("/tarno/rel/silence"))->Silence(), ActionUnavailable);
    EXPECT_EQ(Make<KyDevice>(WithoutLink("/tarno/rel/delete"))->DeleteDevice(), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to silence device, action unavailable"), 1u);
    EXPECT_EQ(Count("Unable to delete device, action unavailable"), 1u);
}

TEST_F(DeviceTest, WhatBelongsToADevice) {
    auto device = MakeDevice();
    server_->ServeCollection(kSelf + "/data_sources", "data_sources",
                             {Fake::DataSourceDocument({"ds-1", "Gate"}), Fake::DataSourceDocument({"ds-2", "Road"})});
    server_->ServeCollection(kSelf + "/assignments", "assignments",
                             {Fake::DeviceAssignmentDocument("as-1", "dev-4", "st-1")});
    server_->ServeCollection(kSelf + "/monitors", "monitors", {Fake::MonitorDocument({"mon-1", "Desk"})});

    // The wrapper binds the getter to this device, and ListAll calls it as often as it needs to
    // obtain the items.
    auto sources = ListAll<IKyDataSource>([&](KyCollection<IKyDataSource>& c) { return device->GetDataSources(c); });
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_STREQ(sources[1]->name, "Road");
    auto assignments = ListAll<IKyDeviceAssignment>(
        [&](KyCollection<IKyDeviceAssignment>& c) { return device->GetDeviceAssignments(c); });
    ASSERT_EQ(assignments.size(), 1u);
    EXPECT_STREQ(assignments[0]->id, "as-1");
    auto monitors = ListAll<IKyMonitor>([&](KyCollection<IKyMonitor>& c) { return device->GetMonitors(c); });
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_STREQ(monitors[0]->name, "Desk");
    // The link already names the collection, so no request needs a resource type to narrow it.
    for (const auto& request : server_->Requests()) EXPECT_FALSE(request.HasQuery("resource_type"));

    KyCollection<IKyMonitor> none;
    // The collection is just an argument here: without the link the call ends before it is filled.
    EXPECT_EQ(Make<KyDevice>(WithoutLink("/tarno/rel/monitors"))->GetMonitors(none), ActionUnavailable);
}

// One collection of a device: the ids of its items read by the two-call protocol, and
// the count request alone.
struct ContactCase {
    const char* relation;
    std::function<std::vector<std::string>(IKyDevice&)> ids;
    std::function<KyResult(IKyDevice&)> count;
    std::vector<std::string> expected;
};

// Interface is deduced from the getter's type, so collections with different item types can share
// one table behind plain function objects.
template <typename Interface>
ContactCase ContactCaseOf(const char* relation, KyResult (IKyDevice::*getter)(KyCollection<Interface>&),
                          std::vector<std::string> expected) {
    return {relation,
            [getter](IKyDevice& device) {
                std::vector<std::string> ids;
                // The ids are copied into strings because the items are released when the loop
                // ends.
                for (const auto& item : ListAll(device, getter)) ids.push_back(item->id);
                return ids;
            },
            [getter](IKyDevice& device) {
                // With an empty collection the getter only asks for the count, which is enough to
                // see whether the link is there.
                KyCollection<Interface> collection;
                return (device.*getter)(collection);
            },
            std::move(expected)};
}

// The contacts and logs of a device: collections without a resource type whose items
// are listed under the relation's name.
TEST_F(DeviceTest, TheContactsAndLogsOfADevice) {
    auto device = MakeDevice();
    server_->ServeCollection(kSelf + "/alarm_inputs", "alarm_inputs",
                             {Fake::AlarmInputDocument({"ai-1", "Door"}), Fake::AlarmInputDocument({"ai-2", "Hatch"})});
    server_->ServeCollection(kSelf + "/relay_outputs", "relay_outputs",
                             {Fake::RelayOutputDocument({"ro-1", "Gate"})});
    server_->ServeCollection(kSelf + "/logs", "logs",
                             {Fake::LogDocument({"log-1", kSelf + "/logs/log-1"}),
                              Fake::LogDocument({"log-2", kSelf + "/logs/log-2"})});
    // The relation name serves three purposes below: it ends the request path, completes the
    // link's name and appears in the log message. The three must therefore agree.
    const ContactCase cases[] = {
        ContactCaseOf("alarm_inputs", &IKyDevice::GetAlarmInputs, {"ai-1", "ai-2"}),
        ContactCaseOf("relay_outputs", &IKyDevice::GetRelayOutputs, {"ro-1"}),
        ContactCaseOf("logs", &IKyDevice::GetLogs, {"log-1", "log-2"}),
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.relation);
        EXPECT_EQ(c.ids(*device), c.expected) << c.relation;
        const auto gets = server_->RequestsTo("GET", kSelf + "/" + c.relation);
        ASSERT_EQ(gets.size(), 2u) << c.relation;  // the count, then the page
        // The count request comes first and asks for zero items, so the caller can learn the size
        // before it provides room for a page.
        EXPECT_EQ(gets[0].Query("count"), "0") << c.relation;
        for (const auto& request : gets) EXPECT_FALSE(request.HasQuery("resource_type")) << c.relation;

        // Clearing here also keeps the next relation's checks free of this one's requests.
        server_->ClearRequests();
        auto bare = Make<KyDevice>(WithoutLink(std::string("/tarno/rel/") + c.relation));
        EXPECT_EQ(c.count(*bare), ActionUnavailable) << c.relation;
        EXPECT_EQ(server_->RequestCount(), 0u) << c.relation;
        EXPECT_EQ(Count(std::string("Unable to get ") + c.relation + ", action unavailable"), 1u) << c.relation;
    }
}

// A device and an assignment reach their data storage through their "data_storage" link.
TEST_F(DeviceTest, TheDataStorageOfADeviceAndOfAnAssignment) {
    auto device = MakeDevice();
    auto assignment = Make<KyDeviceAssignment>(Fake::DeviceAssignmentDocument("as-1", "dev-4", "st-2"));
    struct Case {
        const char* what;
        std::string path;
        std::function<KyResult(IKyDataStorage*&)> get;
    };
    // The two links have different forms: the device's storage lies below its own path, while the
    // assignment points straight at storage st-2. Both must be followed as given.
    const Case cases[] = {
        {"device", kSelf + "/data_storage", [&](IKyDataStorage*& s) { return device->GetDataStorage(s); }},
        {"assignment", Fake::DataStoragePath("st-2"), [&](IKyDataStorage*& s) { return assignment->GetDataStorage(s); }},
    };
    for (const Case& c : cases) {
        server_->On("GET", c.path, Fake::Reply::Document(Fake::DataStorageDocument({"st-2", "Archive"})));
        server_->ClearRequests();
        IKyDataStorage* raw = nullptr;
        ASSERT_EQ(c.get(raw), Ok) << c.what;
        // The caller owns the object it receives, so the raw pointer is wrapped at once and
        // released even if a check ends the test.
        Owned<IKyDataStorage> storage(raw);
        EXPECT_STREQ(storage->id, "st-2");
        EXPECT_STREQ(storage->name, "Archive");
        const auto requests = server_->Requests();
        ASSERT_EQ(requests.size(), 1u) << c.what;
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].path, c.path);

        server_->On("GET", c.path, Fake::Reply::Error(404, "NotFound", "gone"));
        IKyDataStorage* untouched = nullptr;
        // A failed read gives the general Failure, not a code for the 404, and the caller's
        // pointer stays null.
        EXPECT_EQ(c.get(untouched), Failure) << c.what;
        EXPECT_EQ(untouched, nullptr) << c.what;
    }
    IKyDataStorage* untouched = nullptr;
    server_->ClearRequests();
    EXPECT_EQ(Make<KyDevice>(WithoutLink("/tarno/rel/data_storage"))->GetDataStorage(untouched), ActionUnavailable);
    // This document has an id and no links at all, so even the link table is missing when the
    // storage is looked up.
    EXPECT_EQ(Make<KyDeviceAssignment>(Fake::Json::Object({{"id", "as-2"}}))->GetDataStorage(untouched),
              ActionUnavailable);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(DeviceTest, AnAssignmentLeadsToItsDeviceAndDataSources) {
    server_->On("GET", "/devices/dev-4", Fake::Reply::Document(Fake::DeviceDocument(Encoder())));
    server_->ServeCollection("/assignments/as-1/data_sources", "data_sources",
                             {Fake::DataSourceDocument({"ds-1", "Gate"})});
    auto assignment = Make<KyDeviceAssignment>(Fake::DeviceAssignmentDocument("as-1", "dev-4", "st-1"));
    EXPECT_STREQ(assignment->id, "as-1");

    IKyDevice* raw = nullptr;
    ASSERT_EQ(assignment->GetDevice(raw), Ok);
    // The device came through the assignment's link, and its type shows that the full document was
    // read and not just an id.
    Owned<IKyDevice> device(raw);
    EXPECT_EQ(device->type, KyDeviceType::kEncoder);
    auto sources =
        ListAll<IKyDataSource>([&](KyCollection<IKyDataSource>& c) { return assignment->GetDataSources(c); });
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_STREQ(sources[0]->id, "ds-1");

    server_->On("GET", "/devices/dev-4", Fake::Reply::Error(404, "NotFound", "gone"));
    // The old pointer now belongs to the wrapper above. It is reset so that the null check after
    // the failed call means something.
    raw = nullptr;
    EXPECT_EQ(assignment->GetDevice(raw), Failure);
    EXPECT_EQ(raw, nullptr);
}

TEST_F(DeviceTest, ADriverIsReadAndReadAgain) {
    // The version has 70 characters and must be cut to 63, like the texts of a device.
    auto driver = MakeServed<KyDriver>("/drivers/drv-1",
                                       Fake::DriverDocument("drv-1", "ONVIF", "onvif", "Tarno", std::string(70, '1')));
    EXPECT_STREQ(driver->name, "ONVIF");
    EXPECT_STREQ(driver->type, "onvif");
    EXPECT_STREQ(driver->vendor, "Tarno");
    EXPECT_EQ(std::string(driver->version), std::string(63, '1'));
    server_->On("GET", "/drivers/drv-1",
                Fake::Reply::Document(Fake::DriverDocument("drv-1", "ONVIF", "onvif", "Tarno", "2.0")));
    // Refresh must replace the long version fully: "2.0" may not be followed by leftovers of the
    // earlier text.
    EXPECT_EQ(driver->Refresh(), Ok);
    EXPECT_STREQ(driver->version, "2.0");
}

TEST_F(DeviceTest, TheSystemListsDevicesAssignmentsAndDriversAndHandsOutItsHost) {
    server_->ServeCollection("/devices", "devices",
                             {Fake::DeviceDocument(Encoder()), Fake::DeviceDocument({"dev-5", "Lobby camera"})});
    server_->ServeCollection("/assignments", "assignments", {Fake::DeviceAssignmentDocument("as-1", "dev-4", "st-1")});
    server_->ServeCollection("/drivers", "drivers", {Fake::DriverDocument("drv-1", "ONVIF", "onvif", "Tarno", "2.0")});
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    auto devices = ListAll<IKyDevice>([&](KyCollection<IKyDevice>& c) { return system->GetDevices(c); });
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_STREQ(devices[0]->id, "dev-4");
    EXPECT_STREQ(devices[1]->name, "Lobby camera");
    // This device was given just an id and a name, so camera is the default type of the fake
    // document.
    EXPECT_EQ(devices[1]->type, KyDeviceType::kCamera);
    auto assignments = ListAll<IKyDeviceAssignment>(
        [&](KyCollection<IKyDeviceAssignment>& c) { return system->GetDeviceAssignments(c); });
    ASSERT_EQ(assignments.size(), 1u);
    auto drivers = ListAll<IKyDriver>([&](KyCollection<IKyDriver>& c) { return system->GetDrivers(c); });
    ASSERT_EQ(drivers.size(), 1u);
    EXPECT_STREQ(drivers[0]->name, "ONVIF");

    IKyDevice* raw = nullptr;
    // No reply is registered here for the host, so its document comes from what the fake server
    // offers by itself.
    ASSERT_EQ(system->GetHostDevice(raw), Ok);
    Owned<IKyDevice> host(raw);
    EXPECT_STREQ(host->id, "dev-host");
    EXPECT_EQ(host->type, KyDeviceType::kCore);
    EXPECT_EQ(host->Refresh(), Ok);
    // One GET comes from GetHostDevice and one from Refresh. The second must use the host path
    // again, although the device's id is "dev-host".
    EXPECT_EQ(server_->RequestsTo("GET", "/devices/host").size(), 2u);
}

TEST_F(DeviceTest, ADataSourceAndAnEventHandOutTheirDevices) {
    server_->On("GET", "/devices/host", Fake::Reply::Document(Fake::DeviceDocument({"dev-host", "Host"})));
    server_->On("GET", "/devices/dev-4", Fake::Reply::Document(Fake::DeviceDocument(Encoder())));
    server_->On("GET", "/devices/dev-5", Fake::Reply::Document(Fake::DeviceDocument({"dev-5", "Lobby camera"})));
    auto source = Make<KyDataSource>(Fake::DataSourceDocument({"ds-1", "Gate"}));
    IKyDevice* raw = nullptr;
    ASSERT_EQ(source->GetHostDevice(raw), Ok);
    // The temporary owner lives until the comparison is done and then releases the device, so raw
    // must not be used again before it is reset.
    EXPECT_STREQ(Owned<IKyDevice>(raw)->name, "Host");

    Fake::Json eventDocument = Fake::EventDocument(Fake::EventSpec("ev-1"));
    // Generator and source lead to different devices, so a getter that follows the wrong link is
    // noticed by the id.
    eventDocument["_links"]["/tarno/rel/generator_device"] = "/devices/dev-4";
    eventDocument["_links"]["/tarno/rel/source_device"] = "/devices/dev-5";
    auto event = Make<KyEvent>(eventDocument);
    raw = nullptr;
    ASSERT_EQ(event->GetGeneratorDevice(raw), Ok);
    EXPECT_STREQ(Owned<IKyDevice>(raw)->id, "dev-4");
    raw = nullptr;
    ASSERT_EQ(event->GetSourceDevice(raw), Ok);
    EXPECT_STREQ(Owned<IKyDevice>(raw)->id, "dev-5");

    Fake::Json bareDocument = Fake::EventDocument(Fake::EventSpec("ev-2"));  // without those links
    // The links are taken out explicitly, so the case holds whether or not the fake event brings
    // them along.
    bareDocument["_links"].Erase("/tarno/rel/generator_device");
    bareDocument["_links"].Erase("/tarno/rel/source_device");
    auto bare = Make<KyEvent>(bareDocument);
    raw = nullptr;
    EXPECT_EQ(bare->GetGeneratorDevice(raw), ActionUnavailable);
    EXPECT_EQ(bare->GetSourceDevice(raw), ActionUnavailable);
    // The same null pointer went through both failed calls, so one check shows that neither of
    // them wrote to it.
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(Count("Unable to get generator_device, action unavailable"), 1u);
    EXPECT_EQ(Count("Unable to get source_device, action unavailable"), 1u);
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

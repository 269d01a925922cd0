// The system object's create operations, event insertion, acknowledging all events and
// the bookmark auto-unlock time against the fake system: what goes on the wire (path,
// body members, members sent only when set), the results, the Warning texts of refused
// records, the read-backs of exports and manual recordings, and that no secret of a
// record reaches the log.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "FakeLumenhaven/ExportDocuments.h"
#include "FakeLumenhaven/StorageDocuments.h"
#include "Support/FakeSystemTest.h"
#include "Support/SameJson.h"

namespace KySdk {
namespace Testing {
namespace {

class CreateTest : public FakeSystemTest {
protected:
    void SetUp() override {
        FakeSystemTest::SetUp();
        system_ = LogIn(Credentials(false));
        ASSERT_NE(system_, nullptr);
        server_->ClearRequests();
    }

    // The login document with `edit` applied, for the next login.
    void ServeSystemDocument(const std::function<void(Fake::Json&)>& edit) {
        const Fake::LoginFlow flow = TestFlow();
        server_->On("GET", Fake::kSystemPath, [flow, edit](const Fake::Request&) {
            Fake::Json document = Fake::SystemDocument(flow);
            edit(document);
            return Fake::Reply::Document(document).WithHeader("Set-Cookie", flow.token + flow.cookieAttributes);
        });
    }

    std::vector<Fake::Request> Posts() const {
        std::vector<Fake::Request> posts;
        for (const auto& request : server_->Requests())
            if (request.method == "POST") posts.push_back(request);
        return posts;
    }

    // The last record that holds `text`; empty when none does.
    std::string RecordWith(const std::string& text) const {
        const auto lines = Lines();
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            if (line->find(text) != std::string::npos) return *line;
        return std::string();
    }

    // The last record holding `text` is at the level and names OrrSystem.cpp.
    void ExpectRecord(const std::string& text, const std::string& level) const {
        const std::string record = RecordWith(text);
        ASSERT_FALSE(record.empty()) << "no record holds: " << text;
        EXPECT_NE(record.find("[OrrSystem.cpp:"), std::string::npos) << record;
        EXPECT_NE(record.find(level == "Info" ? "<info>" : "<warn>"), std::string::npos) << record;
    }

    IKySystem* system_ = nullptr;
};

template <std::size_t N>
void Fill(char (&field)[N], const char* text) {
    std::string(text).copy(field, N - 1);  // the record is all zero: the rest stays NUL
}

KyResourceRef Ref(const char* id, KyResourceType type) {
    KyResourceRef ref;
    Fill(ref.id, id);
    ref.type = type;
    return ref;
}

// AddRule with one trigger of the situation type and references.
KyResult AddRuleWithTrigger(IKySystem& system, const char* situationType, std::vector<KyResourceRef> refs) {
    KyRuleTrigger trigger;
    Fill(trigger.situationType, situationType);
    trigger.sourceRefSize = static_cast<int32_t>(refs.size());
    trigger.sourceRefs = refs.data();
    KyNewRule rule;
    rule.triggerSize = 1;
    rule.triggers = &trigger;
    return system.AddRule(rule);
}

KyResult AddScheduleOf(IKySystem& system, KyScheduleAction action, std::vector<KyNewScheduleTrigger> triggers) {
    KyNewSchedule schedule;
    schedule.action = action;
    schedule.scheduleTriggerSize = static_cast<int32_t>(triggers.size());
    schedule.scheduleTriggers = triggers.empty() ? nullptr : triggers.data();
    return system.AddSchedule(schedule);
}

// ---- bodies ----

struct BodyCase {
    const char* name;
    std::function<KyResult(IKySystem&)> call;
    const char* path;
    const char* body;
    const char* done;  // the Info record
};

std::vector<BodyCase> BodyCases() {
    return {
        {"unlocked bookmark with only the required members",
         [](IKySystem& system) {
             KyNewBookmark bookmark;
             Fill(bookmark.dataSourceId, "ds-1");
             Fill(bookmark.time, "2024-05-01T10:00:00Z");
             Fill(bookmark.lockEndTime, "ignored when unlocked");
             return system.AddBookmark(bookmark);
         },
         "/bookmarks", R"({"_type":"NewBookmark","data_source_id":"ds-1","time":"2024-05-01T10:00:00Z"})",
         "Successfully added bookmark for data source: ds-1"},
        {"locked bookmark with every member",
         [](IKySystem& system) {
             KyNewBookmark bookmark;
             bookmark.isLocked = true;
             Fill(bookmark.dataSourceId, "ds-2");
             Fill(bookmark.time, "t");
             Fill(bookmark.description, "door");
             Fill(bookmark.groupId, "g-1");
             Fill(bookmark.name, "Entry");
             Fill(bookmark.lockStartTime, "s");
             Fill(bookmark.lockEndTime, "e");
             return system.AddBookmark(bookmark);
         },
         "/bookmarks/locked",
         R"({"_type":"NewLockedBookmark","data_source_id":"ds-2","description":"door","end_time":"e",
             "group_id":"g-1","name":"Entry","start_time":"s","time":"t"})",
         "Successfully added bookmark for data source: ds-2"},
        {"public data object with an empty client type",
         [](IKySystem& system) {
             char text[] = "{\"layout\":3}";
             KyNewDataObject object;
             object.data = text;
             return system.AddDataObject(object);
         },
         "/data_objects/public", R"({"_type":"NewDataObject","client_type":"","data":"{\"layout\":3}"})",
         "Successfully added data object: "},
        {"private data object",
         [](IKySystem& system) {
             char text[] = "x";
             KyNewDataObject object;
             object.isPrivate = true;
             Fill(object.clientType, "viewer");
             object.data = text;
             return system.AddDataObject(object);
         },
         "/data_objects/private", R"({"_type":"NewDataObject","client_type":"viewer","data":"x"})",
         "Successfully added data object: viewer"},
        {"device with a camera type, a port and a password",
         [](IKySystem& system) {
             KyNewDevice device;
             Fill(device.ip, "10.0.0.9");
             Fill(device.username, "root");
             Fill(device.password, "dev1ce-Secret");
             device.port = 8080;
             device.type = KyDeviceType::kCamera;
             return system.AddDevice(device);
         },
         "/devices",
         R"({"_type":"NewDevice","auto_commission":false,"ip":"10.0.0.9","password":"dev1ce-Secret","port":8080,
             "type":"camera","username":"root"})",
         "Successfully added device: 10.0.0.9"},
        {"device with a type outside the table and no port",
         [](IKySystem& system) {
             KyNewDevice device;
             device.autoCommission = true;
             Fill(device.ip, "10.0.0.8");
             Fill(device.vendor, "Acme");
             device.port = -1;
             device.type = static_cast<KyDeviceType>(20);
             return system.AddDevice(device);
         },
         "/devices", R"({"_type":"NewDevice","auto_commission":true,"ip":"10.0.0.8","vendor":"Acme"})",
         "Successfully added device: 10.0.0.8"},
        {"device of type 12",
         [](IKySystem& system) {
             KyNewDevice device;
             Fill(device.ip, "h");
             device.type = KyDeviceType::kUi;
             return system.AddDevice(device);
         },
         "/devices", R"({"_type":"NewDevice","auto_commission":false,"ip":"h","type":"ui"})",
         "Successfully added device: h"},
        {"drawing", [](IKySystem& system) { return system.AddDrawing("Floor 2"); }, "/drawings",
         R"({"_type":"NewDrawing","name":"Floor 2"})", "Successfully added drawing:Floor 2"},
        {"monitor with the monitor-wall layout",
         [](IKySystem& system) {
             KyNewMonitor monitor;
             Fill(monitor.name, "Wall 1");
             Fill(monitor.deviceId, "dev-3");
             monitor.number = 4;
             monitor.layout = KyMonitorLayout::kMonitorWall;
             return system.CreateMonitor(monitor);
         },
         "/monitors",
         R"({"_type":"NewMonitor","device_id":"dev-3","layout":"monitorwall","name":"Wall 1","number":4})",
         "Successfully added monitor: Wall 1"},
        {"monitor with a layout outside the table and no device",
         [](IKySystem& system) {
             KyNewMonitor monitor;
             Fill(monitor.name, "M");
             monitor.layout = static_cast<KyMonitorLayout>(21);
             return system.CreateMonitor(monitor);
         },
         "/monitors", R"({"_type":"NewMonitor","device_id":"","name":"M","number":0})",
         "Successfully added monitor: M"},
        {"monitor wall", [](IKySystem& system) { return system.CreateMonitorWall("North"); }, "/monitor_walls",
         R"({"_type":"NewMonitorWall","name":"North"})", "Successfully added monitor wall: North"},
        {"role", [](IKySystem& system) { return system.AddRole("Guards"); }, "/roles",
         R"({"_type":"NewRole","name":"Guards"})", "Successfully added role: Guards"},
        {"folder tag (both flags)",
         [](IKySystem& system) {
             KyNewTag tag;
             tag.isFolder = tag.isPublic = true;
             Fill(tag.name, "Sites");
             return system.AddTag(tag);
         },
         "/tags/folders", R"({"_type":"NewTag","name":"Sites"})", "Successfully added tag: Sites"},
        {"public tag with a parent",
         [](IKySystem& system) {
             KyNewTag tag;
             tag.isPublic = true;
             Fill(tag.name, "Gate");
             Fill(tag.parentId, "tag-1");
             return system.AddTag(tag);
         },
         "/tags", R"({"_type":"NewTag","name":"Gate","parent_id":"tag-1"})", "Successfully added tag: Gate"},
        {"private tag",
         [](IKySystem& system) {
             KyNewTag tag;
             Fill(tag.name, "Mine");
             return system.AddTag(tag);
         },
         "/tags/private", R"({"_type":"NewTag","name":"Mine"})", "Successfully added tag: Mine"},
        {"user with two phone numbers",
         [](IKySystem& system) {
             KyPhoneNumber numbers[2];
             Fill(numbers[0].number, "555-1");
             numbers[0].type = static_cast<KyPhoneType>(2);
             Fill(numbers[1].number, "555-2");
             numbers[1].type = static_cast<KyPhoneType>(9);
             KyNewUser user;
             Fill(user.name, "jdoe");
             Fill(user.password, "us3r-Secret");
             Fill(user.email, "j@example.test");
             user.phoneNumberSize = 2;
             user.phoneNumbers = numbers;
             return system.AddUser(user);
         },
         "/users",
         R"({"_type":"NewUser","change_password":false,"email":"j@example.test","name":"jdoe","password":"us3r-Secret",
             "phone_numbers":[{"number":"555-1","type":"mobile"},{"number":"555-2","type":"other"}]})",
         "Successfully added user: jdoe"},
        {"user without phone numbers",
         [](IKySystem& system) {
             KyNewUser user;
             user.changePassword = true;
             Fill(user.name, "a");
             Fill(user.password, "us3r-Secret");
             return system.AddUser(user);
         },
         "/users", R"({"_type":"NewUser","change_password":true,"name":"a","password":"us3r-Secret"})",
         "Successfully added user: a"},
        {"empty situation",
         [](IKySystem& system) {
             KyNewSituation situation;
             return system.AddSituation(situation);
         },
         "/situations",
         R"({"_type":"NewSituation","ack_needed":false,"audible_loop_delay":0,"audible_notify":false,
             "audible_play_count":0,"auto_ack":0,"expand_banner":false,"log":false,"notify":false,
             "popup_banner":false,"severity":0,"type":""})",
         "Successfully added situation: "},
        {"situation with every member",
         [](IKySystem& system) {
             int32_t snooze[] = {30, 60};
             KyNewSituation situation;
             situation.ackNeeded = situation.log = true;
             Fill(situation.name, "Door forced");
             Fill(situation.sourceDeviceId, "dev-1");
             Fill(situation.type, "app:door");
             situation.severity = 3;
             situation.autoAcknowledge = 90;
             situation.snoozeIntervalSize = 2;
             situation.snoozeIntervals = snooze;
             return system.AddSituation(situation);
         },
         "/situations",
         R"({"_type":"NewSituation","ack_needed":true,"audible_loop_delay":0,"audible_notify":false,
             "audible_play_count":0,"auto_ack":90,"expand_banner":false,"log":true,"name":"Door forced",
             "notify":false,"popup_banner":false,"severity":3,"snooze_intervals":[30,60],
             "source_device_id":"dev-1","type":"app:door"})",
         "Successfully added situation: app:door"},
        {"rule without script, name, time tables or triggers",
         [](IKySystem& system) {
             KyNewRule rule;
             return system.AddRule(rule);
         },
         "/rules", R"({"_type":"NewRule","enabled":false})", "Successfully added rule"},
        {"rule with every member and a trigger of three references",
         [](IKySystem& system) {
             char script[] = "when door then alarm";
             char first[] = "tt-1";
             char second[] = "tt-2";
             char* timeTables[] = {first, second};
             KyResourceRef refs[] = {Ref("ds-1", KyResourceType::kDataSource), Ref("dev-1", KyResourceType::kDevice),
                                     Ref("tag-1", KyResourceType::kTag)};
             KyRuleTrigger triggers[2];
             Fill(triggers[0].situationType, "app:door");
             triggers[0].sourceRefSize = 3;
             triggers[0].sourceRefs = refs;
             KyNewRule rule;
             rule.enabled = true;
             Fill(rule.name, "Door");
             rule.script = script;
             rule.timeTableIdSize = 2;
             rule.timeTableIds = timeTables;
             rule.triggerSize = 2;
             rule.triggers = triggers;
             return system.AddRule(rule);
         },
         "/rules",
         R"({"_type":"NewRule","enabled":true,"name":"Door","script":"when door then alarm",
             "timetable_ids":["tt-1","tt-2"],
             "triggers":[{"_type":"Rule.Trigger","situation_type":"app:door",
                          "source_refs":[{"id":"ds-1","type":"DataSource"},{"id":"dev-1","type":"Device"},
                                         {"id":"tag-1","type":"Tag"}]},
                         {"_type":"Rule.Trigger"}]})",
         "Successfully added rule"},
        {"rule trigger whose references have each resource type, and none",
         [](IKySystem& system) {
             return AddRuleWithTrigger(
                 system, "",
                 {Ref("a", KyResourceType::kDataSource), Ref("b", KyResourceType::kDevice),
                  Ref("c", KyResourceType::kUser), Ref("d", KyResourceType::kDrawing),
                  Ref("e", KyResourceType::kDataStorage), Ref("f", KyResourceType::kTag),
                  Ref("g", KyResourceType::kRelayOutput), Ref("h", KyResourceType::kNone),
                  Ref("", KyResourceType::kTag)});
         },
         "/rules",
         R"({"_type":"NewRule","enabled":false,
             "triggers":[{"_type":"Rule.Trigger","source_refs":[
                 {"id":"a","type":"DataSource"},{"id":"b","type":"Device"},{"id":"c","type":"User"},
                 {"id":"d","type":"Drawing"},{"id":"e","type":"DataStorage"},{"id":"f","type":"Tag"},
                 {"id":"g","type":"RelayOutput"},{"id":"h"},{"type":"Tag"}]}]})",
         "Successfully added rule"},
        {"rule with an empty script",
         [](IKySystem& system) {
             char script[] = "";
             KyNewRule rule;
             rule.script = script;
             return system.AddRule(rule);
         },
         "/rules", R"({"_type":"NewRule","enabled":false})", "Successfully added rule"},
        {"record schedule without triggers",
         [](IKySystem& system) { return AddScheduleOf(system, KyScheduleAction::kRecord, {}); }, "/schedules",
         R"({"_type":"NewSchedule","action":"record","all_data_sources":false,"schedule_triggers":[]})",
         "Successfully added schedule with action type: Record"},
        {"schedule of an unknown action with an empty trigger",
         [](IKySystem& system) { return AddScheduleOf(system, static_cast<KyScheduleAction>(3), {KyNewScheduleTrigger()}); },
         "/schedules",
         R"({"_type":"NewSchedule","action":"record","all_data_sources":false,
             "schedule_triggers":[{"_type":"NewScheduleTrigger","event":""}]})",
         "Successfully added schedule with action type: Unknown"},
        {"event-source schedule with every member",
         [](IKySystem& system) {
             KyKeyValue properties[1];
             Fill(properties[0].key, "zone");
             Fill(properties[0].value, "4");
             KyNewScheduleTrigger triggers[2];
             Fill(triggers[0].event, "app:motion");
             Fill(triggers[0].id, "st-1");
             Fill(triggers[0].timeTableId, "tt-1");
             triggers[0].postTrigger = 5;
             triggers[0].preTrigger = 3;
             triggers[0].timeout = 60;
             triggers[0].eventPropertySize = 1;
             triggers[0].eventProperties = properties;
             triggers[0].framerate = KyFramerate::kLow;
             Fill(triggers[1].event, "app:door");
             triggers[1].postTrigger = -1;
             triggers[1].framerate = KyFramerate::kNormal;
             KyNewSchedule schedule;
             schedule.allDataSources = true;
             Fill(schedule.id, "s-1");
             Fill(schedule.name, "Nights");
             schedule.action = KyScheduleAction::kEventSourceRecord;
             schedule.scheduleTriggerSize = 2;
             schedule.scheduleTriggers = triggers;
             return system.AddSchedule(schedule);
         },
         "/schedules",
         R"({"_type":"NewSchedule","action":"eventsourcerecord","all_data_sources":true,"id":"s-1","name":"Nights",
             "schedule_triggers":[
                 {"_type":"NewScheduleTrigger","event":"app:motion","event_properties":{"zone":"4"},"framerate":"low",
                  "id":"st-1","post_trigger":5,"pre_trigger":3,"timeout":60,"timetable_id":"tt-1"},
                 {"_type":"NewScheduleTrigger","event":"app:door","framerate":"normal"}]})",
         "Successfully added schedule with action type: EventSourceRecord"},
        {"schedule whose trigger count is negative",
         [](IKySystem& system) {
             KyNewSchedule schedule;
             schedule.action = KyScheduleAction::kRecord;
             schedule.scheduleTriggerSize = -2;
             return system.AddSchedule(schedule);
         },
         "/schedules",
         R"({"_type":"NewSchedule","action":"record","all_data_sources":false,"schedule_triggers":[]})",
         "Successfully added schedule with action type: Record"},
        {"time table with only its name",
         [](IKySystem& system) {
             KyNewTimeTable timeTable;
             Fill(timeTable.name, "Weekdays");
             return system.AddTimeTable(timeTable);
         },
         "/timetables", R"({"_type":"NewTimeTable","name":"Weekdays"})", "Successfully added time table: Weekdays"},
        {"time table with every member, a range without day and a range whose times fill their fields",
         [](IKySystem& system) {
             KyWeeklyTimeRange ranges[3];
             Fill(ranges[0].from, "08:00:00");
             Fill(ranges[0].to, "17:00:00");
             ranges[0].day = KyDayOfWeek::kMonday;
             std::memset(ranges[1].to, '9', sizeof ranges[1].to);  // no terminator
             std::memset(ranges[1].from, '1', sizeof ranges[1].from);
             ranges[1].day = KyDayOfWeek::kSunday;
             ranges[2].day = static_cast<KyDayOfWeek>(8);
             KyNewTimeTable timeTable;
             Fill(timeTable.name, "Office");
             Fill(timeTable.id, "tt-9");
             Fill(timeTable.startDate, "2024-01-01");
             Fill(timeTable.endDate, "2024-12-31");
             timeTable.weeklyTimeRangeSize = 3;
             timeTable.weeklyTimeRanges = ranges;
             return system.AddTimeTable(timeTable);
         },
         "/timetables",
         R"({"_type":"NewTimeTable","end_date":"2024-12-31","id":"tt-9","name":"Office","start_date":"2024-01-01",
             "weekly_time_ranges":[{"day":"mon","from":"08:00:00","to":"17:00:00"},
                                   {"day":"sun","from":"11111111","to":"99999999"},{"from":"","to":""}]})",
         "Successfully added time table: Office"},
        {"empty event",
         [](IKySystem& system) {
             KyNewEvent event;
             return system.InsertEvent(event);
         },
         "/events", R"({"_type":"NewEvent","situation_type":"","source_device_id":"","time":""})",
         "Successfully inserted event: "},
        {"event with two properties",
         [](IKySystem& system) {
             KyKeyValue properties[2];
             Fill(properties[0].key, "zone");
             Fill(properties[0].value, "4");
             Fill(properties[1].key, "badge");
             Fill(properties[1].value, "B-17");
             KyNewEvent event;
             Fill(event.situationType, "app:badge");
             Fill(event.id, "ev-1");
             Fill(event.generatorDeviceId, "dev-2");
             event.propertySize = 2;
             event.properties = properties;
             return system.InsertEvent(event);
         },
         "/events",
         R"({"_type":"NewEvent","generator_device_id":"dev-2","id":"ev-1","properties":{"badge":"B-17","zone":"4"},
             "situation_type":"app:badge","source_device_id":"","time":""})",
         "Successfully inserted event: app:badge"},
        {"acknowledge all events", [](IKySystem& system) { return system.AcknowledgeAllEvents(); }, "/events/ack",
         R"({"_type":"Event.Ack"})", "Acknowledged all events"},
    };
}

TEST_F(CreateTest, EachCreatePostsItsRecordToItsAddLinkAndLogsItsSuccessAtInfo) {
    for (const BodyCase& row : BodyCases()) {
        SCOPED_TRACE(row.name);
        server_->ClearRequests();
        EXPECT_EQ(row.call(*system_), Ok);
        const auto posts = Posts();
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].path, row.path);
        EXPECT_TRUE(SameJsonText(posts[0].body, row.body));
        ExpectRecord(row.done, "Info");
    }
}

TEST_F(CreateTest, ATextThatFillsItsFieldIsCutAtTheFieldsEnd) {
    KyNewBookmark bookmark;
    Fill(bookmark.dataSourceId, "ds-1");
    std::memset(bookmark.name, 'n', sizeof bookmark.name);  // no terminator
    Fill(bookmark.time, "t");
    ASSERT_EQ(system_->AddBookmark(bookmark), Ok);
    const std::string expected =
        R"({"_type":"NewBookmark","data_source_id":"ds-1","name":")" + std::string(63, 'n') + R"(","time":"t"})";
    EXPECT_TRUE(SameJsonText(Posts().at(0).body, expected));
}

// ---- refusals ----

struct RefusalCase {
    const char* name;
    std::function<KyResult(IKySystem&)> call;
    KyResult result;
    const char* warning;
};

KyNewExportClip Clip(const char* dataSource, const char* start, const char* end) {
    KyNewExportClip clip;
    Fill(clip.dataSourceId, dataSource);
    Fill(clip.startTime, start);
    Fill(clip.endTime, end);
    return clip;
}

// CreateExport with `count` clips counted; null clips when `clips` is empty.
KyResult CreateExportOf(IKySystem& system, std::vector<KyNewExportClip> clips, int32_t count, KyExportFormat format) {
    KyNewExport record;
    record.exportClipSize = count;
    record.exportClips = clips.empty() ? nullptr : clips.data();
    record.format = format;
    IKyExport* made = nullptr;
    return system.CreateExport(record, made);
}

std::vector<RefusalCase> RefusalCases() {
    return {
        {"bookmark without data source and time (the first check)",
         [](IKySystem& system) {
             KyNewBookmark bookmark;
             return system.AddBookmark(bookmark);
         },
         InvalidParameter, "Unable to add bookmark, no data source present in the new bookmark"},
        {"bookmark without time",
         [](IKySystem& system) {
             KyNewBookmark bookmark;
             Fill(bookmark.dataSourceId, "ds-1");
             return system.AddBookmark(bookmark);
         },
         InvalidParameter, "Unable to add bookmark, no time present in the new bookmark"},
        {"locked bookmark without lock end time",
         [](IKySystem& system) {
             KyNewBookmark bookmark;
             bookmark.isLocked = true;
             Fill(bookmark.dataSourceId, "ds-1");
             Fill(bookmark.time, "t");
             Fill(bookmark.lockStartTime, "s");
             return system.AddBookmark(bookmark);
         },
         InvalidParameter, "Unable to add bookmark, no end time present in the new locked bookmark"},
        {"locked bookmark without lock start time",
         [](IKySystem& system) {
             KyNewBookmark bookmark;
             bookmark.isLocked = true;
             Fill(bookmark.dataSourceId, "ds-1");
             Fill(bookmark.time, "t");
             Fill(bookmark.lockEndTime, "e");
             return system.AddBookmark(bookmark);
         },
         InvalidParameter, "Unable to add bookmark, no start time present in the new locked bookmark"},
        {"data object with a null text",
         [](IKySystem& system) {
             KyNewDataObject object;
             return system.AddDataObject(object);
         },
         InvalidParameter, "Unable to add data object, no data present in the new data object"},
        {"manual recording without data source",
         [](IKySystem& system) {
             KyNewManualRecording recording;
             IKyManualRecording* made = nullptr;
             return system.AddManualRecording(recording, made);
         },
         InvalidParameter, "Unable to add manual recording, no data source ID present in the new manual recording"},
        {"device without IP and with the unknown type (the first check)",
         [](IKySystem& system) {
             KyNewDevice device;
             device.type = KyDeviceType::kUnknown;
             return system.AddDevice(device);
         },
         InvalidParameter, "Unable to add device, no IP present in the new device"},
        {"device with the unknown type",
         [](IKySystem& system) {
             KyNewDevice device;
             Fill(device.ip, "10.0.0.1");
             device.type = KyDeviceType::kUnknown;
             return system.AddDevice(device);
         },
         InvalidParameter, "Unable to add device, no device type present in the new device"},
        {"drawing with a null name", [](IKySystem& system) { return system.AddDrawing(nullptr); }, InvalidParameter,
         "Unable to add drawing, no name present in the new drawing"},
        {"drawing with an empty name", [](IKySystem& system) { return system.AddDrawing(""); }, InvalidParameter,
         "Unable to add drawing, no name present in the new drawing"},
        {"monitor without name",
         [](IKySystem& system) {
             KyNewMonitor monitor;
             return system.CreateMonitor(monitor);
         },
         InvalidParameter, "Unable to add monitor, no name present in the new monitor"},
        {"monitor wall with an empty name (no request at all)",
         [](IKySystem& system) { return system.CreateMonitorWall(""); }, InvalidParameter,
         "Unable to add monitor wall, no name present"},
        {"role with a null name", [](IKySystem& system) { return system.AddRole(nullptr); }, InvalidParameter,
         "Unable to add role, no name present"},
        {"tag without name",
         [](IKySystem& system) {
             KyNewTag tag;
             return system.AddTag(tag);
         },
         InvalidParameter, "Unable to add tag, no name present in the new tag"},
        {"user without name and password (the first check)",
         [](IKySystem& system) {
             KyNewUser user;
             return system.AddUser(user);
         },
         InvalidParameter, "Unable to add user, no name present in the new user"},
        {"user without password",
         [](IKySystem& system) {
             KyNewUser user;
             Fill(user.name, "a");
             return system.AddUser(user);
         },
         InvalidParameter, "Unable to add user, no password present in the new user"},
        {"user whose phone numbers are counted but null",
         [](IKySystem& system) {
             KyNewUser user;
             Fill(user.name, "a");
             Fill(user.password, "us3r-Secret");
             user.phoneNumberSize = 1;
             return system.AddUser(user);
         },
         InvalidParameter, "Unable to add user, no phone numbers present in the new user"},
        {"situation whose snooze intervals are counted but null",
         [](IKySystem& system) {
             KyNewSituation situation;
             situation.snoozeIntervalSize = 2;
             return system.AddSituation(situation);
         },
         InvalidParameter, "Unable to add situation, no snooze intervals present in the new situation"},
        {"event whose properties are counted but null",
         [](IKySystem& system) {
             KyNewEvent event;
             event.propertySize = 1;
             return system.InsertEvent(event);
         },
         InvalidParameter, "Unable to insert event, no properties present in the new event"},
        {"export without clips and format (the clip count first)",
         [](IKySystem& system) { return CreateExportOf(system, {}, 0, KyExportFormat::kUnknown); }, InvalidParameter,
         "Unable to create export, no clips are present in the new export"},
        {"export with a negative clip count",
         [](IKySystem& system) { return CreateExportOf(system, {}, -1, KyExportFormat::kMkvZip); }, InvalidParameter,
         "Unable to create export, no clips are present in the new export"},
        {"export with clips counted but null",
         [](IKySystem& system) { return CreateExportOf(system, {}, 2, KyExportFormat::kMkvZip); }, InvalidParameter,
         "Unable to create export, no clips are present in the new export"},
        {"export with format 0",
         [](IKySystem& system) { return CreateExportOf(system, {Clip("ds-1", "s", "e")}, 1, KyExportFormat::kUnknown); },
         InvalidParameter, "Unable to create export, format provided in the new export is unknown"},
        {"export whose second of three clips has no start time",
         [](IKySystem& system) {
             return CreateExportOf(system, {Clip("ds-1", "s", "e"), Clip("ds-2", "", "e"), Clip("", "", "")}, 3,
                                   KyExportFormat::kMkvZip);
         },
         InvalidParameter, "Unable to create export, no start time present in one of the provided clips"},
        {"export clip without end time",
         [](IKySystem& system) { return CreateExportOf(system, {Clip("ds-1", "s", "")}, 1, KyExportFormat::kMkvZip); },
         InvalidParameter, "Unable to create export, no end time present in one of the provided clips"},
        {"export clip without data source",
         [](IKySystem& system) { return CreateExportOf(system, {Clip("", "s", "e")}, 1, KyExportFormat::kMkvZip); },
         InvalidParameter, "Unable to create export, no data source ID present in one of the provided clips"},
    };
}

TEST_F(CreateTest, ARecordWithoutARequiredMemberIsRefusedWithItsWarningAndNothingIsSent) {
    for (const RefusalCase& row : RefusalCases()) {
        SCOPED_TRACE(row.name);
        server_->ClearRequests();
        EXPECT_EQ(row.call(*system_), row.result);
        EXPECT_EQ(server_->RequestCount(), 0u);
        ExpectRecord(row.warning, "Warning");
    }
}

// Rules, schedules and time tables find their add link in the collection's reply, so
// the record is looked at after that GET; nothing is posted.
std::vector<RefusalCase> FetchedRefusalCases() {
    return {
        {"schedule with action 0",
         [](IKySystem& system) { return AddScheduleOf(system, KyScheduleAction::kUnknown, {}); }, InvalidParameter,
         "Unable to add schedule, unknown action in the new schedule"},
        {"schedule whose triggers are counted but null",
         [](IKySystem& system) {
             KyNewSchedule schedule;
             schedule.action = KyScheduleAction::kRecord;
             schedule.scheduleTriggerSize = 1;
             return system.AddSchedule(schedule);
         },
         InvalidParameter, "Unable to add schedule, no schedule triggers present in the new schedule"},
        {"schedule whose second trigger's event properties are counted but null",
         [](IKySystem& system) {
             KyNewScheduleTrigger trigger;
             trigger.eventPropertySize = 2;
             return AddScheduleOf(system, KyScheduleAction::kRecord, {KyNewScheduleTrigger(), trigger});
         },
         InvalidParameter, "Unable to add schedule, no event properties present in schedule trigger 1"},
        {"time table without name",
         [](IKySystem& system) {
             KyNewTimeTable timeTable;
             return system.AddTimeTable(timeTable);
         },
         InvalidParameter, "Unable to add time table, no name present in the new time table"},
        {"time table whose ranges are counted but null",
         [](IKySystem& system) {
             KyNewTimeTable timeTable;
             Fill(timeTable.name, "Office");
             timeTable.weeklyTimeRangeSize = 1;
             return system.AddTimeTable(timeTable);
         },
         InvalidParameter, "Unable to add time table, no weekly time ranges present in the new time table"},
        {"rule whose time table ids are counted but null",
         [](IKySystem& system) {
             KyNewRule rule;
             rule.timeTableIdSize = 1;
             return system.AddRule(rule);
         },
         InvalidParameter, "Unable to add rule, no time table IDs present in the new rule"},
        {"rule whose second time table id is null",
         [](IKySystem& system) {
             char first[] = "tt-1";
             char* ids[] = {first, nullptr};
             KyNewRule rule;
             rule.timeTableIdSize = 2;
             rule.timeTableIds = ids;
             return system.AddRule(rule);
         },
         InvalidParameter, "Unable to add rule, time table ID 1 of the new rule is null"},
        {"rule whose triggers are counted but null",
         [](IKySystem& system) {
             KyNewRule rule;
             rule.triggerSize = 1;
             return system.AddRule(rule);
         },
         InvalidParameter, "Unable to add rule, no triggers present in the new rule"},
        {"rule whose trigger's references are counted but null",
         [](IKySystem& system) {
             KyRuleTrigger trigger;
             trigger.sourceRefSize = 2;
             KyNewRule rule;
             rule.triggerSize = 1;
             rule.triggers = &trigger;
             return system.AddRule(rule);
         },
         InvalidParameter, "Unable to add rule, trigger 0 of the new rule: its source references are null"},
        {"rule whose trigger's reference has a type outside the resource types",
         [](IKySystem& system) { return AddRuleWithTrigger(system, "x", {Ref("a", static_cast<KyResourceType>(8))}); },
         InvalidParameter, "Unable to add rule, trigger 0 of the new rule: source reference 0 has the type 8"},
    };
}

TEST_F(CreateTest, ARuleScheduleOrTimeTableThatCannotBeSentIsRefusedAfterTheCollectionIsReadAndNothingIsPosted) {
    for (const RefusalCase& row : FetchedRefusalCases()) {
        SCOPED_TRACE(row.name);
        server_->ClearRequests();
        EXPECT_EQ(row.call(*system_), row.result);
        EXPECT_TRUE(Posts().empty());
        ExpectRecord(row.warning, "Warning");
    }
}

TEST_F(CreateTest, AFailedGetOfTheRuleScheduleOrTimeTableCollectionAnswersActionUnavailableBeforeTheRecordIsLookedAt) {
    for (const char* path : {"/rules", "/schedules", "/timetables"})
        server_->On("GET", path, Fake::Reply::Error(409, "Conflict", "busy"));
    KyNewRule rule;
    rule.triggerSize = 1;  // null triggers: refused only once the link is found
    EXPECT_EQ(system_->AddRule(rule), ActionUnavailable);
    ExpectRecord("Unable to add rule, action unavailable", "Warning");
    KyNewSchedule schedule;
    EXPECT_EQ(system_->AddSchedule(schedule), ActionUnavailable);
    ExpectRecord("Unable to add schedule, action unavailable", "Warning");
    KyNewTimeTable timeTable;
    EXPECT_EQ(system_->AddTimeTable(timeTable), ActionUnavailable);
    ExpectRecord("Unable to add time table, action unavailable", "Warning");
    EXPECT_TRUE(Posts().empty());
}

TEST_F(CreateTest, ARuleScheduleOrTimeTableCollectionWithoutItsAddLinkAnswersActionUnavailable) {
    for (const char* kind : {"rules", "schedules", "timetables"})
        server_->On("GET", std::string("/") + kind,
                    Fake::Reply::Document(Fake::Json::Object({{kind, Fake::Json::Array()}})));
    KyNewRule rule;
    EXPECT_EQ(system_->AddRule(rule), ActionUnavailable);
    ExpectRecord("Unable to add rule, action unavailable", "Warning");
    KyNewSchedule schedule;
    schedule.action = KyScheduleAction::kRecord;
    EXPECT_EQ(system_->AddSchedule(schedule), ActionUnavailable);
    ExpectRecord("Unable to add schedule, action unavailable", "Warning");
    KyNewTimeTable timeTable;
    Fill(timeTable.name, "Office");
    EXPECT_EQ(system_->AddTimeTable(timeTable), ActionUnavailable);
    ExpectRecord("Unable to add time table, action unavailable", "Warning");
    EXPECT_TRUE(Posts().empty());
}

// ---- missing links ----

struct UnavailableCase {
    const char* name;
    std::function<KyResult(IKySystem&)> call;
    const char* warning;
};

std::vector<UnavailableCase> UnavailableCases() {
    return {
        {"bookmark",
         [](IKySystem& system) {
             KyNewBookmark bookmark;
             return system.AddBookmark(bookmark);
         },
         "Unable to add bookmark, action unavailable"},
        {"device",
         [](IKySystem& system) {
             KyNewDevice device;
             return system.AddDevice(device);
         },
         "Unable to add device, action unavailable"},
        {"drawing", [](IKySystem& system) { return system.AddDrawing(nullptr); },
         "Unable to add drawing, action unavailable"},
        {"monitor",
         [](IKySystem& system) {
             KyNewMonitor monitor;
             return system.CreateMonitor(monitor);
         },
         "Unable to add monitor, action unavailable"},
        {"role", [](IKySystem& system) { return system.AddRole(""); }, "Unable to add role, action unavailable"},
        {"tag",
         [](IKySystem& system) {
             KyNewTag tag;
             return system.AddTag(tag);
         },
         "Unable to add tag, action unavailable"},
        {"user",
         [](IKySystem& system) {
             KyNewUser user;
             return system.AddUser(user);
         },
         "Unable to add user, action unavailable"},
        {"situation",
         [](IKySystem& system) {
             KyNewSituation situation;
             return system.AddSituation(situation);
         },
         "Unable to add situation, action unavailable"},
        {"event",
         [](IKySystem& system) {
             KyNewEvent event;
             return system.InsertEvent(event);
         },
         "Unable to insert event, action unavailable"},
        {"rule (no collection link)",
         [](IKySystem& system) {
             KyNewRule rule;
             return system.AddRule(rule);
         },
         "Unable to add rule, action unavailable"},
        {"schedule with action 0 (the link comes first)",
         [](IKySystem& system) {
             KyNewSchedule schedule;
             return system.AddSchedule(schedule);
         },
         "Unable to add schedule, action unavailable"},
        {"time table without name (the link comes first)",
         [](IKySystem& system) {
             KyNewTimeTable timeTable;
             return system.AddTimeTable(timeTable);
         },
         "Unable to add time table, action unavailable"},
        {"acknowledge all", [](IKySystem& system) { return system.AcknowledgeAllEvents(); },
         "Unable to acknowledge all events, action unavailable"},
        {"export",
         [](IKySystem& system) {
             KyNewExport record;
             IKyExport* made = nullptr;
             return system.CreateExport(record, made);
         },
         "Unable to create export, action unavailable"},
        {"data object (no collection link)",
         [](IKySystem& system) {
             KyNewDataObject object;
             return system.AddDataObject(object);
         },
         "Unable to add data object, action unavailable"},
        {"manual recording without data source (the link comes first)",
         [](IKySystem& system) {
             KyNewManualRecording recording;
             IKyManualRecording* made = nullptr;
             return system.AddManualRecording(recording, made);
         },
         "Unable to add manual recording, action unavailable"},
        {"monitor wall with an empty name (the link comes first)",
         [](IKySystem& system) { return system.CreateMonitorWall(""); },
         "Unable to add monitor wall, action unavailable"},
        {"auto-unlock time, read",
         [](IKySystem& system) {
             int32_t time = 7;
             const KyResult result = system.GetAutoUnlockTime(time);
             EXPECT_EQ(time, 0);
             return result;
         },
         "Unable to get auto-unlock time, action unavailable"},
        {"auto-unlock time, set", [](IKySystem& system) { return system.SetAutoUnlockTime(5); },
         "Unable to set property, action unavailable"},
    };
}

TEST_F(CreateTest, ASystemWithoutTheCollectionOrItsAddLinkAnswersActionUnavailableBeforeLookingAtTheRecord) {
    ServeSystemDocument([](Fake::Json& document) {
        document.Erase("_embedded");
        for (const char* relation :
             {"data_objects", "manual_recordings", "monitor_walls", "bookmarks", "rules", "schedules", "timetables"})
            document["_links"].Erase(std::string("/tarno/rel/") + relation);
    });
    IKySystem* bare = LogIn(Credentials(false));
    ASSERT_NE(bare, nullptr);
    for (const UnavailableCase& row : UnavailableCases()) {
        SCOPED_TRACE(row.name);
        server_->ClearRequests();
        EXPECT_EQ(row.call(*bare), ActionUnavailable);
        EXPECT_EQ(server_->RequestCount(), 0u);
        ExpectRecord(row.warning, "Warning");
    }
}

TEST_F(CreateTest, AFetchedCollectionWithoutItsAddLinkAnswersActionUnavailable) {
    server_->On("GET", "/monitor_walls", Fake::Reply::Document(Fake::Json::Object({{"monitor_walls", Fake::Json::Array()}})));
    EXPECT_EQ(system_->CreateMonitorWall("North"), ActionUnavailable);
    EXPECT_TRUE(Posts().empty());
    ExpectRecord("Unable to add monitor wall, action unavailable", "Warning");
}

TEST_F(CreateTest, AFailedGetOfAFetchedCollectionReturnsItsResult) {
    server_->On("GET", "/data_objects", Fake::Reply::Error(409, "Conflict", "busy"));
    server_->On("GET", "/monitor_walls", Fake::Reply::Error(409, "Conflict", "busy"));
    char text[] = "x";
    KyNewDataObject object;
    object.isPrivate = true;
    object.data = text;
    EXPECT_EQ(system_->AddDataObject(object), Conflict);
    EXPECT_EQ(system_->CreateMonitorWall("North"), Conflict);
    EXPECT_TRUE(Posts().empty());
}

TEST_F(CreateTest, AFailedPostReturnsTheRepliesResult) {
    server_->On("POST", "/roles", Fake::Reply::Error(409, "Conflict", "exists"));
    EXPECT_EQ(system_->AddRole("Guards"), Conflict);
    EXPECT_TRUE(RecordWith("Successfully added role").empty());
}

// ---- exports ----

class ExportCreateTest : public CreateTest {
protected:
    void ServeReadBack() {
        server_->On("GET", "/exports/new-1", Fake::Reply::Document(Fake::ExportDocument({"new-1", "Read back"})));
    }

    KyResult Create(KyNewExport& record, IKyExport*& made) {
        clips_ = {Clip("ds-1", "2024-05-01T10:00:00Z", "2024-05-01T10:05:00Z"), Clip("ds-2", "s", "e")};
        Fill(clips_[1].dataEncodingId, "enc-2");
        record.exportClipSize = 2;
        record.exportClips = clips_.data();
        return system_->CreateExport(record, made);
    }

    std::vector<KyNewExportClip> clips_;
};

const char* const kProtection = "pr0tect-Th1s";

TEST_F(ExportCreateTest, AnUnnamedExportGetsTheDefaultNameInTheBodyAndTheRecordAndIsReadBack) {
    ServeReadBack();
    KyNewExport record;
    record.format = KyExportFormat::kMkvZip;
    Fill(record.password, kProtection);
    IKyExport* made = nullptr;
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(Create(record, made), Ok);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->id, "new-1");
    made->Delete();

    const std::string name = record.name;
    ASSERT_EQ(name.size(), 21u);
    EXPECT_EQ(name.substr(0, 6), "KySdk_");
    char earliest[32] = {};
    std::tm utc{};
    gmtime_r(&before, &utc);
    std::strftime(earliest, sizeof earliest, "KySdk_%Y%m%dT%H%M%S", &utc);
    EXPECT_GE(name, std::string(earliest));

    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/exports");
    EXPECT_TRUE(SameJsonText(posts[0].body, std::string(R"({"_type":"NewExport","export_clips":[
        {"_type":"NewExportClip","data_source_id":"ds-1","end_time":"2024-05-01T10:05:00Z","start_time":"2024-05-01T10:00:00Z"},
        {"_type":"NewExportClip","data_encoding_id":"enc-2","data_source_id":"ds-2","end_time":"e","start_time":"s"}],
        "format":"application/vnd.tarno.mkvzip","name":")") + name + R"(","protect":"pr0tect-Th1s"})"));
    EXPECT_EQ(server_->RequestsTo("GET", "/exports/new-1").size(), 1u);
    ExpectRecord("Created new export: new-1", "Info");
    EXPECT_EQ(Count(kProtection), 0u);  // the protection text is masked in the request-body record
    EXPECT_GT(Count("\"protect\""), 0u);
}

TEST_F(ExportCreateTest, ANamedExportIsSentUnchangedAsMp4WithoutProtection) {
    ServeReadBack();
    KyNewExport record;
    Fill(record.name, "Lobby");
    record.format = static_cast<KyExportFormat>(2);
    IKyExport* made = nullptr;
    ASSERT_EQ(Create(record, made), Ok);
    made->Delete();
    EXPECT_STREQ(record.name, "Lobby");
    const std::string body = Posts().at(0).body;
    EXPECT_NE(body.find(R"("format":"video/mp4")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("name":"Lobby")"), std::string::npos) << body;
    EXPECT_EQ(body.find("protect"), std::string::npos) << body;
}

TEST_F(ExportCreateTest, AServerErrorToThePostGivesFailureNotTheServersCode) {
    server_->On("POST", "/exports", Fake::Reply::Error(507, "ExportStorageFull", "full"));
    KyNewExport record;
    record.format = KyExportFormat::kMkvZip;
    Fill(record.password, kProtection);
    IKyExport* made = reinterpret_cast<IKyExport*>(0x10);
    EXPECT_EQ(Create(record, made), Failure);
    EXPECT_EQ(made, nullptr);
    ExpectRecord("Failed to create new export", "Warning");
    EXPECT_EQ(std::string(record.name).substr(0, 6), "KySdk_");  // kept whatever the outcome
    EXPECT_EQ(Count(kProtection), 0u);
}

TEST_F(ExportCreateTest, AFailedReadBackGivesFailureAndLogsWhereTheExportIs) {
    server_->On("GET", "/exports/new-1", Fake::Reply::Error(404, "NotFound", "not yet"));
    KyNewExport record;
    record.format = KyExportFormat::kMkvZip;
    IKyExport* made = nullptr;
    EXPECT_EQ(Create(record, made), Failure);
    EXPECT_EQ(made, nullptr);
    ExpectRecord("Failed to create new export", "Warning");
    ExpectRecord("/exports/new-1", "Warning");
}

// ---- manual recordings ----

TEST_F(CreateTest, AManualRecordingIsReadBackFromItsLocation) {
    Fake::ServeManualRecording(*server_, Fake::ManualRecordingSpec("new-1"));
    KyNewManualRecording recording;
    Fill(recording.dataSourceId, "ds-1");
    recording.preRecord = 5;
    recording.postRecord = 10;
    IKyManualRecording* made = nullptr;
    ASSERT_EQ(system_->AddManualRecording(recording, made), Ok);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->id, "new-1");
    made->Delete();
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/manual_recordings");
    EXPECT_TRUE(SameJsonText(
        posts[0].body, R"({"_type":"NewManualRecording","data_source_id":"ds-1","post_record":10,"pre_record":5})"));
    ExpectRecord("Successfully added manual recording: new-1", "Info");
}

TEST_F(CreateTest, AManualRecordingWithoutLocationIsOkWithoutAnObject) {
    server_->On("POST", "/manual_recordings", Fake::Reply::NoContent());
    KyNewManualRecording recording;
    Fill(recording.dataSourceId, "ds-1");
    IKyManualRecording* earlier = reinterpret_cast<IKyManualRecording*>(0x10);
    IKyManualRecording* made = earlier;
    EXPECT_EQ(system_->AddManualRecording(recording, made), Ok);
    EXPECT_EQ(made, earlier);
    ExpectRecord("Successfully added manual recording", "Warning");
}

TEST_F(CreateTest, AManualRecordingThatCannotBeReadBackGivesFailureAndLogsItsLocation) {
    server_->On("GET", "/manual_recordings/new-1", Fake::Reply::Error(404, "NotFound", "gone"));
    KyNewManualRecording recording;
    Fill(recording.dataSourceId, "ds-1");
    IKyManualRecording* made = nullptr;
    EXPECT_EQ(system_->AddManualRecording(recording, made), Failure);
    EXPECT_EQ(made, nullptr);
    ExpectRecord("/manual_recordings/new-1", "Warning");
}

// ---- secrets ----

TEST_F(CreateTest, DeviceAndUserPasswordsNeverReachTheLog) {
    for (const BodyCase& row : BodyCases()) row.call(*system_);
    EXPECT_EQ(Count("dev1ce-Secret"), 0u);
    EXPECT_EQ(Count("us3r-Secret"), 0u);
    EXPECT_GT(Count("Request Body"), 0u);
}

// ---- bookmark auto-unlock time ----

TEST_F(CreateTest, TheAutoUnlockTimeIsReadFromTheBookmarkCollection) {
    int32_t time = 7;
    EXPECT_EQ(system_->GetAutoUnlockTime(time), Ok);  // the collection holds no "auto_unlock"
    EXPECT_EQ(time, 0);

    server_->On("GET", "/bookmarks", Fake::Reply::Document(Fake::Json::Object({{"auto_unlock", 30}})));
    EXPECT_EQ(system_->GetAutoUnlockTime(time), Ok);
    EXPECT_EQ(time, 30);

    server_->On("GET", "/bookmarks", Fake::Reply::Error(409, "Conflict", "busy"));
    EXPECT_EQ(system_->GetAutoUnlockTime(time), Conflict);
    EXPECT_EQ(time, 0);
}

TEST_F(CreateTest, SettingTheAutoUnlockTimePatchesTheBookmarkCollectionsEditLink) {
    server_->On("GET", "/bookmarks",
                Fake::Reply::Document(Fake::Json::Object(
                    {{"auto_unlock", 10}, {"_links", Fake::Json::Object({{"edit", "/bookmarks/settings"}})}})));
    server_->On("PATCH", "/bookmarks/settings", Fake::Reply::NoContent());
    EXPECT_EQ(system_->SetAutoUnlockTime(30), Ok);
    const auto patches = server_->RequestsTo("PATCH", "/bookmarks/settings");
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].body, R"({"auto_unlock":30})");
    ExpectRecord(R"(Set property: {"auto_unlock":30})", "Info");

    server_->On("GET", "/bookmarks", Fake::Reply::Document(Fake::Json::Object({{"auto_unlock", 10}})));
    EXPECT_EQ(system_->SetAutoUnlockTime(30), ActionUnavailable);  // no edit link
    EXPECT_EQ(server_->RequestsTo("PATCH", "/bookmarks/settings").size(), 1u);
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

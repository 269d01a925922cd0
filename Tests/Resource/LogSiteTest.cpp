// Which source file each record names. A record names the file of the class whose
// operation wrote it, also when a shared helper (the size protocol, a setter, a fetch,
// the action helper) writes it for that class. One row per operation and record; each
// kind adds its rows here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Devices/KyPtzController.h"
#include "Devices/KyPtzLock.h"
#include "Events/KyEvent.h"
#include "Events/KyRule.h"
#include "Events/KySchedule.h"
#include "Events/KyScheduleTrigger.h"
#include "Events/KyTimeTable.h"
#include "FakeLumenhaven/FakeLumenhaven.h"
#include "Json/JsonObject.h"
#include "Recording/KyDataSource.h"
#include "Resource/OrrTemplates.h"
#include "Support/LogTestSupport.h"

namespace KySdk {
namespace Testing {
namespace {

// A public object of class T made from `document` (no links by default), wired to
// `parent`; released with Delete.
template <typename T>
std::shared_ptr<T> Made(const Orrery::OrrBase& parent, const std::string& document = "{\"id\":\"x-1\"}") {
    T* object = nullptr;
    MakeObject<T>(parent, object, JsonObject::Parse(document));
    return std::shared_ptr<T>(object, [](T* made) { made->Delete(); });
}

struct Row {
    const char* operation;
    std::function<void(const Orrery::OrrBase& parent)> call;
    const char* message;  // a text of the record
    const char* site;     // the "[File.cpp:" that the record names
};

// A collection record with no array: the count request, which no link here allows.
template <typename Slot>
KyCollection<Slot> CountOnly() {
    return KyCollection<Slot>();
}

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        // data sources
        {"IKyDataSource::GetRtspEndpoint without rtsp",
         [](const Orrery::OrrBase& parent) {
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
             IKyPtzController* controller = nullptr;
             Made<KyDataSource>(parent)->GetPtzController(controller);
         },
         "Unable to get ptz_controller, action unavailable", "[KyDataSource.cpp:"},
        {"IKyDataSource::CreateMjpegDataSession without mjpeg",
         [](const Orrery::OrrBase& parent) {
             IKyDataSession* session = nullptr;
             Made<KyDataSource>(parent)->CreateMjpegDataSession(session);
         },
         "Unable to create mjpeg data session, mjpeg is not supported", "[KyDataSource.cpp:"},
        // PTZ
        {"IKyPtzController::AbsoluteMove without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyPtzController>(parent)->AbsoluteMove(1, 2, 3); },
         "Unable to move ptz, action unavailable", "[OrrPtzController.cpp:"},
        {"IKyPtzController::GetPtzLock without its link",
         [](const Orrery::OrrBase& parent) {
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
        // rules
        {"IKyRule::Halt without its link", [](const Orrery::OrrBase& parent) { Made<KyRule>(parent)->Halt(); },
         "Unable to halt script, action unavailable", "[OrrRule.cpp:"},
        {"IKyRule::GetScript with too small a size",
         [](const Orrery::OrrBase& parent) {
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
             auto tables = CountOnly<IKyTimeTable>();
             Made<KyRule>(parent)->GetTimeTables(tables);
         },
         "Unable to get timetables, action unavailable", "[KyRule.cpp:"},
        {"IKyRule::SetTriggers with a null trigger",
         [](const Orrery::OrrBase& parent) {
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
             auto triggers = CountOnly<IKyScheduleTrigger>();
             Made<KySchedule>(parent, R"({"schedule_triggers":[{"id":"st-1"}]})")->GetScheduleTriggers(triggers);
         },
         "Unable to get schedule triggers, insufficient buffer size provided", "[OrrSchedule.cpp:"},
        {"IKySchedule::SetAction with kUnknown",
         [](const Orrery::OrrBase& parent) { Made<KySchedule>(parent)->SetAction(KyScheduleAction::kUnknown); },
         "Unable to set action using kUnknown", "[KySchedule.cpp:"},
        {"IKySchedule::LinkResource without its link",
         [](const Orrery::OrrBase& parent) {
             Made<KySchedule>(parent)->LinkResource(*Made<KyDataSource>(parent));
         },
         "Unable to link sources, action unavailable", "[KySchedule.cpp:"},
        {"IKySchedule::DeleteSchedule without its link",
         [](const Orrery::OrrBase& parent) { Made<KySchedule>(parent)->DeleteSchedule(); },
         "Unable to delete schedule, action unavailable", "[KySchedule.cpp:"},
        {"IKySchedule::GetLinkedResources without its link",
         [](const Orrery::OrrBase& parent) {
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
             const KyWeeklyTimeRange range;
             const KyWeeklyTimeRange* ranges[] = {&range};
             Made<KyTimeTable>(parent)->SetWeeklyTimeRanges(ranges, 1);
         },
         "Unable to set weekly time range, the end time of a time range value is empty", "[KyTimeTable.cpp:"},
    };
    return rows;
}

class LogSiteTest : public LogFolderTest {
protected:
    void SetUp() override {
        LogFolderTest::SetUp();
        Logger::SetLogLevel(Trace);
        KyLoginInfo record;
        CopyText(record.ipAddress, Fake::FakeLumenhaven::Host());
        record.port = server_.Port();
        record.useSsl = true;
        ASSERT_EQ(parent_.Init(record, JsonObject(), "5.0"), Ok);
    }

    // The last record that holds `message`; empty when none does.
    std::string LastRecordWith(const std::string& message) {
        const std::vector<std::string> lines = Lines();
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            if (line->find(message) != std::string::npos) return *line;
        }
        return std::string();
    }

    Fake::FakeLumenhaven server_;
    Orrery::OrrBase parent_;
};

TEST_F(LogSiteTest, EachRecordNamesTheFileOfTheClassWhoseOperationWroteIt) {
    for (const Row& row : Rows()) {
        row.call(parent_);
        const std::string record = LastRecordWith(row.message);
        ASSERT_FALSE(record.empty()) << row.operation << ": no record holds \"" << row.message << "\"";
        EXPECT_NE(record.find(row.site), std::string::npos) << row.operation << ": " << record;
    }
    EXPECT_EQ(server_.RequestCount(), 0u);  // every row is refused before it sends
}

TEST_F(LogSiteTest, ARecordThatWillNotBeWrittenIsNotPutTogether) {
    Logger::SetLogLevel(Fatal);
    int formatted = 0;
    auto message = [&formatted]() {
        ++formatted;
        return std::string("never written");
    };
    EXPECT_EQ(KY_LOG(InvalidParameter, message(), Warning), InvalidParameter);
    EXPECT_EQ(formatted, 0);
    EXPECT_EQ(KY_LOG(InvalidParameter, message(), Fatal), InvalidParameter);
    EXPECT_EQ(formatted, 1);
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

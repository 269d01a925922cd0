// Which source file each record names. A record names the file of the class whose
// operation wrote it, also when a shared helper (the size protocol, a setter, a fetch,
// the action helper) writes it for that class. One row per operation and record; each
// kind adds its rows here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Admin/KyUser.h"
#include "Devices/KyDevice.h"
#include "Devices/KyDeviceAssignment.h"
#include "Devices/KyPtzController.h"
#include "Devices/KyPtzLock.h"
#include "Displays/KyMonitor.h"
#include "Displays/KyMonitorCell.h"
#include "Displays/KyMonitorWall.h"
#include "Events/KyEvent.h"
#include "FakeLumenhaven/FakeLumenhaven.h"
#include "Json/JsonObject.h"
#include "Recording/KyDataSource.h"
#include "Recording/KyExport.h"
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
        {"IKyEvent::GetSourceUser without its link",
         [](const Orrery::OrrBase& parent) {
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
             IKyUser* user = nullptr;
             Made<KyExport>(parent)->GetUser(user);
         },
         "Unable to get user, action unavailable", "[KyExport.cpp:"},
        // users
        {"IKyUser::GetAccountState without its link",
         [](const Orrery::OrrBase& parent) {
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
             KyCollection<KyMonitorLayout> layouts;
             Made<KyMonitor>(parent)->GetAvailableLayouts(layouts);
         },
         "Unable to get layout limits, insufficient buffer size provided", "[OrrMonitor.cpp:"},
        {"IKyMonitor::GetMonitorCells without room",
         [](const Orrery::OrrBase& parent) {
             auto cells = CountOnly<IKyMonitorCell>();
             Made<KyMonitor>(parent, R"({"cells":[{"index":0}]})")->GetMonitorCells(cells);
         },
         "Unable to get monitor cells, insufficient buffer size provided", "[OrrMonitor.cpp:"},
        {"IKyMonitor::SetLayout outside the table",
         [](const Orrery::OrrBase& parent) { Made<KyMonitor>(parent)->SetLayout(static_cast<KyMonitorLayout>(21)); },
         "Unable to set layout, 21 is not one of its values", "[KyMonitor.cpp:"},
        {"IKyMonitor::RemoveMonitor without its link",
         [](const Orrery::OrrBase& parent) { Made<KyMonitor>(parent)->RemoveMonitor(); },
         "Unable to delete monitor, action unavailable", "[KyMonitor.cpp:"},
        {"IKyMonitorCell::SetSpeed without an edit link",
         [](const Orrery::OrrBase& parent) { Made<KyMonitorCell>(parent)->SetSpeed(1.0f); },
         "Unable to set property, action unavailable", "[KyMonitorCell.cpp:"},
        {"IKyMonitorWall::SetPositions with a null array",
         [](const Orrery::OrrBase& parent) { Made<KyMonitorWall>(parent)->SetPositions(nullptr, 1); },
         "Unable to set positions, no positions given", "[KyMonitorWall.cpp:"},
        {"IKyMonitorWall::GetMonitors without its link",
         [](const Orrery::OrrBase& parent) {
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

// Which source file each record names. A record names the file of the class whose
// operation wrote it, also when a shared helper (the size protocol, a setter, a fetch,
// the action helper) writes it for that class. One row per operation and record; each
// kind adds its rows here.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Admin/KyConfiguration.h"
#include "Admin/KyLog.h"
#include "Admin/KyResourceLock.h"
#include "Admin/KyResourceRel.h"
#include "Devices/KyPtzController.h"
#include "Displays/KyDrawing.h"
#include "Displays/KyMarker.h"
#include "Devices/KyPtzLock.h"
#include "Events/KyEvent.h"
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
        {"IKyDataSource::GetMotionConfiguration without its link",
         [](const Orrery::OrrBase& parent) {
             IKyConfiguration::Motion* motion = nullptr;
             Made<KyDataSource>(parent)->GetMotionConfiguration(motion);
         },
         "Unable to get config_motion, action unavailable", "[KyDataSource.cpp:"},
        {"IKyDataSource::GetVideoRelations without its link",
         [](const Orrery::OrrBase& parent) {
             auto relations = CountOnly<IKyResourceRel>();
             Made<KyDataSource>(parent)->GetVideoRelations(relations);
         },
         "Unable to get video_rels, action unavailable", "[KyDataSource.cpp:"},
        // configuration
        {"IKyConfiguration::Cluster::GetNodes with too small an array",
         [](const Orrery::OrrBase& parent) {
             auto nodes = CountOnly<IKyConfiguration::Node>();
             Made<KyConfiguration::Cluster>(parent, R"({"nodes":[{"host":"a"}]})")->GetNodes(nodes);
         },
         "Unable to get nodes, insufficient buffer size provided", "[OrrConfiguration.cpp:"},
        {"IKyConfiguration::Cluster::GetTimeConfig without its link",
         [](const Orrery::OrrBase& parent) {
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
             int32_t size = 0;
             Made<KyLog>(parent)->GetEndpoint(nullptr, &size);
         },
         "Unable to get log endpoint, endpoint unavailable", "[OrrLog.cpp:"},
        {"IKyLog::GetEndpoint with too small a buffer",
         [](const Orrery::OrrBase& parent) {
             int32_t size = 0;
             Made<KyLog>(parent, R"({"_links":{"/tarno/rel/data":"/logs/1/data"}})")->GetEndpoint(nullptr, &size);
         },
         "Unable to get the log endpoint, insufficient buffer size provided", "[KyLog.cpp:"},
        {"IKyLog::DeleteLog without its link",
         [](const Orrery::OrrBase& parent) { Made<KyLog>(parent)->DeleteLog(); },
         "Unable to delete log, action unavailable", "[KyLog.cpp:"},
        {"IKyResourceLock::DeleteLock without its link",
         [](const Orrery::OrrBase& parent) { Made<KyResourceLock>(parent)->DeleteLock(); },
         "Unable to delete lock, action unavailable", "[KyResourceLock.cpp:"},
        {"IKyResourceRel::GetResource without its link",
         [](const Orrery::OrrBase& parent) {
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
             KyNewMarker marker;
             Made<KyDrawing>(parent)->AddMarker(marker);
         },
         "Unable to add marker, action unavailable", "[OrrDrawing.cpp:"},
        {"IKyDrawing::SetImage without its link",
         [](const Orrery::OrrBase& parent) { Made<KyDrawing>(parent)->SetImage("/tmp/plan.png"); },
         "Unable to set image, action unavailable", "[OrrDrawing.cpp:"},
        {"IKyDrawing::SetImage of another extension",
         [](const Orrery::OrrBase& parent) {
             Made<KyDrawing>(parent, R"({"_links":{"/tarno/rel/set_image":"/d/1/image"}})")->SetImage("plan.gif");
         },
         "Invalid file extension", "[OrrDrawing.cpp:"},
        {"IKyDrawing::SetImage of a file that is not there",
         [](const Orrery::OrrBase& parent) {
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
             int32_t size = 0;
             Made<KyDrawing>(parent)->GetImageEndpoint(nullptr, &size);
         },
         "Unable to get image endpoint, action unavailable", "[OrrDrawing.cpp:"},
        {"IKyDrawing::GetImageEndpoint without its link (the drawing's record)",
         [](const Orrery::OrrBase& parent) {
             int32_t size = 0;
             Made<KyDrawing>(parent)->GetImageEndpoint(nullptr, &size);
         },
         "Unable to get the image endpoint, action unavailable", "[KyDrawing.cpp:"},
        {"IKyDrawing::GetImageEndpoint with too small a buffer",
         [](const Orrery::OrrBase& parent) {
             int32_t size = 0;
             Made<KyDrawing>(parent, R"({"_links":{"/tarno/rel/image":"/d/1/image"}})")->GetImageEndpoint(nullptr, &size);
         },
         "Unable to get the image endpoint, insufficient buffer size provided", "[KyDrawing.cpp:"},
        {"IKyDrawing::GetMarkers without its link",
         [](const Orrery::OrrBase& parent) {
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
        {"IKyMarker::GetDrawing without its link",
         [](const Orrery::OrrBase& parent) {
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

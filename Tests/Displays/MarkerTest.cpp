// Markers against the fake system: their changes (numbers sent as texts), their
// association with a data source or a drawing, and their related objects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Displays/KyDrawing.h"
#include "Displays/KyMarker.h"
#include "FakeLumenhaven/DrawingDocuments.h"
#include "IKyDataSource.h"
#include "IKyDrawing.h"
#include "IKyMarker.h"
#include "Recording/KyDataSource.h"
#include "Support/LoggedFakeSystemTest.h"

using namespace KySdk;
using KySdk::Testing::Owned;

namespace {

// Starts each test with one marker that is tied to data source ds-1 and whose own path answers
// both a read and a change. A test calls a method of the marker and then checks three things: the
// requests the fake server recorded, the fields of the record, and the log. An answer has to be
// registered before the call that needs it. Requests pile up until ClearRequests, so a test that
// makes several changes clears them in between.
class MarkerTest : public KySdk::Testing::LoggedFakeSystemTest {
protected:
    void SetUp() override {
        LoggedFakeSystemTest::SetUp();
        // The association gives the tests something to lose: the record starts as kDataSource, and
        // the marker has a resource to fetch. A spec without these two members yields a marker
        // with no resource at all.
        spec_.resourceType = "DataSource";
        spec_.resourceId = "ds-1";
        path_ = Fake::MarkerPath(spec_);
        server_.On("GET", path_, Fake::Reply::Document(Fake::MarkerDocument(spec_)));
        server_.On("PATCH", path_, Fake::Reply::NoContent());
        marker_ = Make<KyMarker, IKyMarker>(Fake::MarkerDocument(spec_));
        // Tests that expect no requests count from here, whatever building the marker may have
        // sent.
        server_.ClearRequests();
    }
    // The body of the one change sent since the last ClearRequests ("" for none), which
    // the marker's read follows.
    std::string Changed() const {
        const auto patches = server_.RequestsTo("PATCH", path_);
        // A missing change is not reported here: it comes back as "", which then differs from the
        // body the caller expects. The read is counted exactly, so two changes without a
        // ClearRequests between them fail on the next line.
        EXPECT_LE(patches.size(), 1u);
        EXPECT_EQ(server_.RequestsTo("GET", path_).size(), 1u);
        return patches.empty() ? std::string() : patches[0].body;
    }

    // Kept as a member so that a test can copy it, alter a few values and serve the result at the
    // same path.
    Fake::MarkerSpec spec_{"m-1", "d-1"};
    std::string path_;
    Owned<IKyMarker> marker_;
};

TEST_F(MarkerTest, ChangesSendTheirMembersAndReadTheMarkerAgain) {
    struct Case {
        const char* what;
        std::function<KyResult(IKyMarker&)> change;
        std::string body;
    };
    // Numbers are written with two decimals and no exponent, so 1e6f becomes "1000000.00". The
    // value -0.125 lies exactly between two results and goes to the even digit, "-0.12". Quotes
    // inside a name are escaped, and removing the association sends an explicit null instead of
    // leaving the member out.
    const std::vector<Case> cases = {
        {"position", [](IKyMarker& m) { return m.SetPosition(1, 2); }, R"({"x":"1.00","y":"2.00"})"},
        {"position", [](IKyMarker& m) { return m.SetPosition(-0.125f, 1e6f); }, R"({"x":"-0.12","y":"1000000.00"})"},
        {"direction", [](IKyMarker& m) { return m.SetDirection(45.5f); }, R"({"direction":"45.50"})"},
        {"layer name", [](IKyMarker& m) { return m.SetLayerName("Doors"); }, R"({"layer_name":"Doors"})"},
        {"name", [](IKyMarker& m) { return m.SetName("North \"gate\""); }, R"({"name":"North \"gate\""})"},
        {"no association", [](IKyMarker& m) { return m.DeleteAssociatedResource(); }, R"({"resource_ref":null})"},
    };
    for (const Case& item : cases) {
        // One marker serves all the cases, so the requests of the case before must go or Changed()
        // would count them too.
        server_.ClearRequests();
        EXPECT_EQ(item.change(*marker_), Ok) << item.what;
        EXPECT_EQ(Changed(), item.body) << item.what;
    }
}

TEST_F(MarkerTest, RecordShowsTheServersValuesAfterAChange) {
    Fake::MarkerSpec moved = spec_;
    moved.x = 3.0;
    moved.y = 4.5;
    // SetPosition sends nothing about the association, so its change to kNone below can only come
    // from the document read after the PATCH.
    moved.resourceType = "";
    server_.On("GET", path_, Fake::Reply::Document(Fake::MarkerDocument(moved)));
    EXPECT_EQ(marker_->resourceType, KyResourceType::kDataSource);
    EXPECT_EQ(marker_->SetPosition(3, 4.5f), Ok);
    EXPECT_FLOAT_EQ(marker_->x, 3.0f);
    EXPECT_FLOAT_EQ(marker_->y, 4.5f);
    EXPECT_EQ(marker_->resourceType, KyResourceType::kNone);

    // The result follows the error code in the reply: 409 with "ResourceLocked" gives
    // ResourceLocked, while the monitor tests get Conflict from a 409 with "Conflict".
    server_.On("PATCH", path_, Fake::Reply::Error(409, "ResourceLocked", "the drawing is locked"));
    server_.ClearRequests();
    EXPECT_EQ(marker_->SetName("Never"), ResourceLocked);
    EXPECT_EQ(server_.RequestsTo("GET", path_).size(), 0u);  // a failed change reads nothing
    EXPECT_STREQ(marker_->name, "Gate camera");
}

TEST_F(MarkerTest, NumbersThatAreNotFiniteAreNotSent) {
    const float nan = std::nanf("");
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(marker_->SetDirection(nan), InvalidParameter);
    // One bad coordinate is enough to refuse the pair, whichever of the two it is. These two calls
    // make up the count of 2 in the log check below.
    EXPECT_EQ(marker_->SetPosition(1, infinity), InvalidParameter);
    EXPECT_EQ(marker_->SetPosition(-infinity, 1), InvalidParameter);
    EXPECT_EQ(marker_->SetName(nullptr), InvalidParameter);
    EXPECT_EQ(marker_->SetLayerName(nullptr), InvalidParameter);
    EXPECT_EQ(server_.RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to set direction, not a finite number"), 1u);
    EXPECT_EQ(Count("Unable to set position, not a finite number"), 2u);
}

TEST_F(MarkerTest, AssociationNamesTheResourceByIdAndType) {
    auto drawing = Make<KyDrawing, IKyDrawing>(Fake::DrawingDocument(Fake::DrawingSpec("d-2", "Roof")));
    auto source = Make<KyDataSource, IKyDataSource>(Fake::DataSourceDocument(Fake::DataSourceSpec("ds-4", "Yard")));
    // The overload picks the "type" in the body: a drawing gives "Drawing", a data source
    // "DataSource".
    EXPECT_EQ(marker_->SetAssociatedResource(*drawing), Ok);
    EXPECT_EQ(Changed(), R"({"resource_ref":{"id":"d-2","type":"Drawing"}})");
    server_.ClearRequests();
    EXPECT_EQ(marker_->SetAssociatedResource(*source), Ok);
    EXPECT_EQ(Changed(), R"({"resource_ref":{"id":"ds-4","type":"DataSource"}})");
}

TEST_F(MarkerTest, AssociationWithoutAnIdSendsNothingAndIsRefusedWithAWarning) {
    auto drawing = Make<KyDrawing, IKyDrawing>(Fake::Json::Object({{"name", "Unsaved"}}));
    auto source = Make<KyDataSource, IKyDataSource>(Fake::Json::Object({{"name", "Unsaved"}}));
    const size_t records = Lines().size();
    EXPECT_EQ(marker_->SetAssociatedResource(*drawing), InvalidParameter);
    EXPECT_EQ(marker_->SetAssociatedResource(*source), InvalidParameter);
    EXPECT_EQ(server_.RequestCount(), 0u);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), records + 2);
    EXPECT_NE(lines[records].find("<warn> "), std::string::npos) << lines[records];
    EXPECT_NE(lines[records].find("Unable to set associated resource, the Drawing has no id"), std::string::npos);
    EXPECT_NE(lines[records + 1].find("Unable to set associated resource, the DataSource has no id"),
              std::string::npos);
}

TEST_F(MarkerTest, RelatedObjectsAreFetchedThroughTheirLinks) {
    server_.On("GET", "/data_sources/ds-1",
               Fake::Reply::Document(Fake::DataSourceDocument(Fake::DataSourceSpec("ds-1", "Gate"))));
    server_.On("GET", "/drawings/d-1",
               Fake::Reply::Document(Fake::DrawingDocument(Fake::DrawingSpec("d-1", "Ground floor"))));
    IKyDataSource* source = nullptr;
    // The type of the out argument selects the overload. ASSERT ends the test on failure, because
    // the pointer is dereferenced just below.
    ASSERT_EQ(marker_->GetAssociatedResource(source), Ok);
    Owned<IKyDataSource> ownedSource(source);
    EXPECT_STREQ(source->name, "Gate");
    IKyDrawing* drawing = nullptr;
    ASSERT_EQ(marker_->GetDrawing(drawing), Ok);
    Owned<IKyDrawing> ownedDrawing(drawing);
    EXPECT_STREQ(drawing->name, "Ground floor");

    // Here the resource is the drawing d-1 itself, so the answer registered above for GetDrawing
    // serves this call as well.
    Fake::MarkerSpec door("m-2", "d-1");
    door.resourceType = "Drawing";
    door.resourceId = "d-1";
    auto doorMarker = Make<KyMarker, IKyMarker>(Fake::MarkerDocument(door));
    IKyDrawing* target = nullptr;
    ASSERT_EQ(doorMarker->GetAssociatedResource(target), Ok);
    Owned<IKyDrawing> ownedTarget(target);
    EXPECT_STREQ(target->id, "d-1");

    auto bare = Make<KyMarker, IKyMarker>(Fake::MarkerDocument(Fake::MarkerSpec("m-3", "d-1")));
    server_.ClearRequests();
    // Without an association there is no link to follow, so the call ends before a request is
    // made. The variable source is only reused as an out argument; its object still belongs to
    // ownedSource.
    EXPECT_EQ(bare->GetAssociatedResource(source), ActionUnavailable);
    EXPECT_EQ(Count("Unable to get resource, action unavailable"), 1u);
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(MarkerTest, DeleteMarkerDeletesItOnTheServer) {
    server_.On("DELETE", path_, Fake::Reply::NoContent());
    EXPECT_EQ(marker_->DeleteMarker(), Ok);
    EXPECT_EQ(server_.RequestsTo("DELETE", path_).size(), 1u);
    EXPECT_EQ(Count("Deleted the object marker"), 1u);
    // A document with an id but no links is not enough to delete: the path is not worked out from
    // the id.
    auto bare = Make<KyMarker, IKyMarker>(Fake::Json::Object({{"id", "m-9"}}));
    EXPECT_EQ(bare->DeleteMarker(), ActionUnavailable);
    EXPECT_EQ(Count("Unable to delete marker, action unavailable"), 1u);
}

}  // namespace

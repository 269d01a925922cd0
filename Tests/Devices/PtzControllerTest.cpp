// The PTZ controller against the fake system: the body of every move, focus, iris and
// halt request, the preset actions by index, limits, position, refresh and the lock.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "IKyPtzController.h"
#include "Devices/KyPtzController.h"
#include "Support/FakeServerTest.h"
#include "Support/SameJson.h"

using namespace KySdk;
using Testing::Owned;
using Testing::SameJsonText;

namespace {

// Drives a controller built from a JSON document and compares the requests it sends with the
// expected method, path and body. Moves, focus, iris and halt become a PATCH of the edit link,
// current values are read from the self link, and the other actions follow links of their own.
// MakeController registers a successful PATCH reply first, and a test that wants a refusal
// replaces it afterwards. The three paths are shared by the documents, the replies and the checks,
// so they must stay in step. Tests that count requests across several calls clear the log between
// them.
const std::string kSelf = "/ptz/c-1";
const std::string kEdit = "/ptz/c-1/edit";
const std::string kPresets = "/ptz/c-1/presets";

Fake::Json Range(int minimum, int maximum) { return Fake::Json::Object({{"min", minimum}, {"max", maximum}}); }

// The self and edit links differ here, so a read and a change can't be mistaken for each other in
// the log. The values 100, -20, 3 and 45 are the starting state that later tests replace with
// other numbers to tell held data from data read again.
Fake::Json Controller(Fake::Json limits = Fake::Json(), bool withLinks = true) {
    Fake::Json document = Fake::Json::Object({{"locked", true}, {"lock_expire_time", 45}, {"x", 100}, {"y", -20}, {"z", 3}});
    // A null argument leaves "_limits" out, while an empty object is written as an empty
    // "_limits". The limits test needs both forms.
    if (!limits.IsNull()) document["_limits"] = limits;
    if (withLinks)
        document["_links"] = Fake::Json::Object({{"self", kSelf},
                                                 {"edit", kEdit},
                                                 {"/tarno/rel/presets", kPresets},
                                                 {"/tarno/rel/patterns", "/ptz/c-1/patterns"},
                                                 {"/tarno/rel/view_object", "/ptz/c-1/view"},
                                                 {"/tarno/rel/refresh", "/ptz/c-1/refresh"},
                                                 {"/tarno/rel/ptzlock", "/ptz/c-1/lock"}});
    return document;
}

// Speed limits of 7 in both directions, small enough that scaling a percentage shows how fractions
// are dropped.
Fake::Json SevenBySeven() { return Fake::Json::Object({{"vx", Range(-7, 7)}, {"vy", Range(-7, 7)}}); }

class PtzControllerTest : public Testing::FakeServerTest {
protected:
    Owned<IKyPtzController> MakeController(const Fake::Json& document = Controller(SevenBySeven())) {
        server_.On("PATCH", kEdit, Fake::Reply::NoContent());
        return Make<KyPtzController, IKyPtzController>(document);
    }
    // The body of the only PATCH of the edit link.
    std::string OnlyEditBody() {
        const auto patches = server_.RequestsTo("PATCH", kEdit);
        // A non-fatal check, since gtest's fatal ones can't be used in a function that returns a
        // value. The early return then keeps an empty list from being indexed, and "{}" makes the
        // caller's comparison fail as well.
        EXPECT_EQ(patches.size(), 1u);
        if (patches.empty()) return "{}";
        EXPECT_EQ(patches[0].Header("Content-Type"), "application/vnd.tarno.patch+json");
        return patches[0].body;
    }
};

TEST_F(PtzControllerTest, RecordFromTheDocument) {
    auto controller = MakeController();
    EXPECT_TRUE(controller->locked);
    EXPECT_EQ(controller->lockExpireTime, 45);
}

using Call = std::function<KyResult(IKyPtzController&)>;
// One row of the table: a label printed when a check fails, the call to make, and the JSON
// expected in the PATCH.
struct EditCase {
    const char* what;
    Call call;
    const char* body;
};

// Axes that a call does not set are left out of the body instead of being sent as 0. For zoom,
// kStop sends "vz":0, while kNone and the unknown value 4 send no "vz" at all. Unknown focus and
// iris values such as 9 and -3 are sent as 0, the same as no movement. Halt names all five speeds
// so that focus and iris stop along with the move.
TEST_F(PtzControllerTest, EditRequestBodies) {
    // Continuous speeds are percentages of the limit, cut toward zero. With a limit of 7, 50 gives
    // 3.5 and sends 3, -50 sends -3, 100 sends 7, and 10 gives 0.7 and sends 0. The percentage is
    // not capped at 100: 150 gives 10.5 and sends 10, beyond the limit.
    const EditCase cases[] = {
        {"AbsoluteMove xyz", [](IKyPtzController& c) { return c.AbsoluteMove(10, -20, 30); },
         R"({"x":10,"y":-20,"z":30})"},
        {"AbsoluteMove xy", [](IKyPtzController& c) { return c.AbsoluteMove(10, -20); }, R"({"x":10,"y":-20})"},
        {"AbsolutePan", [](IKyPtzController& c) { return c.AbsolutePan(-5); }, R"({"x":-5})"},
        {"AbsoluteTilt", [](IKyPtzController& c) { return c.AbsoluteTilt(6); }, R"({"y":6})"},
        {"AbsoluteZoom", [](IKyPtzController& c) { return c.AbsoluteZoom(7); }, R"({"z":7})"},
        {"focus far", [](IKyPtzController& c) { return c.ContinuousFocus(KyFocusDirection::kFar); }, R"({"vfocus":1})"},
        {"focus near", [](IKyPtzController& c) { return c.ContinuousFocus(KyFocusDirection::kNear); },
         R"({"vfocus":-1})"},
        {"focus none", [](IKyPtzController& c) { return c.ContinuousFocus(KyFocusDirection::kNone); },
         R"({"vfocus":0})"},
        {"focus other", [](IKyPtzController& c) { return c.ContinuousFocus(static_cast<KyFocusDirection>(9)); },
         R"({"vfocus":0})"},
        {"iris close", [](IKyPtzController& c) { return c.ContinuousIris(KyIrisDirection::kClose); },
         R"({"viris":-1})"},
        {"iris open", [](IKyPtzController& c) { return c.ContinuousIris(KyIrisDirection::kOpen); }, R"({"viris":1})"},
        {"iris other", [](IKyPtzController& c) { return c.ContinuousIris(static_cast<KyIrisDirection>(-3)); },
         R"({"viris":0})"},
        {"continuous in", [](IKyPtzController& c) { return c.ContinuousMove(50, -50, KyZoomDirection::kIn); },
         R"({"vx":3,"vy":-3,"vz":1})"},
        {"continuous stop", [](IKyPtzController& c) { return c.ContinuousMove(50, -50, KyZoomDirection::kStop); },
         R"({"vx":3,"vy":-3,"vz":0})"},
        {"continuous out", [](IKyPtzController& c) { return c.ContinuousMove(100, 0, KyZoomDirection::kOut); },
         R"({"vx":7,"vy":0,"vz":-1})"},
        {"continuous no zoom", [](IKyPtzController& c) { return c.ContinuousMove(50, -50, KyZoomDirection::kNone); },
         R"({"vx":3,"vy":-3})"},
        {"continuous zoom 4", [](IKyPtzController& c) { return c.ContinuousMove(150, 10, static_cast<KyZoomDirection>(4)); },
         R"({"vx":10,"vy":0})"},
        {"halt", [](IKyPtzController& c) { return c.Halt(); }, R"({"vfocus":0,"viris":0,"vx":0,"vy":0,"vz":0})"},
    };
    for (const EditCase& c : cases) {
        // A new controller for each row, so no state carries over from the call before.
        auto controller = MakeController();
        server_.ClearRequests();
        EXPECT_EQ(c.call(*controller), Ok) << c.what;
        EXPECT_TRUE(SameJsonText(OnlyEditBody(), c.body)) << c.what;
        EXPECT_EQ(server_.RequestCount(), 1u) << c.what;
    }
}

TEST_F(PtzControllerTest, ContinuousMoveWithoutLimitsSendsZeroSpeeds) {
    // With no limits there is nothing to take 80 percent of, so both speeds become 0. The request
    // is still sent and the call gives Ok, unlike GetPtzLimits, which reports ActionUnavailable
    // for such a document.
    auto controller = MakeController(Controller());
    EXPECT_EQ(controller->ContinuousMove(80, 80, KyZoomDirection::kNone), Ok);
    EXPECT_TRUE(SameJsonText(OnlyEditBody(), R"({"vx":0,"vy":0})"));
}

TEST_F(PtzControllerTest, ContinuousMoveSaturatesSpeedsBeyondTheIntegerRange) {
    const int32_t big = std::numeric_limits<int32_t>::max();
    // The largest limit times the largest percentage, divided by 100, is about 4.6e16, far outside
    // 32 bits, so the result is held at the nearest end of the range. The minimum of 0 also shows
    // that a negative speed is scaled by the maximum: scaled by the minimum it would be 0, not
    // -2147483648.
    auto controller = MakeController(Controller(Fake::Json::Object({{"vx", Range(0, big)}, {"vy", Range(0, big)}})));
    EXPECT_EQ(controller->ContinuousMove(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(),
                                         KyZoomDirection::kNone),
              Ok);
    EXPECT_TRUE(SameJsonText(OnlyEditBody(), R"({"vx":2147483647,"vy":-2147483648})"));
}

TEST_F(PtzControllerTest, RelativeMoveAddsToThePositionReadNow) {
    auto controller = MakeController();
    // The controller was built with x at 100, the server now says 1000. A move of -10 must
    // therefore send 990; 90 would mean the old position was used.
    Fake::Json now = Controller(SevenBySeven());
    now["x"] = 1000;
    now["y"] = 2000;
    now["z"] = 5;
    server_.On("GET", kSelf, Fake::Reply::Document(now));
    EXPECT_EQ(controller->RelativeMove(-10, 20, 0), Ok);
    const auto requests = server_.Requests();
    // One read and then one change. The relative step exists only in the library, and the server
    // receives an absolute position.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, kSelf);
    // A step of 0 still sends its axis, here z with the 5 just read.
    EXPECT_TRUE(SameJsonText(requests[1].body, R"({"x":990,"y":2020,"z":5})"));
}

TEST_F(PtzControllerTest, RelativeMoveSaturatesInsteadOfOverflowing) {
    auto controller = MakeController();
    Fake::Json now = Controller(SevenBySeven());
    // Adding 1000 gives 2147484600, which is 953 above the largest 32-bit value, so x stops at
    // 2147483647; y mirrors this at the lower end. For z, 0 plus the smallest value is exactly
    // that value and just fits.
    now["x"] = 2147483600;
    now["y"] = -2147483600;
    now["z"] = 0;
    server_.On("GET", kSelf, Fake::Reply::Document(now));
    EXPECT_EQ(controller->RelativeMove(1000, -1000, std::numeric_limits<int32_t>::min()), Ok);
    EXPECT_TRUE(SameJsonText(OnlyEditBody(), R"({"x":2147483647,"y":-2147483648,"z":-2147483648})"));
}

TEST_F(PtzControllerTest, RelativePercentageMovePostsTheViewObject) {
    struct Case {
        int32_t x, y;
        const char* body;
    };
    // An axis of 0 is left out of the body. With both at 0 the request is still posted, carrying
    // only its type.
    const Case cases[] = {
        {0, 0, R"({"_type":"PtzViewObject"})"},
        {0, 25, R"({"_type":"PtzViewObject","y":25})"},
        {-40, 0, R"({"_type":"PtzViewObject","x":-40})"},
        {10, 90, R"({"_type":"PtzViewObject","x":10,"y":90})"},
    };
    auto controller = MakeController();
    server_.On("POST", "/ptz/c-1/view", Fake::Reply::NoContent());
    for (const Case& c : cases) {
        // The loop reuses one controller and one log, so the log is emptied to keep the count of
        // one valid for each case.
        server_.ClearRequests();
        EXPECT_EQ(controller->RelativePercentageMove(c.x, c.y), Ok);
        const auto posts = server_.RequestsTo("POST", "/ptz/c-1/view");
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_TRUE(SameJsonText(posts[0].body, c.body));
    }
}

TEST_F(PtzControllerTest, WithoutLinksEveryActionIsUnavailableAndSendsNothing) {
    // The limits are kept and only the links are dropped, so a refusal here can't be put down to
    // missing limits.
    auto controller = MakeController(Controller(SevenBySeven(), false));
    const Call calls[] = {
        [](IKyPtzController& c) { return c.AbsoluteMove(1, 2, 3); },
        [](IKyPtzController& c) { return c.AbsoluteMove(1, 2); },
        [](IKyPtzController& c) { return c.AbsolutePan(1); },
        [](IKyPtzController& c) { return c.AbsoluteTilt(1); },
        [](IKyPtzController& c) { return c.AbsoluteZoom(1); },
        [](IKyPtzController& c) { return c.AddPreset(1); },
        [](IKyPtzController& c) { return c.ContinuousFocus(KyFocusDirection::kFar); },
        [](IKyPtzController& c) { return c.ContinuousIris(KyIrisDirection::kOpen); },
        [](IKyPtzController& c) { return c.ContinuousMove(1, 1, KyZoomDirection::kIn); },
        [](IKyPtzController& c) { return c.Halt(); },
        [](IKyPtzController& c) { return c.RelativeMove(1, 1, 1); },
        [](IKyPtzController& c) { return c.RelativePercentageMove(1, 1); },
        [](IKyPtzController& c) { return c.TriggerPreset(1); },
        [](IKyPtzController& c) { return c.TriggerRefresh(); },
        [](IKyPtzController& c) {
            IKyPtzLock* lock = nullptr;
            return c.GetPtzLock(lock);
        },
    };
    int i = 0;
    for (const Call& call : calls) EXPECT_EQ(call(*controller), ActionUnavailable) << "call " << i++;
    // The missing link is noticed before anything is sent, even by calls that would begin with a
    // read, such as RelativeMove.
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(PtzControllerTest, RefusedMoveGivesTheServerCode) {
    auto controller = MakeController();
    // Both refusals use status 409, so the result code must come from the error name and not from
    // the status.
    server_.On("PATCH", kEdit, Fake::Reply::Error(409, "ResourceLocked", "locked"));
    EXPECT_EQ(controller->AbsolutePan(3), ResourceLocked);
    server_.On("PATCH", kEdit, Fake::Reply::Error(409, "CameraLocked", "locked"));
    EXPECT_EQ(controller->Halt(), CameraLocked);
}

TEST_F(PtzControllerTest, PresetActionsByIndexGoThroughThePresetsCollection) {
    auto controller = MakeController();
    // The add and trigger links are in the collection document, not in the controller's own. The
    // collection lists no presets, yet indexes 4 and 3 are accepted: the index is passed on
    // without looking it up in the list.
    server_.On("GET", kPresets, Fake::Reply::Document(Fake::Json::Object(
                                    {{"ptz_presets", Fake::Json::Array()},
                                     {"_links", Fake::Json::Object({{"/tarno/rel/add_preset", "/ptz/c-1/presets/add"},
                                                                    {"/tarno/rel/trigger_preset", "/ptz/c-1/presets/go"}})}})));
    server_.On("POST", "/ptz/c-1/presets/add", Fake::Reply::NoContent());
    server_.On("POST", "/ptz/c-1/presets/go", Fake::Reply::NoContent());

    EXPECT_EQ(controller->AddPreset(4), Ok);
    auto posts = server_.RequestsTo("POST", "/ptz/c-1/presets/add");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(SameJsonText(posts[0].body, R"({"_type":"NewPtzPreset","index":4})"));
    // Posted objects use the resource media type, while changes to the edit link use the patch
    // one.
    EXPECT_EQ(posts[0].Header("Content-Type"), "application/vnd.tarno.resource+json");

    EXPECT_EQ(controller->TriggerPreset(3), Ok);
    posts = server_.RequestsTo("POST", "/ptz/c-1/presets/go");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(SameJsonText(posts[0].body, R"({"_type":"Resource.Integer","value":3})"));
    // One read of the collection per action: its links are not kept from the first call for the
    // second.
    EXPECT_EQ(server_.RequestsTo("GET", kPresets).size(), 2u);
}

TEST_F(PtzControllerTest, PresetActionsByIndexFailures) {
    auto controller = MakeController();
    // The read succeeds but the reply has no links, so both actions are unavailable even though
    // the controller has its presets link.
    server_.On("GET", kPresets, Fake::Reply::Document(Fake::Json::Object({{"ptz_presets", Fake::Json::Array()}})));
    EXPECT_EQ(controller->TriggerPreset(3), ActionUnavailable);
    EXPECT_EQ(controller->AddPreset(3), ActionUnavailable);
    // When the read itself fails, its own error is passed on instead of ActionUnavailable.
    server_.On("GET", kPresets, Fake::Reply::Error(503, "NotReady", "starting"));
    EXPECT_EQ(controller->TriggerPreset(3), NotReady);
    EXPECT_TRUE(server_.RequestsTo("POST", "/ptz/c-1/presets/go").empty());
}

TEST_F(PtzControllerTest, LimitsFromTheDocumentHeld) {
    // The short names map to the record as follows: "y" gives the tilt range, the maximum of "z"
    // gives zoomMax, "vx" gives the pan speeds and "vy" the tilt speeds. The ranges are uneven,
    // such as -7 to 8, so that swapped ends or axes would show.
    Fake::Json all = Fake::Json::Object({{"x", Range(-180, 180)},
                                         {"y", Range(-90, 45)},
                                         {"z", Range(1, 30)},
                                         {"vx", Range(-7, 8)},
                                         {"vy", Range(-5, 6)}});
    auto controller = MakeController(Controller(all));
    KyPtzLimits* limits = nullptr;
    ASSERT_EQ(controller->GetPtzLimits(limits), Ok);
    std::unique_ptr<KyPtzLimits> owned(limits);  // released with delete, as the header says
    EXPECT_EQ(limits->tiltMin, -90);
    EXPECT_EQ(limits->tiltMax, 45);
    EXPECT_EQ(limits->zoomMax, 30);
    EXPECT_EQ(limits->panSpeedMin, -7);
    EXPECT_EQ(limits->panSpeedMax, 8);
    EXPECT_EQ(limits->tiltSpeedMin, -5);
    EXPECT_EQ(limits->tiltSpeedMax, 6);
    // The limits come from the document the controller already holds, without a read.
    EXPECT_EQ(server_.RequestCount(), 0u);

    auto speedOnly = MakeController(Controller(Fake::Json::Object({{"vx", Range(-3, 4)}})));
    KyPtzLimits* partial = nullptr;
    ASSERT_EQ(speedOnly->GetPtzLimits(partial), Ok);
    std::unique_ptr<KyPtzLimits> ownedPartial(partial);
    EXPECT_EQ(partial->panSpeedMin, -3);
    EXPECT_EQ(partial->panSpeedMax, 4);
    // Ranges missing from the document are reported as 0, and a single range is enough for the
    // call to succeed.
    EXPECT_EQ(partial->tiltMin + partial->tiltMax + partial->zoomMax + partial->tiltSpeedMin + partial->tiltSpeedMax, 0);

    // A local object that is never handed over for deletion. It serves as a known address to prove
    // that a failed call leaves the caller's pointer alone.
    KyPtzLimits sentinel;
    KyPtzLimits* untouched = &sentinel;
    EXPECT_EQ(MakeController(Controller())->GetPtzLimits(untouched), ActionUnavailable);
    EXPECT_EQ(untouched, &sentinel);
    // An empty "_limits" object counts the same as none at all.
    EXPECT_EQ(MakeController(Controller(Fake::Json::Object()))->GetPtzLimits(untouched), ActionUnavailable);
    EXPECT_EQ(untouched, &sentinel);
}

TEST_F(PtzControllerTest, PositionIsReadAgainEachTime) {
    auto controller = MakeController();
    Fake::Json now = Controller(SevenBySeven());
    now["x"] = 11;
    now["y"] = 22;
    // With "z" gone from the reply, z must come back as 0: neither the 3 from the first document
    // nor the -1 set by the caller.
    now.Erase("z");
    server_.On("GET", kSelf, Fake::Reply::Document(now));
    int32_t x = -1, y = -1, z = -1;
    EXPECT_EQ(controller->GetPosition(x, y, z), Ok);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 22);
    EXPECT_EQ(z, 0);

    server_.On("GET", kSelf, Fake::Reply::Error(500, "OperationFailed", "down"));
    // Reset so that 11 and 22 below must be written by the second call and can't be left over from
    // the first.
    x = y = z = -1;
    EXPECT_EQ(controller->GetPosition(x, y, z), Ok);  // the position last known
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 22);
}

TEST_F(PtzControllerTest, TriggerRefreshReadsTheControllerAgainOnlyOnSuccess) {
    auto controller = MakeController();
    Fake::Json now = Controller(SevenBySeven());
    now["locked"] = false;
    now["lock_expire_time"] = 0;
    // The read is given a working reply before the first attempt, so the absence of a GET after
    // the failed POST is the controller's choice.
    server_.On("GET", kSelf, Fake::Reply::Document(now));
    server_.On("POST", "/ptz/c-1/refresh", Fake::Reply::Error(503, "NotReady", "busy"));
    EXPECT_EQ(controller->TriggerRefresh(), NotReady);
    EXPECT_TRUE(server_.RequestsTo("GET", kSelf).empty());
    // Still the value from the first document, although the server would now answer false.
    EXPECT_TRUE(controller->locked);

    server_.On("POST", "/ptz/c-1/refresh", Fake::Reply::NoContent());
    EXPECT_EQ(controller->TriggerRefresh(), Ok);
    // The successful refresh is followed by exactly one read, and that read updates the public
    // fields of the same object in place.
    EXPECT_EQ(server_.RequestsTo("GET", kSelf).size(), 1u);
    EXPECT_FALSE(controller->locked);
    EXPECT_EQ(controller->lockExpireTime, 0);
}

TEST_F(PtzControllerTest, PtzLockIsMadeFromTheLockReply) {
    auto controller = MakeController();
    // The lock object is filled from this reply, so the controller's lock link has to be followed
    // before there is anything to return.
    server_.On("GET", "/ptz/c-1/lock", Fake::Reply::Document(Fake::Json::Object(
                                           {{"id", "lock-9"}, {"lock", true}, {"owner", "operator"}})));
    IKyPtzLock* raw = nullptr;
    // A fatal check, so that the owner below is not given a pointer from a failed call.
    ASSERT_EQ(controller->GetPtzLock(raw), Ok);
    Owned<IKyPtzLock> lock(raw);
    EXPECT_STREQ(lock->id, "lock-9");

    // A failed read gives its error as the result and no lock object, so the pointer stays null
    // and there is nothing to release.
    server_.On("GET", "/ptz/c-1/lock", Fake::Reply::Error(409, "CameraInUse", "in use"));
    IKyPtzLock* none = nullptr;
    EXPECT_EQ(controller->GetPtzLock(none), CameraInUse);
    EXPECT_EQ(none, nullptr);
}

}  // namespace

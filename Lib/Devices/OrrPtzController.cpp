#include "Devices/OrrPtzController.h"

#include <cmath>
#include <limits>

#include "Devices/KyPtzLock.h"
#include "Core/Logger.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {
namespace Orrery {

namespace {

const char* const kMoveUnavailable = "Unable to move ptz, action unavailable";
const char* const kAddPresetUnavailable = "Unable to add preset, action unavailable";
const char* const kTriggerPresetUnavailable = "Unable to trigger preset, action unavailable";
// The halt body as one constant text; the request client sends the JSON it parses to.
const char* const kHaltBody = "{\"vfocus\":0, \"viris\":0, \"vx\":0, \"vy\":0, \"vz\":0}";

std::string Number(int64_t value) { return std::to_string(value); }

// Writes just the axes passed in, so an axis left out is absent from the body instead of being
// sent as 0: {{"x", 5}} gives {"x":5}.
std::string PositionBody(std::initializer_list<std::pair<const char*, int32_t>> axes) {
    NewJsonObject body;
    for (const auto& axis : axes) body.SetInt(axis.first, axis.second);
    return body.GetText();
}

// The maximum speed of one axis ("vx", "vy") under the document's "_limits"; 0 when absent.
int32_t MaximumSpeed(const JsonObject& document, const std::string& axis) {
    return document.GetObject("_limits").GetObject(axis).GetInt("max");
}

// A null pointer skips that bound, and an axis without content leaves both targets as they were.
void ReadRange(const JsonObject& limits, const std::string& axis, int32_t* minimum, int32_t* maximum) {
    const JsonObject range = limits.GetObject(axis);
    if (!range.HasContent()) return;
    if (minimum != nullptr) *minimum = range.GetInt("min");
    if (maximum != nullptr) *maximum = range.GetInt("max");
}

}  // namespace

// The caller has to form the sum in 64 bits beforehand: 2147483647 + 1 then arrives as 2147483648
// and gives 2147483647.
int32_t SaturateToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The range is tested before the cast because casting a double outside the int32_t range is
// undefined. 16.5 gives 16, -16.5 gives -16 and 3e9 gives 2147483647.
bool TruncateToInt32(double value, int32_t& result) {
    result = 0;
    if (!std::isfinite(value)) return false;
    const double cut = std::trunc(value);
    if (cut >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        result = std::numeric_limits<int32_t>::max();
    else if (cut <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        result = std::numeric_limits<int32_t>::min();
    else
        result = static_cast<int32_t>(cut);
    return true;
}

// The link is looked up at each call, so it comes from the document as it stands after a refresh
// made just before, as in RelativeMove.
KyResult OrrPtzController::Edit(const std::string& body, const std::string& failureText,
                                const std::string& successText) {
    return Perform({GetLink("edit"), kHttpPatch, body, failureText, successText, Debug});
}

// Chains two requests, the first response supplying the link for the second. Both share the
// failure text, but the GET has an empty success text, so the action's success is worded by the
// POST alone. The lambda holds the arguments by reference and therefore must run before this
// method returns.
KyResult OrrPtzController::PresetsAction(const std::string& actionRelation, const std::string& body,
                                         const std::string& failureText, const std::string& successText) {
    // The action's link is in the presets collection's own document.
    return Perform({GetLink("/tarno/rel/presets"), kHttpGet, std::string(), failureText, std::string()},
                   [&](const HttpResponse& presets) {
                       return Perform({presets.GetJson().GetLink(actionRelation), kHttpPost, body, failureText,
                                       successText});
                   });
}

// Makes no request itself; callers that need current values call Refresh first.
void OrrPtzController::ReadPosition(int32_t& x, int32_t& y, int32_t& z) const {
    const JsonObject& document = GetDocument();
    x = document.GetInt("x");
    y = document.GetInt("y");
    z = document.GetInt("z");
}

// The coordinates go out as given, without a comparison with the limits in the document.
KyResult OrrPtzController::AbsoluteMove(int32_t x, int32_t y, int32_t z) {
    return Edit(PositionBody({{"x", x}, {"y", y}, {"z", z}}), kMoveUnavailable,
                "Absolute Move (X: " + Number(x) + ", Y: " + Number(y) + ", Z: " + Number(z) + ")");
}

// Leaves "z" out of the body, so the request says nothing about the zoom.
KyResult OrrPtzController::AbsoluteMove(int32_t x, int32_t y) {
    return Edit(PositionBody({{"x", x}, {"y", y}}), kMoveUnavailable,
                "Absolute Move (X: " + Number(x) + ", Y: " + Number(y) + ")");
}

KyResult OrrPtzController::AbsolutePan(int32_t x) {
    return Edit(PositionBody({{"x", x}}), kMoveUnavailable, "Absolute Pan (X: " + Number(x) + ")");
}

KyResult OrrPtzController::AbsoluteTilt(int32_t y) {
    return Edit(PositionBody({{"y", y}}), kMoveUnavailable, "Absolute Tilt (Y: " + Number(y) + ")");
}

KyResult OrrPtzController::AbsoluteZoom(int32_t z) {
    return Edit(PositionBody({{"z", z}}), kMoveUnavailable, "Absolute Zoom (Z: " + Number(z) + ")");
}

// The index travels in the body, not in the link: AddPreset(3) posts "_type" NewPtzPreset with
// "index" 3.
KyResult OrrPtzController::AddPreset(int32_t index) {
    NewJsonObject body;
    body.SetString("_type", "NewPtzPreset");
    body.SetInt("index", index);
    return PresetsAction("/tarno/rel/add_preset", body.GetText(), kAddPresetUnavailable,
                         "Successfully added preset");
}

// Sends a direction without a speed: 1 for far, -1 for near. Any other value still sends 0, the
// same "vfocus" that Stop sends.
KyResult OrrPtzController::ContinuousFocus(KyFocusDirection direction) {
    int velocity = 0;
    const char* word = "None";
    if (direction == KyFocusDirection::kFar) {
        velocity = 1;
        word = "Far";
    } else if (direction == KyFocusDirection::kNear) {
        velocity = -1;
        word = "Near";
    }
    NewJsonObject body;
    body.SetInt("vfocus", velocity);
    return Edit(body.GetText(), "Unable to modify focus, action unavailable",
                std::string("Set Continuous Focus: ") + word);
}

// Works like ContinuousFocus, with 1 for open, -1 for close and 0 for any other value.
KyResult OrrPtzController::ContinuousIris(KyIrisDirection direction) {
    int velocity = 0;
    const char* word = "None";
    if (direction == KyIrisDirection::kClose) {
        velocity = -1;
        word = "Closed";
    } else if (direction == KyIrisDirection::kOpen) {
        velocity = 1;
        word = "Opened";
    }
    NewJsonObject body;
    body.SetInt("viris", velocity);
    return Edit(body.GetText(), "Unable to modify iris, action unavailable",
                std::string("Set Continuous Iris: ") + word);
}

KyResult OrrPtzController::ContinuousMove(int32_t xPercent, int32_t yPercent, KyZoomDirection zoom) {
    const char* const unavailable = "Unable to move ptz camera, action unavailable";
    // Tested before the speeds are worked out, so a missing link is reported without looking at
    // the limits.
    if (GetLink("edit").empty()) return KY_LOG(ActionUnavailable, unavailable, Warning);

    // A percentage of the camera's maximum speed, in double precision and cut toward
    // zero; percentages are not clamped, so the product is brought into range.
    int32_t vx = 0;
    int32_t vy = 0;
    const JsonObject& document = GetDocument();
    // With a maximum of 50, 33 percent is 16.5 and becomes 16, -33 becomes -16 and 200 becomes
    // 100. An axis without a maximum in the document gets speed 0.
    if (!TruncateToInt32(MaximumSpeed(document, "vx") * (xPercent / 100.0), vx) ||
        !TruncateToInt32(MaximumSpeed(document, "vy") * (yPercent / 100.0), vy))
        return KY_LOG(InvalidParameter, "Unable to move ptz camera, the speed is not a finite number", Warning);

    NewJsonObject body;
    body.SetInt("vx", vx);
    body.SetInt("vy", vy);
    // Zoom takes no percentage: "vz" carries a fixed 0, 1 or -1 and is not scaled by a maximum.
    switch (zoom) {
        case KyZoomDirection::kStop: body.SetInt("vz", 0); break;
        case KyZoomDirection::kIn: body.SetInt("vz", 1); break;
        case KyZoomDirection::kOut: body.SetInt("vz", -1); break;
        default: break;  // the zoom is left alone
    }
    return Edit(body.GetText(), unavailable,
                "Continous Move (X: " + Number(xPercent) + ", Y: " + Number(yPercent) + ")");
}

// The position and limits are not part of this fill; GetPosition and GetLimits take them from the
// document when asked.
void OrrPtzController::FillStruct(IKyPtzController& controller, const JsonObject& document) {
    controller.locked = document.GetBool("locked");
    controller.lockExpireTime = document.GetInt("lock_expire_time");
}

// The link comes from the caller, not from this controller's document, and the name serves only
// the success text.
KyResult OrrPtzController::DeletePreset(const std::string& deleteLink, const std::string& name) {
    return Perform(
        {deleteLink, kHttpDelete, std::string(), "Unable to delete preset, action unavailable", "Deleted preset: " + name});
}

// The result is Ok whether or not the refresh worked, so Ok alone does not show that the position
// is current.
KyResult OrrPtzController::GetPosition(int32_t& x, int32_t& y, int32_t& z) {
    Refresh();  // a failed read leaves the position last known
    ReadPosition(x, y, z);
    return Ok;
}

// Answers from the held document without a request. On failure the caller's pointer is left
// unchanged; on Ok it points to a record made with new, and nothing here keeps or frees it.
KyResult OrrPtzController::GetLimits(KyPtzLimits*& limits) {
    const JsonObject source = GetDocument().GetObject("_limits");
    if (!source.HasContent()) return KY_LOG(ActionUnavailable, "Unable to get ptz limits, action unavailable", Warning);
    auto* record = new KyPtzLimits();
    ReadRange(source, "y", &record->tiltMin, &record->tiltMax);
    // Only the upper zoom bound is taken; the null skips the minimum.
    ReadRange(source, "z", nullptr, &record->zoomMax);
    ReadRange(source, "vx", &record->panSpeedMin, &record->panSpeedMax);
    ReadRange(source, "vy", &record->tiltSpeedMin, &record->tiltSpeedMax);
    limits = record;
    return Ok;
}

KyResult OrrPtzController::GetLock(IKyPtzLock*& lock) {
    return PerformAndRead({GetLink("/tarno/rel/ptzlock"), kHttpGet, std::string(),
                           "Unable to get ptz lock, action unavailable", std::string()},
                          "Unable to get ptz lock", [&](const JsonObject& document) {
                              MakeObject<KyPtzLock>(*this, lock, document);
                              return KY_LOG(Ok, std::string("Retrieved lock: ") + lock->id, Debug);
                          });
}

// The body zeroes the five velocities that the continuous methods set, so one PATCH covers
// whichever of them is running. It names no position.
KyResult OrrPtzController::Stop() {
    return Edit(kHaltBody, "Unable to stop ptz, action unavailable", "PTZ stopped.");
}

// Sends an absolute target, not an offset: at x 100, a dx of -30 sends x 70. An offset of 0 sends
// that axis's current value again. If the refresh fails, the sum starts from the position last
// held.
KyResult OrrPtzController::RelativeMove(int32_t dx, int32_t dy, int32_t dz) {
    Refresh();  // moves from the position the server reports now
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    ReadPosition(x, y, z);
    // Summed in 64 bits, so no offset overflows; the target stays in the 32-bit range.
    return Edit(PositionBody({{"x", SaturateToInt32(int64_t{x} + dx)}, {"y", SaturateToInt32(int64_t{y} + dy)},
                              {"z", SaturateToInt32(int64_t{z} + dz)}}),
                "Unable to relative move, action unavailable",
                "Relative Move (X: " + Number(dx) + ", Y: " + Number(dy) + ", Z: " + Number(dz) + ")");
}

// A zero axis is left out of the body, so (10, 0) sends "x" 10 and no "y".
KyResult OrrPtzController::RelativePercentageMove(int32_t x, int32_t y) {
    NewJsonObject body;
    body.SetString("_type", "PtzViewObject");
    if (x != 0) body.SetInt("x", x);
    if (y != 0) body.SetInt("y", y);
    return Perform({GetLink("/tarno/rel/view_object"), kHttpPost, body.GetText(),
                    "Unable to relative percentage move, action unavailable",
                    "Relative Percentage Move (X: " + Number(x) + ", Y: " + Number(y) + ")", Debug});
}

// The body is empty and carries no position; the link alone tells which preset is meant.
KyResult OrrPtzController::RepositionPreset(const std::string& repositionLink, const std::string& name) {
    return Perform({repositionLink, kHttpPost, std::string(), "Unable to reposition preset, action unavailable",
                    "Repositioned preset: " + name});
}

KyResult OrrPtzController::TriggerPattern(const std::string& triggerLink, const std::string& name) {
    return Perform({triggerLink, kHttpPost, std::string(), "Unable to trigger pattern, action unavailable",
                    "Triggered pattern: " + name});
}

KyResult OrrPtzController::TriggerPreset(const std::string& triggerLink, const std::string& name) {
    return Perform({triggerLink, kHttpPost, std::string(), kTriggerPresetUnavailable, "Triggered preset: " + name});
}

// Unlike the overload that takes a link, this one needs the presets collection read first and
// passes the index as "value" in the body.
KyResult OrrPtzController::TriggerPreset(int32_t index) {
    NewJsonObject body;
    body.SetString("_type", "Resource.Integer");
    body.SetInt("value", index);
    return PresetsAction("/tarno/rel/trigger_preset", body.GetText(), kTriggerPresetUnavailable,
                         "Successfully triggered preset");
}

// Only posts the request; this method does not call Refresh, so it does not itself bring the held
// document up to date.
KyResult OrrPtzController::TriggerRefresh() {
    return Perform({GetLink("/tarno/rel/refresh"), kHttpPost, std::string(),
                    "Unable to trigger refresh, action unavailable", "Successfully triggered a PTZ controller refresh"});
}

}  // namespace Orrery
}  // namespace KySdk

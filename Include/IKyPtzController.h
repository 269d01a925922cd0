#pragma once
// The pan, tilt and zoom control of a camera data source, its limits record and the
// directions of its continuous focus, iris and zoom operations.
#include <cstdint>

#include "IKyPattern.h"
#include "IKyPreset.h"
#include "IKyPtzLock.h"
#include "KyCollection.h"
#include "KyResult.h"

namespace KySdk {

// Direction of a continuous focus change. Any value other than kFar and kNear stops it.
enum class KyFocusDirection : int32_t {
    kNone = 0,
    kFar = 1,
    kNear = 2,
};

// Direction of a continuous iris change. Any value other than kClose and kOpen stops it.
enum class KyIrisDirection : int32_t {
    kNone = 0,
    kClose = 1,
    kOpen = 2,
};

// Zoom of a continuous move. kNone, and any value outside 1 to 3, leaves the zoom alone.
enum class KyZoomDirection : int32_t {
    kNone = 0,
    kStop = 1,
    kIn = 2,
    kOut = 3,
};

// The camera's PTZ limits as the server reports them; a limit it does not report is 0.
// Plain record: IKyPtzController::GetPtzLimits allocates it with `new` and the caller,
// who owns it, releases it with `delete`. A new record is all zero.
struct KyPtzLimits {
    int32_t tiltMin = 0;
    int32_t tiltMax = 0;
    int32_t zoomMax = 0;
    int32_t panSpeedMin = 0;
    int32_t panSpeedMax = 0;
    int32_t tiltSpeedMin = 0;
    int32_t tiltSpeedMax = 0;
};

// The PTZ controller of one camera data source (IKyDataSource::GetPtzController).
// Positions and velocities are the server's integers; "x" is pan, "y" tilt, "z" zoom.
//
// Unless said otherwise an operation returns Ok when the server accepted it,
// ActionUnavailable when the controller (or the preset or pattern record) offers no link
// for it, and otherwise the server's result. The moves do not re-read the record. The
// caller owns the controller and releases it with Delete.
class IKyPtzController {
public:
    bool locked;             // "locked": the PTZ control is locked
    int32_t lockExpireTime;  // "lock_expire_time", as the server gives it

    // Moves to the absolute pan, tilt and zoom position.
    virtual KyResult AbsoluteMove(int32_t x, int32_t y, int32_t z) = 0;
    // Moves to the absolute pan and tilt position.
    virtual KyResult AbsoluteMove(int32_t x, int32_t y) = 0;
    // Pans to the absolute position x.
    virtual KyResult AbsolutePan(int32_t x) = 0;
    // Tilts to the absolute position y.
    virtual KyResult AbsoluteTilt(int32_t y) = 0;
    // Zooms to the absolute position z.
    virtual KyResult AbsoluteZoom(int32_t z) = 0;
    // Stores the current position as the preset with this index.
    virtual KyResult AddPreset(int32_t index) = 0;
    // Starts (kFar, kNear) or stops a continuous focus change.
    virtual KyResult ContinuousFocus(KyFocusDirection direction) = 0;
    // Starts (kClose, kOpen) or stops a continuous iris change.
    virtual KyResult ContinuousIris(KyIrisDirection direction) = 0;
    // Starts a continuous move at the given percentages of the camera's maximum pan and
    // tilt speeds (not clamped; negative values move the other way), with the zoom given.
    virtual KyResult ContinuousMove(int32_t xPercent, int32_t yPercent, KyZoomDirection zoom) = 0;
    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the preset on the server. The record stays valid until the caller deletes it.
    virtual KyResult DeletePreset(IKyPreset& preset) = 0;
    // Lists the camera's patterns (two-call protocol of KyCollection).
    virtual KyResult GetPatterns(KyCollection<IKyPattern>& collection) = 0;
    // Reads the controller again and writes its current position (0 for a missing
    // value). Always Ok: when the read fails the last position known is given.
    virtual KyResult GetPosition(int32_t& x, int32_t& y, int32_t& z) = 0;
    // Lists the camera's presets (two-call protocol of KyCollection).
    virtual KyResult GetPresets(KyCollection<IKyPreset>& collection) = 0;
    // Hands out a new limits record, which the caller releases with `delete`. Ok;
    // ActionUnavailable, with `limits` unchanged, when the controller reports no limits.
    virtual KyResult GetPtzLimits(KyPtzLimits*& limits) = 0;
    // Reads the camera's PTZ lock and hands out a new lock object, which the caller owns;
    // Failure, nothing handed out, when the reply holds no document.
    virtual KyResult GetPtzLock(IKyPtzLock*& lock) = 0;
    // Stops every movement, focus and iris change.
    virtual KyResult Halt() = 0;
    // Reads the controller again and fills the record. Always Ok.
    virtual KyResult Refresh() = 0;
    // Reads the current position again and moves by the given offsets from it.
    virtual KyResult RelativeMove(int32_t dx, int32_t dy, int32_t dz) = 0;
    // Moves by the given percentages of the camera's view; an axis given as 0 is left out
    // of the request.
    virtual KyResult RelativePercentageMove(int32_t x, int32_t y) = 0;
    // Stores the current position into the preset.
    virtual KyResult RepositionPreset(IKyPreset& preset) = 0;
    // Runs the pattern.
    virtual KyResult TriggerPattern(IKyPattern& pattern) = 0;
    // Moves to the preset.
    virtual KyResult TriggerPreset(IKyPreset& preset) = 0;
    // Moves to the preset with this index.
    virtual KyResult TriggerPreset(int32_t index) = 0;
    // Asks the server to refresh the controller, then reads it again (Ok). A refused
    // request returns the server's result without reading again.
    virtual KyResult TriggerRefresh() = 0;

protected:
    // Controllers are released with Delete only.
    virtual ~IKyPtzController() = default;
};

}  // namespace KySdk

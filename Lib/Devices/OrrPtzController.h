#pragma once
// The REST resource of a camera's PTZ controller: every move, focus, iris and halt
// request, the preset and pattern actions, the limits, the position and the PTZ lock.
#include <cstdint>
#include <string>

#include "IKyPtzController.h"
#include "KyLogLevel.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrPtzController : public OrrResource<IKyPtzController> {
public:
    OrrPtzController() = default;
    ~OrrPtzController() override = default;

    virtual KyResult AbsoluteMove(int32_t x, int32_t y, int32_t z);
    virtual KyResult AbsoluteMove(int32_t x, int32_t y);
    virtual KyResult AbsolutePan(int32_t x);
    virtual KyResult AbsoluteTilt(int32_t y);
    virtual KyResult AbsoluteZoom(int32_t z);
    virtual KyResult AddPreset(int32_t index);
    virtual KyResult ContinuousFocus(KyFocusDirection direction);
    virtual KyResult ContinuousIris(KyIrisDirection direction);
    virtual KyResult ContinuousMove(int32_t xPercent, int32_t yPercent, KyZoomDirection zoom);
    // Copies "locked" and "lock_expire_time" into the record.
    void FillStruct(IKyPtzController& controller, const JsonObject& document) override;
    virtual KyResult DeletePreset(const std::string& deleteLink, const std::string& name);
    virtual KyResult GetPosition(int32_t& x, int32_t& y, int32_t& z);
    virtual KyResult GetLimits(KyPtzLimits*& limits);
    virtual KyResult GetLock(IKyPtzLock*& lock);
    // Halts every movement, focus and iris change.
    virtual KyResult Stop();
    virtual KyResult RelativeMove(int32_t dx, int32_t dy, int32_t dz);
    virtual KyResult RelativePercentageMove(int32_t x, int32_t y);
    virtual KyResult RepositionPreset(const std::string& repositionLink, const std::string& name);
    virtual KyResult TriggerPattern(const std::string& triggerLink, const std::string& name);
    virtual KyResult TriggerPreset(const std::string& triggerLink, const std::string& name);
    virtual KyResult TriggerPreset(int32_t index);
    virtual KyResult TriggerRefresh();

private:
    // A PATCH of the body to the "edit" link.
    KyResult Edit(const std::string& body, const std::string& failureText, const std::string& successText);
    // GETs the presets collection and POSTs the body to its action `actionRelation`.
    KyResult PresetsAction(const std::string& actionRelation, const std::string& body,
                           const std::string& failureText, const std::string& successText);
    // The current position in the document held (0 for a missing axis).
    void ReadPosition(int32_t& x, int32_t& y, int32_t& z) const;
};

// A value of wider range brought into the 32-bit range: beyond either end it gives
// that end.
int32_t SaturateToInt32(int64_t value);
// A finite value cut toward zero and brought into the 32-bit range; false (and 0) for
// a value that is not finite.
bool TruncateToInt32(double value, int32_t& result);

}  // namespace Orrery
}  // namespace KySdk

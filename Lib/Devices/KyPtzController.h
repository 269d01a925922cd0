#pragma once
// The public object of a camera's PTZ controller.
#include "IKyPtzController.h"
#include "Devices/OrrPtzController.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyPtzController : public PublicObject<IKyPtzController, Orrery::OrrPtzController> {
public:
    KyPtzController() = default;
    ~KyPtzController() override = default;

    KyResult AbsoluteMove(int32_t x, int32_t y, int32_t z) override;
    KyResult AbsoluteMove(int32_t x, int32_t y) override;
    KyResult AbsolutePan(int32_t x) override;
    KyResult AbsoluteTilt(int32_t y) override;
    KyResult AbsoluteZoom(int32_t z) override;
    KyResult AddPreset(int32_t index) override;
    KyResult ContinuousFocus(KyFocusDirection direction) override;
    KyResult ContinuousIris(KyIrisDirection direction) override;
    KyResult ContinuousMove(int32_t xPercent, int32_t yPercent, KyZoomDirection zoom) override;
    KyResult DeletePreset(IKyPreset& preset) override;
    KyResult GetPatterns(KyCollection<IKyPattern>& collection) override;
    KyResult GetPosition(int32_t& x, int32_t& y, int32_t& z) override;
    KyResult GetPresets(KyCollection<IKyPreset>& collection) override;
    KyResult GetPtzLimits(KyPtzLimits*& limits) override;
    KyResult GetPtzLock(IKyPtzLock*& lock) override;
    KyResult Halt() override;
    KyResult Refresh() override;
    KyResult RelativeMove(int32_t dx, int32_t dy, int32_t dz) override;
    KyResult RelativePercentageMove(int32_t x, int32_t y) override;
    KyResult RepositionPreset(IKyPreset& preset) override;
    KyResult TriggerPattern(IKyPattern& pattern) override;
    KyResult TriggerPreset(IKyPreset& preset) override;
    KyResult TriggerPreset(int32_t index) override;
    KyResult TriggerRefresh() override;
};

}  // namespace KySdk

#include "Devices/KyPtzController.h"

#include "Devices/KyPattern.h"
#include "Devices/KyPreset.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

namespace {

// A record that the library did not make carries no links: its actions are unavailable.
const std::string& LinkOf(const KyPreset* preset, const std::string& (KyPreset::*link)() const) {
    // The function returns a reference, so the empty text has to outlive the call; a plain local
    // string would leave it dangling.
    static const std::string none;
    // The member pointer selects the link, which lets delete, reposition and trigger share one
    // null check.
    return preset != nullptr ? (preset->*link)() : none;
}

}  // namespace

KyResult KyPtzController::AbsoluteMove(int32_t x, int32_t y, int32_t z) { return GetResource().AbsoluteMove(x, y, z); }

// Leaving z out calls a different resource method and is not the same as passing 0.
KyResult KyPtzController::AbsoluteMove(int32_t x, int32_t y) { return GetResource().AbsoluteMove(x, y); }

KyResult KyPtzController::AbsolutePan(int32_t x) { return GetResource().AbsolutePan(x); }

KyResult KyPtzController::AbsoluteTilt(int32_t y) { return GetResource().AbsoluteTilt(y); }

KyResult KyPtzController::AbsoluteZoom(int32_t z) { return GetResource().AbsoluteZoom(z); }

KyResult KyPtzController::AddPreset(int32_t index) { return GetResource().AddPreset(index); }

KyResult KyPtzController::ContinuousFocus(KyFocusDirection direction) {
    return GetResource().ContinuousFocus(direction);
}

KyResult KyPtzController::ContinuousIris(KyIrisDirection direction) { return GetResource().ContinuousIris(direction); }

// The first two values are numbers, but zoom is only a KyZoomDirection, so no zoom amount can be
// given here.
KyResult KyPtzController::ContinuousMove(int32_t xPercent, int32_t yPercent, KyZoomDirection zoom) {
    return GetResource().ContinuousMove(xPercent, yPercent, zoom);
}

// The link comes from the library's side of the object and the name from its public field, so a
// name changed since the listing is passed on as changed. ReadText stops before the field's last
// byte, even when the terminator is missing.
KyResult KyPtzController::DeletePreset(IKyPreset& preset) {
    return GetResource().DeletePreset(LinkOf(KyPreset::Of(preset), &KyPreset::GetDeleteLink),
                                      ReadText(preset.name));
}

// KyPattern is a PlainObject without an Orrery resource class of its own, and the call passes
// kNone as the resource type. GetPresets works in the same way.
KyResult KyPtzController::GetPatterns(KyCollection<IKyPattern>& collection) {
    return GetCollection<KyPattern>(GetResource(), "patterns", collection, KyResourceType::kNone, "ptz_patterns");
}

KyResult KyPtzController::GetPosition(int32_t& x, int32_t& y, int32_t& z) { return GetResource().GetPosition(x, y, z); }

KyResult KyPtzController::GetPresets(KyCollection<IKyPreset>& collection) {
    return GetCollection<KyPreset>(GetResource(), "presets", collection, KyResourceType::kNone, "ptz_presets");
}

KyResult KyPtzController::GetPtzLimits(KyPtzLimits*& limits) { return GetResource().GetLimits(limits); }

KyResult KyPtzController::GetPtzLock(IKyPtzLock*& lock) { return GetResource().GetLock(lock); }

// The resource's name for this command is Stop.
KyResult KyPtzController::Halt() { return GetResource().Stop(); }

KyResult KyPtzController::Refresh() { return RefreshRecord(); }

KyResult KyPtzController::RelativeMove(int32_t dx, int32_t dy, int32_t dz) {
    return GetResource().RelativeMove(dx, dy, dz);
}

KyResult KyPtzController::RelativePercentageMove(int32_t x, int32_t y) {
    return GetResource().RelativePercentageMove(x, y);
}

KyResult KyPtzController::RepositionPreset(IKyPreset& preset) {
    return GetResource().RepositionPreset(LinkOf(KyPreset::Of(preset), &KyPreset::GetRepositionLink),
                                          ReadText(preset.name));
}

// Does for patterns what LinkOf does for presets, as the member pointer of LinkOf is typed for
// KyPreset: without a library object behind the record, the empty text stands in for the link.
KyResult KyPtzController::TriggerPattern(IKyPattern& pattern) {
    static const std::string none;
    const KyPattern* own = KyPattern::Of(pattern);
    return GetResource().TriggerPattern(own != nullptr ? own->GetTriggerLink() : none, ReadText(pattern.name));
}

KyResult KyPtzController::TriggerPreset(IKyPreset& preset) {
    return GetResource().TriggerPreset(LinkOf(KyPreset::Of(preset), &KyPreset::GetTriggerLink),
                                       ReadText(preset.name));
}

// With an index there is no record and no link to read, so the resource gets just the number.
KyResult KyPtzController::TriggerPreset(int32_t index) { return GetResource().TriggerPreset(index); }

KyResult KyPtzController::TriggerRefresh() {
    // Refresh runs only after the resource's TriggerRefresh has given Ok; a failure is returned at
    // once. After that Ok the caller gets the result of Refresh, so an error can come from either
    // step.
    const KyResult result = GetResource().TriggerRefresh();
    return result == Ok ? Refresh() : result;
}

}  // namespace KySdk

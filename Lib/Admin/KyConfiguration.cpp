#include "Admin/KyConfiguration.h"

#include "Core/TextField.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {
namespace KyConfiguration {

// The caller's buffer of GetTime holds the server's time text, a field of this size.
constexpr std::size_t kTimeTextSize = 64;

KyResult Cluster::GetNodes(KyCollection<IKyConfiguration::Node>& nodes) { return GetResource().GetNodes(nodes); }

KyResult Cluster::GetTimeConfig(IKyConfiguration::Time*& time) {
    return GetRelated<KyConfiguration::Time>(GetResource(), "time", time);
}

KyResult Cluster::Refresh() { return RefreshRecord(); }

KyResult Motion::Refresh() { return RefreshRecord(); }

KyResult Motion::SetMode(KyMotionMode mode) { return SetEnumeration("mode", "mode", mode); }

KyResult Motion::SetSensitivity(int32_t sensitivity) { return SetInt("sensitivity", sensitivity); }

KyResult Node::Refresh() { return RefreshRecord(); }

KyResult Storage::Refresh() { return RefreshRecord(); }

KyResult Time::GetTime(char* time) {
    std::string text;
    GetResource().GetTime(text);
    CopyText(time, kTimeTextSize, text);
    return Ok;
}

KyResult Time::Refresh() { return RefreshRecord(); }

}  // namespace KyConfiguration
}  // namespace KySdk

#include "Recording/KyDataSource.h"

#include "Admin/KyConfiguration.h"
#include "Admin/KyResourceRel.h"
#include "Recording/KyDataInterface.h"
#include "Devices/KyPtzController.h"
#include "Core/Logger.h"
#include "Resource/OrrTemplates.h"
#include "Resource/TextOut.h"

namespace KySdk {

// Objects of kinds that the library does not make yet are NotOffered; adding the class
// turns the call into its fetch.

KyResult KyDataSource::CanPixelSearch(bool& canPixelSearch) { return GetResource().HasPixelSearch(canPixelSearch); }

KyResult KyDataSource::CanPtz(bool& canPtz) { return GetResource().IsPtzCapable(canPtz); }

KyResult KyDataSource::CreateMjpegDataSession(IKyDataSession*& session) {
    session = nullptr;
    const std::string endpoint = FirstEndpointOf(KyStreamProtocol::kMjpegPull);
    if (endpoint.empty())
        return KY_LOG(ActionUnavailable,
                      "Unable to create mjpeg data session, mjpeg is not supported on this datasource", Warning);
    // No data-session class yet: the resource declines before it sends anything.
    return GetResource().CreateMjpegDataSession(endpoint, nullptr);
}

KyResult KyDataSource::CreatePixelSearch(KyNewPixelSearch& pixelSearch, IKyPixelSearch*& /*search*/) {
    // No pixel-search class yet: the resource checks the record and then declines
    // before it sends anything.
    return GetResource().CreatePixelSearch(pixelSearch, nullptr);
}

KyResult KyDataSource::Disable() { return SetEnabled(false); }

KyResult KyDataSource::Enable() { return SetEnabled(true); }

KyResult KyDataSource::GetAllDataStorages(KyCollection<IKyDataStorage>& /*collection*/) {
    return NotOffered("get all_data_storages");
}

KyResult KyDataSource::GetAudioRelations(KyCollection<IKyResourceRel>& collection) {
    return GetCollection<KyResourceRel>(GetResource(), "audio_rels", collection, KyResourceType::kNone, "resource_rels");
}

KyResult KyDataSource::GetBookmarks(KyCollection<IKyBookmark>& /*collection*/) { return NotOffered("get bookmarks"); }

KyResult KyDataSource::GetClips(KyCollection<IKyClip>& /*collection*/) { return NotOffered("get clips"); }

KyResult KyDataSource::GetDataStorages(KyCollection<IKyDataStorage>& /*collection*/) {
    return NotOffered("get data_storages");
}

KyResult KyDataSource::GetEdgeClips(KyCollection<IKyClip>& /*collection*/) { return NotOffered("get edge_clips"); }

KyResult KyDataSource::GetGaps(KyCollection<IKyGap>& /*collection*/) { return NotOffered("get gaps"); }

KyResult KyDataSource::GetHostDevice(IKyDevice*& /*device*/) { return NotOffered("get device"); }

KyResult KyDataSource::GetMetadataRelations(KyCollection<IKyResourceRel>& collection) {
    return GetCollection<KyResourceRel>(GetResource(), "metadata_rels", collection, KyResourceType::kNone, "resource_rels");
}

KyResult KyDataSource::GetMotionConfiguration(IKyConfiguration::Motion*& motion) {
    return GetRelated<KyConfiguration::Motion>(GetResource(), "config_motion", motion);
}

KyResult KyDataSource::GetMultiviewUsers(KyCollection<IKyUserInfo>& /*collection*/) {
    return NotOffered("get multiview");
}

KyResult KyDataSource::GetPtzController(IKyPtzController*& controller) {
    controller = nullptr;
    return GetRelated<KyPtzController>(GetResource(), "ptz_controller", controller);
}

KyResult KyDataSource::GetRtspEndpoint(char* endpoint, int32_t& size) {
    return CopyTextOut(FirstEndpointOf(KyStreamProtocol::kRtspRtp), endpoint, size,
                              {"the rtsp endpoint",
                               "Unable to get the rtsp endpoint, rtsp is not supported on this datasource"});
}

KyResult KyDataSource::GetTags(KyCollection<IKyTag>& /*collection*/) { return NotOffered("get tags"); }

KyResult KyDataSource::GetVideoRelations(KyCollection<IKyResourceRel>& collection) {
    return GetCollection<KyResourceRel>(GetResource(), "video_rels", collection, KyResourceType::kNone, "resource_rels");
}

KyResult KyDataSource::SetName(const char* name) { return SetText("name", name); }

KyResult KyDataSource::SetNumber(int32_t number) { return SetInt("number", number); }

KyResult KyDataSource::SetRetentionLimit(int32_t retentionLimit) { return SetInt("retention_limit", retentionLimit); }

std::string KyDataSource::FirstEndpointOf(KyStreamProtocol protocol) const {
    for (int32_t i = 0; i < dataInterfaceSize; ++i) {
        if (dataInterfaces[i] != nullptr && dataInterfaces[i]->protocol == protocol)
            return ReadText(dataInterfaces[i]->dataEndpoint);
    }
    return std::string();
}

}  // namespace KySdk

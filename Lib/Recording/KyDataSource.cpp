#include "Recording/KyDataSource.h"

#include "Recording/KyDataInterface.h"
#include "Devices/KyPtzController.h"
#include "Core/Logger.h"
#include "Resource/OrrTemplates.h"
#include "Resource/TextOutProbe.h"

namespace KySdk {

namespace {

// The objects of this kind are not made by the library yet: the operation offers
// nothing, as for a missing link. Adding the class turns the call into its fetch.
KyResult NotMadeYet(const std::string& relation) {
    return KY_LOG(ActionUnavailable, "Unable to get " + relation + ", action unavailable", Warning);
}

}  // namespace

KyDataSource::~KyDataSource() { FreeArrays(); }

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

KyResult KyDataSource::Delete() { return PublicObject::Delete(); }

KyResult KyDataSource::Disable() { return PublicObject::Disable(); }

KyResult KyDataSource::Enable() { return PublicObject::Enable(); }

KyResult KyDataSource::GetAllDataStorages(KyCollection<IKyDataStorage>& /*collection*/) {
    return NotMadeYet("all_data_storages");
}

KyResult KyDataSource::GetAudioRelations(KyCollection<IKyResourceRel>& /*collection*/) {
    return NotMadeYet("audio_rels");
}

KyResult KyDataSource::GetBookmarks(KyCollection<IKyBookmark>& /*collection*/) { return NotMadeYet("bookmarks"); }

KyResult KyDataSource::GetClips(KyCollection<IKyClip>& /*collection*/) { return NotMadeYet("clips"); }

KyResult KyDataSource::GetDataStorages(KyCollection<IKyDataStorage>& /*collection*/) {
    return NotMadeYet("data_storages");
}

KyResult KyDataSource::GetEdgeClips(KyCollection<IKyClip>& /*collection*/) { return NotMadeYet("edge_clips"); }

KyResult KyDataSource::GetGaps(KyCollection<IKyGap>& /*collection*/) { return NotMadeYet("gaps"); }

KyResult KyDataSource::GetHostDevice(IKyDevice*& /*device*/) { return NotMadeYet("device"); }

KyResult KyDataSource::GetMetadataRelations(KyCollection<IKyResourceRel>& /*collection*/) {
    return NotMadeYet("metadata_rels");
}

KyResult KyDataSource::GetMotionConfiguration(IKyConfiguration::Motion*& /*motion*/) {
    return NotMadeYet("config_motion");
}

KyResult KyDataSource::GetMultiviewUsers(KyCollection<IKyUserInfo>& /*collection*/) {
    return NotMadeYet("multiview");
}

KyResult KyDataSource::GetPtzController(IKyPtzController*& controller) {
    controller = nullptr;
    return GetRelated<KyPtzController>(GetResource(), "ptz_controller", controller);
}

KyResult KyDataSource::GetRtspEndpoint(char* endpoint, int32_t& size) {
    return CopyTextOutOrProbe(FirstEndpointOf(KyStreamProtocol::kRtspRtp), endpoint, size,
                              {"the rtsp endpoint",
                               "Unable to get the rtsp endpoint, rtsp is not supported on this datasource"});
}

KyResult KyDataSource::GetTags(KyCollection<IKyTag>& /*collection*/) { return NotMadeYet("tags"); }

KyResult KyDataSource::GetVideoRelations(KyCollection<IKyResourceRel>& /*collection*/) {
    return NotMadeYet("video_rels");
}

KyResult KyDataSource::Refresh() { return GetResource().RefreshAndFill(*this); }

KyResult KyDataSource::SetName(const char* name) { return SetText("name", name); }

KyResult KyDataSource::SetNumber(int32_t number) { return SetInt("number", number); }

KyResult KyDataSource::SetRetentionLimit(int32_t retentionLimit) { return SetInt("retention_limit", retentionLimit); }

void KyDataSource::Load(const JsonObject& document) { GetResource().FillStruct(*this, document); }

void KyDataSource::FreeArrays() { FreeDataInterfaces(dataInterfaces, dataInterfaceSize); }

std::string KyDataSource::FirstEndpointOf(KyStreamProtocol protocol) const {
    for (int32_t i = 0; i < dataInterfaceSize; ++i) {
        if (dataInterfaces[i] != nullptr && dataInterfaces[i]->protocol == protocol)
            return ReadText(dataInterfaces[i]->dataEndpoint);
    }
    return std::string();
}

}  // namespace KySdk

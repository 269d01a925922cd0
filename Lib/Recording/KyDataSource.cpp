#include "Recording/KyDataSource.h"

#include "Admin/KyConfiguration.h"
#include "Admin/KyResourceRel.h"
#include "Admin/KyTag.h"
#include "Admin/KyUserInfo.h"
#include "Core/Logger.h"
#include "Devices/KyDevice.h"
#include "Devices/KyPtzController.h"
#include "Recording/KyBookmark.h"
#include "Recording/KyClip.h"
#include "Recording/KyDataInterface.h"
#include "Recording/KyDataSession.h"
#include "Recording/KyDataStorage.h"
#include "Recording/KyGap.h"
#include "Recording/KyPixelSearch.h"
#include "Resource/OrrTemplates.h"
#include "Resource/TextOut.h"

namespace KySdk {

KyResult KyDataSource::CanPixelSearch(bool& canPixelSearch) { return GetResource().HasPixelSearch(canPixelSearch); }

KyResult KyDataSource::CanPtz(bool& canPtz) { return GetResource().IsPtzCapable(canPtz); }

KyResult KyDataSource::CreateMjpegDataSession(IKyDataSession*& session) {
    // Cleared before the first return, so the caller sees null when MJPEG is not offered or when
    // no reply arrives to build a session from.
    session = nullptr;
    const std::string endpoint = FirstEndpointOf(KyStreamProtocol::kMjpegPull);
    // Without an endpoint nothing is sent; the caller gets ActionUnavailable and a warning is
    // logged.
    if (endpoint.empty())
        return KY_LOG(ActionUnavailable,
                      "Unable to create mjpeg data session, mjpeg is not supported on this datasource", Warning);
    // The resource makes the request and passes its reply to the lambda, which builds the public
    // session. The lambda captures by reference, so it must run before this call returns.
    return GetResource().CreateMjpegDataSession(
        endpoint, [&](const JsonObject& reply) { MakeObject<KyDataSession>(GetResource(), session, reply); });
}

// Works like the MJPEG session: the lambda turns the returned item into the public object and
// refers to the caller's search pointer, so it too is valid only during the call.
KyResult KyDataSource::CreatePixelSearch(KyNewPixelSearch& pixelSearch, IKyPixelSearch*& search) {
    return GetResource().CreatePixelSearch(
        pixelSearch, [&](const JsonObject& item) { MakeObject<KyPixelSearch>(GetResource(), search, item); });
}

KyResult KyDataSource::Disable() { return SetEnabled(false); }

KyResult KyDataSource::Enable() { return SetEnabled(true); }

// Two names are needed because the collection is called all_data_storages while its items are
// listed as data_storages. The kNone argument fills the parameter between them. Collections whose
// two names agree, such as bookmarks, pass one name only.
KyResult KyDataSource::GetAllDataStorages(KyCollection<IKyDataStorage>& collection) {
    return GetCollection<KyDataStorage>(GetResource(), "all_data_storages", collection, KyResourceType::kNone,
                                        "data_storages");
}

// The audio, metadata and video relations differ in their first name but share the item name
// resource_rels and the same public class.
KyResult KyDataSource::GetAudioRelations(KyCollection<IKyResourceRel>& collection) {
    return GetCollection<KyResourceRel>(GetResource(), "audio_rels", collection, KyResourceType::kNone, "resource_rels");
}

KyResult KyDataSource::GetBookmarks(KyCollection<IKyBookmark>& collection) {
    return GetCollection<KyBookmark>(GetResource(), "bookmarks", collection);
}

KyResult KyDataSource::GetClips(KyCollection<IKyClip>& collection) {
    return GetCollection<KyClip>(GetResource(), "clips", collection);
}

KyResult KyDataSource::GetDataStorages(KyCollection<IKyDataStorage>& collection) {
    return GetCollection<KyDataStorage>(GetResource(), "data_storages", collection);
}

// Edge clips have a collection name of their own, yet their items are ordinary clips and become
// KyClip objects.
KyResult KyDataSource::GetEdgeClips(KyCollection<IKyClip>& collection) {
    return GetCollection<KyClip>(GetResource(), "edge_clips", collection, KyResourceType::kNone, "clips");
}

KyResult KyDataSource::GetGaps(KyCollection<IKyGap>& collection) {
    return GetCollection<KyGap>(GetResource(), "gaps", collection);
}

KyResult KyDataSource::GetHostDevice(IKyDevice*& device) {
    return GetRelated<KyDevice>(GetResource(), "device", device);
}

KyResult KyDataSource::GetMetadataRelations(KyCollection<IKyResourceRel>& collection) {
    return GetCollection<KyResourceRel>(GetResource(), "metadata_rels", collection, KyResourceType::kNone, "resource_rels");
}

KyResult KyDataSource::GetMotionConfiguration(IKyConfiguration::Motion*& motion) {
    return GetRelated<KyConfiguration::Motion>(GetResource(), "config_motion", motion);
}

// Here the names have nothing in common: the collection is multiview and its items are user_info.
KyResult KyDataSource::GetMultiviewUsers(KyCollection<IKyUserInfo>& collection) {
    return GetCollection<KyUserInfo>(GetResource(), "multiview", collection, KyResourceType::kNone, "user_info");
}

KyResult KyDataSource::GetPtzController(IKyPtzController*& controller) {
    // Makes sure that a pointer left over from earlier use is not mistaken for a controller if the
    // lookup produces none.
    controller = nullptr;
    return GetRelated<KyPtzController>(GetResource(), "ptz_controller", controller);
}

// An empty endpoint means that no RTSP interface is held; the second text is the message for that
// case.
KyResult KyDataSource::GetRtspEndpoint(char* endpoint, int32_t& size) {
    return CopyTextOut(FirstEndpointOf(KyStreamProtocol::kRtspRtp), endpoint, size,
                              {"the rtsp endpoint",
                               "Unable to get the rtsp endpoint, rtsp is not supported on this datasource"});
}

KyResult KyDataSource::GetTags(KyCollection<IKyTag>& collection) {
    return GetCollection<KyTag>(GetResource(), "tags", collection);
}

KyResult KyDataSource::GetVideoRelations(KyCollection<IKyResourceRel>& collection) {
    return GetCollection<KyResourceRel>(GetResource(), "video_rels", collection, KyResourceType::kNone, "resource_rels");
}

KyResult KyDataSource::Refresh() { return RefreshRecord(); }

KyResult KyDataSource::SetName(const char* name) { return SetText("name", name); }

KyResult KyDataSource::SetNumber(int32_t number) { return SetInt("number", number); }

KyResult KyDataSource::SetRetentionLimit(int32_t retentionLimit) { return SetInt("retention_limit", retentionLimit); }

// The first match in array order wins: with one RTSP interface followed by two MJPEG ones, asking
// for MJPEG gives the endpoint of the second entry. An empty result means no match, or a match
// whose endpoint text is empty; callers treat both as not supported.
std::string KyDataSource::FirstEndpointOf(KyStreamProtocol protocol) const {
    for (int32_t i = 0; i < dataInterfaceSize; ++i) {
        // Entries can be null, so the pointer is tested before its protocol is read.
        if (dataInterfaces[i] != nullptr && dataInterfaces[i]->protocol == protocol)
            return ReadText(dataInterfaces[i]->dataEndpoint);
    }
    return std::string();
}

}  // namespace KySdk

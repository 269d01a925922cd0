#pragma once
// The public object of a data source.
#include "IKyDataSource.h"
#include "Recording/OrrDataSource.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyDataSource : public PublicObject<IKyDataSource, Orrery::OrrDataSource> {
public:
    KyDataSource() = default;
    ~KyDataSource() override = default;

    KyResult CanPixelSearch(bool& canPixelSearch) override;
    KyResult CanPtz(bool& canPtz) override;
    KyResult CreateMjpegDataSession(IKyDataSession*& session) override;
    KyResult CreatePixelSearch(KyNewPixelSearch& pixelSearch, IKyPixelSearch*& search) override;
    KyResult Disable() override;
    KyResult Enable() override;
    KyResult GetAllDataStorages(KyCollection<IKyDataStorage>& collection) override;
    KyResult GetAudioRelations(KyCollection<IKyResourceRel>& collection) override;
    KyResult GetBookmarks(KyCollection<IKyBookmark>& collection) override;
    KyResult GetClips(KyCollection<IKyClip>& collection) override;
    KyResult GetDataStorages(KyCollection<IKyDataStorage>& collection) override;
    KyResult GetEdgeClips(KyCollection<IKyClip>& collection) override;
    KyResult GetGaps(KyCollection<IKyGap>& collection) override;
    KyResult GetHostDevice(IKyDevice*& device) override;
    KyResult GetMetadataRelations(KyCollection<IKyResourceRel>& collection) override;
    KyResult GetMotionConfiguration(IKyConfiguration::Motion*& motion) override;
    KyResult GetMultiviewUsers(KyCollection<IKyUserInfo>& collection) override;
    KyResult GetPtzController(IKyPtzController*& controller) override;
    KyResult GetRtspEndpoint(char* endpoint, int32_t& size) override;
    KyResult GetTags(KyCollection<IKyTag>& collection) override;
    KyResult GetVideoRelations(KyCollection<IKyResourceRel>& collection) override;
    KyResult Refresh() override;
    KyResult SetName(const char* name) override;
    KyResult SetNumber(int32_t number) override;
    KyResult SetRetentionLimit(int32_t retentionLimit) override;

private:
    // The address of the first data interface of the protocol; empty when there is none.
    std::string FirstEndpointOf(KyStreamProtocol protocol) const;
};

}  // namespace KySdk

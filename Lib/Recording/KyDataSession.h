#pragma once
// The public object of a data session.
#include "IKyDataSession.h"
#include "Recording/OrrDataSession.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyDataSession : public PublicObject<IKyDataSession, Orrery::OrrDataSession> {
public:
    KyDataSession() = default;
    ~KyDataSession() override = default;

    KyResult DeleteDataSession() override;
    KyResult GetAuthToken(char* token, int32_t& size) override;
    KyResult GetDataInterface(IKyDataInterface*& dataInterface) override;
    KyResult GetDataSource(IKyDataSource*& dataSource) override;
    KyResult GetUser(IKyUser*& user) override;
    KyResult GoLive() override;
    KyResult Pause() override;
    KyResult Play() override;
    KyResult Refresh() override;
    KyResult Seek(int64_t time, float speed) override;
    KyResult SetPlaybackSpeed(float speed) override;
    KyResult SetQuality(uint16_t quality) override;
    KyResult SetResolution(uint16_t xResolution, uint16_t yResolution) override;
    KyResult Update() override;

protected:
    // The data endpoint is kept by a fill whose document lacks it; a reset empties it too.
    void ResetRecord() override;
};

}  // namespace KySdk

#include "Recording/KyDataSession.h"

#include <string>

#include "Admin/KyUser.h"
#include "Core/Utilities.h"
#include "Recording/KyDataSource.h"
#include "Resource/ArgumentCheck.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

namespace {

// JSON has no form for a number that is not finite.
const char* const kSpeedNotFinite = "the speed is not a finite number";

// The speed that the server is sent: a speed slower than normal in either direction is
// sent as the normal speed of that direction; any other speed, 0 included, as it is.
float ClampedSpeed(float speed) {
    if (speed > 0.0f && speed < 1.0f) return 1.0f;
    if (speed < 0.0f && speed > -1.0f) return -1.0f;
    return speed;
}

}  // namespace

KyResult KyDataSession::DeleteDataSession() { return GetResource().Delete("data_session"); }

KyResult KyDataSession::GetAuthToken(char* token, int32_t& size) { return GetResource().GetAuthToken(token, size); }

KyResult KyDataSession::GetDataInterface(IKyDataInterface*& dataInterface) {
    return GetResource().GetDataInterface(dataInterface);
}

KyResult KyDataSession::GetDataSource(IKyDataSource*& dataSource) {
    return GetRelated<KyDataSource>(GetResource(), "data_source", dataSource);
}

KyResult KyDataSession::GetUser(IKyUser*& user) { return GetRelated<KyUser>(GetResource(), "user", user); }

KyResult KyDataSession::GoLive() {
    const KyResult result = GetResource().GoLive();
    return result == Ok ? Update() : result;
}

KyResult KyDataSession::Pause() { return SetPlaybackSpeed(0.0f); }

KyResult KyDataSession::Play() { return SetPlaybackSpeed(1.0f); }

KyResult KyDataSession::Refresh() {
    const KyResult result = GetResource().RefreshSession();
    return result == Ok ? Update() : result;
}

KyResult KyDataSession::Seek(int64_t time, float speed) {
    const std::string moment = FormatUtcTime(time);
    return ArgumentCheck("Unable to seek the data session")
        .Finite(speed, kSpeedNotFinite)
        .Holds(!moment.empty(), "the time " + std::to_string(time) + " cannot be written as a UTC time")
        .Then([&] {
            NewJsonObject body;
            body.SetString("time", moment);
            body.AppendFloat("speed", ClampedSpeed(speed));  // after the time
            return Change(body);
        });
}

KyResult KyDataSession::SetPlaybackSpeed(float speed) {
    return ArgumentCheck("Unable to set the playback speed").Finite(speed, kSpeedNotFinite).Then([&] {
        NewJsonObject body;
        body.AppendFloat("speed", ClampedSpeed(speed));
        return Change(body);
    });
}

KyResult KyDataSession::SetQuality(uint16_t quality) { return SetInt("quality", quality); }

KyResult KyDataSession::SetResolution(uint16_t xResolution, uint16_t yResolution) {
    // The request names the members so; the session's document names them
    // "x_resolution" and "y_resolution".
    NewJsonObject body;
    body.SetInt("xResolution", xResolution);
    body.SetInt("yResolution", yResolution);
    return Change(body);
}

KyResult KyDataSession::Update() { return GetResource().RefreshAndFill(*this); }

void KyDataSession::ResetRecord() {
    PublicObject::ResetRecord();
    CopyText(dataEndpoint, std::string());
}

}  // namespace KySdk

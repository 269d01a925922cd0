#pragma once
// A data session: the server-side state of one stream that the caller's player pulls
// (where it is read from, its speed and position, its quality and resolution).
#include <cstdint>

#include "IKyDataSource.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One data session, made by IKyDataSource::CreateMjpegDataSession. Texts are cut to
// their field size less one byte and end with a NUL.
//
// Changes (GoLive, Pause, Play, Seek, SetPlaybackSpeed, SetQuality, SetResolution) are
// sent to the server and then the session is read again, so the record shows what the
// server reports afterwards. When that read fails the record keeps what the session last
// read, and the change's result is still Ok: the values may then be stale. A refused
// change leaves the record as it was.
//
// The caller owns the session object and releases it with Delete, which sends nothing;
// DeleteDataSession ends the session on the server.
class IKyDataSession {
public:
    char id[64];              // "id"
    // The absolute address from which the player reads the stream (the "/tarno/rel/data"
    // link); a read whose document has no such link keeps the address held.
    char dataEndpoint[512];
    float speed;              // "speed": 0 paused, 1 normal, negative backwards
    uint16_t quality;         // "quality", as the server gives it
    uint16_t xResolution;     // "x_resolution"
    uint16_t yResolution;     // "y_resolution"

    // Destroys the object and releases its memory; the session on the server stays.
    // Always Ok.
    virtual KyResult Delete() = 0;
    // Ends the session on the server; the object stays until Delete. ActionUnavailable
    // when the session cannot be deleted; else the server's result.
    virtual KyResult DeleteDataSession() = 0;
    // Copies the session's authentication token (what the player sends with its requests)
    // into `token` (`size` bytes). Ok with `size` unchanged; InsufficientSize with the
    // size needed (length + 1) in `size`; ActionUnavailable when there is no token;
    // InvalidParameter for a null buffer where the size would suffice.
    virtual KyResult GetAuthToken(char* token, int32_t& size) = 0;
    // Hands out a new record of the session's data interface (all zero when the session
    // describes none). The caller owns it and releases it with `delete`. Always Ok.
    virtual KyResult GetDataInterface(IKyDataInterface*& dataInterface) = 0;
    // Hands out the session's data source, which the caller owns. ActionUnavailable
    // without such a link; Failure when the request fails.
    virtual KyResult GetDataSource(IKyDataSource*& dataSource) = 0;
    // Hands out the user who holds the session, which the caller owns. ActionUnavailable
    // without such a link; Failure when the request fails.
    virtual KyResult GetUser(IKyUser*& user) = 0;
    // Returns the session to the live stream, then reads it again. ActionUnavailable when
    // the session offers no live link; else the server's result.
    virtual KyResult GoLive() = 0;
    // Pauses the stream: SetPlaybackSpeed(0).
    virtual KyResult Pause() = 0;
    // Plays the stream at normal speed: SetPlaybackSpeed(1).
    virtual KyResult Play() = 0;
    // Asks the server to refresh (keep alive) the session, then reads it again.
    // ActionUnavailable when the session offers no refresh link; else the server's result.
    virtual KyResult Refresh() = 0;
    // Moves the recorded stream to `time` (seconds since 1970, UTC) and plays it at
    // `speed`, clamped as by SetPlaybackSpeed. ActionUnavailable when the session cannot
    // be changed; InvalidParameter (nothing sent) for a speed that is not a finite
    // number or a time that cannot be written as a UTC time; else the server's result.
    virtual KyResult Seek(int64_t time, float speed) = 0;
    // Sets the playback speed: a speed between 0 and 1 is sent as 1, one between -1 and 0
    // as -1, any other as it is (0 pauses). ActionUnavailable when the session cannot be
    // changed; InvalidParameter (nothing sent) for a speed that is not a finite number;
    // else the server's result.
    virtual KyResult SetPlaybackSpeed(float speed) = 0;
    // Sets the stream quality. ActionUnavailable when the session cannot be changed; else
    // the server's result.
    virtual KyResult SetQuality(uint16_t quality) = 0;
    // Asks for a resolution, sent as the members "xResolution" and "yResolution"; the
    // record then shows the resolution that the server reports ("x_resolution",
    // "y_resolution"). Results as for SetQuality.
    virtual KyResult SetResolution(uint16_t xResolution, uint16_t yResolution) = 0;
    // Reads the session again and fills the record. Always Ok: when the read fails the
    // record keeps what the session last read, so the values may be stale.
    virtual KyResult Update() = 0;

protected:
    // Sessions are released with Delete only.
    virtual ~IKyDataSession() = default;
};

}  // namespace KySdk

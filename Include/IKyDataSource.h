#pragma once
// A data source (a camera's video channel, an audio input or a metadata stream), the
// data-interface record that describes one way of receiving its stream, and the record
// that creates a pixel search on it.
#include <cstdint>
#include <cstring>

#include "IKyPtzController.h"
#include "KyCollection.h"
#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One way of receiving a data source's stream: format, protocol, address, resolution.
//
// Plain record without operations, carried by data sources and clips and handed out
// alone by a data session. The object that carries it owns it. The one that a data
// session hands out belongs to the caller: the library allocates it with `new`, and the
// caller releases it with `delete`, which also frees the record's overlay array. The
// pointer handed out is the start of the allocation; no type derives from this one.
//
// A new record is all zero. A copy holds its own overlay array.
struct IKyDataInterface {
    bool transcoded = false;         // "transcoded"
    bool multicast = false;          // "multicast"
    char dataEncodingId[64] = {};    // "data_encoding_id"
    // The stream address as the server gives it (an RTSP address, or the address at which
    // an MJPEG data session is created).
    char dataEndpoint[512] = {};
    char multicastTestIp[64] = {};   // "multicast_test_ip"
    float framerate = 0.0f;          // "framerate"
    int32_t bitrate = 0;             // "bitrate"
    int32_t overlaySize = 0;         // the number of entries in `overlays`
    int32_t xResolution = 0;         // "x_resolution"
    int32_t yResolution = 0;         // "y_resolution"
    uint16_t multicastTestPort = 0;  // "multicast_test_port"
    // Overlays drawn over the stream; null when overlaySize is 0. Allocated with `new[]`
    // and owned by the record.
    KyOverlayType* overlays = nullptr;
    KyRenderType renderType = KyRenderType::kUnknown;          // "render_type"
    KyEncoding format = KyEncoding::kUnknown;                  // "format"
    KyStreamProtocol protocol = KyStreamProtocol::kUnknown;    // "protocol"

    IKyDataInterface() = default;
    IKyDataInterface(const IKyDataInterface& other) { CopyFrom(other); }
    IKyDataInterface& operator=(const IKyDataInterface& other) {
        if (this != &other) {
            ReleaseOverlays();
            CopyFrom(other);
        }
        return *this;
    }
    // Frees the overlay array.
    ~IKyDataInterface() { ReleaseOverlays(); }

private:
    void ReleaseOverlays() {
        delete[] overlays;
        overlays = nullptr;
        overlaySize = 0;
    }

    void CopyFrom(const IKyDataInterface& other) {
        transcoded = other.transcoded;
        multicast = other.multicast;
        std::memcpy(dataEncodingId, other.dataEncodingId, sizeof dataEncodingId);
        std::memcpy(dataEndpoint, other.dataEndpoint, sizeof dataEndpoint);
        std::memcpy(multicastTestIp, other.multicastTestIp, sizeof multicastTestIp);
        framerate = other.framerate;
        bitrate = other.bitrate;
        xResolution = other.xResolution;
        yResolution = other.yResolution;
        multicastTestPort = other.multicastTestPort;
        renderType = other.renderType;
        format = other.format;
        protocol = other.protocol;
        CopyOverlays(other);
    }

    void CopyOverlays(const IKyDataInterface& other) {
        if (other.overlaySize <= 0 || other.overlays == nullptr) return;
        overlays = new KyOverlayType[other.overlaySize];
        overlaySize = other.overlaySize;
        for (int32_t i = 0; i < overlaySize; ++i) overlays[i] = other.overlays[i];
    }
};

// The library's data-interface objects are exactly the public record.
using KyDataInterface = IKyDataInterface;

// One zone of a pixel search, sent as it is.
struct KyPixelSearchZone {
    int32_t h = 0;  // height
    int32_t l = 0;  // left
    int32_t t = 0;  // top
    int32_t w = 0;  // width
};

// The caller's record for IKyDataSource::CreatePixelSearch. The library reads it during
// the call and keeps nothing of it. A time text counts as set when its first byte is not
// NUL; an unset time is not sent.
struct KyNewPixelSearch {
    char searchEndTime[64] = {};    // UTC time text; optional
    char searchStartTime[64] = {};  // UTC time text; optional
    int32_t columns = 0;            // required, above 0
    int32_t rows = 0;               // required, above 0
    int32_t zoneSize = 0;           // the number of records in `zones`; required, above 0
    KyPixelSearchZone* zones = nullptr;  // contiguous array of zoneSize zones
};

// One data source. Texts are cut to their field size less one byte and end with a NUL.
//
// Collection operations follow the two-call protocol of KyCollection; related-object
// getters hand out a new object that the caller owns and return Ok, ActionUnavailable
// when the data source has no link to it, or Failure when its request fails. Setters
// change the value on the server and then read the data source again; they return Ok,
// ActionUnavailable when the data source cannot be edited, or the server's result, and a
// failed setter leaves the record as it was. The caller owns the data source and
// releases it with Delete.
class IKyDataSource {
public:
    bool capturing;              // "capturing"
    bool enabled;                // "enabled"
    bool manualRecording;        // "manual_recording"
    bool recording;              // "recording"
    bool live;                   // "live"
    bool recorded;               // "recorded"
    char encoding[64];           // "encoding", as the server gives it
    char id[64];                 // "id"
    char ip[64];                 // "ip"
    char name[64];               // "name"
    char snapshotEndpoint[512];  // absolute address of a snapshot image; empty when none
    int32_t dataInterfaceSize;   // the number of entries in `dataInterfaces`
    int32_t index;               // "index"
    int32_t number;              // "number"
    int32_t retentionLimit;      // "retention_limit"
    // The source's data interfaces in the server's order; null when there are none.
    // Owned by the data source and valid until its next Refresh or its deletion.
    IKyDataInterface** dataInterfaces;
    KyDataSourceType type;       // "type"
    KyDeviceState state;         // "state"

    // Writes whether the data source offers pixel searches. Always Ok.
    virtual KyResult CanPixelSearch(bool& canPixelSearch) = 0;
    // Writes whether the camera can pan and tilt; may ask the server for the PTZ
    // controller. Ok (false when it has no PTZ controller); Failure when that request's
    // reply holds no document; else that request's result.
    virtual KyResult CanPtz(bool& canPtz) = 0;
    // Creates an MJPEG data session on the first MJPEG data interface and hands it out;
    // the caller owns it. `session` is null after any failure. Ok; ActionUnavailable when
    // there is no MJPEG interface with an address; Failure when the reply holds no
    // document; else the server's result.
    virtual KyResult CreateMjpegDataSession(IKyDataSession*& session) = 0;
    // Creates a pixel search and hands it out; the caller owns it. Ok; ActionUnavailable
    // when the data source offers none; InvalidParameter when columns, rows or zones are
    // missing; the server's result when it refuses; Failure when the new search cannot be
    // read back. `search` is unchanged after any failure.
    virtual KyResult CreatePixelSearch(KyNewPixelSearch& pixelSearch, IKyPixelSearch*& search) = 0;
    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Disables the data source (setter).
    virtual KyResult Disable() = 0;
    // Enables the data source (setter).
    virtual KyResult Enable() = 0;
    // Lists every data storage that may hold the source's recordings.
    virtual KyResult GetAllDataStorages(KyCollection<IKyDataStorage>& collection) = 0;
    // Lists the source's audio relations.
    virtual KyResult GetAudioRelations(KyCollection<IKyResourceRel>& collection) = 0;
    // Lists the source's bookmarks.
    virtual KyResult GetBookmarks(KyCollection<IKyBookmark>& collection) = 0;
    // Lists the source's recorded clips.
    virtual KyResult GetClips(KyCollection<IKyClip>& collection) = 0;
    // Lists the data storages that hold the source's recordings.
    virtual KyResult GetDataStorages(KyCollection<IKyDataStorage>& collection) = 0;
    // Lists the clips recorded at the edge.
    virtual KyResult GetEdgeClips(KyCollection<IKyClip>& collection) = 0;
    // Lists the gaps in the source's recordings.
    virtual KyResult GetGaps(KyCollection<IKyGap>& collection) = 0;
    // Hands out the device that hosts the data source.
    virtual KyResult GetHostDevice(IKyDevice*& device) = 0;
    // Lists the source's metadata relations.
    virtual KyResult GetMetadataRelations(KyCollection<IKyResourceRel>& collection) = 0;
    // Hands out the source's motion-detection configuration.
    virtual KyResult GetMotionConfiguration(IKyConfiguration::Motion*& motion) = 0;
    // Lists the users who are watching the data source.
    virtual KyResult GetMultiviewUsers(KyCollection<IKyUserInfo>& collection) = 0;
    // Hands out the camera's PTZ controller; `controller` is null after any failure.
    virtual KyResult GetPtzController(IKyPtzController*& controller) = 0;
    // Copies the address of the first RTSP data interface into `endpoint` (`size` bytes).
    // Ok with `size` unchanged (a null buffer copies nothing); InsufficientSize with the
    // size needed (length + 1) in `size`; ActionUnavailable when there is no RTSP
    // interface with an address.
    virtual KyResult GetRtspEndpoint(char* endpoint, int32_t& size) = 0;
    // Lists the source's tags.
    virtual KyResult GetTags(KyCollection<IKyTag>& collection) = 0;
    // Lists the source's video relations.
    virtual KyResult GetVideoRelations(KyCollection<IKyResourceRel>& collection) = 0;
    // Reads the data source again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Renames the data source (setter).
    virtual KyResult SetName(const char* name) = 0;
    // Sets the source's number (setter).
    virtual KyResult SetNumber(int32_t number) = 0;
    // Sets the source's retention limit (setter).
    virtual KyResult SetRetentionLimit(int32_t retentionLimit) = 0;

protected:
    // Data sources are released with Delete only.
    virtual ~IKyDataSource() = default;
};

}  // namespace KySdk

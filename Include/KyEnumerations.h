#pragma once
// Enumerations of the values that the REST API writes as texts ("acked", "online",
// "h264", "2x2" ...). Public records carry them as 32-bit codes.
//
// Every enumeration is a scoped enumeration (`enum class Name : int32_t`): several of
// them share enumerator names such as kUnknown, which scoping keeps apart
// (KyAckState::kUnknown, KyDeviceState::kUnknown). The underlying type is fixed at 32
// bits so that a record's layout does not depend on the compiler. The comment after an
// enumerator is the text that the server writes for it; an enumerator without one is
// the value given to an absent, null or unknown text.
#include <cstdint>

namespace KySdk {

// Acknowledgement state of an event.
enum class KyAckState : int32_t {
    kUnknown = 0,
    kAckNeeded = 1,    // "ack_needed"
    kAcked = 2,        // "acked"
    kAutoAcked = 3,    // "auto_acked"
    kNoAckNeeded = 4,  // "no_ack_needed"
    kSilenced = 5,     // "silenced"
};

// State of an alarm input or of a relay output.
enum class KyActiveState : int32_t {
    kUnknown = 0,
    kActive = 1,    // "active"
    kInactive = 2,  // "inactive"
};

// Configuration status of a cluster or of a node.
enum class KyConfigurationStatus : int32_t {
    kUnknown = 0,
    kConfigured = 1,    // "configured"
    kConfiguring = 2,   // "configuring"
    kFailed = 3,        // "failed"
    kUnconfigured = 4,  // "unconfigured"
};

enum class KyDataSourceType : int32_t {
    kUnknown = 0,
    kVideo = 1,     // "video"
    kAudio = 2,     // "audio"
    kMetadata = 3,  // "metadata"
};

enum class KyDataStorageType : int32_t {
    kUnknown = 0,
    kRz = 1,    // "rz"
    kQlm = 2,   // "qlm"
    kKys = 3,   // "kys"
    kEdge = 4,  // "edge"
};

// Day of the week of a time table's weekly time range. Texts are compared exactly
// (lower case); any other text, or none, is kNone.
enum class KyDayOfWeek : int32_t {
    kNone = 0,
    kMonday = 1,     // "mon"
    kTuesday = 2,    // "tue"
    kWednesday = 3,  // "wed"
    kThursday = 4,   // "thu"
    kFriday = 5,     // "fri"
    kSaturday = 6,   // "sat"
    kSunday = 7,     // "sun"
};

// Connection state of a data source or of a device.
enum class KyDeviceState : int32_t {
    kUnknown = 0,
    kOffline = 1,  // "offline"
    kOnline = 2,   // "online"
};

// One entry of a device's "status" list, compared exactly; a text in no row reads as
// kUnknown.
enum class KyDeviceStatus : int32_t {
    kUnknown = 0,
    kInitializing = 1,     // "initializing"
    kUnauthenticated = 2,  // "unauthenticated"
    kIdInconsistent = 3,   // "id_inconsistent"
    kQlmManager = 4,       // "qlm_manager"
    kQlmMember = 5,        // "qlm_member"
};

// Kind of a device. Unlike the other enumerations, 0 is a real kind and the value for
// an absent or unknown text is the last one, kUnknown (13).
enum class KyDeviceType : int32_t {
    kKy = 0,                 // "ky"
    kAccessController = 1,   // "access_controller"
    kAllInOne = 2,           // "all_in_one"
    kCamera = 3,             // "camera"
    kCore = 4,               // "core"
    kDecoder = 5,            // "decoder"
    kEncoder = 6,            // "encoder"
    kExternal = 7,           // "external"
    kGeneric = 8,            // "generic"
    kMg = 9,                 // "mg"
    kMonitor = 10,           // "monitor"
    kRecorder = 11,          // "recorder"
    kUi = 12,                // "ui"
    kUnknown = 13,
};

// Map provider of a drawing.
enum class KyDrawingProvider : int32_t {
    kUnknown = 0,
    kEsri = 1,    // "esri"
    kOrrery = 2,  // "orrery"
};

// Media encoding of a clip, a data session or a data interface.
enum class KyEncoding : int32_t {
    kUnknown = 0,
    kH264 = 1,      // "h264"
    kH265 = 2,      // "h265"
    kMpeg4 = 3,     // "mpeg4"
    kJpeg = 4,      // "jpeg"
    kG711 = 5,      // "g711"
    kMetadata = 6,  // "metadata"
};

enum class KyExportFormat : int32_t {
    kUnknown = 0,
    kMkvZip = 1,  // "application/vnd.tarno.mkvzip"
};

enum class KyExportStatus : int32_t {
    kUnknown = 0,
    kExporting = 1,   // "exporting"
    kFailed = 2,      // "failed"
    kPending = 3,     // "pending"
    kSuccessful = 4,  // "successful"
};

enum class KyExportStatusReason : int32_t {
    kNone = 0,
    kExportDataUnretrievable = 1,       // "export_data_unretrievable"
    kExportStorageFull = 2,             // "export_storage_full"
    kExportStorageUnauthenticated = 3,  // "export_storage_unauthenticated"
    kExportStorageUnavailable = 4,      // "export_storage_unavailable"
};

enum class KyFramerate : int32_t {
    kUnknown = 0,
    kLow = 1,     // "low"
    kNormal = 2,  // "normal"
};

// Why a recording has a gap.
enum class KyGapReason : int32_t {
    kUnknown = 0,
    kCameraOffline = 1,        // "camera_offline"
    kNotSupported = 2,         // "not_supported"
    kStorageOffline = 3,       // "storage_offline"
    kStreamLoss = 4,           // "stream_loss"
    kStreamSourceChanged = 5,  // "stream_source_changed"
    kTimeJump = 6,             // "time_jump"
    kTransportChanged = 7,     // "transport_changed"
    kWriteError = 8,           // "write_error"
};

// Where motion is detected.
enum class KyMotionMode : int32_t {
    kUnknown = 0,
    kCamera = 1,    // "camera"
    kDisabled = 2,  // "disabled"
    kRecorder = 3,  // "recorder"
};

// Kind of a phone number. A text in no row (also an absent one) reads as kOther, and a
// value outside the table is written as "other".
enum class KyPhoneType : int32_t {
    kHome = 0,     // "home"
    kHomeFax = 1,  // "home_fax"
    kMobile = 2,   // "mobile"
    kOther = 3,    // "other"
    kPager = 4,    // "pager"
    kWork = 5,     // "work"
    kWorkFax = 6,  // "work_fax"
};

enum class KyPixelSearchStatus : int32_t {
    kUnknown = 0,
    kComplete = 1,    // "complete"
    kInProgress = 2,  // "inprogress"
};

// What triggered a recording.
enum class KyRecordingEvent : int32_t {
    kUnknown = 0,
    kAlarm = 1,     // "alarm"
    kAnalytic = 2,  // "analytic"
    kEvent = 3,     // "event"
    kManual = 4,    // "manual"
    kMotion = 5,    // "motion"
    kTimed = 6,     // "timed"
};

// Lens and view type of a data source.
enum class KyRenderType : int32_t {
    kUnknown = 0,
    kOrb = 1,        // "orb"
    kTolmar180 = 2,  // "tolmar.180"
    kTolmar270 = 3,  // "tolmar.270"
    kTolmar360 = 4,  // "tolmar.360"
    kStandard = 5,   // "standard"
};

// Type of a referenced resource.
enum class KyResourceType : int32_t {
    kNone = 0,
    kDataSource = 1,   // "DataSource"
    kDevice = 2,       // "Device"
    kUser = 3,         // "User"
    kDrawing = 4,      // "Drawing"
    kDataStorage = 5,  // "DataStorage"
    kTag = 6,          // "Tag"
    kRelayOutput = 7,  // "RelayOutput"
};

enum class KyScheduleAction : int32_t {
    kUnknown = 0,
    kEventSourceRecord = 1,  // "eventsourcerecord"
    kRecord = 2,             // "record"
};

enum class KyStreamProtocol : int32_t {
    kUnknown = 0,
    kMjpegPull = 1,  // "mjpeg-pull"
    kRtspRtp = 2,    // "rtsp/rtp"
};

// The privilege that a role grants, named after its server path.
enum class KyPermission : int32_t {
    kNone = 0,
    kSurveilVideo = 1,                // "/surveil/video"
    kSurveilVideoPtz = 2,             // "/surveil/video/ptz"
    kSurveilVideoPtzLock = 3,         // "/surveil/video/ptz/lock"
    kSurveilVideoRecord = 4,          // "/surveil/video/record"
    kSurveilVideoLaunchTabs = 5,      // "/surveil/video/launchtabs"
    kSurveilAlarms = 6,               // "/surveil/alarms"
    kSurveilRelays = 7,               // "/surveil/relays"
    kInvestClips = 8,                 // "/invest/clips"
    kInvestClipsMarks = 9,            // "/invest/clips/marks"
    kInvestClipsMarksLocks = 10,      // "/invest/clips/marks/locks"
    kInvestClipsPriExports = 11,      // "/invest/clips/priexports"
    kInvestClipsExports = 12,         // "/invest/clips/exports"
    kPluginUseMap = 13,               // "/plugin/usemap"
    kPluginUseMapView = 14,           // "/plugin/usemap/view"
    kPluginUseMapViewMarkers = 15,    // "/plugin/usemap/view/markers"
    kPluginUseMapViewConfig = 16,     // "/plugin/usemap/view/config"
    kSuperPtzPresets = 17,            // "/super/ptzpresets"
    kSuperTours = 18,                 // "/super/tours"
    kSuperViewWorkspaces = 19,        // "/super/viewworkspaces"
    kSuperWorkspaces = 20,            // "/super/workspaces"
    kSuperViewUsrEvents = 21,         // "/super/viewusrevents"
    kSuperMultiview = 22,             // "/super/multiview"
    kEventsViewSysEvents = 23,        // "/events/viewsysevents"
    kEventsHandle = 24,               // "/events/handle"
    kEventsSettings = 25,             // "/events/settings"
    kUsrAccounts = 26,                // "/usr/accounts"
    kUsrAccountsAssignRoles = 27,     // "/usr/accounts/assignroles"
    kUsrResetPw = 28,                 // "/usr/resetpw"
    kUsrRoles = 29,                   // "/usr/roles"
    kDevTags = 30,                    // "/dev/tags"
    kDevIo = 31,                      // "/dev/io"
    kDevLicenses = 32,                // "/dev/licenses"
    kDevSoftware = 33,                // "/dev/software"
    kDevSettings = 34,                // "/dev/settings"
    kDevDisplays = 35,                // "/dev/displays"
    kDevMonitorWalls = 36,            // "/dev/monitorwalls"
    kSysLicenses = 37,                // "/sys/licenses"
    kSysLocale = 38,                  // "/sys/locale"
    kSysShortcuts = 39,               // "/sys/shortcuts"
    kSysRecording = 40,               // "/sys/recording"
    kSysViewHealth = 41,              // "/sys/viewhealth"
    kSysServers = 42,                 // "/sys/servers"
    kSysServersMembers = 43,          // "/sys/servers/members"
};

// Cell layout of a monitor. 0 is the single-cell layout, which is also what an absent
// or unknown text reads as.
enum class KyMonitorLayout : int32_t {
    k1x1 = 0,           // "1x1"
    k1x2 = 1,           // "1x2"
    k2x1 = 2,           // "2x1"
    k2x2 = 3,           // "2x2"
    k2x3 = 4,           // "2x3"
    k3x2 = 5,           // "3x2"
    k3x3 = 6,           // "3x3"
    k4x3 = 7,           // "4x3"
    k4x4 = 8,           // "4x4"
    k5x5 = 9,           // "5x5"
    k1Plus12 = 10,      // "1+12"
    k2Plus8 = 11,       // "2+8"
    k3Plus4 = 12,       // "3+4"
    k1Plus5 = 13,       // "1+5"
    k1Plus7 = 14,       // "1+7"
    k12Plus1 = 15,      // "12+1"
    k8Plus2 = 16,       // "8+2"
    k1Plus1Plus4 = 17,  // "1+1+4"
    k1Plus4Tall = 18,   // "1+4tall"
    k1Plus4Wide = 19,   // "1+4wide"
    kMonitorWall = 20,  // "monitorwall"
};

// Overlay drawn over a data interface's stream.
enum class KyOverlayType : int32_t {
    kUnknown = 0,
    kMotion = 1,  // "motion"
};

}  // namespace KySdk

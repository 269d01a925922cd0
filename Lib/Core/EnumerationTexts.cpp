/*
 * Holds the constant text/code rows behind EnumerationFromText and EnumerationToText, one TableOf
 * overload per enumeration. The two templates call TableOf with a value-initialised enumerator,
 * and overload resolution on its type picks the table; they then scan the rows from the first to
 * the last. Rows and tables are compile-time constants with static storage, so the returned
 * references stay valid, nothing is set up at run time and threads can read them without a lock. A
 * value added to an enumeration needs a row here, otherwise its text reads as the fallback and its
 * code writes as an empty text.
 */
#include "Core/EnumerationTexts.h"

namespace KySdk {

namespace {

// Takes the rows as a reference to an array so that Size is deduced from the initialiser: five
// rows give size 5, and adding a row needs no count to be edited. An array passed as a pointer
// would not match this parameter.
template <typename Enumeration, std::size_t Size>
constexpr EnumerationTable<Enumeration> MakeTable(const EnumerationRow<Enumeration> (&rows)[Size],
                                                  Enumeration fallback) {
    // The array decays to a pointer here, so the table refers to the rows and does not copy them.
    // They must outlive the table, which is why each caller declares kRows static.
    return {rows, Size, fallback};
}

}  // namespace

// The parameter is unnamed because its value plays no part. "acked" is found at the second row and
// gives kAcked; "ACKED" matches no row and gives kUnknown, since the comparison is case-sensitive.
const EnumerationTable<KyAckState>& TableOf(KyAckState) {
    using E = KyAckState;
    // Must be static: a constexpr table may hold the address of an object with static storage, but
    // not that of an ordinary local array.
    static constexpr EnumerationRow<E> kRows[] = {
        {"ack_needed", E::kAckNeeded}, {"acked", E::kAcked},
        {"auto_acked", E::kAutoAcked}, {"no_ack_needed", E::kNoAckNeeded},
        {"silenced", E::kSilenced},
    };
    // kUnknown has no row of its own, so it is not reversible: an unrecognised text becomes
    // kUnknown, and kUnknown is written as an empty text.
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// A missing state reads as kUnknown, so it can be told apart from an explicit "inactive".
const EnumerationTable<KyActiveState>& TableOf(KyActiveState) {
    using E = KyActiveState;
    static constexpr EnumerationRow<E> kRows[] = {
        {"active", E::kActive}, {"inactive", E::kInactive},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// "failed" also occurs in the KyExportStatus table. The two cannot clash, because a lookup sees
// just the rows of its own enumeration.
const EnumerationTable<KyConfigurationStatus>& TableOf(KyConfigurationStatus) {
    using E = KyConfigurationStatus;
    static constexpr EnumerationRow<E> kRows[] = {
        {"configured", E::kConfigured}, {"configuring", E::kConfiguring},
        {"failed", E::kFailed}, {"unconfigured", E::kUnconfigured},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// The rows are not in alphabetical order and need not be: the search is linear and relies on no
// sorting.
const EnumerationTable<KyDataSourceType>& TableOf(KyDataSourceType) {
    using E = KyDataSourceType;
    static constexpr EnumerationRow<E> kRows[] = {
        {"video", E::kVideo}, {"audio", E::kAudio}, {"metadata", E::kMetadata},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// The short texts are matched whole, so "ky" does not find "kys" and gives kUnknown.
const EnumerationTable<KyDataStorageType>& TableOf(KyDataStorageType) {
    using E = KyDataStorageType;
    static constexpr EnumerationRow<E> kRows[] = {
        {"rz", E::kRz}, {"qlm", E::kQlm}, {"kys", E::kKys}, {"edge", E::kEdge},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// Days are matched by their three-letter lower-case form; "monday" or "Mon" finds no row.
const EnumerationTable<KyDayOfWeek>& TableOf(KyDayOfWeek) {
    using E = KyDayOfWeek;
    static constexpr EnumerationRow<E> kRows[] = {
        {"mon", E::kMonday},   {"tue", E::kTuesday},  {"wed", E::kWednesday}, {"thu", E::kThursday},
        {"fri", E::kFriday},   {"sat", E::kSaturday}, {"sun", E::kSunday},
    };
    // This enumeration falls back to kNone, so an absent day and an unrecognised one look the same
    // to the caller.
    static constexpr auto kTable = MakeTable(kRows, E::kNone);
    return kTable;
}

// With kUnknown as the fallback, a reply without a state is not mistaken for an offline device.
const EnumerationTable<KyDeviceState>& TableOf(KyDeviceState) {
    using E = KyDeviceState;
    static constexpr EnumerationRow<E> kRows[] = {
        {"offline", E::kOffline}, {"online", E::kOnline},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// Underscores are part of the match: "qlm_member" gives kQlmMember, while "qlm-member" gives
// kUnknown.
const EnumerationTable<KyDeviceStatus>& TableOf(KyDeviceStatus) {
    using E = KyDeviceStatus;
    static constexpr EnumerationRow<E> kRows[] = {
        {"initializing", E::kInitializing}, {"unauthenticated", E::kUnauthenticated},
        {"id_inconsistent", E::kIdInconsistent}, {"qlm_manager", E::kQlmManager},
        {"qlm_member", E::kQlmMember},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// A device type added by the server but not listed here reads as kUnknown, not as kGeneric or
// kExternal, which stand for their own texts.
const EnumerationTable<KyDeviceType>& TableOf(KyDeviceType) {
    using E = KyDeviceType;
    static constexpr EnumerationRow<E> kRows[] = {
        {"ky", E::kKy},           {"access_controller", E::kAccessController},
        {"all_in_one", E::kAllInOne}, {"camera", E::kCamera},
        {"core", E::kCore},       {"decoder", E::kDecoder},
        {"encoder", E::kEncoder}, {"external", E::kExternal},
        {"generic", E::kGeneric}, {"mg", E::kMg},
        {"monitor", E::kMonitor}, {"recorder", E::kRecorder},
        {"ui", E::kUi},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// Two rows, so a text that matches neither costs two comparisons before kUnknown is returned.
const EnumerationTable<KyDrawingProvider>& TableOf(KyDrawingProvider) {
    using E = KyDrawingProvider;
    static constexpr EnumerationRow<E> kRows[] = {
        {"esri", E::kEsri}, {"orrery", E::kOrrery},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// "metadata" is a row here and in the KyDataSourceType table, with a separate code in each, so the
// caller must ask for the right enumeration.
const EnumerationTable<KyEncoding>& TableOf(KyEncoding) {
    using E = KyEncoding;
    static constexpr EnumerationRow<E> kRows[] = {
        {"h264", E::kH264}, {"h265", E::kH265}, {"mpeg4", E::kMpeg4},
        {"jpeg", E::kJpeg}, {"g711", E::kG711}, {"metadata", E::kMetadata},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// The single text is a whole media type. The same type followed by a parameter, such as ";
// charset=utf-8", would not be equal and would read as kUnknown.
const EnumerationTable<KyExportFormat>& TableOf(KyExportFormat) {
    using E = KyExportFormat;
    static constexpr EnumerationRow<E> kRows[] = {
        {"application/vnd.tarno.mkvzip", E::kMkvZip},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// The state of an export; the cause of a failure has its own enumeration and table,
// KyExportStatusReason.
const EnumerationTable<KyExportStatus>& TableOf(KyExportStatus) {
    using E = KyExportStatus;
    static constexpr EnumerationRow<E> kRows[] = {
        {"exporting", E::kExporting}, {"failed", E::kFailed},
        {"pending", E::kPending}, {"successful", E::kSuccessful},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

const EnumerationTable<KyExportStatusReason>& TableOf(KyExportStatusReason) {
    using E = KyExportStatusReason;
    static constexpr EnumerationRow<E> kRows[] = {
        {"export_data_unretrievable", E::kExportDataUnretrievable},
        {"export_storage_full", E::kExportStorageFull},
        {"export_storage_unauthenticated", E::kExportStorageUnauthenticated},
        {"export_storage_unavailable", E::kExportStorageUnavailable},
    };
    // Falls back to kNone, which therefore covers both a reply that gives no reason and one whose
    // reason has no row. Code that must tell these apart has to look at the text itself.
    static constexpr auto kTable = MakeTable(kRows, E::kNone);
    return kTable;
}

// These are named levels, not numbers: a numeric text such as "30" gives kUnknown.
const EnumerationTable<KyFramerate>& TableOf(KyFramerate) {
    using E = KyFramerate;
    static constexpr EnumerationRow<E> kRows[] = {
        {"low", E::kLow}, {"normal", E::kNormal},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// Similar beginnings do not matter, as whole texts are compared: "stream_loss" passes over the
// earlier rows and stops at the fourth, and "stream" alone gives kUnknown.
const EnumerationTable<KyGapReason>& TableOf(KyGapReason) {
    using E = KyGapReason;
    static constexpr EnumerationRow<E> kRows[] = {
        {"camera_offline", E::kCameraOffline},
        {"not_supported", E::kNotSupported},
        {"storage_offline", E::kStorageOffline},
        {"stream_loss", E::kStreamLoss},
        {"stream_source_changed", E::kStreamSourceChanged},
        {"time_jump", E::kTimeJump},
        {"transport_changed", E::kTransportChanged},
        {"write_error", E::kWriteError},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// "disabled" is a value with its own row, so switched-off motion detection stays distinct from the
// kUnknown of a missing text.
const EnumerationTable<KyMotionMode>& TableOf(KyMotionMode) {
    using E = KyMotionMode;
    static constexpr EnumerationRow<E> kRows[] = {
        {"camera", E::kCamera}, {"disabled", E::kDisabled}, {"recorder", E::kRecorder},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

const EnumerationTable<KyPhoneType>& TableOf(KyPhoneType) {
    using E = KyPhoneType;
    static constexpr EnumerationRow<E> kRows[] = {
        {"home", E::kHome}, {"home_fax", E::kHomeFax}, {"mobile", E::kMobile}, {"other", E::kOther},
        {"pager", E::kPager}, {"work", E::kWork}, {"work_fax", E::kWorkFax},
    };
    // The fallback here is also a listed code, so unknown input does not write back as empty:
    // "satellite" reads as kOther, and kOther is written as "other". The original text is lost on
    // such a round trip.
    static constexpr auto kTable = MakeTable(kRows, E::kOther);
    return kTable;
}

// "inprogress" is one word, unlike the underscored texts of other tables; "in_progress" would give
// kUnknown.
const EnumerationTable<KyPixelSearchStatus>& TableOf(KyPixelSearchStatus) {
    using E = KyPixelSearchStatus;
    static constexpr EnumerationRow<E> kRows[] = {
        {"complete", E::kComplete}, {"inprogress", E::kInProgress},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// "motion" is also the text of a KyOverlayType value; the codes belong to different types and
// cannot be mixed up by a lookup.
const EnumerationTable<KyRecordingEvent>& TableOf(KyRecordingEvent) {
    using E = KyRecordingEvent;
    static constexpr EnumerationRow<E> kRows[] = {
        {"alarm", E::kAlarm},   {"analytic", E::kAnalytic}, {"event", E::kEvent},
        {"manual", E::kManual}, {"motion", E::kMotion},     {"timed", E::kTimed},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// The dot and number belong to the text: "tolmar.180" gives kTolmar180, whereas "tolmar" alone
// gives kUnknown.
const EnumerationTable<KyRenderType>& TableOf(KyRenderType) {
    using E = KyRenderType;
    static constexpr EnumerationRow<E> kRows[] = {
        {"orb", E::kOrb},
        {"tolmar.180", E::kTolmar180},
        {"tolmar.270", E::kTolmar270},
        {"tolmar.360", E::kTolmar360},
        {"standard", E::kStandard},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// These texts begin with capitals, so "datasource" does not match "DataSource" and gives kNone.
const EnumerationTable<KyResourceType>& TableOf(KyResourceType) {
    using E = KyResourceType;
    static constexpr EnumerationRow<E> kRows[] = {
        {"DataSource", E::kDataSource},   {"Device", E::kDevice}, {"User", E::kUser},
        {"Drawing", E::kDrawing},         {"DataStorage", E::kDataStorage},
        {"Tag", E::kTag},                 {"RelayOutput", E::kRelayOutput},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kNone);
    return kTable;
}

// "eventsourcerecord" ends in "record", but equality on the whole text keeps the two rows apart in
// either order.
const EnumerationTable<KyScheduleAction>& TableOf(KyScheduleAction) {
    using E = KyScheduleAction;
    static constexpr EnumerationRow<E> kRows[] = {
        {"eventsourcerecord", E::kEventSourceRecord}, {"record", E::kRecord},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// The slash does not separate alternatives: "rtsp/rtp" is one text, and "rtsp" alone gives
// kUnknown.
const EnumerationTable<KyStreamProtocol>& TableOf(KyStreamProtocol) {
    using E = KyStreamProtocol;
    static constexpr EnumerationRow<E> kRows[] = {
        {"mjpeg-pull", E::kMjpegPull}, {"rtsp/rtp", E::kRtspRtp},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

// Paths are compared as plain texts, with no hierarchy: "/surveil/video" does not stand for
// "/surveil/video/ptz", and row order does not affect the result. The scan is linear, so
// "/sys/servers", the 42nd of 43 rows, takes 42 comparisons.
const EnumerationTable<KyPermission>& TableOf(KyPermission) {
    using E = KyPermission;
    static constexpr EnumerationRow<E> kRows[] = {
        {"/surveil/video", E::kSurveilVideo},
        {"/surveil/video/ptz", E::kSurveilVideoPtz},
        {"/surveil/video/ptz/lock", E::kSurveilVideoPtzLock},
        {"/surveil/video/record", E::kSurveilVideoRecord},
        {"/surveil/video/launchtabs", E::kSurveilVideoLaunchTabs},
        {"/surveil/alarms", E::kSurveilAlarms},
        {"/surveil/relays", E::kSurveilRelays},
        {"/invest/clips", E::kInvestClips},
        {"/invest/clips/marks", E::kInvestClipsMarks},
        {"/invest/clips/marks/locks", E::kInvestClipsMarksLocks},
        {"/invest/clips/priexports", E::kInvestClipsPriExports},
        {"/invest/clips/exports", E::kInvestClipsExports},
        {"/plugin/usemap", E::kPluginUseMap},
        {"/plugin/usemap/view", E::kPluginUseMapView},
        {"/plugin/usemap/view/markers", E::kPluginUseMapViewMarkers},
        {"/plugin/usemap/view/config", E::kPluginUseMapViewConfig},
        {"/super/ptzpresets", E::kSuperPtzPresets},
        {"/super/tours", E::kSuperTours},
        {"/super/viewworkspaces", E::kSuperViewWorkspaces},
        {"/super/workspaces", E::kSuperWorkspaces},
        {"/super/viewusrevents", E::kSuperViewUsrEvents},
        {"/super/multiview", E::kSuperMultiview},
        {"/events/viewsysevents", E::kEventsViewSysEvents},
        {"/events/handle", E::kEventsHandle},
        {"/events/settings", E::kEventsSettings},
        {"/usr/accounts", E::kUsrAccounts},
        {"/usr/accounts/assignroles", E::kUsrAccountsAssignRoles},
        {"/usr/resetpw", E::kUsrResetPw},
        {"/usr/roles", E::kUsrRoles},
        {"/dev/tags", E::kDevTags},
        {"/dev/io", E::kDevIo},
        {"/dev/licenses", E::kDevLicenses},
        {"/dev/software", E::kDevSoftware},
        {"/dev/settings", E::kDevSettings},
        {"/dev/displays", E::kDevDisplays},
        {"/dev/monitorwalls", E::kDevMonitorWalls},
        {"/sys/licenses", E::kSysLicenses},
        {"/sys/locale", E::kSysLocale},
        {"/sys/shortcuts", E::kSysShortcuts},
        {"/sys/recording", E::kSysRecording},
        {"/sys/viewhealth", E::kSysViewHealth},
        {"/sys/servers", E::kSysServers},
        {"/sys/servers/members", E::kSysServersMembers},
    };
    // A permission path without a row, such as "/dev", becomes kNone and so cannot pass for one of
    // the listed permissions.
    static constexpr auto kTable = MakeTable(kRows, E::kNone);
    return kTable;
}

// The order of the numbers counts: "1+12" and "12+1" are different layouts, and "4x3" has a row
// while "3x4" has none. "1+4" is incomplete without "tall" or "wide".
const EnumerationTable<KyMonitorLayout>& TableOf(KyMonitorLayout) {
    using E = KyMonitorLayout;
    static constexpr EnumerationRow<E> kRows[] = {
        {"1x1", E::k1x1},         {"1x2", E::k1x2},           {"2x1", E::k2x1},
        {"2x2", E::k2x2},         {"2x3", E::k2x3},           {"3x2", E::k3x2},
        {"3x3", E::k3x3},         {"4x3", E::k4x3},           {"4x4", E::k4x4},
        {"5x5", E::k5x5},         {"1+12", E::k1Plus12},      {"2+8", E::k2Plus8},
        {"3+4", E::k3Plus4},      {"1+5", E::k1Plus5},        {"1+7", E::k1Plus7},
        {"12+1", E::k12Plus1},    {"8+2", E::k8Plus2},        {"1+1+4", E::k1Plus1Plus4},
        {"1+4tall", E::k1Plus4Tall}, {"1+4wide", E::k1Plus4Wide},
        {"monitorwall", E::kMonitorWall},
    };
    // The fallback is a real layout, so a caller cannot tell an unknown text from a genuine single
    // view: "6x6" reads as k1x1, which is then written as "1x1".
    static constexpr auto kTable = MakeTable(kRows, E::k1x1);
    return kTable;
}

// A one-row array still deduces its size, 1, so further overlay types need just another row.
const EnumerationTable<KyOverlayType>& TableOf(KyOverlayType) {
    using E = KyOverlayType;
    static constexpr EnumerationRow<E> kRows[] = {
        {"motion", E::kMotion},
    };
    static constexpr auto kTable = MakeTable(kRows, E::kUnknown);
    return kTable;
}

}  // namespace KySdk

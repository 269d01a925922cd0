// The converters of JsonObject that turn the API's enumeration texts into codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "Core/EnumerationTexts.h"
#include "Json/JsonObject.h"

using KySdk::JsonObject;

namespace {

using Rows = std::vector<std::pair<std::string, int>>;

// Pins the text and number of every enumeration value listed here, so renumbering or renaming one
// fails a test. Most tests pass a JsonObject getter and its rows to ExpectTable, which checks text
// to code through the getter and code to text through EnumerationToText. WithMember supplies the
// input: its argument is raw JSON, quotes included, stored as "k" behind another member so that
// the lookup has to go by name. The array getters, the overlays and repeated member names have
// tests of their own.
JsonObject WithMember(const std::string& json) {
    return JsonObject::Parse(R"({"other":"x","k":)" + json + "}");
}

std::string Upper(std::string text) {
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Checks one converter against its table: every text gives its code and reads back
// from the code; absent, null, non-text, unknown and differently cased texts and an
// empty JsonObject give the default.
template <typename Enumeration>
void ExpectTable(Enumeration (JsonObject::*convert)(const std::string&) const, const Rows& rows,
                 int fallback) {
    for (const auto& [text, code] : rows) {
        SCOPED_TRACE(text);
        // The added quotes turn the text into a JSON string: online becomes
        // {"other":"x","k":"online"}, which GetDeviceState must turn into 2.
        EXPECT_EQ(static_cast<int>((WithMember("\"" + text + "\"").*convert)("k")), code);
        EXPECT_EQ(KySdk::EnumerationToText(static_cast<Enumeration>(code)), text);
        // Texts without letters are left out. Upper("2+8") is still "2+8", which rightly gives 11
        // and not the fallback.
        if (Upper(text) != text) {
            EXPECT_EQ(static_cast<int>((WithMember("\"" + Upper(text) + "\"").*convert)("k")), fallback);
        }
    }
    // All of these are valid JSON, so it is the converter, not the parser, that has to turn them
    // down.
    for (const char* json : {"null", "1", "true", "{}", "[\"x\"]", "\"\"", "\"no such text\""}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(static_cast<int>((WithMember(json).*convert)("k")), fallback);
    }
    // Two kinds of absence: an object that lacks the name, and a JsonObject that was never parsed
    // from anything.
    EXPECT_EQ(static_cast<int>((WithMember("1").*convert)("missing")), fallback);
    EXPECT_EQ(static_cast<int>((JsonObject().*convert)("k")), fallback);
    // A fallback may also be a listed code. For monitor layouts 0 is "1x1", so its text is not
    // empty and the row loop has already checked it; for device types 13 has no row and must give
    // an empty text.
    const bool fallbackHasText = std::any_of(rows.begin(), rows.end(),
                                             [fallback](const auto& row) { return row.second == fallback; });
    if (!fallbackHasText) {
        EXPECT_EQ(KySdk::EnumerationToText(static_cast<Enumeration>(fallback)), "");
    }
}

}  // namespace

TEST(EnumerationConvertersTest, AckState) {
    ExpectTable(&JsonObject::GetAckState,
                {{"ack_needed", 1}, {"acked", 2}, {"auto_acked", 3}, {"no_ack_needed", 4}, {"silenced", 5}},
                0);
}

TEST(EnumerationConvertersTest, AlarmAndRelayStates) {
    // Two getters share these rows. The template deduces the enumeration from each getter, so the
    // way back to text is checked for both types.
    const Rows rows = {{"active", 1}, {"inactive", 2}};
    ExpectTable(&JsonObject::GetAlarmState, rows, 0);
    ExpectTable(&JsonObject::GetRelayState, rows, 0);
}

TEST(EnumerationConvertersTest, ConfigurationStatus) {
    ExpectTable(&JsonObject::GetConfigurationStatus,
                {{"configured", 1}, {"configuring", 2}, {"failed", 3}, {"unconfigured", 4}}, 0);
}

TEST(EnumerationConvertersTest, DataSourceAndStorageTypes) {
    ExpectTable(&JsonObject::GetDataSourceType, {{"video", 1}, {"audio", 2}, {"metadata", 3}}, 0);
    ExpectTable(&JsonObject::GetDataStorageType, {{"rz", 1}, {"qlm", 2}, {"kys", 3}, {"edge", 4}}, 0);
}

TEST(EnumerationConvertersTest, DeviceState) {
    ExpectTable(&JsonObject::GetDeviceState, {{"offline", 1}, {"online", 2}}, 0);
}

// The one table whose first text is 0 and whose default is the last value, 13.
TEST(EnumerationConvertersTest, DeviceTypeStartsAtZeroAndDefaultsTo13) {
    // Zero is taken by "ky" here, so a missing or unknown type has to be told apart by 13.
    ExpectTable(&JsonObject::GetDeviceType,
                {{"ky", 0}, {"access_controller", 1}, {"all_in_one", 2}, {"camera", 3}, {"core", 4},
                 {"decoder", 5}, {"encoder", 6}, {"external", 7}, {"generic", 8}, {"mg", 9},
                 {"monitor", 10}, {"recorder", 11}, {"ui", 12}},
                13);
    // ExpectTable only tries the text in full capitals, "CAMERA"; this shows that a single capital
    // is refused as well.
    EXPECT_EQ(WithMember("\"Camera\"").GetDeviceType("k"), KySdk::KyDeviceType::kUnknown);
}

TEST(EnumerationConvertersTest, DrawingProviderEncodingAndFramerate) {
    ExpectTable(&JsonObject::GetDrawingProvider, {{"esri", 1}, {"orrery", 2}}, 0);
    // The same text can have different codes in different converters: "metadata" is 6 here but 3
    // as a data source type.
    ExpectTable(&JsonObject::GetEncoding,
                {{"h264", 1}, {"h265", 2}, {"mpeg4", 3}, {"jpeg", 4}, {"g711", 5}, {"metadata", 6}}, 0);
    ExpectTable(&JsonObject::GetFramerate, {{"low", 1}, {"normal", 2}}, 0);
}

TEST(EnumerationConvertersTest, Exports) {
    ExpectTable(&JsonObject::GetExportFormat, {{"application/vnd.tarno.mkvzip", 1}}, 0);
    ExpectTable(&JsonObject::GetExportStatus,
                {{"exporting", 1}, {"failed", 2}, {"pending", 3}, {"successful", 4}}, 0);
    ExpectTable(&JsonObject::GetExportStatusReason,
                {{"export_data_unretrievable", 1}, {"export_storage_full", 2},
                 {"export_storage_unauthenticated", 3}, {"export_storage_unavailable", 4}},
                0);
}

TEST(EnumerationConvertersTest, GapReason) {
    ExpectTable(&JsonObject::GetGapReason,
                {{"camera_offline", 1}, {"not_supported", 2}, {"storage_offline", 3}, {"stream_loss", 4},
                 {"stream_source_changed", 5}, {"time_jump", 6}, {"transport_changed", 7},
                 {"write_error", 8}},
                0);
}

TEST(EnumerationConvertersTest, MotionModePixelSearchAndRecordingEvent) {
    // "camera" and "recorder" are 1 and 3 here, but 3 and 11 as device types, so rows cannot be
    // shared between the two.
    ExpectTable(&JsonObject::GetMotionMode, {{"camera", 1}, {"disabled", 2}, {"recorder", 3}}, 0);
    ExpectTable(&JsonObject::GetPixelSearchStatus, {{"complete", 1}, {"inprogress", 2}}, 0);
    ExpectTable(&JsonObject::GetRecordingEvent,
                {{"alarm", 1}, {"analytic", 2}, {"event", 3}, {"manual", 4}, {"motion", 5}, {"timed", 6}},
                0);
}

TEST(EnumerationConvertersTest, RenderResourceScheduleAndStream) {
    ExpectTable(&JsonObject::GetRenderType,
                {{"orb", 1}, {"tolmar.180", 2}, {"tolmar.270", 3}, {"tolmar.360", 4}, {"standard", 5}}, 0);
    // These texts contain capitals themselves, and matching is still exact: "DEVICE" must give 0
    // although "Device" gives 2.
    ExpectTable(&JsonObject::GetResourceType,
                {{"DataSource", 1}, {"Device", 2}, {"User", 3}, {"Drawing", 4}, {"DataStorage", 5},
                 {"Tag", 6}, {"RelayOutput", 7}},
                0);
    ExpectTable(&JsonObject::GetScheduleAction, {{"eventsourcerecord", 1}, {"record", 2}}, 0);
    ExpectTable(&JsonObject::GetStreamProtocol, {{"mjpeg-pull", 1}, {"rtsp/rtp", 2}}, 0);
}

TEST(EnumerationConvertersTest, PrivilegePaths) {
    // The order is part of the test, because a path's code is its position counted from 1. A path
    // inserted in the middle shifts the expected code of every path after it.
    const std::vector<std::string> paths = {
        "/surveil/video", "/surveil/video/ptz", "/surveil/video/ptz/lock", "/surveil/video/record",
        "/surveil/video/launchtabs", "/surveil/alarms", "/surveil/relays", "/invest/clips",
        "/invest/clips/marks", "/invest/clips/marks/locks", "/invest/clips/priexports",
        "/invest/clips/exports", "/plugin/usemap", "/plugin/usemap/view",
        "/plugin/usemap/view/markers", "/plugin/usemap/view/config", "/super/ptzpresets",
        "/super/tours", "/super/viewworkspaces", "/super/workspaces", "/super/viewusrevents",
        "/super/multiview", "/events/viewsysevents", "/events/handle", "/events/settings",
        "/usr/accounts", "/usr/accounts/assignroles", "/usr/resetpw", "/usr/roles", "/dev/tags",
        "/dev/io", "/dev/licenses", "/dev/software", "/dev/settings", "/dev/displays",
        "/dev/monitorwalls", "/sys/licenses", "/sys/locale", "/sys/shortcuts", "/sys/recording",
        "/sys/viewhealth", "/sys/servers", "/sys/servers/members"};
    // Stops the test before any code is compared if a path was dropped or added by accident.
    ASSERT_EQ(paths.size(), 43u);
    Rows rows;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Index 0 becomes code 1, which leaves 0 for kNone: "/surveil/video" is 1 and
        // "/sys/servers/members" is 43.
        rows.emplace_back(paths[i], static_cast<int>(i + 1));
    }
    // Many paths are the beginning of others, so this also proves that whole texts are compared:
    // "/surveil/video" must give 1 and "/surveil/video/ptz" 2.
    ExpectTable(&JsonObject::GetPrivilegeId, rows, 0);
    // A trailing slash is not trimmed, so this is kNone and not the 42 of "/sys/servers".
    EXPECT_EQ(WithMember("\"/sys/servers/\"").GetPrivilegeId("k"), KySdk::KyPermission::kNone);
}

TEST(EnumerationConvertersTest, MonitorLayoutDefaultsToTheFirstLayout) {
    const Rows rows = {{"1x1", 0},   {"1x2", 1},     {"2x1", 2},         {"2x2", 3},     {"2x3", 4},
                       {"3x2", 5},   {"3x3", 6},     {"4x3", 7},         {"4x4", 8},     {"5x5", 9},
                       {"1+12", 10}, {"2+8", 11},    {"3+4", 12},        {"1+5", 13},    {"1+7", 14},
                       {"12+1", 15}, {"8+2", 16},    {"1+1+4", 17},      {"1+4tall", 18}, {"1+4wide", 19},
                       {"monitorwall", 20}};
    // The fallback equals the code of "1x1", so a caller cannot tell an unknown layout from a real
    // 1x1 by the result.
    ExpectTable(&JsonObject::GetMonitorLayout, rows, 0);
    for (const auto& [text, code] : rows) {
        // The static parser takes the bare text without any JSON and has to agree with the getter
        // on every row.
        EXPECT_EQ(static_cast<int>(JsonObject::ParseMonitorLayout(text)), code) << text;
    }
    EXPECT_EQ(JsonObject::ParseMonitorLayout("6x6"), KySdk::KyMonitorLayout::k1x1);
}

TEST(EnumerationConvertersTest, MonitorLayoutArray) {
    using KySdk::KyMonitorLayout;
    EXPECT_EQ(WithMember(R"(["2x2","monitorwall"])").GetMonitorLayoutArray("k"),
              (std::vector<KyMonitorLayout>{KyMonitorLayout::k2x2, KyMonitorLayout::kMonitorWall}));
    // Elements that are not known texts are replaced, not dropped: 7 and "bogus" each become k1x1,
    // so the result keeps the length and order of the input.
    EXPECT_EQ(WithMember(R"(["3x3",7,"bogus"])").GetMonitorLayoutArray("k"),
              (std::vector<KyMonitorLayout>{KyMonitorLayout::k3x3, KyMonitorLayout::k1x1,
                                            KyMonitorLayout::k1x1}));
    // A lone text is not treated as an array of one; like an empty array or a missing member, it
    // gives an empty vector.
    EXPECT_TRUE(WithMember(R"("2x2")").GetMonitorLayoutArray("k").empty());
    EXPECT_TRUE(WithMember("[]").GetMonitorLayoutArray("k").empty());
    EXPECT_TRUE(WithMember("[]").GetMonitorLayoutArray("missing").empty());
}

TEST(EnumerationConvertersTest, OverlaysReadOnlyTheFirstElement) {
    using KySdk::KyOverlayType;
    EXPECT_EQ(WithMember(R"(["motion","other"])").GetOverlays("k"),
              (std::vector<KyOverlayType>{KyOverlayType::kMotion}));
    // The getter does not search for a known text: "other" in first place gives kUnknown although
    // "motion" follows.
    EXPECT_EQ(WithMember(R"(["other","motion"])").GetOverlays("k"),
              (std::vector<KyOverlayType>{KyOverlayType::kUnknown}));
    EXPECT_EQ(WithMember(R"([5])").GetOverlays("k"), (std::vector<KyOverlayType>{KyOverlayType::kUnknown}));
    // With no first element the result is empty, which differs from the single kUnknown that an
    // unrecognised element gives.
    EXPECT_TRUE(WithMember("[]").GetOverlays("k").empty());
    EXPECT_TRUE(WithMember(R"("motion")").GetOverlays("k").empty());
    EXPECT_TRUE(WithMember("[]").GetOverlays("missing").empty());
    EXPECT_TRUE(JsonObject().GetOverlays("k").empty());
}

// A document keeps one member per name: a null one gives way to a later one.
TEST(EnumerationConvertersTest, ANullMemberGivesWayToALaterOneOfTheName) {
    const JsonObject json = JsonObject::Parse(R"({"state":null,"state":"online"})");
    // Had the null member won, the getter would return its default of 0 instead of kOnline.
    EXPECT_EQ(json.GetDeviceState("state"), KySdk::KyDeviceState::kOnline);
}

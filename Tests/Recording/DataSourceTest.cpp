// Data sources against the fake system: the record, the data interfaces, the stream
// endpoints, the capability checks, the setters and the create requests.
#include <gtest/gtest.h>

#include <cstring>

#include "IKyDataSource.h"
#include "IKySystem.h"
#include "Recording/KyDataSource.h"
#include "Recording/OrrDataSource.h"
#include "Support/Collections.h"
#include "Support/FakeServerTest.h"
#include "Support/FakeSystemTest.h"
#include "Support/SameJson.h"

using namespace KySdk;
using Testing::ListAll;
using Testing::Owned;
using Testing::SameJsonText;

namespace {

// Serves as both the self and the edit link. Some tests give it to a document whose id is ds-1;
// that does no harm, as requests follow the link and not the id.
const std::string kSelf = "/data_sources/ds-7";

// An empty endpoint leaves out _links altogether instead of adding an empty address. The tests on
// interfaces without an address depend on that.
Fake::Json Interface(const std::string& protocol, const std::string& endpoint) {
    Fake::Json item = Fake::Json::Object({{"protocol", protocol}, {"format", "jpeg"}});
    if (!endpoint.empty()) item["_links"] = Fake::Json::Object({{"/tarno/rel/endpoint", endpoint}});
    return item;
}

// A data source as the system lists it, with its flags in an unusual pattern so that
// each one is seen to land in its own member.
Fake::Json RealisticDataSource() {
    // The numbers all differ, so a value that lands in the wrong member shows up. 12.5 has an
    // exact binary form, so the float member loses nothing.
    Fake::Json mjpeg = Fake::Json::Object(
        {{"_type", "DataInterface"},
         {"protocol", "mjpeg-pull"},
         {"format", "jpeg"},
         {"render_type", "tolmar.360"},
         {"data_encoding_id", "enc-mjpeg"},
         {"framerate", 12.5},
         {"bitrate", 512000},
         {"x_resolution", 640},
         {"y_resolution", 480},
         {"multicast", true},
         {"multicast_test_ip", "239.1.2.3"},
         {"multicast_test_port", 5004},
         {"transcoded", true},
         {"overlays", Fake::Json::Array({"motion", "text"})},
         {"_links", Fake::Json::Object({{"/tarno/rel/endpoint", "/data_sources/ds-7/mjpeg"}})}});
    // Leaves out the multicast, transcoded and rate keys, and gives a full rtsp address where the
    // first interface has only a path.
    Fake::Json rtsp = Fake::Json::Object(
        {{"_type", "DataInterface"},
         {"protocol", "rtsp/rtp"},
         {"format", "h265"},
         {"render_type", "standard"},
         {"x_resolution", 3840},
         {"y_resolution", 2160},
         {"overlays", Fake::Json::Array({"text"})},
         {"_links", Fake::Json::Object({{"/tarno/rel/endpoint", "rtsp://192.0.2.7:554/live/ds-7"}})}});
    // The name is 70 characters long on purpose, more than the record's field holds. Self and edit
    // are the same path, so the setter tests tell the write from the read by the HTTP method
    // alone.
    return Fake::Json::Object(
        {{"_type", "DataSource"},
         {"id", "ds-7"},
         {"name", std::string(70, 'n')},
         {"ip", "192.0.2.7"},
         {"encoding", "h265"},
         {"capturing", true},
         {"enabled", false},
         {"manual_recording", true},
         {"recording", false},
         {"live", true},
         {"recorded", false},
         {"index", 6},
         {"number", 107},
         {"retention_limit", 30},
         {"type", "video"},
         {"state", "offline"},
         {"data_interfaces", Fake::Json::Array({mjpeg, rtsp})},
         {"_links", Fake::Json::Object({{"self", kSelf},
                                        {"edit", kSelf},
                                        {"/tarno/rel/snapshot", "/data_sources/ds-7/snapshot"}})}});
}

class DataSourceTest : public Testing::FakeServerTest {
protected:
    // Builds the source straight from the document. Nothing is fetched here, so a request count
    // taken later in a test holds only what the calls under test sent.
    Owned<IKyDataSource> MakeSource(const Fake::Json& document) {
        return Make<KyDataSource, IKyDataSource>(document);
    }
    // Only capabilities and data_interfaces are taken over from extra; any other key in it is
    // dropped. A key missing from extra stays missing from the document, which keeps "absent"
    // apart from "empty array", a difference the PTZ table uses. There is no edit link unless the
    // caller passes one in links.
    Owned<IKyDataSource> MakeSourceWithLinks(Fake::Json links, Fake::Json extra = Fake::Json::Object()) {
        Fake::Json document = Fake::Json::Object({{"id", "ds-1"}, {"_links", links}});
        if (const Fake::Json* caps = extra.Find("capabilities")) document["capabilities"] = *caps;
        if (const Fake::Json* interfaces = extra.Find("data_interfaces")) document["data_interfaces"] = *interfaces;
        return MakeSource(document);
    }
};

TEST_F(DataSourceTest, FillsEveryFieldOfARealisticDocument) {
    auto source = MakeSource(RealisticDataSource());
    EXPECT_TRUE(source->capturing);
    EXPECT_FALSE(source->enabled);
    EXPECT_TRUE(source->manualRecording);
    EXPECT_FALSE(source->recording);
    EXPECT_TRUE(source->live);
    EXPECT_FALSE(source->recorded);
    EXPECT_STREQ(source->id, "ds-7");
    // Of the 70 characters 63 are kept. The field must still be terminated after the cut, because
    // the std::string is built by reading up to the terminator.
    EXPECT_EQ(std::string(source->name), std::string(63, 'n'));
    EXPECT_STREQ(source->ip, "192.0.2.7");
    EXPECT_STREQ(source->encoding, "h265");
    // The document gives a path, and the record holds it with the server's base address in front.
    // Interface endpoints, checked further down, are not completed this way.
    EXPECT_EQ(std::string(source->snapshotEndpoint), Base() + "/data_sources/ds-7/snapshot");
    EXPECT_EQ(source->index, 6);
    EXPECT_EQ(source->number, 107);
    EXPECT_EQ(source->retentionLimit, 30);
    EXPECT_EQ(source->type, KyDataSourceType::kVideo);
    EXPECT_EQ(source->state, KyDeviceState::kOffline);

    // Asserted rather than expected, since the lines below index the array and would read past its
    // end if an interface were missing.
    ASSERT_EQ(source->dataInterfaceSize, 2);
    const IKyDataInterface& mjpeg = *source->dataInterfaces[0];
    EXPECT_TRUE(mjpeg.transcoded);
    EXPECT_TRUE(mjpeg.multicast);
    EXPECT_STREQ(mjpeg.dataEncodingId, "enc-mjpeg");
    EXPECT_STREQ(mjpeg.dataEndpoint, "/data_sources/ds-7/mjpeg");  // as the server gives it
    EXPECT_STREQ(mjpeg.multicastTestIp, "239.1.2.3");
    EXPECT_FLOAT_EQ(mjpeg.framerate, 12.5f);
    EXPECT_EQ(mjpeg.bitrate, 512000);
    EXPECT_EQ(mjpeg.xResolution, 640);
    EXPECT_EQ(mjpeg.yResolution, 480);
    EXPECT_EQ(mjpeg.multicastTestPort, 5004);
    // The document lists motion and text, yet the record has one entry: text adds nothing beside
    // motion. In the second interface text stands alone, and there it gives a single kUnknown
    // entry.
    ASSERT_EQ(mjpeg.overlaySize, 1);
    EXPECT_EQ(mjpeg.overlays[0], KyOverlayType::kMotion);
    EXPECT_EQ(mjpeg.renderType, KyRenderType::kTolmar360);
    EXPECT_EQ(mjpeg.format, KyEncoding::kJpeg);
    EXPECT_EQ(mjpeg.protocol, KyStreamProtocol::kMjpegPull);

    const IKyDataInterface& rtsp = *source->dataInterfaces[1];
    EXPECT_STREQ(rtsp.dataEndpoint, "rtsp://192.0.2.7:554/live/ds-7");
    EXPECT_EQ(rtsp.protocol, KyStreamProtocol::kRtspRtp);
    EXPECT_EQ(rtsp.format, KyEncoding::kH265);
    ASSERT_EQ(rtsp.overlaySize, 1);
    EXPECT_EQ(rtsp.overlays[0], KyOverlayType::kUnknown);
    // Filling the record must not touch the network; everything above came from the document that
    // was passed in.
    EXPECT_EQ(server_.RequestCount(), 0u);
}

// Text fields must come out as empty strings and not as null, since EXPECT_STREQ treats a null
// pointer and "" as different. Enumerations without a value fall back to kUnknown.
TEST_F(DataSourceTest, SparseDocumentGivesEmptyFieldsAndNoInterfaces) {
    auto source = MakeSource(Fake::Json::Object({{"id", "ds-0"}}));
    EXPECT_STREQ(source->name, "");
    EXPECT_STREQ(source->snapshotEndpoint, "");
    EXPECT_EQ(source->dataInterfaceSize, 0);
    // No interfaces means a null array as well as a zero size, so a caller has to look at the size
    // before using the pointer.
    EXPECT_EQ(source->dataInterfaces, nullptr);
    EXPECT_EQ(source->type, KyDataSourceType::kUnknown);
    EXPECT_EQ(source->state, KyDeviceState::kUnknown);
}

TEST_F(DataSourceTest, SnapshotEndpointIsAbsolute) {
    struct Case {
        const char* link;  // null: no snapshot link
        std::string expected;
    };
    // Covers the four forms a link can take: a rooted path is joined to the base, a path without a
    // leading slash gets one, a full address on another host passes unchanged, and a missing link
    // gives an empty string.
    const Case cases[] = {
        {"/data_sources/ds-1/snapshot", Base() + "/data_sources/ds-1/snapshot"},
        {"data_sources/ds-1/snapshot", Base() + "/data_sources/ds-1/snapshot"},
        {"https://media.example.net/snap/ds-1.jpg", "https://media.example.net/snap/ds-1.jpg"},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        Fake::Json links = Fake::Json::Object({{"self", kSelf}});
        if (c.link != nullptr) links["/tarno/rel/snapshot"] = c.link;
        auto source = MakeSourceWithLinks(links);
        EXPECT_EQ(std::string(source->snapshotEndpoint), c.expected) << (c.link ? c.link : "no link");
    }
}

TEST_F(DataSourceTest, RtspEndpointByTheTwoCallSizeProtocol) {
    auto source = MakeSource(RealisticDataSource());
    const std::string expected = "rtsp://192.0.2.7:554/live/ds-7";
    // The size counts the terminator: the address has 30 characters, so 31 bytes are needed.
    const int32_t needed = static_cast<int32_t>(expected.size() + 1);

    // First call: no buffer and a size of 0. The result is InsufficientSize, and size comes back
    // as the 31 bytes to allocate.
    int32_t size = 0;
    EXPECT_EQ(source->GetRtspEndpoint(nullptr, size), InsufficientSize);
    EXPECT_EQ(size, needed);

    // Filled with 'x' so that the getter has to write the terminator itself. If it copied only the
    // 30 characters, the last 'x' would stay and the comparison would fail.
    std::string buffer(static_cast<std::size_t>(size), 'x');
    EXPECT_EQ(source->GetRtspEndpoint(&buffer[0], size), Ok);
    EXPECT_EQ(size, needed);
    EXPECT_STREQ(buffer.c_str(), expected.c_str());

    // One byte short, room for the text but not for its terminator. The call must refuse and set
    // size back from 30 to 31.
    size = needed - 1;
    EXPECT_EQ(source->GetRtspEndpoint(&buffer[0], size), InsufficientSize);
    EXPECT_EQ(size, needed);

    size = 4096;  // a null buffer is refused, even with room, as every text getter does
    EXPECT_EQ(source->GetRtspEndpoint(nullptr, size), InvalidParameter);
    EXPECT_EQ(size, 4096);
}

// The first rtsp/rtp interface alone decides. If it has no address the call fails, even when a
// later one has; interfaces of other protocols before it are skipped.
TEST_F(DataSourceTest, RtspEndpointNeedsTheFirstRtspInterfaceToHaveAnAddress) {
    struct Case {
        const char* what;
        Fake::Json interfaces;
        KyResult result;
    };
    const Case cases[] = {
        {"no interfaces", Fake::Json::Array(), ActionUnavailable},
        {"mjpeg only", Fake::Json::Array({Interface("mjpeg-pull", "/mjpeg")}), ActionUnavailable},
        {"first rtsp without address",
         Fake::Json::Array({Interface("rtsp/rtp", ""), Interface("rtsp/rtp", "rtsp://h/2")}), ActionUnavailable},
        {"rtsp after mjpeg", Fake::Json::Array({Interface("mjpeg-pull", "/mjpeg"), Interface("rtsp/rtp", "rtsp://h/1")}),
         Ok},
    };
    for (const Case& c : cases) {
        auto source = MakeSourceWithLinks(Fake::Json::Object(), Fake::Json::Object({{"data_interfaces", c.interfaces}}));
        // The known text shows that a failed call leaves the caller's buffer alone.
        char buffer[64] = "unchanged";
        int32_t size = sizeof buffer;
        EXPECT_EQ(source->GetRtspEndpoint(buffer, size), c.result) << c.what;
        EXPECT_EQ(size, static_cast<int32_t>(sizeof buffer)) << c.what;
        if (c.result == Ok) EXPECT_STREQ(buffer, "rtsp://h/1");
        else EXPECT_STREQ(buffer, "unchanged") << c.what;
    }
}

// The order of the checks is what matters: without a controller link the answer is no; a non-empty
// capabilities list then decides by itself; only when the list is empty or absent is the
// controller read and its _limits searched for vx. The requests column proves which of these steps
// was reached.
TEST_F(DataSourceTest, PtzCapabilityTable) {
    const std::string controller = "/data_sources/ds-1/ptz";
    struct Case {
        const char* what;
        bool link;
        Fake::Json capabilities;     // null: none in the document
        bool served;                 // the controller answers (else 503 NotReady)
        Fake::Json controllerDocument;
        KyResult result;
        bool capable;
        size_t requests;
    };
    const Fake::Json withVx = Fake::Json::Object(
        {{"_limits", Fake::Json::Object({{"vx", Fake::Json::Object({{"min", -7}, {"max", 7}})}})}});
    // Has limits, but for z only, so a check for the mere presence of _limits would wrongly pass
    // it.
    const Fake::Json withoutVx = Fake::Json::Object(
        {{"_limits", Fake::Json::Object({{"z", Fake::Json::Object({{"max", 10}})}})}});
    const Fake::Json noLimits = Fake::Json::Object({{"locked", false}});
    // Where the capabilities list decides, the controller document is chosen to say the opposite:
    // "pan_tilt listed" is paired with limits that lack vx and still gives true, while
    // "capabilities without pan_tilt" is paired with vx limits and still gives false.
    const Case cases[] = {
        {"no controller link", false, Fake::Json::Array({"pan_tilt"}), true, withVx, Ok, false, 0},
        {"pan_tilt listed", true, Fake::Json::Array({"zoom", "pan_tilt"}), true, withoutVx, Ok, true, 0},
        {"capabilities without pan_tilt", true, Fake::Json::Array({"zoom"}), true, withVx, Ok, false, 0},
        {"empty capabilities, vx limits", true, Fake::Json::Array(), true, withVx, Ok, true, 1},
        {"no capabilities, vx limits", true, Fake::Json(), true, withVx, Ok, true, 1},
        {"limits without vx", true, Fake::Json::Array(), true, withoutVx, Ok, false, 1},
        {"no limits", true, Fake::Json::Array(), true, noLimits, Ok, false, 1},
        // A refused read is sent once more with the credentials before it counts.
        {"controller read fails", true, Fake::Json::Array(), false, withVx, NotReady, false, 2},
    };
    for (const Case& c : cases) {
        // The cases share one server, so the log is emptied to keep each request count to its own
        // case. The reply for the controller path is set anew for the same reason.
        server_.ClearRequests();
        if (c.served) server_.On("GET", controller, Fake::Reply::Document(c.controllerDocument));
        else server_.On("GET", controller, Fake::Reply::Error(503, "NotReady", "busy"));
        Fake::Json links = Fake::Json::Object({{"self", kSelf}});
        if (c.link) links["/tarno/rel/ptz_controller"] = controller;
        Fake::Json extra = Fake::Json::Object();
        // A null entry leaves the key out of the document, while an empty array is written as
        // such. Both must lead to the controller read.
        if (!c.capabilities.IsNull()) extra["capabilities"] = c.capabilities;
        auto source = MakeSourceWithLinks(links, extra);
        // Starts as the opposite of the expected answer, so a call that never writes it fails the
        // test. This also covers the NotReady case, where false must be written although the call
        // fails.
        bool capable = !c.capable;
        EXPECT_EQ(source->CanPtz(capable), c.result) << c.what;
        EXPECT_EQ(capable, c.capable) << c.what;
        EXPECT_EQ(server_.RequestsTo("GET", controller).size(), c.requests) << c.what;
    }
}

TEST_F(DataSourceTest, PixelSearchCapabilityIsTheLink) {
    // Starts as true so that the first call has to write false, and the second then has to turn it
    // back to true.
    bool capable = true;
    EXPECT_EQ(MakeSourceWithLinks(Fake::Json::Object())->CanPixelSearch(capable), Ok);
    EXPECT_FALSE(capable);
    auto searchable = MakeSourceWithLinks(Fake::Json::Object({{"/tarno/rel/pixel_search", "/ds-1/pixel_search"}}));
    EXPECT_EQ(searchable->CanPixelSearch(capable), Ok);
    EXPECT_TRUE(capable);
}

// A setter does not copy its argument into the record. It sends a PATCH with one field to the edit
// link, then reads self and fills the record from the reply, so the values checked here are the
// ones the server returned.
TEST_F(DataSourceTest, SettersPatchEditThenReadSelf) {
    struct Case {
        const char* what;
        std::function<KyResult(IKyDataSource&)> call;
        const char* body;
        std::function<bool(const IKyDataSource&)> changed;
    };
    // The quotes in the SetName case must reach the server escaped, and must be plain again in the
    // record after the read.
    const Case cases[] = {
        {"SetName", [](IKyDataSource& s) { return s.SetName("Loading \"dock\""); }, R"({"name":"Loading \"dock\""})",
         [](const IKyDataSource& s) { return std::string(s.name) == "Loading \"dock\""; }},
        {"SetNumber", [](IKyDataSource& s) { return s.SetNumber(-12); }, R"({"number":-12})",
         [](const IKyDataSource& s) { return s.number == -12; }},
        {"SetRetentionLimit", [](IKyDataSource& s) { return s.SetRetentionLimit(90); }, R"({"retention_limit":90})",
         [](const IKyDataSource& s) { return s.retentionLimit == 90; }},
        {"Enable", [](IKyDataSource& s) { return s.Enable(); }, R"({"enabled":true})",
         [](const IKyDataSource& s) { return s.enabled; }},
        {"Disable", [](IKyDataSource& s) { return s.Disable(); }, R"({"enabled":false})",
         [](const IKyDataSource& s) { return !s.enabled; }},
    };
    for (const Case& c : cases) {
        Fake::Json before = RealisticDataSource();
        before["enabled"] = true;  // so that Disable shows a change
        auto source = MakeSource(before);
        // One reply carries the new values for all the setters, and each case looks only at its
        // own field. The starting values differ, for example 107 against -12 for the number, so
        // without the read the old one would still be there.
        Fake::Json after = RealisticDataSource();
        after["name"] = "Loading \"dock\"";
        after["number"] = -12;
        after["retention_limit"] = 90;
        // Compared as a std::string because what is a plain character pointer, and == on two
        // pointers would compare addresses.
        after["enabled"] = std::string(c.what) != "Disable";
        server_.ClearRequests();
        server_.On("PATCH", kSelf, Fake::Reply::NoContent());
        server_.On("GET", kSelf, Fake::Reply::Document(after));

        EXPECT_EQ(c.call(*source), Ok) << c.what;
        const auto requests = server_.Requests();
        // Exactly two requests, in this order: a read before the write would return the old
        // values. Asserted because both entries are indexed below.
        ASSERT_EQ(requests.size(), 2u) << c.what;
        EXPECT_EQ(requests[0].method, "PATCH");
        EXPECT_EQ(requests[0].path, kSelf);
        EXPECT_EQ(requests[0].Header("Content-Type"), "application/vnd.tarno.patch+json") << c.what;
        EXPECT_TRUE(SameJsonText(requests[0].body, c.body)) << c.what;
        EXPECT_EQ(requests[1].method, "GET");
        EXPECT_EQ(requests[1].path, kSelf);
        EXPECT_TRUE(c.changed(*source)) << c.what;
        // The interfaces are rebuilt from the second document. Two means they were replaced and
        // not added to those already held.
        EXPECT_EQ(source->dataInterfaceSize, 2) << c.what;
    }
}

// A self link does not stand in for a missing edit link, and the setters find this out before
// anything is sent.
TEST_F(DataSourceTest, SetterWithoutEditLinkSendsNothing) {
    auto source = MakeSourceWithLinks(Fake::Json::Object({{"self", kSelf}}));
    EXPECT_EQ(source->SetName("x"), ActionUnavailable);
    EXPECT_EQ(source->SetNumber(3), ActionUnavailable);
    EXPECT_EQ(source->Enable(), ActionUnavailable);
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(DataSourceTest, RefusedSetterGivesTheServerCodeAndKeepsTheRecord) {
    auto source = MakeSource(RealisticDataSource());
    server_.On("PATCH", kSelf, Fake::Reply::Error(409, "ResourceLocked", "locked by another user"));
    // The server's code comes back as the result of the setter. With the write refused there is no
    // read either, so the record keeps its limit of 30.
    EXPECT_EQ(source->SetRetentionLimit(5), ResourceLocked);
    EXPECT_EQ(source->retentionLimit, 30);
    EXPECT_TRUE(server_.RequestsTo("GET", kSelf).empty());
    // The refusing PATCH reply is still in place, so InvalidParameter instead of ResourceLocked
    // shows that the null name was caught before the server's answer could count.
    EXPECT_EQ(source->SetName(nullptr), InvalidParameter);
}

TEST_F(DataSourceTest, RefreshAfterTheInterfacesWereRemoved) {
    auto source = MakeSource(RealisticDataSource());
    Fake::Json after = RealisticDataSource();
    // Removes the key itself. The refresh must drop the two interfaces held before and not keep
    // them because the new document is silent about them.
    after.Erase("data_interfaces");
    server_.On("GET", kSelf, Fake::Reply::Document(after));
    EXPECT_EQ(source->Refresh(), Ok);
    EXPECT_EQ(source->dataInterfaceSize, 0);
    EXPECT_EQ(source->dataInterfaces, nullptr);

    // After a failed read the result is still Ok and the record keeps its content. Ok from Refresh
    // is thus no proof that the server answered.
    server_.On("GET", kSelf, Fake::Reply::Error(500, "OperationFailed", "down"));
    EXPECT_EQ(source->Refresh(), Ok);  // filled again from what it holds
    EXPECT_STREQ(source->id, "ds-7");
}

TEST_F(DataSourceTest, PtzControllerIsTheRelatedObject) {
    const std::string controller = "/data_sources/ds-1/ptz";
    server_.On("GET", controller, Fake::Reply::Document(Fake::Json::Object(
                                      {{"locked", true}, {"lock_expire_time", 120},
                                       {"_links", Fake::Json::Object({{"self", controller}})}})));
    auto source = MakeSourceWithLinks(Fake::Json::Object({{"/tarno/rel/ptz_controller", controller}}));
    // A marker address that is never dereferenced. It makes sure that the call writes the pointer
    // in every case, with null on failure.
    IKyPtzController* raw = reinterpret_cast<IKyPtzController*>(0x1);
    // Has to be an assert: were the call to fail without writing raw, the line below would take
    // ownership of the marker address.
    ASSERT_EQ(source->GetPtzController(raw), Ok);
    Owned<IKyPtzController> made(raw);
    EXPECT_TRUE(made->locked);
    EXPECT_EQ(made->lockExpireTime, 120);

    server_.On("GET", controller, Fake::Reply::Error(404, "NotFound", "gone"));
    raw = reinterpret_cast<IKyPtzController*>(0x1);
    // The 404 with the code NotFound comes out as the general Failure, and the caller's pointer is
    // cleared.
    EXPECT_EQ(source->GetPtzController(raw), Failure);
    EXPECT_EQ(raw, nullptr);

    raw = reinterpret_cast<IKyPtzController*>(0x1);
    EXPECT_EQ(MakeSourceWithLinks(Fake::Json::Object())->GetPtzController(raw), ActionUnavailable);
    EXPECT_EQ(raw, nullptr);
}

TEST_F(DataSourceTest, PixelSearchRecordIsCheckedBeforeAnyRequest) {
    KyPixelSearchZone zone{10, 20, 30, 40};
    struct Case {
        const char* what;
        bool link;
        int32_t columns, rows, zones;
        KyResult result;
    };
    const Case cases[] = {
        {"no link", false, 4, 4, 1, ActionUnavailable},
        {"no columns", true, 0, 4, 1, InvalidParameter},
        {"no rows", true, 4, -1, 1, InvalidParameter},
        {"no zones", true, 4, 4, 0, InvalidParameter},
        // The record is judged before the link.
        {"no link and no columns", false, 0, 4, 1, InvalidParameter},
        {"no link and no zones", false, 4, 4, 0, InvalidParameter},
    };
    for (const Case& c : cases) {
        Fake::Json links = Fake::Json::Object();
        if (c.link) links["/tarno/rel/pixel_search"] = "/data_sources/ds-1/pixel_searches";
        auto source = MakeSourceWithLinks(links);
        KyNewPixelSearch record;
        record.columns = c.columns;
        record.rows = c.rows;
        record.zoneSize = c.zones;
        record.zones = &zone;
        IKyPixelSearch* search = nullptr;
        EXPECT_EQ(source->CreatePixelSearch(record, search), c.result) << c.what;
        EXPECT_EQ(search, nullptr);
    }
    KyNewPixelSearch noZoneArray;
    noZoneArray.columns = noZoneArray.rows = noZoneArray.zoneSize = 2;
    IKyPixelSearch* search = nullptr;
    EXPECT_EQ(MakeSourceWithLinks(Fake::Json::Object({{"/tarno/rel/pixel_search", "/ps"}}))
                  ->CreatePixelSearch(noZoneArray, search),
              InvalidParameter);
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(DataSourceTest, MjpegSessionUsesOnlyTheFirstMjpegInterface) {
    // Starts as a marker address so that the null check below proves the call cleared it.
    IKyDataSession* session = reinterpret_cast<IKyDataSession*>(0x1);
    auto none = MakeSourceWithLinks(Fake::Json::Object(), Fake::Json::Object(
        {{"data_interfaces", Fake::Json::Array({Interface("rtsp/rtp", "rtsp://h/1")})}}));
    EXPECT_EQ(none->CreateMjpegDataSession(session), ActionUnavailable);
    EXPECT_EQ(session, nullptr);

    // The second mjpeg interface has an address, but only the first is looked at, the same rule as
    // for the rtsp endpoint.
    auto firstEmpty = MakeSourceWithLinks(Fake::Json::Object(), Fake::Json::Object(
        {{"data_interfaces", Fake::Json::Array({Interface("mjpeg-pull", ""), Interface("mjpeg-pull", "/mjpeg/2")})}}));
    EXPECT_EQ(firstEmpty->CreateMjpegDataSession(session), ActionUnavailable);
    EXPECT_EQ(server_.RequestCount(), 0u);
}

// The resource's own create requests, with a stand-in for the public class it makes.
class DataSourceResourceTest : public Testing::FakeServerTest {
protected:
    // The fake server and the library have separate JSON types, so the document crosses over as
    // text. The login details come from the fixture's parent object, so requests go out with the
    // same settings.
    void Wire(Orrery::OrrDataSource& resource, const Fake::Json& document) {
        resource.Init(*parent_.GetLoginInfo(), JsonObject::Parse(document.Dump()), "5.0");
    }
};

TEST_F(DataSourceResourceTest, MjpegSessionPostsTheFixedBody) {
    Orrery::OrrDataSource resource;
    Wire(resource, Fake::Json::Object());
    // The created session is in the body of the 201 reply. The callback gets its item from there,
    // with no Location header and no second request.
    server_.On("POST", "/data_sources/ds-1/mjpeg",
               Fake::Reply::Document(Fake::Json::Object({{"id", "session-1"}}), 201));
    std::string made;
    EXPECT_EQ(resource.CreateMjpegDataSession("/data_sources/ds-1/mjpeg",
                                              [&](const JsonObject& item) { made = item.GetString("id"); }),
              Ok);
    EXPECT_EQ(made, "session-1");
    const auto posts = server_.RequestsTo("POST", "/data_sources/ds-1/mjpeg");
    ASSERT_EQ(posts.size(), 1u);
    // Compared as exact text and not as JSON, so a change in spacing or an added key fails here.
    EXPECT_EQ(posts[0].body, "{\"_type\":\"NewMjpegDataSession\"}");

    server_.On("POST", "/data_sources/ds-1/mjpeg", Fake::Reply::Error(503, "NoAvailableStreams", "full"));
    EXPECT_EQ(resource.CreateMjpegDataSession("/data_sources/ds-1/mjpeg", [](const JsonObject&) {}),
              NoAvailableStreams);
}

TEST_F(DataSourceResourceTest, PixelSearchBodyAndReadBack) {
    const std::string link = "/data_sources/ds-1/pixel_searches";
    Orrery::OrrDataSource resource;
    Wire(resource, Fake::Json::Object({{"_links", Fake::Json::Object({{"/tarno/rel/pixel_search", link}})}}));
    // Unlike the mjpeg session, this reply has no body. The new search is known only by its
    // Location header and has to be fetched from there.
    server_.On("POST", link, Fake::Reply::NoContent().WithHeader("Location", "/pixel_searches/ps-3"));
    server_.On("GET", "/pixel_searches/ps-3", Fake::Reply::Document(Fake::Json::Object({{"id", "ps-3"}})));

    // Eight different numbers show where each member goes: in the first zone 1 is sent as h, 2 as
    // l, 3 as t and 4 as w.
    KyPixelSearchZone zones[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    KyNewPixelSearch record;
    record.columns = 16;
    record.rows = 9;
    record.zoneSize = 2;
    record.zones = zones;
    std::string made;
    EXPECT_EQ(resource.CreatePixelSearch(record, [&](const JsonObject& item) { made = item.GetString("id"); }), Ok);
    EXPECT_EQ(made, "ps-3");
    auto posts = server_.RequestsTo("POST", link);
    ASSERT_EQ(posts.size(), 1u);
    // The start and end times are still empty in this record, and empty times are left out of the
    // body instead of being sent as empty strings.
    EXPECT_TRUE(SameJsonText(posts[0].body, R"({"_type":"NewPixelSearch","columns":16,"rows":9,
        "zones":[{"h":1,"l":2,"t":3,"w":4},{"h":5,"l":6,"t":7,"w":8}]})"));

    CopyText(record.searchStartTime, "2024-05-01T10:00:00Z");
    CopyText(record.searchEndTime, "2024-05-01T11:00:00Z");
    EXPECT_EQ(resource.CreatePixelSearch(record, [](const JsonObject&) {}), Ok);
    posts = server_.RequestsTo("POST", link);
    // The log was not cleared, so the first POST is still in it and the body with the times is the
    // second entry.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_TRUE(SameJsonText(posts[1].body, R"({"_type":"NewPixelSearch","columns":16,"rows":9,
        "search_end_time":"2024-05-01T11:00:00Z","search_start_time":"2024-05-01T10:00:00Z",
        "zones":[{"h":1,"l":2,"t":3,"w":4},{"h":5,"l":6,"t":7,"w":8}]})"));

    // The POST still succeeds, but the read that follows does not. The result is Failure and the
    // callback is not run, although the search now exists on the server.
    server_.On("GET", "/pixel_searches/ps-3", Fake::Reply::Error(404, "NotFound", "gone"));
    bool called = false;
    EXPECT_EQ(resource.CreatePixelSearch(record, [&](const JsonObject&) { called = true; }), Failure);
    EXPECT_FALSE(called);

    // When the POST itself is refused, the server's code is passed on instead of the general
    // Failure.
    server_.On("POST", link, Fake::Reply::Error(409, "Conflict", "busy"));
    EXPECT_EQ(resource.CreatePixelSearch(record, [&](const JsonObject&) { called = true; }), Conflict);
    EXPECT_FALSE(called);
}

TEST_F(DataSourceResourceTest, PixelSearchWithoutLocationIsNotReadFromTheRoot) {
    const std::string link = "/data_sources/ds-1/pixel_searches";
    Orrery::OrrDataSource resource;
    Wire(resource, Fake::Json::Object({{"_links", Fake::Json::Object({{"/tarno/rel/pixel_search", link}})}}));
    // The reply has a usable document but no Location. The body is not used in its place, so the
    // call ends in Failure.
    server_.On("POST", link, Fake::Reply::Document(Fake::Json::Object({{"id", "ps-4"}}), 201));
    KyPixelSearchZone zone{1, 1, 1, 1};
    KyNewPixelSearch record;
    record.columns = record.rows = record.zoneSize = 1;
    record.zones = &zone;
    bool called = false;
    EXPECT_EQ(resource.CreatePixelSearch(record, [&](const JsonObject&) { called = true; }), Failure);
    EXPECT_FALSE(called);
    const auto requests = server_.Requests();
    // One request in all: an empty Location must not be joined to the base address and fetched as
    // if it were the new search.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
}

TEST_F(DataSourceResourceTest, SystemCollectionWithFiltersAndPaging) {
    std::vector<Fake::Json> items;
    for (int i = 1; i <= 3; ++i) {
        Fake::DataSourceSpec spec("ds-" + std::to_string(i), "Camera " + std::to_string(i));
        spec.number = i;
        items.push_back(Fake::DataSourceDocument(spec));
    }
    // Three items with a page size of 2 force the list to be read in more than one page.
    server_.ServeCollection("/data_sources", "data_sources", items, 2);
    // Any resource that holds the link will do, so a bare base object with one link takes the
    // place of the full system.
    Orrery::OrrBase system;
    system.Init(*parent_.GetLoginInfo(),
                JsonObject::Parse(R"({"_links":{"/tarno/rel/data_sources":"/data_sources"}})"), "5.0");

    KyCollectionFilter filter;
    filter.key = KyFilterKey::kName;
    CopyText(filter.value, "Camera");
    KyCollection<IKyDataSource> request;
    request.filters = &filter;
    request.filterSize = 1;
    const auto sources = ListAll<IKyDataSource>(
        [&](KyCollection<IKyDataSource>& collection) {
            return GetCollection<KyDataSource>(system, "data_sources", collection);
        },
        request);
    ASSERT_EQ(sources.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Owned<IKyDataSource>& source = sources[static_cast<std::size_t>(i)];
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(std::string(source->name), "Camera " + std::to_string(i + 1));
        EXPECT_EQ(source->number, i + 1);
    }
    const auto gets = server_.RequestsTo("GET", "/data_sources");
    // A lower bound, so that the test does not fix how often the list is read.
    ASSERT_GE(gets.size(), 3u);
    // The filter must be on every read, follow-up pages included; a page fetched without it could
    // bring in items that do not match.
    for (const auto& get : gets) EXPECT_EQ(get.Query("name"), "Camera");
}

// Through the system object after a login, as a caller works.
class DataSourceLoginTest : public Testing::FakeSystemTest {};

TEST_F(DataSourceLoginTest, ListsDataSourcesAndDrivesThePtzCamera) {
    Fake::DataSourceSpec fixed("ds-1", "Lobby");
    // The third argument makes this the camera with PTZ. The lobby camera is built without it and
    // must answer no further down.
    Fake::DataSourceSpec dome("ds-2", "Dome", true);
    dome.number = 2;
    server_->ServeCollection("/data_sources", "data_sources",
                             {Fake::DataSourceDocument(fixed), Fake::DataSourceDocument(dome)});
    server_->On("GET", "/data_sources/ds-2/ptz", Fake::Reply::Document(Fake::PtzControllerDocument("/data_sources/ds-2/ptz")));
    server_->On("PATCH", "/data_sources/ds-2/ptz", Fake::Reply::NoContent());
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    auto sources = ListAll(*system, &IKySystem::GetDataSources);
    ASSERT_EQ(sources.size(), 2u);
    ASSERT_NE(sources[0], nullptr);
    ASSERT_NE(sources[1], nullptr);
    // References into the list and not copies, so sources has to stay alive while they are in use.
    const Owned<IKyDataSource>& lobby = sources[0];
    const Owned<IKyDataSource>& domeSource = sources[1];
    EXPECT_STREQ(lobby->name, "Lobby");
    EXPECT_EQ(std::string(lobby->snapshotEndpoint), server_->BaseUrl() + "/data_sources/ds-1/snapshot");

    char rtsp[128];
    int32_t size = sizeof rtsp;
    EXPECT_EQ(lobby->GetRtspEndpoint(rtsp, size), Ok);
    EXPECT_STREQ(rtsp, "rtsp://192.0.2.10:554/stream/ds-1");

    // One variable for both cameras: it starts as true, the lobby must write false, and the dome
    // must then write true.
    bool ptz = true;
    EXPECT_EQ(lobby->CanPtz(ptz), Ok);
    EXPECT_FALSE(ptz);
    EXPECT_EQ(domeSource->CanPtz(ptz), Ok);
    EXPECT_TRUE(ptz);

    IKyPtzController* raw = nullptr;
    ASSERT_EQ(domeSource->GetPtzController(raw), Ok);
    Owned<IKyPtzController> controller(raw);
    EXPECT_EQ(controller->AbsoluteMove(1, 2, 3), Ok);
    // A single PATCH with all three axes in one body; a move split up by axis, or sent twice,
    // would fail here.
    const auto patches = server_->RequestsTo("PATCH", "/data_sources/ds-2/ptz");
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_TRUE(SameJsonText(patches[0].body, R"({"x":1,"y":2,"z":3})"));
    // The move is also logged once, with the same three numbers that were sent.
    EXPECT_EQ(Count("Absolute Move (X: 1, Y: 2, Z: 3)"), 1u);
}

TEST_F(DataSourceLoginTest, PixelSearchWithoutLocationLogsThatItCouldNotBeReadBack) {
    const std::string link = "/data_sources/ds-1/pixel_searches";
    server_->On("POST", link, Fake::Reply::NoContent());
    Orrery::OrrDataSource resource;
    // The raw strings leave an open quote on each side of the link, so the joined text reads
    // {"_links":{"/tarno/rel/pixel_search":"/data_sources/ds-1/pixel_searches"}}.
    resource.Init(Credentials(), JsonObject::Parse(R"({"_links":{"/tarno/rel/pixel_search":")" + link + R"("}})"),
                  "5.0");
    KyPixelSearchZone zone{1, 1, 1, 1};
    KyNewPixelSearch record;
    record.columns = record.rows = record.zoneSize = 1;
    record.zones = &zone;
    EXPECT_EQ(resource.CreatePixelSearch(record, [](const JsonObject&) {}), Failure);
    // The result is the same Failure as for other errors, so this log line is what tells that the
    // search does exist on the server.
    EXPECT_EQ(Count("Pixel search was created, but could not be read back"), 1u);
    EXPECT_TRUE(server_->RequestsTo("GET", "/").empty());
}

}  // namespace

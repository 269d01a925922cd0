// Clips and recording gaps against the fake system: listed by a data source, filled from
// their items, the snapshot address of a clip with its filters, and a gap's reason data
// and related objects.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FakeLumenhaven/PlaybackDocuments.h"
#include "FakeLumenhaven/StorageDocuments.h"
#include "IKyClip.h"
#include "IKyDataStorage.h"
#include "IKyGap.h"
#include "Recording/KyClip.h"
#include "Recording/KyDataSource.h"
#include "Recording/KyGap.h"
#include "Support/Collections.h"
#include "Support/Collections.h"
#include "Support/FakeServerTest.h"
#include "Support/SameJson.h"
#include "Support/LogFolder.h"

using namespace KySdk;
using KySdk::Testing::Owned;

namespace {

// Every address the data source tests serve is built from this path, and the same strings go into
// the source's links, so what a source asks for and what the server answers agree.
const std::string kSource = "/data_sources/ds-1";

// Builds a source with an id, its self link and one link for each pair, the name put behind
// "/tarno/rel/": {"gaps", X} becomes the member "/tarno/rel/gaps" with the value X. An empty list
// leaves only "self", which gives a source whose getters have no link to follow.
Fake::Json SourceLinking(const std::vector<std::pair<std::string, std::string>>& relations) {
    Fake::Json links = Fake::Json::Object({{"self", kSource}});
    for (const auto& relation : relations) links["/tarno/rel/" + relation.first] = relation.second;
    return Fake::Json::Object({{"id", "ds-1"}, {"_links", links}});
}

// The value lands in a fixed char array of the filter through CopyText. A field without a closing
// NUL can't be made this way; the test that needs one fills the array itself.
KySnapshotFilter Filter(KySnapshotFilterKey key, const std::string& value) {
    KySnapshotFilter filter;
    filter.key = key;
    CopyText(filter.value, value);
    return filter;
}

// The tests build clips straight from JSON, without a request, so whatever the server records
// comes from the call under test.
class ClipTest : public KySdk::Testing::FakeServerTest {
protected:
    // The link goes into the document unchanged, so a test can pass a relative link, one without
    // its first slash, one with a query or an absolute one.
    Owned<IKyClip> ClipWithSnapshots(const std::string& link) {
        return Make<KyClip, IKyClip>(Fake::Json::Object(
            {{"start_time", "2024-05-01T10:00:00Z"}, {"_links", Fake::Json::Object({{"/tarno/rel/snapshots", link}})}}));
    }
    // The snapshot address for the filters, by the size protocol.
    std::string Snapshots(IKyClip& clip, const std::vector<KySnapshotFilter>& filters) {
        // A null buffer with size 0 asks for the size alone: the call answers InsufficientSize and
        // leaves the needed byte count, closing NUL included, in size.
        int32_t size = 0;
        const KyResult counted = clip.GetSnapshotsEndpoint(filters.data(), static_cast<int32_t>(filters.size()), nullptr, size);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and doesn't
        // compile in a function that returns a string.
        EXPECT_EQ(counted, InsufficientSize);
        // Filled with 'x', so a closing NUL that the call failed to write would leave a stray
        // character at the end of the address.
        std::string buffer(static_cast<std::size_t>(size), 'x');
        EXPECT_EQ(clip.GetSnapshotsEndpoint(filters.data(), static_cast<int32_t>(filters.size()), &buffer[0], size), Ok);
        // Going through c_str() drops the NUL that size counted. Returned as it is, the buffer
        // would be one character longer than the expected address and never equal to it.
        return buffer.c_str();
    }
};

// The first clip keeps the values of its spec and the second changes them, so a field that was
// filled with a constant would fail for one of the two.
TEST_F(ClipTest, DataSourceListsItsClipsFilledFromTheirItems) {
    Fake::ClipSpec first("clip-1");
    Fake::ClipSpec second("clip-2");
    second.event = "alarm";
    second.framerate = "low";
    second.type = "edge";
    // Seventy characters are more than the record's name takes; 63 of them are expected to arrive.
    second.dataSourceName = std::string(70, 'n');
    second.snapshots = false;
    server_.ServeCollection(kSource + "/clips", "clips", {Fake::ClipDocument(first), Fake::ClipDocument(second)});
    auto source = Make<KyDataSource, IKyDataSource>(SourceLinking({{"clips", kSource + "/clips"}}));

    auto clips = KySdk::Testing::ListAll<IKyClip>([&](auto& c) { return source->GetClips(c); });
    ASSERT_EQ(clips.size(), 2u);
    const IKyClip& clip = *clips[0];
    EXPECT_STREQ(clip.dataSourceId, "ds-1");
    EXPECT_STREQ(clip.dataSourceName, "Lobby");
    EXPECT_STREQ(clip.dataStorageId, "st-1");
    EXPECT_STREQ(clip.sourceDataStorageId, "st-edge-1");
    EXPECT_STREQ(clip.startTime, "2024-05-01T10:00:00Z");
    EXPECT_STREQ(clip.endTime, "2024-05-01T10:15:00Z");
    EXPECT_STREQ(clip.type, "recording");
    EXPECT_EQ(clip.event, KyRecordingEvent::kMotion);
    EXPECT_EQ(clip.framerate, KyFramerate::kNormal);
    // Fatal, because the next lines index the array and must not run when it is empty.
    ASSERT_EQ(clip.dataInterfaceSize, 1);
    EXPECT_EQ(clip.dataInterfaces[0]->protocol, KyStreamProtocol::kRtspRtp);
    EXPECT_STREQ(clip.dataInterfaces[0]->dataEndpoint, "rtsp://192.0.2.10:554/playback/clip-1");  // as given
    EXPECT_EQ(clip.dataInterfaces[0]->xResolution, 1920);

    EXPECT_EQ(clips[1]->event, KyRecordingEvent::kAlarm);
    EXPECT_EQ(clips[1]->framerate, KyFramerate::kLow);
    EXPECT_STREQ(clips[1]->type, "edge");
    EXPECT_EQ(std::string(clips[1]->dataSourceName), std::string(63, 'n'));

    // A clips collection is counted from a full first page, without a "count" of 0.
    const auto gets = server_.RequestsTo("GET", kSource + "/clips");
    // Listing two clips takes two reads, one to count and one to fill. The first of them is the
    // counting read, which is the one checked for a "count" parameter.
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_FALSE(gets[0].HasQuery("count"));
}

// Path and link say "edge_clips", but the array in the reply is named "clips". A reader that took
// the key from the link's name would find no items.
TEST_F(ClipTest, EdgeClipsAreReadUnderTheClipsKey) {
    server_.ServeCollection(kSource + "/edge_clips", "clips", {Fake::ClipDocument(Fake::ClipSpec("edge-1"))});
    auto source = Make<KyDataSource, IKyDataSource>(SourceLinking({{"edge_clips", kSource + "/edge_clips"}}));
    auto clips = KySdk::Testing::ListAll<IKyClip>([&](auto& c) { return source->GetEdgeClips(c); });
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_STREQ(clips[0]->startTime, "2024-05-01T10:00:00Z");
    EXPECT_FALSE(server_.RequestsTo("GET", kSource + "/edge_clips")[0].HasQuery("count"));

    // Without the link the getter refuses with ActionUnavailable, which differs from an empty
    // collection.
    KyCollection<IKyClip> none;
    auto unlinked = Make<KyDataSource, IKyDataSource>(SourceLinking({}));
    EXPECT_EQ(unlinked->GetEdgeClips(none), ActionUnavailable);
}

// Texts are matched exactly, case included: "motion" gives kMotion while "Motion" gives kUnknown,
// and "Low" is unknown where "low" is kLow. A text outside the list, or an empty one, also reads
// as kUnknown and is no error.
TEST_F(ClipTest, RecordingEventsAndFrameratesFromTheirTexts) {
    struct Case {
        const char* event;
        KyRecordingEvent recordingEvent;
        const char* framerate;
        KyFramerate rate;
    };
    // Event and frame rate are read independently: in the last row the event is unknown and the
    // rate is still kLow.
    const Case cases[] = {
        {"alarm", KyRecordingEvent::kAlarm, "low", KyFramerate::kLow},
        {"analytic", KyRecordingEvent::kAnalytic, "normal", KyFramerate::kNormal},
        {"event", KyRecordingEvent::kEvent, "high", KyFramerate::kUnknown},
        {"manual", KyRecordingEvent::kManual, "", KyFramerate::kUnknown},
        {"motion", KyRecordingEvent::kMotion, "Low", KyFramerate::kUnknown},
        {"timed", KyRecordingEvent::kTimed, "low", KyFramerate::kLow},
        {"Motion", KyRecordingEvent::kUnknown, "low", KyFramerate::kLow},
    };
    for (const Case& c : cases) {
        auto clip = Make<KyClip, IKyClip>(Fake::Json::Object({{"event", c.event}, {"framerate", c.framerate}}));
        EXPECT_EQ(clip->event, c.recordingEvent) << c.event;
        EXPECT_EQ(clip->framerate, c.rate) << c.framerate;
    }
}

// Parameters come out sorted by name, not in the order given: width, start_time, end_time turns
// into end_time, start_time, width. The same filters therefore give the same address in whatever
// order a caller lists them.
TEST_F(ClipTest, SnapshotAddressHoldsTheFiltersInNameOrder) {
    const std::string link = "/clips/clip-1/snapshots";
    struct Case {
        // Names the row in a failure message, since the loop runs all rows through the same line.
        const char* what;
        std::string link;
        std::vector<KySnapshotFilter> filters;
        std::string expected;
    };
    // Relative links get the server's base address in front, absolute ones stay as they are. The
    // first filter is joined with "?", or with "&" when the link already has a query. Values are
    // percent-encoded: in "1&width=9#x?y=/ z" the "&" becomes %26, "=" %3D, "#" %23, "?" %3F, "/"
    // %2F and the space %20, so it remains one width parameter.
    const Case cases[] = {
        {"width, start, end",
         link,
         {Filter(KySnapshotFilterKey::kWidth, "320"), Filter(KySnapshotFilterKey::kStartTime, "2024-01-02T03:04:05Z"),
          Filter(KySnapshotFilterKey::kEndTime, "2024-01-02T03:05:00Z")},
         Base() + link + "?end_time=2024-01-02T03%3A05%3A00Z&start_time=2024-01-02T03%3A04%3A05Z&width=320"},
        {"the first of a key wins",
         link,
         {Filter(KySnapshotFilterKey::kStartTime, "a"), Filter(KySnapshotFilterKey::kStartTime, "b")},
         Base() + link + "?start_time=a"},
        {"unknown keys are skipped",
         link,
         {Filter(static_cast<KySnapshotFilterKey>(7), "x"), Filter(KySnapshotFilterKey::kNone, "y"),
          Filter(KySnapshotFilterKey::kOffset, "15")},
         Base() + link + "?offset=15"},
        {"no filters", link, {}, Base() + link},
        {"an empty value", link, {Filter(KySnapshotFilterKey::kWidth, "")}, Base() + link + "?width="},
        {"a link with a query of its own",
         link + "?format=jpeg",
         {Filter(KySnapshotFilterKey::kWidth, "640")},
         Base() + link + "?format=jpeg&width=640"},
        {"a link without its first slash", "clips/clip-1/snapshots", {}, Base() + link},
        {"an absolute link is kept",
         "https://media.example.net/snap/clip-1",
         {Filter(KySnapshotFilterKey::kOffset, "2")},
         "https://media.example.net/snap/clip-1?offset=2"},
        {"values cannot add parameters",
         link,
         {Filter(KySnapshotFilterKey::kWidth, "1&width=9#x?y=/ z")},
         Base() + link + "?width=1%26width%3D9%23x%3Fy%3D%2F%20z"},
    };
    for (const Case& c : cases) {
        auto clip = ClipWithSnapshots(c.link);
        EXPECT_EQ(Snapshots(*clip, c.filters), c.expected) << c.what;
    }
    // The address is made from the link and the filters alone; asking for it sends nothing to the
    // server.
    EXPECT_EQ(server_.RequestCount(), 0u);
}

// A caller may hand over a field it filled to the last byte. Reading must stop at the field's end,
// and the address then holds 63 sevens.
TEST_F(ClipTest, SnapshotFilterValueIsReadNoFurtherThanItsField) {
    KySnapshotFilter filter;
    filter.key = KySnapshotFilterKey::kOffset;
    std::memset(filter.value, '7', sizeof filter.value);  // no terminating NUL
    auto clip = ClipWithSnapshots("/clips/clip-1/snapshots");
    EXPECT_EQ(Snapshots(*clip, {filter}), Base() + "/clips/clip-1/snapshots?offset=" + std::string(63, '7'));
}

// Goes through the buffer sizes at their edge first, then the refusals, where neither the caller's
// buffer nor its size may change.
TEST_F(ClipTest, SnapshotAddressSizeProtocolAndRefusals) {
    auto clip = ClipWithSnapshots("/clips/clip-1/snapshots");
    const std::string expected = Base() + "/clips/clip-1/snapshots";
    int32_t size = 0;
    EXPECT_EQ(clip->GetSnapshotsEndpoint(nullptr, 0, nullptr, size), InsufficientSize);
    EXPECT_EQ(size, static_cast<int32_t>(expected.size() + 1));
    // One byte short: the address itself would fit, its closing NUL would not, so the call must
    // refuse.
    size = static_cast<int32_t>(expected.size());
    // The buffer really has room for the NUL, so the refusal below rests on the size passed in and
    // not on the memory behind it.
    std::string buffer(expected.size() + 1, 'x');
    EXPECT_EQ(clip->GetSnapshotsEndpoint(nullptr, 0, &buffer[0], size), InsufficientSize);
    // The refused call has put the needed size into the variable, which is why the next call
    // succeeds with the same arguments.
    EXPECT_EQ(size, static_cast<int32_t>(expected.size() + 1));
    EXPECT_EQ(clip->GetSnapshotsEndpoint(nullptr, 0, &buffer[0], size), Ok);
    EXPECT_STREQ(buffer.c_str(), expected.c_str());

    // A null list is fine with a count of 0, as above, but a count of 2 promises filters that
    // aren't there.
    EXPECT_EQ(clip->GetSnapshotsEndpoint(nullptr, 2, &buffer[0], size), InvalidParameter);
    KySnapshotFilter filter = Filter(KySnapshotFilterKey::kWidth, "10");
    // A negative count acts like 0: the call succeeds and the address carries no "width=10".
    EXPECT_EQ(clip->GetSnapshotsEndpoint(&filter, -1, &buffer[0], size), Ok);  // reads none
    EXPECT_STREQ(buffer.c_str(), expected.c_str());

    auto without = Make<KyClip, IKyClip>(Fake::Json::Object({{"start_time", "2024-05-01T10:00:00Z"}}));
    char untouched[16] = "keep";
    // Large enough to be a plausible buffer, so the refusal comes from the missing link and not
    // from the size.
    size = sizeof untouched;
    EXPECT_EQ(without->GetSnapshotsEndpoint(nullptr, 0, untouched, size), ActionUnavailable);
    EXPECT_EQ(size, static_cast<int32_t>(sizeof untouched));
    EXPECT_STREQ(untouched, "keep");
    // Filters counted but not given are judged before the link.
    EXPECT_EQ(without->GetSnapshotsEndpoint(nullptr, 2, untouched, size), InvalidParameter);
    EXPECT_STREQ(untouched, "keep");
}

// Needs the log folder fixture as its base, so it brings its own fake server and parent object
// instead of taking them from FakeServerTest.
class ClipLogTest : public KySdk::Testing::LogFolderTest {
protected:
    void SetUp() override {
        // An override replaces the base version, so the log folder's own set-up has to be called
        // by hand.
        LogFolderTest::SetUp();
        KyLoginInfo record;
        CopyText(record.ipAddress, Fake::FakeLumenhaven::Host());
        record.port = server_.Port();
        parent_.Init(record, JsonObject(), "5.0");
    }
    // Declared before parent_, so it is constructed first and destroyed last: the server outlives
    // the object that was set up with its port.
    Fake::FakeLumenhaven server_;
    Orrery::OrrBase parent_;
};

// Asking for the size is normal use of the two-call protocol and must not show up as a warning. A
// missing link leaves two messages for one call, a general one and one that names the cause.
TEST_F(ClipLogTest, TooSmallABufferIsNoWarningAndAMissingLinkIsTwo) {
    // At this level the buffer message, which isn't a warning, still reaches the log and can be
    // counted.
    Logger::SetLogLevel(Debug);
    IKyClip* raw = nullptr;
    MakeObject<KyClip>(parent_, raw, JsonObject::Parse(R"({"_links":{"/tarno/rel/snapshots":"/clips/c/snapshots"}})"));
    Owned<IKyClip> clip(raw);
    int32_t size = 0;
    EXPECT_EQ(clip->GetSnapshotsEndpoint(nullptr, 0, nullptr, size), InsufficientSize);
    // Checked before the clip without a link is tried, while the log holds only the size request.
    EXPECT_EQ(Count("<warn>"), 0u);
    EXPECT_EQ(Count("Unable to get the snapshots endpoint, insufficient buffer size provided"), 1u);

    // The pointer can be reused here because clip already owns the first object.
    MakeObject<KyClip>(parent_, raw, JsonObject::Parse("{}"));
    Owned<IKyClip> bare(raw);
    EXPECT_EQ(bare->GetSnapshotsEndpoint(nullptr, 0, nullptr, size), ActionUnavailable);
    EXPECT_EQ(Count("Unable to get snapshots, action unavailable"), 1u);
    EXPECT_EQ(Count("Unable to get the snapshots endpoint, snapshot is not supported on this datasource"), 1u);
}

// Adds nothing to its base; TEST_F takes the suite's name from the fixture, so the gap tests need
// a class of their own.
class GapTest : public KySdk::Testing::FakeServerTest {};

TEST_F(GapTest, DataSourceListsItsGapsWithTheirReasonData) {
    Fake::GapSpec lost("stream_loss");
    // One value of each kind that matters (number, string with quotes, object, boolean, text over
    // the limit), given out of name order so that the sorting below has something to do.
    lost.reasonData = {{"retries", 3},
                       {"camera", "Lobby \"east\""},
                       {"Zone", Fake::Json::Object({{"a", 1}})},
                       {"aborted", true},
                       {std::string(70, 'k'), std::string(3000, 'v')}};
    Fake::GapSpec plain("camera_offline");
    server_.ServeCollection(kSource + "/gaps", "gaps", {Fake::GapDocument(lost), Fake::GapDocument(plain)});
    auto source = Make<KyDataSource, IKyDataSource>(SourceLinking({{"gaps", kSource + "/gaps"}}));

    auto gaps = KySdk::Testing::ListAll<IKyGap>([&](auto& c) { return source->GetGaps(c); });
    ASSERT_EQ(gaps.size(), 2u);
    const IKyGap& gap = *gaps[0];
    EXPECT_STREQ(gap.dataSourceId, "ds-1");
    EXPECT_STREQ(gap.dataStorageId, "st-1");
    EXPECT_STREQ(gap.startTime, "2024-05-01T11:00:00Z");
    EXPECT_STREQ(gap.endTime, "2024-05-01T11:02:30Z");
    EXPECT_EQ(gap.reason, KyGapReason::kStreamLoss);
    ASSERT_EQ(gap.reasonDataSize, 5);
    // Ascending byte order of the names; each value as its JSON text.
    EXPECT_STREQ(gap.reasonData[0]->key, "Zone");
    EXPECT_STREQ(gap.reasonData[0]->value, R"({"a":1})");
    EXPECT_STREQ(gap.reasonData[1]->key, "aborted");
    EXPECT_STREQ(gap.reasonData[1]->value, "true");
    EXPECT_STREQ(gap.reasonData[2]->key, "camera");
    // A string keeps its quotes and escapes, so a reader can tell the text "3" from the number 3.
    EXPECT_STREQ(gap.reasonData[2]->value, R"("Lobby \"east\"")");
    EXPECT_EQ(std::string(gap.reasonData[3]->key), std::string(63, 'k'));
    // The JSON text of this value has 3002 characters, 3000 and two quotes. It is cut to 2047, the
    // opening quote and 2046 letters, so the closing quote is lost and a cut value no longer
    // parses as JSON.
    EXPECT_EQ(std::string(gap.reasonData[3]->value), "\"" + std::string(2046, 'v'));
    EXPECT_STREQ(gap.reasonData[4]->key, "retries");
    EXPECT_STREQ(gap.reasonData[4]->value, "3");

    EXPECT_EQ(gaps[1]->reason, KyGapReason::kCameraOffline);
    EXPECT_EQ(gaps[1]->reasonDataSize, 0);
    // Without reason data the array pointer is null, so a caller must go by reasonDataSize before
    // indexing.
    EXPECT_EQ(gaps[1]->reasonData, nullptr);
}

// The listed texts map one to one to reasons, and one that isn't known, such as "power_cut", gives
// kUnknown. The second loop shows that reason data that is empty, absent or not an object yields
// no entries.
TEST_F(GapTest, ReasonsFromTheirTexts) {
    struct Case {
        const char* text;
        KyGapReason reason;
    };
    const Case cases[] = {
        {"camera_offline", KyGapReason::kCameraOffline},
        {"not_supported", KyGapReason::kNotSupported},
        {"storage_offline", KyGapReason::kStorageOffline},
        {"stream_loss", KyGapReason::kStreamLoss},
        {"stream_source_changed", KyGapReason::kStreamSourceChanged},
        {"time_jump", KyGapReason::kTimeJump},
        {"transport_changed", KyGapReason::kTransportChanged},
        {"write_error", KyGapReason::kWriteError},
        {"power_cut", KyGapReason::kUnknown},
    };
    for (const Case& c : cases) {
        auto gap = Make<KyGap, IKyGap>(Fake::Json::Object({{"reason", c.text}}));
        EXPECT_EQ(gap->reason, c.reason) << c.text;
    }
    for (const Fake::Json& reasonData : {Fake::Json::Object(), Fake::Json(), Fake::Json("none")}) {
        Fake::Json document = Fake::Json::Object({{"reason", "time_jump"}});
        // The null value stands for a document without the member; it isn't written as
        // "reason_data": null.
        if (!reasonData.IsNull()) document["reason_data"] = reasonData;
        auto gap = Make<KyGap, IKyGap>(document);
        EXPECT_EQ(gap->reasonDataSize, 0);
        EXPECT_EQ(gap->reasonData, nullptr);
    }
}

// Each related object is read from the server when asked for. If that read fails or the link is
// missing, the out pointer keeps its null.
TEST_F(GapTest, DataSourceAndDataStorageAreTheRelatedObjects) {
    server_.On("GET", kSource, Fake::Reply::Document(Fake::DataSourceDocument(Fake::DataSourceSpec("ds-1", "Lobby"))));
    const std::string storagePath = Fake::DataStoragePath("st-1");
    server_.On("GET", storagePath, Fake::Reply::Document(Fake::DataStorageDocument({"st-1", "Primary"})));
    auto gap = Make<KyGap, IKyGap>(Fake::GapDocument(Fake::GapSpec()));
    IKyDataSource* raw = nullptr;
    ASSERT_EQ(gap->GetDataSource(raw), Ok);
    Owned<IKyDataSource> source(raw);
    EXPECT_STREQ(source->name, "Lobby");

    // Forgets the read of the data source, so the count of 1 below covers the storage alone.
    server_.ClearRequests();
    IKyDataStorage* rawStorage = nullptr;
    ASSERT_EQ(gap->GetDataStorage(rawStorage), Ok);
    Owned<IKyDataStorage> storage(rawStorage);
    EXPECT_STREQ(storage->name, "Primary");
    EXPECT_EQ(storage->type, KyDataStorageType::kKys);
    ASSERT_EQ(server_.RequestCount(), 1u);
    EXPECT_EQ(server_.RequestsTo("GET", storagePath).size(), 1u);

    // A storage that cannot be read hands out nothing.
    server_.On("GET", storagePath, Fake::Reply::Error(404, "NotFound", "gone"));
    IKyDataStorage* untouched = nullptr;
    // The server's 404 reaches the caller as a plain Failure, unlike the missing link further
    // down, which gives ActionUnavailable.
    EXPECT_EQ(gap->GetDataStorage(untouched), Failure);
    EXPECT_EQ(untouched, nullptr);

    server_.ClearRequests();
    // raw still points to the object that source owns; without the reset the null check below
    // would fail although the call handed out nothing.
    raw = nullptr;
    auto unlinked = Make<KyGap, IKyGap>(Fake::Json::Object());
    EXPECT_EQ(unlinked->GetDataSource(raw), ActionUnavailable);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(unlinked->GetDataStorage(untouched), ActionUnavailable);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_EQ(server_.RequestCount(), 0u);
}

}  // namespace

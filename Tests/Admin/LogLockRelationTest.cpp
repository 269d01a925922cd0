// Device logs with their download address, resource locks, and the resource relations
// that a data source lists, against the fake system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Admin/KyLog.h"
#include "Admin/KyResourceLock.h"
#include "Admin/KyResourceRel.h"
#include "FakeLumenhaven/ConfigurationDocuments.h"
#include "IKyDataSource.h"
#include "IKyLog.h"
#include "IKyResourceLock.h"
#include "IKyResourceRel.h"
#include "Recording/KyDataSource.h"
#include "Support/LoggedFakeSystemTest.h"
#include "Support/Collections.h"

using namespace KySdk;
using KySdk::Testing::Owned;

namespace {

const std::string kLogPath = "/devices/dev-1/logs/log-3";

// Each test builds an object straight from a fake document and lets server_ answer whatever that
// object sends. Results are then checked on three sides: the returned code, the recorded requests,
// and the log text found by Count.
class LogLockRelationTest : public KySdk::Testing::LoggedFakeSystemTest {
protected:
    // The document is also served under the log's own path, because GetEndpoint reads the log
    // again before it answers. A test that wants the server to change its mind registers a new GET
    // reply after this call.
    Owned<IKyLog> Log(const Fake::LogSpec& spec) {
        server_.On("GET", spec.self, Fake::Reply::Document(Fake::LogDocument(spec)));
        return Make<KyLog, IKyLog>(Fake::LogDocument(spec));
    }
    // A log whose package is still being collected when it is made.
    Fake::LogSpec Collecting() const {
        Fake::LogSpec spec("log-3", kLogPath);
        // With an empty completed time GetEndpoint has no address to hand out and answers
        // ActionUnavailable.
        spec.completed = "";
        return spec;
    }
    // The endpoint handed out by the two calls of the size protocol.
    std::string Endpoint(IKyLog& log) {
        int32_t size = 0;
        // A null buffer with size 0 is the question for the needed room. The answer is
        // InsufficientSize with the size written back, and the call also leaves one log line about
        // the buffer size.
        EXPECT_EQ(log.GetEndpoint(nullptr, &size), InsufficientSize);
        // The 'x' filling makes a missing terminator visible: the returned text would then end in
        // a stray 'x' and fail the comparison.
        std::string buffer(static_cast<std::size_t>(size), 'x');
        EXPECT_EQ(log.GetEndpoint(&buffer[0], &size), Ok);
        EXPECT_EQ(size, static_cast<int32_t>(buffer.size()));
        // The reported size counts the terminator, so going through c_str drops it from the
        // returned text.
        return std::string(buffer.c_str());
    }
};

TEST_F(LogLockRelationTest, LogFillsItsRecord) {
    Fake::LogSpec spec("log-3", kLogPath);
    // The 70 characters are cut to 63 in the record, and the field must still be terminated for
    // the comparison below to read it.
    spec.initiated = std::string(70, 'i');
    auto log = Make<KyLog, IKyLog>(Fake::LogDocument(spec));
    EXPECT_STREQ(log->id, "log-3");
    EXPECT_EQ(std::string(log->initiated), std::string(63, 'i'));
    EXPECT_STREQ(log->completed, "2024-05-01T12:01:30Z");
}

TEST_F(LogLockRelationTest, EndpointWaitsForThePackageAndIsReadAfresh) {
    auto log = Log(Collecting());
    // A null buffer with a non-zero size is InvalidParameter once the package exists. Here the
    // unfinished package is reported first, and 17 must come back unchanged.
    int32_t size = 17;
    EXPECT_EQ(log->GetEndpoint(nullptr, &size), ActionUnavailable);
    EXPECT_EQ(size, 17);
    EXPECT_EQ(Count("Unable to get log endpoint, endpoint unavailable"), 1u);
    // The source tag in the log line tells the layers apart: the missing endpoint is reported from
    // OrrLog.cpp, the short buffer further down from KyLog.cpp. Moving either message to another
    // source breaks its count.
    EXPECT_EQ(Count("[OrrLog.cpp:"), 1u);
    EXPECT_EQ(server_.RequestsTo("GET", kLogPath).size(), 1u);  // read again before it answers

    // Completed on the server since: the next call reads the new link.
    server_.On("GET", kLogPath, Fake::Reply::Document(Fake::LogDocument(Fake::LogSpec("log-3", kLogPath))));
    EXPECT_EQ(Endpoint(*log), Base() + kLogPath + "/data");
    // Endpoint calls GetEndpoint twice, but the second call has enough room, so the message
    // appears once.
    EXPECT_EQ(Count("Unable to get the log endpoint, insufficient buffer size provided"), 1u);
    EXPECT_EQ(Count("[KyLog.cpp:"), 1u);
    EXPECT_STREQ(log->completed, "");  // the record is not refilled by the endpoint
    EXPECT_EQ(log->Refresh(), Ok);
    EXPECT_STREQ(log->completed, "2024-05-01T12:01:30Z");
}

TEST_F(LogLockRelationTest, EndpointAddressesAreJoinedToTheServer) {
    struct Case {
        std::string link;
        std::string endpoint;  // "" for the server's base followed by the text
    };
    const std::vector<Case> cases = {
        {"/downloads/log-3.zip", ""},
        {"downloads/log-3.zip", "/"},                                              // the "/" is added
        {"https://files.site.example:8443/log-3.zip", "https://files.site.example:8443/log-3.zip"},  // kept
    };
    for (const Case& item : cases) {
        Fake::LogSpec spec("log-3", kLogPath);
        spec.data = item.link;
        // Log replaces the reply for kLogPath on each pass, so the reread inside GetEndpoint finds
        // the link of this case.
        auto log = Log(spec);
        // rfind with position 0 tests for a prefix. The absolute address is expected as it stands,
        // port included; the second case becomes Base() + "/" + "downloads/log-3.zip".
        const std::string expected = item.endpoint.rfind("https://", 0) == 0 ? item.endpoint
                                                                              : Base() + item.endpoint + item.link;
        EXPECT_EQ(Endpoint(*log), expected) << item.link;
    }
}

TEST_F(LogLockRelationTest, EndpointFollowsTheSizeProtocolsRefusals) {
    auto log = Log(Fake::LogSpec("log-3", kLogPath));
    // No size to answer with: refused before the log is read again, also when that read
    // would fail.
    server_.ClearRequests();
    EXPECT_EQ(log->GetEndpoint(nullptr, nullptr), InvalidParameter);
    // The failing reply would change the result if GetEndpoint read the log before it looked at
    // the size pointer.
    server_.On("GET", kLogPath, Fake::Reply::Error(503, "NotReady", "down"));
    char room[8];
    EXPECT_EQ(log->GetEndpoint(room, nullptr), InvalidParameter);
    // Neither refusal sent a request, which proves that the null size is checked before the
    // reread.
    EXPECT_EQ(server_.RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to get the log endpoint, no size given"), 2u);
    // The good reply has to be back before the next calls, since the log is read before the buffer
    // is judged.
    server_.On("GET", kLogPath, Fake::Reply::Document(Fake::LogDocument(Fake::LogSpec("log-3", kLogPath))));
    int32_t size = 400;
    // Only size 0 may go with a null buffer; 400 claims room that is not there, so it is an error
    // and not a question for the size.
    EXPECT_EQ(log->GetEndpoint(nullptr, &size), InvalidParameter);  // room, but no buffer
    EXPECT_EQ(size, 400);
    char small[8];
    size = sizeof small;
    EXPECT_EQ(log->GetEndpoint(small, &size), InsufficientSize);
    // The needed size is the address plus one for the terminator. The path with "/data" has 30
    // characters, so the value is Base().size() + 31, written back in place of 8.
    EXPECT_EQ(size, static_cast<int32_t>((Base() + kLogPath + "/data").size() + 1));
}

TEST_F(LogLockRelationTest, DeleteLogDeletesThePackage) {
    auto log = Log(Fake::LogSpec("log-3", kLogPath));
    server_.On("DELETE", kLogPath, Fake::Reply::NoContent());
    EXPECT_EQ(log->DeleteLog(), Ok);
    EXPECT_EQ(server_.RequestsTo("DELETE", kLogPath).size(), 1u);
    EXPECT_EQ(Count("Deleted the object log"), 1u);
    // The delete acts on the server; the object and its record stay readable until their owner
    // lets go of them.
    EXPECT_STREQ(log->id, "log-3");

    server_.On("DELETE", kLogPath, Fake::Reply::Error(404, "NotFound", "gone"));
    EXPECT_EQ(log->DeleteLog(), Failure);  // a code the library has no name for
    // A document without links gives the object no address to delete, so the call is refused with
    // its own log line.
    auto bare = Make<KyLog, IKyLog>(Fake::Json::Object({{"id", "log-4"}}));
    EXPECT_EQ(bare->DeleteLog(), ActionUnavailable);
    EXPECT_EQ(Count("Unable to delete log, action unavailable"), 1u);
}

TEST_F(LogLockRelationTest, ResourceLockIsReleasedByItsDelete) {
    const std::string path = "/drawings/d-1/lock";
    Fake::ResourceLockSpec spec("lock-9", path);
    spec.owner = std::string(80, 'o');
    auto lock = Make<KyResourceLock, IKyResourceLock>(Fake::ResourceLockDocument(spec));
    EXPECT_STREQ(lock->id, "lock-9");
    EXPECT_EQ(std::string(lock->owner), std::string(63, 'o'));

    server_.On("DELETE", path, Fake::Reply::NoContent());
    EXPECT_EQ(lock->DeleteLock(), Ok);
    ASSERT_EQ(server_.RequestsTo("DELETE", path).size(), 1u);
    EXPECT_EQ(Count("Deleted the object lock"), 1u);

    // The same lock, now not deletable: the object itself must refuse, without asking the server.
    spec.deletable = false;
    auto foreign = Make<KyResourceLock, IKyResourceLock>(Fake::ResourceLockDocument(spec));
    // The earlier DELETE is still recorded, so it is cleared to let the zero below speak for the
    // foreign lock alone.
    server_.ClearRequests();
    EXPECT_EQ(foreign->DeleteLock(), ActionUnavailable);
    EXPECT_EQ(server_.RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to delete lock, action unavailable"), 1u);
}

TEST_F(LogLockRelationTest, DataSourceListsItsRelationsOfEachKind) {
    struct Case {
        const char* relation;
        // A pointer to the interface's method lets one loop run the three getters.
        KyResult (IKyDataSource::*list)(KyCollection<IKyResourceRel>&);
    };
    const std::vector<Case> cases = {
        {"audio_rels", &IKyDataSource::GetAudioRelations},
        {"metadata_rels", &IKyDataSource::GetMetadataRelations},
        {"video_rels", &IKyDataSource::GetVideoRelations},
    };
    // The relation links are added by hand, because the document made from the spec carries no
    // video_rels link, as the bare source at the end shows.
    Fake::Json document = Fake::DataSourceDocument(Fake::DataSourceSpec("ds-1", "Lobby"));
    for (const Case& item : cases)
        document["_links"][std::string("/tarno/rel/") + item.relation] = std::string("/data_sources/ds-1/") + item.relation;
    auto source = Make<KyDataSource, IKyDataSource>(document);

    for (const Case& item : cases) {
        const std::string path = std::string("/data_sources/ds-1/") + item.relation;
        Fake::ResourceRelSpec off(path + "/2", "/data_sources/ds-2");
        // One relation is linked and one is not, so a flag with a fixed value or a swapped order
        // would be noticed.
        off.linked = false;
        server_.ServeCollection(path, "resource_rels",
                                {Fake::ResourceRelDocument(Fake::ResourceRelSpec(path + "/1", "/data_sources/ds-9")),
                                 Fake::ResourceRelDocument(off)});
        // The parentheses around the member access are needed, because a call binds tighter than
        // the .* operator.
        auto relations = KySdk::Testing::ListAll<IKyResourceRel>(
            [&](KyCollection<IKyResourceRel>& c) { return ((*source).*item.list)(c); });
        ASSERT_EQ(relations.size(), 2u) << item.relation;
        EXPECT_TRUE(relations[0]->linked);
        EXPECT_FALSE(relations[1]->linked);
        // Listing takes two reads of the collection, one for the count and one for the page.
        EXPECT_EQ(server_.RequestsTo("GET", path).size(), 2u) << item.relation;
    }

    auto bare = Make<KyDataSource, IKyDataSource>(Fake::DataSourceDocument(Fake::DataSourceSpec("ds-3", "Yard")));
    KyCollection<IKyResourceRel> none;
    EXPECT_EQ(bare->GetVideoRelations(none), ActionUnavailable);
    EXPECT_EQ(Count("Unable to get video_rels, action unavailable"), 1u);
}

TEST_F(LogLockRelationTest, SetLinkedIsSeenOnlyAfterTheNextRefresh) {
    const std::string path = "/data_sources/ds-1/video_rels/1";
    Fake::ResourceRelSpec spec(path, "/data_sources/ds-9");
    auto relation = Make<KyResourceRel, IKyResourceRel>(Fake::ResourceRelDocument(spec));
    // The object was made with linked true; from here on the server's document says false, so the
    // two can be told apart.
    spec.linked = false;
    server_.On("PATCH", path, Fake::Reply::NoContent());
    server_.On("GET", path, Fake::Reply::Document(Fake::ResourceRelDocument(spec)));

    EXPECT_EQ(relation->SetLinked(false), Ok);
    const auto patches = server_.RequestsTo("PATCH", path);
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].body, R"({"linked":false})");
    // No read follows the PATCH, which is why the record still says true until Refresh.
    EXPECT_EQ(server_.RequestsTo("GET", path).size(), 0u);
    EXPECT_TRUE(relation->linked);
    EXPECT_EQ(relation->Refresh(), Ok);
    EXPECT_FALSE(relation->linked);

    server_.On("PATCH", path, Fake::Reply::Error(403, "Unauthorized", "no"));
    EXPECT_EQ(relation->SetLinked(true), Unauthorized);
    // The document has the flag but no links, so there is nowhere to send the change.
    auto bare = Make<KyResourceRel, IKyResourceRel>(Fake::Json::Object({{"linked", true}}));
    EXPECT_EQ(bare->SetLinked(false), ActionUnavailable);
}

TEST_F(LogLockRelationTest, RelationHandsOutTheDataSourceAtItsOtherEnd) {
    server_.On("GET", "/data_sources/ds-9",
               Fake::Reply::Document(Fake::DataSourceDocument(Fake::DataSourceSpec("ds-9", "Lobby microphone"))));
    auto relation = Make<KyResourceRel, IKyResourceRel>(
        Fake::ResourceRelDocument(Fake::ResourceRelSpec("/rels/1", "/data_sources/ds-9")));
    IKyDataSource* out = nullptr;
    ASSERT_EQ(relation->GetResource(out), Ok);
    // GetResource hands over an object that the caller must release. The ASSERT above stops the
    // test before a null pointer could be used here.
    Owned<IKyDataSource> source(out);
    EXPECT_STREQ(source->name, "Lobby microphone");

    // The new reply takes effect at once because the data source is fetched on each GetResource
    // call and not kept from the first one.
    server_.On("GET", "/data_sources/ds-9", Fake::Reply::Error(404, "NotFound", "gone"));
    IKyDataSource* untouched = nullptr;
    EXPECT_EQ(relation->GetResource(untouched), Failure);
    EXPECT_EQ(untouched, nullptr);
    auto bare = Make<KyResourceRel, IKyResourceRel>(Fake::Json::Object({{"linked", true}}));
    EXPECT_EQ(bare->GetResource(untouched), ActionUnavailable);
    EXPECT_EQ(Count("Unable to get resource, action unavailable"), 1u);
}

}  // namespace

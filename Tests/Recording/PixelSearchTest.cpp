// Pixel searches against the fake system: created through a data source, read back from
// the reply's Location, polled for their status, their result clips listed and deleted on
// the server.
#include <gtest/gtest.h>

#include <string>

#include "FakeLumenhaven/PlaybackDocuments.h"
#include "FakeLumenhaven/StorageDocuments.h"
#include "IKyClip.h"
#include "IKyDataSource.h"
#include "IKyPixelSearch.h"
#include "Recording/KyDataSource.h"
#include "Recording/KyPixelSearch.h"
#include "Support/KindTest.h"

using namespace KySdk;
using KySdk::Testing::Owned;
using KySdk::Testing::SameJsonText;

namespace {

// Follows a pixel search from its creation to its removal on a fake server. The data source posts
// the fixture's record, reads the new search from the path in the reply's Location, and hands out
// an object that from then on uses its own links for status, clips and deletion. The tests check
// the exact requests as well as the results, because a create costs two requests and later counts
// include its read-back. Replies for both the POST and the GET must be in place before a create,
// and tests swap them afterwards to make later calls fail.
const std::string kCreate = Fake::PixelSearchCreatePath("ds-1");
// The read-back, each status read and the delete share this one path, so they are told apart by
// method and by number.
const std::string kSearch = Fake::PixelSearchPath("ps-1");

class PixelSearchTest : public KySdk::Testing::KindTest {
protected:
    void SetUp() override {
        KindTest::SetUp();
        zones_[0] = {10, 20, 30, 40};
        zones_[1] = {1, 2, 3, 4};
        record_.columns = 16;
        record_.rows = 9;
        record_.zoneSize = 2;
        record_.zones = zones_;
        CopyText(record_.searchStartTime, "2024-05-01T10:00:00Z");
    }

    // The id has to be ds-1, as kCreate is built from the same id and the replies are registered
    // there.
    Owned<IKyDataSource> Source() {
        Fake::Json document = Fake::DataSourceDocument({"ds-1", "Lobby"});
        Fake::AddStorageLinks(document, "ds-1");
        return Make<KyDataSource, IKyDataSource>(document);
    }

    // When the create fails, the pointer is still null and the returned Owned is empty, so callers
    // assert on it before they use the search.
    Owned<IKyPixelSearch> Create(IKyDataSource& source, KyResult expected = Ok) {
        IKyPixelSearch* search = nullptr;
        EXPECT_EQ(source.CreatePixelSearch(record_, search), expected);
        return Owned<IKyPixelSearch>(search);
    }

    KyPixelSearchZone zones_[2];
    KyNewPixelSearch record_;
};

TEST_F(PixelSearchTest, CreatedThroughTheDataSourceAndReadBackFromItsLocation) {
    Fake::ServePixelSearch(*server_, kCreate, Fake::PixelSearchSpec("ps-1"));
    auto source = Source();
    bool capable = false;
    EXPECT_EQ(source->CanPixelSearch(capable), Ok);
    EXPECT_TRUE(capable);

    auto search = Create(*source);
    ASSERT_NE(search, nullptr);
    const auto requests = server_->Requests();
    // Two requests in total means that CanPixelSearch, called before the create, answered without
    // asking the server.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, kCreate);
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/vnd.tarno.resource+json");
    EXPECT_TRUE(SameJsonText(requests[0].body, R"({"_type":"NewPixelSearch","columns":16,"rows":9,
        "search_start_time":"2024-05-01T10:00:00Z",
        "zones":[{"h":10,"l":20,"t":30,"w":40},{"h":1,"l":2,"t":3,"w":4}]})"));
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].path, kSearch);
    EXPECT_EQ(CountAt("<info> ", "Successfully created pixel search"), 1u);

    // The search is wired to the connection: it reads its status from its own link.
    KyPixelSearchStatus status = KyPixelSearchStatus::kUnknown;
    EXPECT_EQ(search->GetStatus(status), Ok);
    EXPECT_EQ(status, KyPixelSearchStatus::kInProgress);
    // One GET is the read-back of the create, the other is the status call just made.
    EXPECT_EQ(server_->RequestsTo("GET", kSearch).size(), 2u);
}

TEST_F(PixelSearchTest, StatusIsReadAgainOnEachCall) {
    Fake::ServePixelSearch(*server_, kCreate, Fake::PixelSearchSpec("ps-1"));
    auto source = Source();
    auto search = Create(*source);
    ASSERT_NE(search, nullptr);

    struct Case {
        const char* status;  // null: the document has none
        KyPixelSearchStatus expected;
    };
    // The text must match exactly: "Complete" with a capital is as unknown as "failed" or no
    // status at all. An unknown text is still a successful read, so the result stays Ok.
    const Case cases[] = {
        {"inprogress", KyPixelSearchStatus::kInProgress}, {"complete", KyPixelSearchStatus::kComplete},
        {"Complete", KyPixelSearchStatus::kUnknown},      {"failed", KyPixelSearchStatus::kUnknown},
        {nullptr, KyPixelSearchStatus::kUnknown},
    };
    for (const Case& c : cases) {
        Fake::Json document = Fake::PixelSearchDocument(Fake::PixelSearchSpec("ps-1"));
        if (c.status != nullptr) document["status"] = c.status;
        else document.Erase("status");
        // Replaces the reply while the search object stays the same, so each expected value has to
        // come from a fresh read.
        server_->On("GET", kSearch, Fake::Reply::Document(document));
        // Starting from a known state shows that kUnknown is really written and not just left
        // over.
        KyPixelSearchStatus status = KyPixelSearchStatus::kInProgress;
        // The null row needs a text of its own, because a null char pointer must not be streamed.
        EXPECT_EQ(search->GetStatus(status), Ok) << (c.status ? c.status : "none");
        EXPECT_EQ(status, c.expected) << (c.status ? c.status : "none");
    }
}

TEST_F(PixelSearchTest, StatusAfterAFailedReadIsTheLastOneRead) {
    Fake::PixelSearchSpec complete("ps-1");
    complete.status = "complete";
    Fake::ServePixelSearch(*server_, kCreate, complete);
    auto source = Source();
    auto search = Create(*source);
    ASSERT_NE(search, nullptr);

    // Comes after the create, whose read-back needs the good reply and stores "complete" in the
    // search.
    server_->On("GET", kSearch, Fake::Reply::Error(503, "NotReady", "busy"));
    KyPixelSearchStatus status = KyPixelSearchStatus::kUnknown;
    // The 503 does not reach the caller: the result is Ok and the status is the one from the
    // read-back. Code that polls cannot tell from the result that the value is old.
    EXPECT_EQ(search->GetStatus(status), Ok);
    EXPECT_EQ(status, KyPixelSearchStatus::kComplete);
    EXPECT_EQ(server_->RequestsTo("GET", kSearch).size(), 2u);  // the read-back, then the failed read
}

TEST_F(PixelSearchTest, CreateWithoutALocationFailsWithoutReadingAnything) {
    // A created search that the reply does not locate cannot be read back; it is never
    // looked for at the server's root or elsewhere.
    server_->On("POST", kCreate, Fake::Reply::Document(Fake::Json::Object({{"id", "ps-1"}}), 201));
    auto source = Source();
    // A marker address that is compared and never followed; it shows that a failed create leaves
    // the caller's pointer as it was.
    IKyPixelSearch* search = reinterpret_cast<IKyPixelSearch*>(0x1);
    EXPECT_EQ(source->CreatePixelSearch(record_, search), Failure);
    EXPECT_EQ(search, reinterpret_cast<IKyPixelSearch*>(0x1));
    const auto requests = server_->Requests();
    // The reply's body does carry the id ps-1, yet no GET follows: the id alone is not used to
    // build a path.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(CountAt("<warn> ", "Pixel search was created, but could not be read back"), 1u);
    EXPECT_EQ(Count("Successfully created pixel search"), 0u);
}

TEST_F(PixelSearchTest, CreateThatIsRefusedOrCannotBeReadBackHandsOutNothing) {
    struct Case {
        const char* what;
        Fake::Reply create;
        Fake::Reply readBack;
        KyResult result;
    };
    // A refused POST passes its own code on, here Conflict, and its read-back reply is a filler
    // that is not reached. When the POST succeeds and the GET gets a 404, the caller sees the
    // general Failure.
    const Case cases[] = {
        {"refused", Fake::Reply::Error(409, "Conflict", "a search runs"), Fake::Reply::NoContent(), Conflict},
        {"read-back fails",
         Fake::Reply::Document(Fake::Json::Object(), 201).WithHeader("Location", kSearch),
         Fake::Reply::Error(404, "NotFound", "gone"), Failure},
    };
    for (const Case& c : cases) {
        server_->On("POST", kCreate, c.create);
        server_->On("GET", kSearch, c.readBack);
        auto source = Source();
        IKyPixelSearch* search = reinterpret_cast<IKyPixelSearch*>(0x1);
        EXPECT_EQ(source->CreatePixelSearch(record_, search), c.result) << c.what;
        EXPECT_EQ(search, reinterpret_cast<IKyPixelSearch*>(0x1)) << c.what;
    }
    // Checked once for both cases: success is logged after the read-back and not after the POST.
    EXPECT_EQ(Count("Successfully created pixel search"), 0u);
}

TEST_F(PixelSearchTest, DeletePixelSearchRemovesItOnTheServer) {
    Fake::ServePixelSearch(*server_, kCreate, Fake::PixelSearchSpec("ps-1"));
    auto source = Source();
    auto search = Create(*source);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->DeletePixelSearch(), Ok);
    EXPECT_EQ(server_->RequestsTo("DELETE", kSearch).size(), 1u);
    EXPECT_EQ(Count("Deleted the object pixel search"), 1u);

    // The object keeps its link after the first delete, so a second one is sent and returns what
    // the server says.
    server_->On("DELETE", kSearch, Fake::Reply::Error(409, "ResourceLocked", "in use"));
    EXPECT_EQ(search->DeletePixelSearch(), ResourceLocked);

    // A document with just an id has no link to delete through, so the call ends without a reply
    // being needed.
    auto unlinked = Make<KyPixelSearch, IKyPixelSearch>(Fake::Json::Object({{"id", "ps-2"}}));
    EXPECT_EQ(unlinked->DeletePixelSearch(), ActionUnavailable);
    EXPECT_EQ(CountAt("<warn> ", "Unable to delete pixel search, action unavailable"), 1u);
}

// The result clips are the search's "clips" collection, counted from a full first page.
TEST_F(PixelSearchTest, ResultClipsAreTheClipsCollectionOfTheSearch) {
    server_->ServeCollection(kSearch + "/clips", "clips",
                             {Fake::ClipDocument(Fake::ClipSpec("c-1", "ds-1")),
                              Fake::ClipDocument(Fake::ClipSpec("c-2", "ds-2"))});
    auto search = Make<KyPixelSearch, IKyPixelSearch>(Fake::PixelSearchDocument(Fake::PixelSearchSpec("ps-1")));
    auto clips = KySdk::Testing::ListByTwoCalls<IKyClip>(
        [&](KyCollection<IKyClip>& collection) { return search->GetClips(collection); }, 2);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_STREQ(clips[0]->dataSourceId, "ds-1");
    EXPECT_STREQ(clips[1]->dataSourceId, "ds-2");
    EXPECT_STREQ(clips[1]->dataStorageId, "st-1");
    const auto gets = server_->RequestsTo("GET", kSearch + "/clips");
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_FALSE(gets[0].HasQuery("count"));
    EXPECT_FALSE(gets[0].HasQuery("resource_type"));

    server_->ClearRequests();
    auto unlinked = Make<KyPixelSearch, IKyPixelSearch>(Fake::Json::Object({{"id", "ps-2"}}));
    KyCollection<IKyClip> none;
    EXPECT_EQ(unlinked->GetClips(none), ActionUnavailable);
    EXPECT_EQ(CountAt("<warn> ", "Unable to get clips, action unavailable"), 1u);
    EXPECT_EQ(server_->RequestCount(), 0u);
}

}  // namespace

// The fetching templates against the fake Lumenhaven system: the count request, the
// two-call protocol, paging through "next" links and its faults, related and inline
// objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "Resource/OrrTemplates.h"
#include "Support/FakeServerTest.h"
#include "Support/TestWidget.h"

namespace KySdk {
namespace {

using Fake::CollectionPage;
using Fake::Json;
using Fake::Reply;
using Orrery::OrrBase;
using Testing::IKyWidget;
using Testing::KyWidget;
using Testing::WidgetItem;
using Testing::WidgetItems;

// A reply page with the items, a header (unless totalItems is -2) and a next link.
Reply Page(const std::string& arrayKey, std::vector<Json> items, const std::string& next = "",
           int totalItems = -1, int startIndex = 0) {
    // Only hands the arguments on. The count table passes a total of its own, such as 40 for a
    // page of 5 items, where header and items have to differ.
    CollectionPage page;
    page.arrayKey = arrayKey;
    page.items = std::move(items);
    page.next = next;
    page.totalItems = totalItems;
    page.startIndex = startIndex;
    return Reply::Document(Fake::CollectionDocument(page));
}

// Builds a document whose one member is the array, so a size can only come from the number of
// items. Three items give 3 for a plain collection and 0 once a type code is set.
Reply PageWithoutHeader(const std::string& arrayKey, std::vector<Json> items) {
    Json document = Json::Object();
    Json& array = document[arrayKey];
    // Set to an array before the loop, so that an empty list still gives a present, empty array.
    array = Json::Array();
    for (auto& item : items) array.Push(item);
    return Reply::Document(document);
}

// Fixture for calls of the fetching templates on one parent object. A test sets replies on the
// server, makes a collection record, calls Fetch, and then looks at the result, the slots, the
// requests and the log. Objects left in the slots are released in TearDown; a test deletes only
// what it got in another way.
class FetchingTest : public Testing::FakeServerTest {
protected:
    FetchingTest() : FakeServerTest(Debug) {}

    void SetUp() override {
        FakeServerTest::SetUp();
        // A path need not follow its relation's name: all_parts leads to /all-parts. The tests of
        // refused calls depend on "gizmos" and "owner" having no link here.
        WireParentWithLinks({{"/tarno/rel/parts", "/parts"},
                             {"/tarno/rel/clips", "/clips"},
                             {"/tarno/rel/all_parts", "/all-parts"},
                             {"/tarno/rel/resources", "/resources"},
                             {"/tarno/rel/neighbour", "/widgets/n-1"},
                             {"self", "/widgets/parent"}});
    }

    void TearDown() override {
        // The slots are released first, since only then can the count of living widgets be 0. An
        // object that a test got outside the slots and did not delete makes this check fail.
        Testing::DeleteAll(slots_.data(), static_cast<int>(slots_.size()));
        EXPECT_EQ(KyWidget::live.load(), 0);
        FakeServerTest::TearDown();
    }

    // The parent's document: the links and, with `lock` not null, a member "lock".
    void WireParentWithLinks(const std::vector<std::pair<std::string, std::string>>& links,
                             const Json* lock = nullptr) {
        Json document = Testing::LinksDocument(links);
        // A null pointer means no member at all, while a pointer to Json(nullptr) puts a member
        // with the value null into the document. The inline object tests need both.
        if (lock != nullptr) document["lock"] = *lock;
        // Wiring again replaces the parent's document, so a test may call this after SetUp to get
        // other links.
        WireParent(Testing::LoginRecordFor(server_, Testing::Access::Token(Testing::kWidgetToken)), document);
    }

    // A collection record with `size` slots (all set to a marker that is no object).
    KyCollection<IKyWidget> Collection(int size) {
        // Assigning drops the old pointers without releasing them and may move the array. Objects
        // of an earlier call must be deleted first, and an earlier record must not be used again.
        // Each slot starts as null.
        slots_.assign(static_cast<size_t>(size), nullptr);
        KyCollection<IKyWidget> collection;
        collection.collectionSize = size;
        // Size 0 goes with a null array, which makes the next Fetch a count request.
        collection.collection = size > 0 ? slots_.data() : nullptr;
        return collection;
    }

    KyResult Fetch(KyCollection<IKyWidget>& collection, const std::string& relation = "parts", int typeCode = 0,
                   const std::string& arrayKey = "") {
        return GetCollection<KyWidget>(parent_, relation, collection, static_cast<KyResourceType>(typeCode), arrayKey);
    }

    std::vector<Fake::Request> Gets() const { return server_.Requests(); }

    std::vector<IKyWidget*> slots_;
};

// ---- the count request ----

TEST_F(FetchingTest, CountRequestOfAPlainCollectionAsksForNoItems) {
    server_.ServeCollection("/parts", "parts", WidgetItems(12));
    auto collection = Collection(0);
    EXPECT_EQ(Fetch(collection), InsufficientSize);
    EXPECT_EQ(collection.collectionSize, 12);
    EXPECT_EQ(collection.totalItems, 12);
    EXPECT_EQ(collection.startIndex, 0);

    const auto requests = Gets();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/parts");
    EXPECT_EQ(requests[0].query, (std::map<std::string, std::string>{{"count", "0"}}));
    EXPECT_EQ(requests[0].Header("Cookie"), "auth_token=tok-1");
    EXPECT_EQ(Count("Allocation count: 12"), 1u);
    EXPECT_EQ(KyWidget::live.load(), 0);
}

// One row of the count table: the arguments that choose the kind of collection, the server's first
// reply, and what the call must send, return and write into the record.
struct CountCase {
    const char* name;
    const char* relation;
    const char* arrayKey;
    int typeCode;
    Reply reply;
    std::map<std::string, std::string> query;  // what the count request sends
    KyResult result;
    int collectionSize;
    int totalItems;
    int startIndex;
};

TEST_F(FetchingTest, CountRequestFollowsTheKindOfCollection) {
    // Plain relations send count=0 and take the header's total, or the number of items if there is
    // no header. The clips row sends no count and is sized by its first page: 5 items of 40 give
    // collectionSize 5 and totalItems 40. With an array key only the array of that name counts, so
    // 4 items under "all_parts" read with the key "parts" give 0. With a type code only the header
    // counts: a total of 7 beats 3 items.
    const std::vector<CountCase> cases = {
        {"header only", "parts", "", 0, Page("parts", {}, "", 9), {{"count", "0"}}, InsufficientSize, 9, 9, 0},
        {"items without header", "parts", "", 0, PageWithoutHeader("parts", WidgetItems(3)), {{"count", "0"}},
         InsufficientSize, 3, 3, 0},
        {"clips: counted from the first page", "clips", "", 0, Page("clips", WidgetItems(5), "/clips?start=5", 40),
         {}, InsufficientSize, 5, 40, 0},
        {"array key: counted from its array", "all_parts", "parts", 0, Page("parts", WidgetItems(4), "", 4), {},
         InsufficientSize, 4, 4, 0},
        {"array key: relation's array not read", "all_parts", "parts", 0,
         PageWithoutHeader("all_parts", WidgetItems(4)), {}, Ok, 0, 0, 0},
        {"type code: the header's total", "resources", "", 2, Page("resources", WidgetItems(3), "", 7),
         {{"resource_type", "Device"}}, InsufficientSize, 7, 7, 0},
        {"type code without header", "resources", "", 7, PageWithoutHeader("resources", WidgetItems(3)),
         {{"resource_type", "RelayOutput"}}, Ok, 0, 0, 0},
        {"start index from the header", "parts", "", 0, Page("parts", {}, "", 30, 10), {{"count", "0"}},
         InsufficientSize, 30, 30, 10},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The list must start empty for each row, because the checks below use requests[0] and the
        // size.
        server_.ClearRequests();
        const std::string path = std::string("/") + (std::string(entry.relation) == "all_parts" ? "all-parts" : entry.relation);
        // The count request gets this reply; a following page request finds nothing.
        server_.OnSequence("GET", path, {entry.reply, Page(entry.arrayKey[0] ? entry.arrayKey : entry.relation, {})});
        auto collection = Collection(0);
        EXPECT_EQ(Fetch(collection, entry.relation, entry.typeCode, entry.arrayKey), entry.result);
        EXPECT_EQ(collection.collectionSize, entry.collectionSize);
        EXPECT_EQ(collection.totalItems, entry.totalItems);
        EXPECT_EQ(collection.startIndex, entry.startIndex);
        const auto requests = Gets();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0].query, entry.query);
        // Ok means the count came out as 0. Zero slots are enough for that, so the call goes
        // straight on to ask for a page.
        EXPECT_EQ(requests.size(), entry.result == Ok ? 2u : 1u);
    }
}

TEST_F(FetchingTest, CountRequestSendsTheStartIndex) {
    server_.ServeCollection("/parts", "parts", WidgetItems(50));
    auto collection = Collection(0);
    // The start index changes what is asked for but not the size reported: with start 40 of 50
    // items the size is still 50, not the remaining 10.
    collection.startIndex = 40;
    EXPECT_EQ(Fetch(collection), InsufficientSize);
    const auto requests = Gets();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Query("start"), "40");
    EXPECT_EQ(collection.startIndex, 40);
    EXPECT_EQ(collection.collectionSize, 50);
}

TEST_F(FetchingTest, EmptyCollectionGivesOkWithZeroAfterASecondRequest) {
    server_.ServeCollection("/parts", "parts", {});
    auto collection = Collection(0);
    EXPECT_EQ(Fetch(collection), Ok);
    EXPECT_EQ(collection.collectionSize, 0);
    const auto requests = Gets();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Query("count"), "0");
    EXPECT_FALSE(requests[1].HasQuery("count"));
}

TEST_F(FetchingTest, FailedCountRequestGivesTheServersCode) {
    // The reply with NotReady gives the result NotReady, whereas "OperationFailed" and "NotFound"
    // in later tests give the general Failure. The single request shows that a failed count is not
    // repeated and no page is tried.
    server_.On("GET", "/parts", Reply::Error(503, "NotReady", "starting"));
    auto collection = Collection(0);
    EXPECT_EQ(Fetch(collection), NotReady);
    EXPECT_EQ(collection.collectionSize, 0);
    EXPECT_EQ(Gets().size(), 1u);
}

// ---- the pages ----

TEST_F(FetchingTest, TwoCallsFillTheCallersArray) {
    server_.ServeCollection("/parts", "parts", WidgetItems(12));
    auto collection = Collection(0);
    ASSERT_EQ(Fetch(collection), InsufficientSize);
    ASSERT_EQ(collection.collectionSize, 12);

    // Only the array is supplied between the calls; collectionSize already holds 12. The slots are
    // sized before the pointer is taken, because assign can move them.
    slots_.assign(12, nullptr);
    collection.collection = slots_.data();
    EXPECT_EQ(Fetch(collection), Ok);
    EXPECT_EQ(collection.collectionSize, 12);
    for (int i = 0; i < 12; ++i) {
        ASSERT_NE(slots_[i], nullptr);
        EXPECT_STREQ(slots_[i]->id, ("w-" + std::to_string(i)).c_str());
        EXPECT_EQ(slots_[i]->number, i);
    }
    EXPECT_EQ(KyWidget::live.load(), 12);

    const auto requests = Gets();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[1].query.empty());  // pages carry no "count" of their own
}

// The objects made share their parent's connection (nothing is copied per object); a
// token that one of them renews is its own from then on: the parent and its siblings
// keep theirs.
TEST_F(FetchingTest, ObjectsMadeShareTheParentsConnectionUntilTheyRenewTheToken) {
    // Both items carry the same neighbour link, so either object can send a request of its own.
    // Each reply from that path renews the token to tok-2, and the cookie of a request shows which
    // token its sender held.
    server_.ServeCollection("/parts", "parts",
                            {WidgetItem("w-0", "first", 0, {{"/tarno/rel/neighbour", "/widgets/n-1"}}),
                             WidgetItem("w-1", "second", 1, {{"/tarno/rel/neighbour", "/widgets/n-1"}})});
    server_.On("GET", "/widgets/n-1",
               Reply::Document(WidgetItem("n-1", "neighbour", 7)).WithHeader("Set-Cookie", "auth_token=tok-2"));
    auto collection = Collection(2);
    ASSERT_EQ(Fetch(collection), Ok);
    auto* made = static_cast<KyWidget*>(slots_[0]);
    auto* sibling = static_cast<KyWidget*>(slots_[1]);
    // Checked before the comparisons, since two null connections would also be equal.
    ASSERT_NE(made->GetResource().GetConnection(), nullptr);
    EXPECT_EQ(made->GetResource().GetConnection(), parent_.GetConnection());
    EXPECT_EQ(sibling->GetResource().GetConnection(), parent_.GetConnection());
    EXPECT_EQ(made->GetResource().GetVersion(), "5.0");

    IKyWidget* neighbour = nullptr;
    ASSERT_EQ(made->GetNeighbour(neighbour), Ok);  // a request of the object made
    ASSERT_NE(neighbour, nullptr);
    EXPECT_STREQ(neighbour->name, "neighbour");
    // The new token comes with the reply to this request, so the request itself still goes out
    // with tok-1.
    EXPECT_EQ(server_.RequestsTo("GET", "/widgets/n-1").back().Header("Cookie"), "auth_token=tok-1");
    neighbour->Delete();

    EXPECT_STREQ(made->GetResource().GetLoginInfo()->authToken, "auth_token=tok-2");
    EXPECT_STREQ(parent_.GetLoginInfo()->authToken, "auth_token=tok-1");
    EXPECT_STREQ(sibling->GetResource().GetLoginInfo()->authToken, "auth_token=tok-1");
    // Had the renewed token been written to the shared connection, the sibling's cookie would now
    // read tok-2.
    ASSERT_EQ(sibling->GetNeighbour(neighbour), Ok);
    EXPECT_EQ(server_.RequestsTo("GET", "/widgets/n-1").back().Header("Cookie"), "auth_token=tok-1");
    neighbour->Delete();
    ASSERT_EQ(made->GetNeighbour(neighbour), Ok);
    EXPECT_EQ(server_.RequestsTo("GET", "/widgets/n-1").back().Header("Cookie"), "auth_token=tok-2");
    neighbour->Delete();
}

TEST_F(FetchingTest, PagesAreFollowedThroughNextLinks) {
    // Pages of 5 split 12 items into 5, 5 and 2, so the requests start at 0, 5 and 10.
    server_.ServeCollection("/parts", "parts", WidgetItems(12), 5);
    auto collection = Collection(12);
    EXPECT_EQ(Fetch(collection), Ok);
    for (int i = 0; i < 12; ++i) ASSERT_EQ(slots_[i]->number, i);
    const auto requests = Gets();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/parts");
    EXPECT_EQ(requests[1].target, "/parts?start=5");
    EXPECT_EQ(requests[2].target, "/parts?start=10");
}

TEST_F(FetchingTest, NextLinkWithItsOwnStartIsNotJoinedByTheFirstPagesStart) {
    server_.ServeCollection("/parts", "parts", WidgetItems(12), 5);
    std::vector<KyCollectionFilter> filters(1);
    filters[0].key = KyFilterKey::kName;
    std::strcpy(filters[0].value, "widget");
    auto collection = Collection(10);
    collection.startIndex = 2;
    // Only a pointer is stored, so the filter vector has to live until Fetch has returned.
    collection.filters = filters.data();
    collection.filterSize = 1;
    // Start 2 with pages of 5 gives items 2 to 6 and then 7 to 11, which fills the 10 slots; slot
    // 9 therefore holds number 11.
    EXPECT_EQ(Fetch(collection), Ok);
    const auto requests = Gets();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/parts?name=widget&start=2");
    EXPECT_EQ(requests[1].target, "/parts?start=7&name=widget");  // "start" once, the link's
    EXPECT_EQ(slots_[9]->number, 11);
}

TEST_F(FetchingTest, ArrayFillsUpInTheMiddleOfAPage) {
    server_.ServeCollection("/parts", "parts", WidgetItems(60), 20);
    auto collection = Collection(30);
    EXPECT_EQ(Fetch(collection), Ok);
    ASSERT_EQ(collection.collectionSize, 30);
    EXPECT_EQ(slots_[29]->number, 29);
    EXPECT_EQ(KyWidget::live.load(), 30);
    EXPECT_EQ(Gets().size(), 2u);  // the third page is not asked for
}

TEST_F(FetchingTest, PageLargerThanTheArrayAsksForRoom) {
    // The fixed reply holds 25 items whatever is asked. That exceeds the whole array of 10, so
    // nothing is placed and the record reports 25 as the size to allocate.
    server_.On("GET", "/parts", Page("parts", WidgetItems(25)));
    auto collection = Collection(10);
    EXPECT_EQ(Fetch(collection), InsufficientSize);
    EXPECT_EQ(collection.collectionSize, 25);
    EXPECT_EQ(KyWidget::live.load(), 0);
    EXPECT_EQ(Count("Allocation count: 25"), 1u);
}

TEST_F(FetchingTest, LaterPageLargerThanTheArrayKeepsTheObjectsPlaced) {
    server_.On("GET", "/parts", Page("parts", WidgetItems(4), "/parts/2"));
    server_.On("GET", "/parts/2", Page("parts", WidgetItems(8, 4)));
    // The second page alone is larger than the array, 8 against 6, so the call asks for room. The
    // size reported is that page's 8, not 4 + 8, and the 4 objects of the first page stay for the
    // caller to release.
    auto collection = Collection(6);
    EXPECT_EQ(Fetch(collection), InsufficientSize);
    EXPECT_EQ(collection.collectionSize, 8);
    EXPECT_EQ(KyWidget::live.load(), 4);
    EXPECT_EQ(slots_[3]->number, 3);
}

TEST_F(FetchingTest, SlotsLeftOverAfterSuccessAreNull) {
    server_.ServeCollection("/parts", "parts", WidgetItems(7));
    auto collection = Collection(30);
    IKyWidget* const stale = reinterpret_cast<IKyWidget*>(0x1);  // a pointer the call must not leave behind
    for (auto& slot : slots_) slot = stale;
    EXPECT_EQ(Fetch(collection), Ok);
    // collectionSize stays at the size of the array, so the caller learns from the first null slot
    // where the objects end.
    EXPECT_EQ(collection.collectionSize, 30);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(slots_[i]->number, i);
    for (int i = 7; i < 30; ++i) EXPECT_EQ(slots_[i], nullptr) << i;
    // If a stale pointer was left, the check above has already failed; clearing it keeps TearDown
    // from calling Delete through it.
    for (auto& slot : slots_)
        if (slot == stale) slot = nullptr;  // nothing to release there
}

TEST_F(FetchingTest, FailedPageKeepsTheObjectsAlreadyPlaced) {
    server_.On("GET", "/parts", Page("parts", WidgetItems(5), "/parts/2"));
    server_.On("GET", "/parts/2", Reply::Error(500, "OperationFailed", "broken"));
    auto collection = Collection(10);
    EXPECT_EQ(Fetch(collection), Failure);
    EXPECT_EQ(KyWidget::live.load(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(slots_[i]->number, i);
}

// Slots that the walk does not fill come back null whatever its result: a page larger
// than the array, a failed page, a page without a document.
TEST_F(FetchingTest, SlotsLeftOverAfterAFailureAreNull) {
    struct Case {
        const char* what;
        std::function<void()> serve;
        KyResult result;
        int placed;
    };
    const Case cases[] = {
        {"a first page larger than the array",
         [this] { server_.On("GET", "/parts", Page("parts", WidgetItems(25))); }, InsufficientSize, 0},
        {"a later page larger than the array",
         [this] {
             server_.On("GET", "/parts", Page("parts", WidgetItems(4), "/parts/2"));
             server_.On("GET", "/parts/2", Page("parts", WidgetItems(12, 4)));
         },
         InsufficientSize, 4},
        {"a failed page",
         [this] {
             server_.On("GET", "/parts", Page("parts", WidgetItems(3), "/parts/2"));
             server_.On("GET", "/parts/2", Reply::Error(500, "OperationFailed", "broken"));
         },
         Failure, 3},
        {"a page without a document",
         [this] {
             server_.On("GET", "/parts", Page("parts", WidgetItems(2), "/parts/2"));
             server_.On("GET", "/parts/2", Reply::EmptyJson());
         },
         Failure, 2},
    };
    IKyWidget* const stale = reinterpret_cast<IKyWidget*>(0x1);  // a pointer the call must not leave behind
    // A relation the parent does not offer: no page at all, every slot null.
    auto unavailable = Collection(4);
    for (auto& slot : slots_) slot = stale;
    EXPECT_EQ(Fetch(unavailable, "gizmos"), ActionUnavailable);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(slots_[i], nullptr) << "no link, slot " << i;
    for (auto& slot : slots_)
        if (slot == stale) slot = nullptr;
    for (const Case& c : cases) {
        Testing::DeleteAll(slots_.data(), static_cast<int>(slots_.size()));
        c.serve();
        auto collection = Collection(10);
        for (auto& slot : slots_) slot = stale;
        EXPECT_EQ(Fetch(collection), c.result) << c.what;
        for (int i = 0; i < c.placed; ++i) EXPECT_NE(slots_[i], stale) << c.what << ", slot " << i;
        for (int i = c.placed; i < 10; ++i) EXPECT_EQ(slots_[i], nullptr) << c.what << ", slot " << i;
        for (auto& slot : slots_)
            if (slot == stale) slot = nullptr;  // nothing to release there
    }
}

// ---- a faulty server cannot keep a call going ----

TEST_F(FetchingTest, NextLinkThatRepeatsAPageEndsTheCall) {
    // With 2 items a page, one request leaves 2 objects and two requests leave 4. The array has
    // 100 slots, so a round ends because of the link and not for lack of room.
    const struct {
        const char* name;
        const char* firstNext;
        const char* secondNext;
        size_t requests;
    } cases[] = {{"a page names itself", "/parts", "", 1}, {"two pages name each other", "/parts/2", "/parts", 2}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Collection below overwrites the slots, so the previous round's objects are released
        // first; the live count is checked for one round at a time.
        Testing::DeleteAll(slots_.data(), static_cast<int>(slots_.size()));
        server_.ClearRequests();
        server_.On("GET", "/parts", Page("parts", WidgetItems(2), entry.firstNext));
        server_.On("GET", "/parts/2", Page("parts", WidgetItems(2, 2), entry.secondNext));
        auto collection = Collection(100);
        EXPECT_EQ(Fetch(collection), Ok);
        EXPECT_EQ(Gets().size(), entry.requests);
        EXPECT_EQ(KyWidget::live.load(), static_cast<int>(2 * entry.requests));
        EXPECT_EQ(slots_[2 * entry.requests], nullptr);
    }
    EXPECT_EQ(Count("Stopped reading parts, a next link repeats a page already read"), 2u);
}

TEST_F(FetchingTest, PageWithoutItemsEndsTheCall) {
    server_.On("GET", "/parts", Page("parts", WidgetItems(3), "/parts/2"));
    server_.On("GET", "/parts/2", Page("parts", {}, "/parts/3"));
    // Page three has items, so a call that went on past the empty page would show up as a third
    // request and as 6 objects.
    server_.On("GET", "/parts/3", Page("parts", WidgetItems(3, 3)));
    auto collection = Collection(10);
    EXPECT_EQ(Fetch(collection), Ok);
    EXPECT_EQ(Gets().size(), 2u);
    EXPECT_EQ(KyWidget::live.load(), 3);
    EXPECT_EQ(Count("Stopped reading parts, a page holds no items"), 1u);
}

// ---- what the call refuses ----

TEST_F(FetchingTest, MissingLinkGivesActionUnavailableAndSendsNothing) {
    // The link is looked up before anything is sent. Both spellings lead to the same record with
    // the bare name, hence the count of 2.
    auto collection = Collection(0);
    EXPECT_EQ(Fetch(collection, "gizmos"), ActionUnavailable);
    EXPECT_EQ(Fetch(collection, "/tarno/rel/gizmos"), ActionUnavailable);
    EXPECT_EQ(server_.RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to get gizmos, action unavailable"), 2u);
}

TEST_F(FetchingTest, UnusableCollectionRecordIsRefusedBeforeAnyRequest) {
    server_.ServeCollection("/parts", "parts", WidgetItems(3));
    KyCollection<IKyWidget> nullArray;
    nullArray.collectionSize = 5;
    KyCollection<IKyWidget> negative;
    negative.collectionSize = -1;
    KyCollection<IKyWidget> nullFilters;
    nullFilters.filterSize = 2;
    for (auto* collection : {&nullArray, &negative, &nullFilters}) {
        EXPECT_EQ(Fetch(*collection), InvalidParameter);
        // The record is judged before the link: a relation the parent does not offer
        // does not hide it.
        EXPECT_EQ(Fetch(*collection, "gizmos"), InvalidParameter);
    }
    EXPECT_EQ(server_.RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to get parts, invalid collection record"), 3u);
    EXPECT_EQ(Count("Unable to get gizmos, invalid collection record"), 3u);
    EXPECT_EQ(Count("Unable to get gizmos, action unavailable"), 0u);
}

TEST_F(FetchingTest, RelationNamedWholeWorksLikeTheBareName) {
    server_.ServeCollection("/parts", "parts", WidgetItems(2));
    auto collection = Collection(2);
    EXPECT_EQ(Fetch(collection, "/tarno/rel/parts"), Ok);
    EXPECT_EQ(slots_[1]->number, 1);
}

// ---- one related object, one inline object ----

TEST_F(FetchingTest, RelatedObjectIsFetchedThroughItsLink) {
    server_.On("GET", "/widgets/n-1", Reply::Document(WidgetItem("n-1", "next door", 3)));
    IKyWidget* neighbour = nullptr;
    ASSERT_EQ(GetRelated<KyWidget>(parent_, "neighbour", neighbour), Ok);
    ASSERT_NE(neighbour, nullptr);
    EXPECT_STREQ(neighbour->id, "n-1");
    EXPECT_EQ(neighbour->number, 3);
    EXPECT_EQ(server_.RequestsTo("GET", "/widgets/n-1").size(), 1u);
    neighbour->Delete();
}

TEST_F(FetchingTest, RelatedObjectFailuresLeaveTheOutPointer) {
    // An address that is only compared, not followed. It shows that a failed fetch does not write
    // null into the caller's pointer.
    IKyWidget* const before = reinterpret_cast<IKyWidget*>(0x1);
    IKyWidget* neighbour = before;
    EXPECT_EQ(GetRelated<KyWidget>(parent_, "owner", neighbour), ActionUnavailable);
    EXPECT_EQ(server_.RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to get owner, action unavailable"), 1u);

    server_.On("GET", "/widgets/n-1", Reply::Error(404, "NotFound", "gone"));
    EXPECT_EQ(GetRelated<KyWidget>(parent_, "neighbour", neighbour), Failure);
    EXPECT_EQ(neighbour, before);
}

// A successful reply without a JSON document (an empty body, an HTML page) is no
// object and no page: the count request, a later page and a related object each fail
// with one record, and the objects already placed stay.
TEST_F(FetchingTest, SuccessfulReplyWithoutADocumentIsAFailure) {
    for (const Reply& empty : {Reply::EmptyJson(), Reply::Html()}) {
        // The first round leaves 2 objects in the slots. They go before Collection overwrites the
        // pointers, so that the live count of 2 holds in both rounds.
        Testing::DeleteAll(slots_.data(), static_cast<int>(slots_.size()));
        server_.On("GET", "/parts", empty);
        auto counted = Collection(0);
        EXPECT_EQ(Fetch(counted), Failure);

        // Setting a reply for a path again replaces the earlier one: the first page is now good
        // and only the second lacks a document.
        server_.On("GET", "/parts", Page("parts", WidgetItems(2), "/parts/2"));
        server_.On("GET", "/parts/2", empty);
        auto paged = Collection(5);
        EXPECT_EQ(Fetch(paged), Failure);
        EXPECT_EQ(KyWidget::live.load(), 2);

        server_.On("GET", "/widgets/n-1", empty);
        IKyWidget* neighbour = nullptr;
        EXPECT_EQ(GetRelated<KyWidget>(parent_, "neighbour", neighbour), Failure);
        EXPECT_EQ(neighbour, nullptr);
    }
    // Two bodies times two failing fetches of parts, the count and the later page, make 4. The
    // related object fails once for each body.
    EXPECT_EQ(Count("Unable to get parts, the reply holds no JSON document"), 4u);
    EXPECT_EQ(Count("Unable to get neighbour, the reply holds no JSON document"), 2u);
}

TEST_F(FetchingTest, InlineObjectIsMadeFromTheDocumentWithoutARequest) {
    const Json lockItem = WidgetItem("lock-1", "lock", 4);
    // The lock sits inside the parent's own document, so making it needs neither a link nor a
    // request. It takes its own links from that member, as the self link below shows.
    WireParentWithLinks({{"self", "/widgets/parent"}}, &lockItem);
    IKyWidget* lock = nullptr;
    ASSERT_EQ(GetInlineObject<KyWidget>(parent_, "lock", lock), Ok);
    ASSERT_NE(lock, nullptr);
    EXPECT_STREQ(lock->id, "lock-1");
    EXPECT_EQ(static_cast<KyWidget*>(lock)->GetResource().GetLink("self"), "/widgets/lock-1");
    EXPECT_EQ(server_.RequestCount(), 0u);
    lock->Delete();
}

TEST_F(FetchingTest, InlineObjectThatIsAbsentNullOrEmptyGivesActionUnavailable) {
    // A JSON null, an object without members and a string are each no usable object. Together with
    // the missing member they make the 4 records counted at the end.
    const std::vector<Json> locks = {Json(nullptr), Json::Object(), Json("text")};
    WireParentWithLinks({{"self", "/widgets/parent"}});  // no member "lock"
    IKyWidget* absent = nullptr;
    EXPECT_EQ(GetInlineObject<KyWidget>(parent_, "lock", absent), ActionUnavailable);
    for (const Json& lock : locks) {
        WireParentWithLinks({{"self", "/widgets/parent"}}, &lock);
        IKyWidget* made = nullptr;
        EXPECT_EQ(GetInlineObject<KyWidget>(parent_, "lock", made), ActionUnavailable);
        EXPECT_EQ(made, nullptr);
    }
    EXPECT_EQ(Count("Unable to get lock, object unavailable"), 4u);
}

}  // namespace
}  // namespace KySdk

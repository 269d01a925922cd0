// Bookmarks and their locks against the fake system: the records, the setters that the
// server keeps, deletion, the inline lock and its own links, and the bookmarks of a data
// source and of the system object.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FakeLumenhaven/PlaybackDocuments.h"
#include "IKyBookmark.h"
#include "Recording/KyBookmark.h"
#include "Recording/KyBookmarkLock.h"
#include "Recording/KyDataSource.h"
#include "Support/Collections.h"
#include "Support/Collections.h"
#include "Support/FakeServerTest.h"
#include "Support/SameJson.h"
#include "Support/FakeSystemTest.h"

using namespace KySdk;
using KySdk::Testing::Owned;
using KySdk::Testing::SameJsonText;

namespace {

const std::string kBookmark = "/bookmarks/bm-1";
const std::string kLock = "/bookmarks/bm-1/lock";

// A spec for the same "bm-1" with a lock in its document. A default spec has none, and GetLock
// then gives ActionUnavailable.
Fake::BookmarkSpec LockedSpec() {
    Fake::BookmarkSpec spec("bm-1");
    spec.locked = true;
    return spec;
}

// Served puts a bookmark on the fake server and builds the client object from that same document,
// so later PATCH and GET requests find a resource that matches it. Tests that need no server state
// call Make with a document directly.
class BookmarkTest : public KySdk::Testing::FakeServerTest {
protected:
    Owned<IKyBookmark> Served(const Fake::BookmarkSpec& spec) {
        served_ = Fake::ServeBookmark(server_, spec);
        return Make<KyBookmark, IKyBookmark>(served_.bookmark->Document());
    }
    Owned<IKyBookmarkLock> LockOf(IKyBookmark& bookmark) {
        IKyBookmarkLock* lock = nullptr;
        // EXPECT is used because the ASSERT macros work only in functions that return void. If
        // GetLock fails, the caller gets an Owned that holds null.
        EXPECT_EQ(bookmark.GetLock(lock), Ok);
        return Owned<IKyBookmarkLock>(lock);
    }

    // Kept as a member so that a test can ask the server's side about the bookmark after a call,
    // as the deletion test does. A further call of Served replaces it.
    Fake::ServedBookmark served_;
};

// Texts that are too long are cut rather than refused: 1100 characters become 1023, 300 become 254
// and 70 become 63. The description's limit is 254, not 255, so the limits do not all follow one
// pattern. Filling comes from the document alone and sends no request.
TEST_F(BookmarkTest, FillsEveryField) {
    Fake::BookmarkSpec spec("bm-1", std::string(1100, 'd'));
    spec.description = std::string(300, 'x');
    spec.name = std::string(70, 'n');
    auto bookmark = Make<KyBookmark, IKyBookmark>(Fake::BookmarkDocument(spec));
    EXPECT_EQ(std::string(bookmark->dataSourceId), std::string(1023, 'd'));
    EXPECT_EQ(std::string(bookmark->description), std::string(254, 'x'));
    EXPECT_STREQ(bookmark->groupId, "grp-1");
    EXPECT_STREQ(bookmark->id, "bm-1");
    EXPECT_EQ(std::string(bookmark->name), std::string(63, 'n'));
    EXPECT_STREQ(bookmark->time, "2024-05-01T10:05:00Z");
    EXPECT_EQ(server_.RequestCount(), 0u);
}

// A setter sends a PATCH with the one changed member and then a GET, and the record is filled from
// that answer. The field therefore shows what the server stored, not the argument that was passed.
TEST_F(BookmarkTest, SettersPatchEditAndShowWhatTheServerKeeps) {
    struct Case {
        const char* what;
        std::function<KyResult(IKyBookmark&)> call;
        const char* body;
        std::function<bool(const IKyBookmark&)> changed;
    };
    const Case cases[] = {
        {"SetName", [](IKyBookmark& b) { return b.SetName("Late \"delivery\""); }, R"({"name":"Late \"delivery\""})",
         [](const IKyBookmark& b) { return std::string(b.name) == "Late \"delivery\""; }},
        {"SetDescription", [](IKyBookmark& b) { return b.SetDescription("Blue van, two pallets"); },
         R"({"description":"Blue van, two pallets"})",
         [](const IKyBookmark& b) { return std::string(b.description) == "Blue van, two pallets"; }},
    };
    for (const Case& c : cases) {
        // A newly served bookmark in each round keeps one setter's change from reaching the next
        // case.
        auto bookmark = Served(Fake::BookmarkSpec("bm-1"));
        EXPECT_EQ(c.call(*bookmark), Ok) << c.what;
        const auto requests = server_.Requests();
        ASSERT_EQ(requests.size(), 2u) << c.what;
        EXPECT_EQ(requests[0].method, "PATCH");
        EXPECT_EQ(requests[0].path, kBookmark);
        // Compared as JSON, so spacing or a different but equal escape in the body does not
        // matter.
        EXPECT_TRUE(SameJsonText(requests[0].body, c.body)) << c.what;
        EXPECT_EQ(requests[1].method, "GET");
        EXPECT_TRUE(c.changed(*bookmark)) << c.what;
        // Without this the second case would count four requests, and requests[0] would still be
        // the PATCH of the first.
        server_.ClearRequests();
    }
}

// Three ways a change can fail: the server refuses it, the argument is null, or the document has
// no link to send it to. In all three the caller gets a result code, and a name that was not
// accepted does not show in the record.
TEST_F(BookmarkTest, RefusedOrUnavailableChangesKeepTheRecord) {
    auto bookmark = Served(Fake::BookmarkSpec("bm-1"));
    server_.On("PATCH", kBookmark, Fake::Reply::Error(409, "ResourceLocked", "locked"));
    EXPECT_EQ(bookmark->SetName("other"), ResourceLocked);
    EXPECT_STREQ(bookmark->name, "Delivery");
    EXPECT_EQ(bookmark->SetDescription(nullptr), InvalidParameter);

    // This document has no "_links", so there is no address for a change or a deletion. Refresh
    // still returns Ok and leaves the fields as they were.
    auto readOnly = Make<KyBookmark, IKyBookmark>(Fake::Json::Object({{"id", "bm-2"}, {"name", "Kept"}}));
    // The refused PATCH above was recorded too. Clearing it lets the final count of 0 speak for
    // the object without links.
    server_.ClearRequests();
    EXPECT_EQ(readOnly->SetName("x"), ActionUnavailable);
    EXPECT_EQ(readOnly->DeleteBookmark(), ActionUnavailable);
    EXPECT_EQ(readOnly->Refresh(), Ok);
    EXPECT_STREQ(readOnly->name, "Kept");
    EXPECT_EQ(server_.RequestCount(), 0u);
}

// DeleteBookmark removes the resource on the server, while Delete releases the client object. They
// are separate steps, and the fields stay readable between them.
TEST_F(BookmarkTest, DeleteBookmarkDeletesItOnTheServer) {
    auto bookmark = Served(Fake::BookmarkSpec("bm-1"));
    EXPECT_EQ(bookmark->DeleteBookmark(), Ok);
    const auto deletes = server_.RequestsTo("DELETE", kBookmark);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_TRUE(served_.bookmark->Deleted());
    EXPECT_STREQ(bookmark->id, "bm-1");  // the object stays until Delete
}

TEST_F(BookmarkTest, ALockThatIsAbsentNullOrEmptyIsUnavailable) {
    // A null, an empty object and a text in place of the lock object. None of them can fill a
    // lock, so GetLock treats them like a missing member.
    for (const Fake::Json& lock : {Fake::Json(), Fake::Json::Object(), Fake::Json("locked")}) {
        Fake::Json document = Fake::BookmarkDocument(Fake::BookmarkSpec("bm-1"));
        document["lock"] = lock;
        auto bookmark = Make<KyBookmark, IKyBookmark>(document);
        // The address 0x1 is a marker that is compared but never dereferenced. It shows that a
        // failed GetLock leaves the out parameter alone, which a null start value could not tell
        // from being set to null.
        IKyBookmarkLock* out = reinterpret_cast<IKyBookmarkLock*>(0x1);
        EXPECT_EQ(bookmark->GetLock(out), ActionUnavailable) << lock.Dump();
        EXPECT_EQ(out, reinterpret_cast<IKyBookmarkLock*>(0x1));
    }
    auto unlocked = Make<KyBookmark, IKyBookmark>(Fake::BookmarkDocument(Fake::BookmarkSpec("bm-2")));
    IKyBookmarkLock* out = nullptr;
    EXPECT_EQ(unlocked->GetLock(out), ActionUnavailable);
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(BookmarkTest, LockIsTakenFromTheDocumentAndChangedThroughItsOwnLinks) {
    auto bookmark = Served(LockedSpec());
    auto lock = LockOf(*bookmark);
    EXPECT_EQ(server_.RequestCount(), 0u);  // the lock is the bookmark's own member
    EXPECT_TRUE(lock->enabled);
    EXPECT_STREQ(lock->startTime, "2024-05-01T10:00:00Z");
    EXPECT_STREQ(lock->endTime, "2024-05-01T10:10:00Z");

    // Every lock setter sends its PATCH to the lock's own path and then reads the lock again,
    // which makes three PATCH and three GET requests for the three calls.
    EXPECT_EQ(lock->SetLockEnabled(false), Ok);
    EXPECT_FALSE(lock->enabled);
    EXPECT_EQ(lock->SetStartTime("2024-05-01T09:55:00Z"), Ok);
    EXPECT_STREQ(lock->startTime, "2024-05-01T09:55:00Z");
    EXPECT_EQ(lock->SetEndTime("2024-05-01T10:20:00Z"), Ok);
    EXPECT_STREQ(lock->endTime, "2024-05-01T10:20:00Z");
    const auto patches = server_.RequestsTo("PATCH", kLock);
    ASSERT_EQ(patches.size(), 3u);
    // A body names just the member that changes. Sending the whole lock would write back times
    // that may be out of date on the server.
    EXPECT_EQ(patches[0].body, R"({"enabled":false})");
    EXPECT_EQ(patches[1].body, R"({"start_time":"2024-05-01T09:55:00Z"})");
    EXPECT_EQ(patches[2].body, R"({"end_time":"2024-05-01T10:20:00Z"})");
    EXPECT_EQ(server_.RequestsTo("GET", kLock).size(), 3u);
    // The lock has a path of its own, so changing it must not touch the bookmark's.
    EXPECT_TRUE(server_.RequestsTo("PATCH", kBookmark).empty());
}

TEST_F(BookmarkTest, LockAndBookmarkAreCopiesThatMeetThroughTheServer) {
    auto bookmark = Served(LockedSpec());
    auto lock = LockOf(*bookmark);
    // Taken before the change, this second lock object shows that the two do not share state: it
    // stays enabled until its own Refresh reads the server's value.
    auto earlier = LockOf(*bookmark);
    EXPECT_EQ(lock->SetLockEnabled(false), Ok);

    // The bookmark's refresh leaves the lock objects as they are ...
    EXPECT_EQ(bookmark->Refresh(), Ok);
    EXPECT_TRUE(earlier->enabled);
    // ... and its next lock is what the server now reports.
    auto later = LockOf(*bookmark);
    EXPECT_FALSE(later->enabled);
    EXPECT_EQ(earlier->Refresh(), Ok);
    EXPECT_FALSE(earlier->enabled);
}

// A lock member with values but no links can be read, not changed. Refresh is Ok without a
// request, the same rule as for a bookmark without links.
TEST_F(BookmarkTest, LockWithoutLinksCannotBeChanged) {
    Fake::Json document = Fake::BookmarkDocument(Fake::BookmarkSpec("bm-1"));
    document["lock"] = Fake::Json::Object({{"enabled", true}, {"start_time", "a"}, {"end_time", "b"}});
    auto bookmark = Make<KyBookmark, IKyBookmark>(document);
    auto lock = LockOf(*bookmark);
    EXPECT_EQ(lock->SetLockEnabled(false), ActionUnavailable);
    EXPECT_EQ(lock->SetEndTime("c"), ActionUnavailable);
    EXPECT_EQ(lock->Refresh(), Ok);
    EXPECT_TRUE(lock->enabled);
    EXPECT_STREQ(lock->startTime, "a");
    EXPECT_EQ(server_.RequestCount(), 0u);
}

// The bookmark's document carries a link to its data source, and GetDataSource fetches it. The
// reply must be in place before the call.
TEST_F(BookmarkTest, DataSourceIsTheRelatedObject) {
    server_.On("GET", "/data_sources/ds-1",
               Fake::Reply::Document(Fake::DataSourceDocument(Fake::DataSourceSpec("ds-1", "Lobby"))));
    auto bookmark = Served(Fake::BookmarkSpec("bm-1"));
    IKyDataSource* raw = nullptr;
    ASSERT_EQ(bookmark->GetDataSource(raw), Ok);
    Owned<IKyDataSource> source(raw);
    EXPECT_STREQ(source->name, "Lobby");
}

TEST_F(BookmarkTest, DataSourceListsItsBookmarks) {
    server_.ServeCollection("/data_sources/ds-1/bookmarks", "bookmarks",
                            {Fake::BookmarkDocument(Fake::BookmarkSpec("bm-1")), Fake::BookmarkDocument(LockedSpec())});
    // The one relation GetBookmarks needs is enough here; the source's other fields do not matter
    // to the listing.
    auto source = Make<KyDataSource, IKyDataSource>(Fake::Json::Object(
        {{"id", "ds-1"}, {"_links", Fake::Json::Object({{"/tarno/rel/bookmarks", "/data_sources/ds-1/bookmarks"}})}}));
    auto bookmarks = KySdk::Testing::ListAll<IKyBookmark>([&](auto& c) { return source->GetBookmarks(c); });
    ASSERT_EQ(bookmarks.size(), 2u);
    EXPECT_STREQ(bookmarks[0]->name, "Delivery");
    // The lock comes with the list item, so the two bookmarks answer differently: the first was
    // built from a default spec, the second from LockedSpec.
    IKyBookmarkLock* lock = nullptr;
    EXPECT_EQ(bookmarks[0]->GetLock(lock), ActionUnavailable);
    ASSERT_EQ(bookmarks[1]->GetLock(lock), Ok);
    Owned<IKyBookmarkLock> owned(lock);
    EXPECT_TRUE(owned->enabled);
    // The first request asks for "count" 0 to learn the size of the collection. Clips differ here
    // and are never asked with a count of 0.
    EXPECT_EQ(server_.RequestsTo("GET", "/data_sources/ds-1/bookmarks")[0].Query("count"), "0");
}

class BookmarkLoginTest : public KySdk::Testing::FakeSystemTest {};

TEST_F(BookmarkLoginTest, SystemListsItsBookmarksWithFilters) {
    server_->ServeCollection("/bookmarks", "bookmarks",
                             {Fake::BookmarkDocument(Fake::BookmarkSpec("bm-1")),
                              Fake::BookmarkDocument(Fake::BookmarkSpec("bm-2", "ds-2"))});
    // The collection serves the list items, but SetName at the end needs a resource behind the
    // item's own link. That is why "bm-2" is served a second time, by itself.
    Fake::ServeBookmark(*server_, Fake::BookmarkSpec("bm-2", "ds-2"));
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    // The collection holds a pointer to the filter and a size, so the filter has to stay alive
    // until the listing is done.
    KyCollectionFilter filter;
    filter.key = KyFilterKey::kTime;
    CopyText(filter.value, "2024-05-01T10:05:00Z");
    KyCollection<IKyBookmark> filtered;
    filtered.filters = &filter;
    filtered.filterSize = 1;
    auto bookmarks = KySdk::Testing::ListAll<IKyBookmark>([&](auto& c) { return system->GetBookmarks(c); }, filtered);
    ASSERT_EQ(bookmarks.size(), 2u);
    EXPECT_STREQ(bookmarks[1]->dataSourceId, "ds-2");
    // The filter is judged by the query of the requests, not by which items come back. It has to
    // be on every request of the listing, or the size and the content could come from different
    // sets.
    for (const auto& request : server_->RequestsTo("GET", "/bookmarks")) {
        EXPECT_EQ(request.Query("time"), "2024-05-01T10:05:00Z");
        EXPECT_TRUE(request.tls);
    }
    EXPECT_EQ(bookmarks[1]->SetName("Renamed"), Ok);
    EXPECT_STREQ(bookmarks[1]->name, "Renamed");
}

}  // namespace

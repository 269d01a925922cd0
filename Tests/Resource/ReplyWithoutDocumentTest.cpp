// Successful replies that hold no JSON document (an empty 200, a 204, an HTML page, a
// JSON array): a re-read keeps the object as it was, with one Warning, and an operation
// whose answer is read from such a reply fails and hands out nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Admin/KyUser.h"
#include "Core/TextField.h"
#include "Devices/KyPtzController.h"
#include "Displays/KyDrawing.h"
#include "Displays/KyMonitor.h"
#include "Events/KySituation.h"
#include "FakeLumenhaven/DrawingDocuments.h"
#include "FakeLumenhaven/FakeLumenhaven.h"
#include "FakeLumenhaven/MonitorDocuments.h"
#include "FakeLumenhaven/PlaybackDocuments.h"
#include "FakeLumenhaven/RecordingDocuments.h"
#include "FakeLumenhaven/StorageDocuments.h"
#include "FakeLumenhaven/UserDocuments.h"
#include "Recording/KyBookmark.h"
#include "Recording/KyDataSource.h"
#include "Recording/KyDataStorage.h"
#include "Support/Collections.h"
#include "Support/FakeServerTest.h"
#include "Support/FakeSystemTest.h"
#include "Support/NewRecords.h"

namespace KySdk {
namespace Testing {
namespace {

using Fake::Json;
using Fake::Reply;

// Text that log lines are matched against, as a substring. The tests compare how many lines
// contain it before and after a call, so it has to stay part of the library's wording; if the two
// drift apart, the counts drop to 0 and the tests fail.
const char* const kNoDocument = "the reply holds no JSON document";

// One reply variant: `reply` goes to the fake server, and `name` only labels the failure messages
// so that a failing pass of a loop can be told from the others.
struct Shape {
    const char* name;
    Reply reply;
};

// The successful replies that bring no JSON object.
std::vector<Shape> Shapes() {
    // The array is not empty on purpose: its element has an id and a name of its own. Code that
    // took the first element for the document would turn the record into "Other", and the
    // comparisons of before and after would show it.
    return {{"an empty 200", Reply::EmptyJson()},
            {"a 204", Reply::NoContent()},
            {"an HTML page", Reply::Html()},
            {"a JSON array", Reply::Document(Json::Array({Json::Object({{"id", "other"}, {"name", "Other"}})}))}};
}

// What a re-read under one reply shape left behind.
struct RereadOutcome {
    // Both results start as Failure, so an outcome that was never filled in cannot pass for the Ok
    // that the test expects.
    KyResult result = Failure;
    std::string before;               // the record before the call
    std::string after;                // and after it
    size_t warnings = 0;              // records that say the reply held no document
    std::string lastWarning;          // the last of them
    KyResult next = Failure;          // the object's next operation
    std::vector<std::string> sent;    // what that operation sent ("METHOD path")
};

// Reread takes one object through a fixed sequence: routes, object, record, operation, record
// again, next operation. It only gathers the outcome and expects nothing itself, so the tests
// decide what counts as right.
class ReplyWithoutDocumentTest : public FakeServerTest {
protected:
    // Makes an object of class T from `document`, whose "self" link is `self`; the fake
    // answers the GET of `self` with `shape` and accepts a PATCH and a DELETE of `self`
    // followed by each of `subPaths`. Runs `operation`, then `next`.
    template <typename T, typename Interface>
    RereadOutcome Reread(const Json& document, const std::string& self, const Reply& shape,
                         const std::function<KyResult(Interface&)>& operation,
                         const std::function<std::string(const Interface&)>& record,
                         const std::function<KyResult(Interface&)>& next, const std::vector<std::string>& subPaths) {
        // The loops register the same path again for each shape, so the tests rely on the latest
        // answer for a path replacing the earlier one.
        server_.On("GET", self, shape);
        // An empty sub-path stands for `self` itself. With {"", "/image"} and "/drawings/dr-1",
        // the fake accepts PATCH and DELETE of "/drawings/dr-1" and of "/drawings/dr-1/image".
        for (const std::string& path : subPaths) {
            server_.On("PATCH", self + path, Reply::NoContent());
            server_.On("DELETE", self + path, Reply::NoContent());
        }
        // The object starts from the complete document, so it has a filled record and links that a
        // bad re-read could lose.
        auto object = Make<T, Interface>(document);
        RereadOutcome outcome;
        outcome.before = record(*object);
        // Earlier rows of the same test have logged the same text, so only the difference counts:
        // 3 lines before and 4 after give 1 warning. The baseline is taken after the object is
        // made, which leaves out anything logged while making it.
        const size_t warningsBefore = Count(kNoDocument);
        outcome.result = operation(*object);
        outcome.after = record(*object);
        outcome.warnings = Count(kNoDocument) - warningsBefore;
        // The search covers the whole log, so this line belongs to the operation just run only
        // when `warnings` is above 0; otherwise it is left from an earlier row.
        outcome.lastWarning = LastLineWith(kNoDocument);
        // Drops the requests of the operation itself, such as its PATCH and GET, so that `sent`
        // holds only what `next` causes. It must stay between the two calls.
        server_.ClearRequests();
        // Running one more operation shows that the links survived: the request it sends has to go
        // to the path from the original document.
        outcome.next = next(*object);
        for (const Fake::Request& request : server_.Requests()) outcome.sent.push_back(request.method + " " + request.path);
        return outcome;
    }

    // Walks the log from its end and returns the first match. Without a match it returns an empty
    // string, in which the later searches for the level and the file name find nothing, so those
    // expectations fail.
    std::string LastLineWith(const std::string& text) const {
        const std::vector<std::string> lines = Lines();
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            if (line->find(text) != std::string::npos) return *line;
        return std::string();
    }
};

// Flattens the public fields into one string, so that a single comparison covers them all. The
// separators keep "ab" next to "" distinct from "a" next to "b". A field added to the record is
// only watched once it is added here too.
std::string BookmarkRecord(const IKyBookmark& bookmark) {
    return std::string(bookmark.id) + "|" + bookmark.name + "|" + bookmark.description + "|" + bookmark.groupId +
           "|" + bookmark.dataSourceId + "|" + bookmark.time;
}

// Same idea as BookmarkRecord; the enumeration `provider` is cast to int because std::to_string
// takes numbers.
std::string DrawingRecord(const IKyDrawing& drawing) {
    return std::string(drawing.id) + "|" + drawing.name + "|" + drawing.imageType + "|" + drawing.lastModified + "|" +
           std::to_string(static_cast<int>(drawing.provider));
}

// Binds Reread to two kinds of object. The two methods are public because the row lambdas call
// them from outside the class, while Reread itself is protected.
class RereadTest : public ReplyWithoutDocumentTest {
public:
    // A new bookmark is made per call, so one row cannot affect the next. Deleting it is the
    // follow-up operation, and the single empty sub-path gives that DELETE its route.
    RereadOutcome Bookmark(const Reply& shape, const std::function<KyResult(IKyBookmark&)>& operation) {
        return Reread<KyBookmark, IKyBookmark>(
            Fake::BookmarkDocument(Fake::BookmarkSpec("bm-1")), Fake::BookmarkPath("bm-1"), shape, operation,
            BookmarkRecord, [](IKyBookmark& b) { return b.DeleteBookmark(); }, {""});
    }
    // Works like Bookmark, with the extra "/image" sub-path so that requests on the drawing's
    // image are accepted as well.
    RereadOutcome Drawing(const Reply& shape, const std::function<KyResult(IKyDrawing&)>& operation) {
        return Reread<KyDrawing, IKyDrawing>(
            Fake::DrawingDocument(Fake::DrawingSpec("dr-1", "Ground floor")), Fake::DrawingPath("dr-1"), shape,
            operation, DrawingRecord, [](IKyDrawing& d) { return d.DeleteDrawing(); }, {"", "/image"});
    }
};

// One operation under test with its expectations. `run` gets the fixture as an argument because
// the rows are lambdas without captures.
struct RereadRow {
    const char* operation;
    const char* site;  // the "[File.cpp:" that the Warning names
    // Compared as a whole list, so an additional request, for example another GET before the
    // DELETE, fails the row too.
    std::vector<std::string> nextRequests;
    std::function<RereadOutcome(RereadTest&, const Reply&)> run;
};

// Refresh, a setter and an action that reads the object again, of two kinds: the result
// stays what it was (Refresh hides failures, the accepted change or action reports its
// own result), the record and the links stay, and one Warning names the kind's file.
TEST_F(RereadTest, AReReadWithoutADocumentKeepsTheObjectAsItWas) {
    const std::vector<RereadRow> rows = {
        {"IKyBookmark::Refresh", "[KyBookmark.cpp:", {"DELETE /bookmarks/bm-1"},
         [](RereadTest& t, const Reply& shape) {
             return t.Bookmark(shape, [](IKyBookmark& b) { return b.Refresh(); });
         }},
        {"IKyBookmark::SetName", "[KyBookmark.cpp:", {"DELETE /bookmarks/bm-1"},
         [](RereadTest& t, const Reply& shape) {
             // The PATCH is answered with a 204 and the GET after it with the shape, so no reply
             // ever confirms "Late". The record is expected to keep the old name although the call
             // returns Ok.
             return t.Bookmark(shape, [](IKyBookmark& b) { return b.SetName("Late"); });
         }},
        {"IKyDrawing::Refresh", "[KyDrawing.cpp:", {"DELETE /drawings/dr-1"},
         [](RereadTest& t, const Reply& shape) {
             return t.Drawing(shape, [](IKyDrawing& d) { return d.Refresh(); });
         }},
        {"IKyDrawing::SetName", "[KyDrawing.cpp:", {"DELETE /drawings/dr-1"},
         [](RereadTest& t, const Reply& shape) {
             return t.Drawing(shape, [](IKyDrawing& d) { return d.SetName("Roof"); });
         }},
        {"IKyDrawing::DeleteImage", "[KyDrawing.cpp:", {"DELETE /drawings/dr-1"},
         [](RereadTest& t, const Reply& shape) {
             // The image type is part of DrawingRecord, so this row also expects the type to stay
             // as it was after the accepted deletion.
             return t.Drawing(shape, [](IKyDrawing& d) { return d.DeleteImage(); });
         }},
    };
    // Four shapes times five rows give 20 runs, each with its own object and its own warning
    // baseline.
    for (const Shape& shape : Shapes()) {
        for (const RereadRow& row : rows) {
            const std::string what = std::string(row.operation) + " answered with " + shape.name;
            const RereadOutcome outcome = row.run(*this, shape.reply);
            EXPECT_EQ(outcome.result, Ok) << what;
            EXPECT_EQ(outcome.after, outcome.before) << what;
            EXPECT_EQ(outcome.warnings, 1u) << what;
            EXPECT_NE(outcome.lastWarning.find("<warn>"), std::string::npos) << what << ": " << outcome.lastWarning;
            // The file name in the line ties the warning to the kind of object that was read
            // again, not merely to some warning in the log.
            EXPECT_NE(outcome.lastWarning.find(row.site), std::string::npos) << what << ": " << outcome.lastWarning;
            EXPECT_EQ(outcome.next, Ok) << what;
            EXPECT_EQ(outcome.sent, row.nextRequests) << what;
        }
    }
}

// The cells of a monitor come from its document as read again: a reply without a
// document leaves the cells that the monitor already held.
TEST_F(ReplyWithoutDocumentTest, MonitorCellsComeFromTheDocumentHeldWhenTheReReadBringsNone) {
    Fake::MonitorSpec spec("mon-1", "Wall left");
    Fake::MonitorCellSpec first;
    first.dataSourceId = "ds-1";
    Fake::MonitorCellSpec second;
    // Only the second cell sets an index; the first keeps the spec's default.
    second.index = 1;
    spec.cells = {first, second};
    const Json document = Fake::MonitorDocument(spec);
    for (const Shape& shape : Shapes()) {
        server_.On("GET", "/monitors/mon-1", shape.reply);
        auto monitor = Make<KyMonitor, IKyMonitor>(document);
        // Three slots for two cells: `collectionSize` goes in as the capacity 3 and has to come
        // back as the number of cells, 2. The null start value lets the loop below tell filled
        // slots from unused ones.
        std::vector<IKyMonitorCell*> slots(3, nullptr);
        KyCollection<IKyMonitorCell> cells;
        cells.collectionSize = 3;
        cells.collection = slots.data();
        EXPECT_EQ(monitor->GetMonitorCells(cells), Ok) << shape.name;
        EXPECT_EQ(cells.collectionSize, 2) << shape.name;
        // The caller owns the cells handed out and releases them here. The check of slots[1]
        // afterwards only looks at the pointer value and does not use the deleted cell.
        for (IKyMonitorCell* cell : slots)
            if (cell != nullptr) cell->Delete();
        EXPECT_NE(slots[1], nullptr) << shape.name;
        EXPECT_STREQ(monitor->name, "Wall left") << shape.name;
    }
}

// ---- answers read from a reply ----

class AnswerTest : public ReplyWithoutDocumentTest {
public:
    // Opens the protected server to the row lambdas, which are not members of the fixture.
    Fake::FakeLumenhaven& Server() { return server_; }
    template <typename T, typename Interface>
    Owned<Interface> Object(const Json& document) {
        return Make<T, Interface>(document);
    }
};

// One call whose answer comes from a reply. The row checks its own output argument, because the
// types differ, and returns the result for the common check in the test.
struct AnswerRow {
    const char* operation;
    std::function<KyResult(AnswerTest&, const Reply&)> run;  // arranges, calls, checks what it hands out
};

const std::vector<AnswerRow>& AnswerRows() {
    // Built once, on the first call, and then shared; the test asks for the rows again for each
    // shape.
    static const std::vector<AnswerRow> rows = {
        {"IKyUser::GetAccountState",
         [](AnswerTest& test, const Reply& shape) {
             Fake::UserSpec spec("u-7", "ada");
             auto user = test.Object<KyUser, IKyUser>(Fake::UserDocument(spec));
             test.Server().On("GET", "/users/u-7/account", shape);
             // Starts as true so that a false written on failure would be noticed: this call has
             // to leave the argument alone.
             bool enabled = true;
             const KyResult result = user->GetAccountState(enabled);
             EXPECT_TRUE(enabled) << "the account state is not read from nothing";
             return result;
         }},
        {"IKyDataStorage::GetStorageConfiguration",
         [](AnswerTest& test, const Reply& shape) {
             Fake::ServeDataStorage(test.Server(), Fake::DataStorageSpec("st-1", "Main"));
             // Registered after ServeDataStorage, so that the shape is the later answer for the
             // configuration path.
             test.Server().On("GET", Fake::StorageConfigurationPath("st-1"), shape);
             auto storage =
                 test.Object<KyDataStorage, IKyDataStorage>(Fake::DataStorageDocument(Fake::DataStorageSpec("st-1", "Main")));
             IKyConfiguration::Storage* configuration = nullptr;
             const KyResult result = storage->GetStorageConfiguration(configuration);
             EXPECT_EQ(configuration, nullptr);
             // Takes over the pointer after the check, so that an object handed out against the
             // expectation is still released. The other rows that hand out an object do the same.
             Owned<IKyConfiguration::Storage> made(configuration);
             return result;
         }},
        {"IKyPtzController::GetPtzLock",
         [](AnswerTest& test, const Reply& shape) {
             auto controller = test.Object<KyPtzController, IKyPtzController>(
                 Json::Object({{"_links", Json::Object({{"self", "/ptz/c-1"}, {"/tarno/rel/ptzlock", "/ptz/c-1/lock"}})}}));
             test.Server().On("GET", "/ptz/c-1/lock", shape);
             IKyPtzLock* lock = nullptr;
             const KyResult result = controller->GetPtzLock(lock);
             EXPECT_EQ(lock, nullptr);
             Owned<IKyPtzLock> made(lock);
             return result;
         }},
        {"IKyDataSource::CanPtz",
         [](AnswerTest& test, const Reply& shape) {
             auto source = test.Object<KyDataSource, IKyDataSource>(Json::Object(
                 {{"id", "ds-1"}, {"_links", Json::Object({{"/tarno/rel/ptz_controller", "/ptz/c-1"}})}}));
             test.Server().On("GET", "/ptz/c-1", shape);
             // Starts as true but is expected to end as false: unlike GetAccountState, CanPtz
             // resets its argument when it fails.
             bool capable = true;
             const KyResult result = source->CanPtz(capable);
             EXPECT_FALSE(capable);
             return result;
         }},
        {"IKyDataSource::CreateMjpegDataSession",
         [](AnswerTest& test, const Reply& shape) {
             auto source = test.Object<KyDataSource, IKyDataSource>(Fake::WithMjpegInterface(
                 Fake::DataSourceDocument(Fake::DataSourceSpec("ds-1", "Lobby")), "/data_sources/ds-1/sessions"));
             // Here the POST reply itself is the answer, so the shape is given to the POST and not
             // to a later GET.
             test.Server().On("POST", "/data_sources/ds-1/sessions", shape);
             IKyDataSession* session = nullptr;
             const KyResult result = source->CreateMjpegDataSession(session);
             EXPECT_EQ(session, nullptr);
             Owned<IKyDataSession> made(session);
             return result;
         }},
        {"IKyDataSource::CreatePixelSearch",
         [](AnswerTest& test, const Reply& shape) {
             auto source = test.Object<KyDataSource, IKyDataSource>(Json::Object(
                 {{"id", "ds-1"}, {"_links", Json::Object({{"/tarno/rel/pixel_search", "/pixel_searches"}})}}));
             // Creation takes two steps: the POST succeeds with only a Location header, and the
             // search is then read from that path, where the shape waits. As the test allows one
             // new log line in total, the empty POST reply must not be logged as a missing
             // document.
             test.Server().On("POST", "/pixel_searches",
                              Reply::NoContent().WithHeader("Location", "/pixel_searches/ps-1"));
             test.Server().On("GET", "/pixel_searches/ps-1", shape);
             OneZonePixelSearch created;
             IKyPixelSearch* search = nullptr;
             const KyResult result = source->CreatePixelSearch(created.record, search);
             EXPECT_EQ(search, nullptr);
             Owned<IKyPixelSearch> made(search);
             return result;
         }},
        {"IKySituation::AddNotification",
         [](AnswerTest& test, const Reply& shape) {
             auto situation = test.Object<KySituation, IKySituation>(Json::Object(
                 {{"id", "s-1"},
                  {"_links", Json::Object({{"/tarno/rel/notifications", "/situations/s-1/notifications"}})}}));
             // The list is a proper document, because its add_notification link tells where to
             // POST. Both requests use the same path, so the method alone decides whether the list
             // or the shape comes back.
             test.Server().On("GET", "/situations/s-1/notifications",
                              Reply::Document(Json::Object({{"_links", Json::Object({{"/tarno/rel/add_notification",
                                                                                      "/situations/s-1/notifications"}})}})));
             test.Server().On("POST", "/situations/s-1/notifications", shape);
             KyNewNotification record;
             IKyNotification* notification = nullptr;
             const KyResult result = situation->AddNotification(record, notification);
             EXPECT_EQ(notification, nullptr);
             Owned<IKyNotification> made(notification);
             return result;
         }},
    };
    return rows;
}

TEST_F(AnswerTest, AnAnswerReadFromAReplyWithoutADocumentIsAFailure) {
    for (const Shape& shape : Shapes()) {
        for (const AnswerRow& row : AnswerRows()) {
            // The baseline is taken anew for each row, since the log keeps growing: seven rows
            // under four shapes make 28 calls, and each has to add exactly one line.
            const size_t before = Count(kNoDocument);
            EXPECT_EQ(row.run(*this, shape.reply), Failure) << row.operation << " answered with " << shape.name;
            EXPECT_EQ(Count(kNoDocument), before + 1) << row.operation << " answered with " << shape.name;
        }
    }
}

// ---- the system object ----

class SystemReplyWithoutDocumentTest : public FakeSystemTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, since the login needs its fake server. If the
        // login yields null, the fatal assertion keeps the test body from running, so the body can
        // use `system_` without a check.
        FakeSystemTest::SetUp();
        system_ = LogIn(Credentials());
        ASSERT_NE(system_, nullptr);
    }
    IKySystem* system_ = nullptr;
};

TEST_F(SystemReplyWithoutDocumentTest, ARefreshOrRenameKeepsTheRecordAndAnAnswerFromNothingFails) {
    // Copies of the text, taken before any bad reply, so that later changes to the record cannot
    // change what it is compared with.
    const std::string id = system_->id;
    const std::string name = system_->name;
    // With an empty id, the later comparison would hold even for a record that had been wiped.
    ASSERT_FALSE(id.empty());
    // Every create answers with the same new resource, which is read back from there.
    server_->On("POST", "/exports", Reply::Document(Json::Object(), 201).WithHeader("Location", "/exports/new-1"));
    server_->On("POST", "/manual_recordings",
                Reply::Document(Json::Object(), 201).WithHeader("Location", "/manual_recordings/new-1"));
    for (const Shape& shape : Shapes()) {
        // This answer serves two re-reads, the one in Refresh and the one after the accepted PATCH
        // in SetName. That is why the refresh warning is expected twice per shape.
        server_->On("GET", "/system", shape.reply);
        EXPECT_EQ(system_->Refresh(), Ok) << shape.name;
        server_->On("PATCH", "/system", Reply::NoContent());
        EXPECT_EQ(system_->SetName("Renamed"), Ok) << shape.name;
        EXPECT_EQ(system_->id, id) << shape.name;
        // Still the name from the login, not "Renamed": the accepted PATCH alone does not change
        // the record.
        EXPECT_EQ(system_->name, name) << shape.name;

        // The auto-unlock time is taken from the reply to GET /bookmarks, so the shape is placed
        // there.
        server_->On("GET", "/bookmarks", shape.reply);
        int32_t time = 7;
        EXPECT_EQ(system_->GetAutoUnlockTime(time), Failure) << shape.name;

        // The POST answer set before the loop stays; only the resource that its Location names
        // changes with the shape. So the creation is accepted, and reading the new export back is
        // what fails.
        server_->On("GET", "/exports/new-1", shape.reply);
        OneClipExport created;
        IKyExport* made = nullptr;
        EXPECT_EQ(system_->CreateExport(created.record, made), Failure) << shape.name;
        EXPECT_EQ(made, nullptr) << shape.name;
        Owned<IKyExport> madeExport(made);

        server_->On("GET", "/manual_recordings/new-1", shape.reply);
        KyNewManualRecording recording;
        CopyText(recording.dataSourceId, "ds-1");
        IKyManualRecording* recorded = nullptr;
        EXPECT_EQ(system_->AddManualRecording(recording, recorded), Failure) << shape.name;
        EXPECT_EQ(recorded, nullptr) << shape.name;
        Owned<IKyManualRecording> madeRecording(recorded);
    }
    // Counted over the whole log without a baseline: four shapes with two re-reads give 8 lines,
    // and the line below expects 4. The longer texts leave out the lines that the export and the
    // recording may add.
    EXPECT_EQ(Count("Unable to refresh, the reply holds no JSON document"), 2 * Shapes().size());
    EXPECT_EQ(Count("Unable to get auto-unlock time, the reply holds no JSON document"), Shapes().size());
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

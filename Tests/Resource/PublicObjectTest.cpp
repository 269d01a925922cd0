// The public object pattern: construction, wiring by the factory, Refresh, setters,
// Delete and Clear, the capability and endpoint getters, the size protocol and the
// text-field rule, against the fake Lumenhaven system.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "Admin/KyUser.h"
#include "Core/TextField.h"
#include "FakeLumenhaven/ExportDocuments.h"
#include "FakeLumenhaven/FakeLumenhaven.h"
#include "FakeLumenhaven/UserDocuments.h"
#include "Recording/KyExport.h"
#include "Resource/PublicObject.h"
#include "Support/FakeServerTest.h"
#include "Support/TestWidget.h"

namespace KySdk {
namespace {

using Fake::Json;
using Fake::Reply;
using Testing::IKyWidget;
using Testing::KyWidget;
using Testing::WidgetItem;

// ---- the text-field rule ----

TEST(TextFieldTest, CopyCutsToTheFieldAndZeroesTheRest) {
    char field[6];
    // The field is filled with a visible letter first, so a byte that CopyText leaves alone shows
    // up as z in the comparisons below, which cover all six bytes and not just the text up to the
    // NUL.
    std::memset(field, 'z', sizeof field);
    CopyText(field, "abc");
    EXPECT_EQ(std::string(field, sizeof field), std::string("abc\0\0\0", 6));
    // Eight characters into six bytes: five are kept and the sixth holds the NUL, so the result is
    // abcde and the rest is dropped without an error.
    CopyText(field, "abcdefgh");
    EXPECT_EQ(std::string(field, sizeof field), std::string("abcde\0", 6));
    CopyText(field, "");
    EXPECT_EQ(std::string(field, sizeof field), std::string(6, '\0'));
    CopyText(field, 0, "ignored");  // no room: nothing written
    // A null field is accepted even with a size above zero. These two calls have no expectation;
    // they pass by returning without touching memory.
    CopyText(nullptr, 4, "ignored");
}

TEST(TextFieldTest, ReadStopsAtTheFieldsEnd) {
    char field[8];
    // No NUL anywhere in the eight bytes. ReadText must not run past the array, and it counts the
    // last byte as the NUL's place, so seven characters come back and not eight.
    std::memset(field, 'q', sizeof field);
    EXPECT_EQ(ReadText(field), std::string(7, 'q'));
    std::strcpy(field, "ab");
    EXPECT_EQ(ReadText(field), "ab");
    EXPECT_EQ(ReadText(nullptr, 10), "");
}

// ---- the size protocol ----

TEST(TextOutTest, TwoCallsHandTheTextOut) {
    const TextOutMessages messages{"note", "Unable to get note, not present"};
    int32_t size = 0;
    // The first call asks for the size: with no buffer and a size of 0 the answer is
    // InsufficientSize, and size becomes 11, ten characters and the NUL. Callers have to expect
    // this result rather than treat it as a failure.
    EXPECT_EQ(CopyTextOut("0123456789", nullptr, &size, messages), InsufficientSize);
    EXPECT_EQ(size, 11);
    std::vector<char> buffer(11, 'x');
    EXPECT_EQ(CopyTextOut("0123456789", buffer.data(), &size, messages), Ok);
    EXPECT_EQ(size, 11);
    EXPECT_EQ(std::string(buffer.data()), "0123456789");

    // On success the size stays what the caller passed in. It is not cut down to the 11 bytes
    // used, so it can't be read as the length of the text.
    int32_t larger = 40;
    std::vector<char> room(40, 'x');
    EXPECT_EQ(CopyTextOut("0123456789", room.data(), larger, messages), Ok);  // the reference form
    EXPECT_EQ(larger, 40);
    EXPECT_EQ(std::string(room.data()), "0123456789");
}

TEST(TextOutTest, ResultsOfTheSizeProtocol) {
    // The two message sets differ in how empty text is answered: rows with failsWhenEmpty expect
    // ActionUnavailable, rows with emptyAllowed treat it as text of length 0 that still needs one
    // byte for its NUL.
    const TextOutMessages failsWhenEmpty{"note", "Unable to get note, not present"};
    const TextOutMessages emptyAllowed{"script", ""};
    char buffer[16];
    const struct {
        const char* name;
        std::string text;
        const TextOutMessages& messages;
        bool withBuffer;
        int32_t size;
        KyResult result;
        // The needed size is written back just with InsufficientSize: abc with a size of 3 or -7
        // gives 4. The other results leave the size as it was, so 16 stays 16 after
        // ActionUnavailable and InvalidParameter.
        int32_t sizeAfter;
    } cases[] = {
        {"room for text and NUL", "abc", failsWhenEmpty, true, 4, Ok, 4},
        {"one byte short", "abc", failsWhenEmpty, true, 3, InsufficientSize, 4},
        {"negative size", "abc", failsWhenEmpty, true, -7, InsufficientSize, 4},
        {"empty text fails", "", failsWhenEmpty, true, 16, ActionUnavailable, 16},
        {"empty text allowed", "", emptyAllowed, true, 16, Ok, 16},
        {"empty text allowed needs the NUL", "", emptyAllowed, false, 0, InsufficientSize, 1},
        {"null buffer with enough room", "abc", failsWhenEmpty, false, 16, InvalidParameter, 16},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Refilled for each row, so text left by an earlier row can't satisfy a later one. For the
        // allowed empty text this proves that the NUL was really written over the x.
        std::memset(buffer, 'x', sizeof buffer);
        int32_t size = entry.size;
        EXPECT_EQ(CopyTextOut(entry.text, entry.withBuffer ? buffer : nullptr, &size, entry.messages), entry.result);
        EXPECT_EQ(size, entry.sizeAfter);
        if (entry.result == Ok) {
            EXPECT_EQ(std::string(buffer), entry.text);
        }
    }
    EXPECT_EQ(CopyTextOut("abc", buffer, nullptr, failsWhenEmpty), InvalidParameter);
}

// ---- owned arrays ----

TEST(OwnedArrayTest, MadeAndFreedWithTheirElements) {
    // Both outputs start with junk. A count of 0 must overwrite them with null and 0, and the old
    // pointer must not be followed or freed, since it points at nothing valid.
    IKyWidget** array = reinterpret_cast<IKyWidget**>(0x1);
    int32_t size = 9;
    MakeOwnedArray<KyWidget>(array, size, 0);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(size, 0);
    MakeOwnedArray<KyWidget>(array, size, 3);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(KyWidget::live.load(), 3);
    // The array holds pointers to separately reachable objects. Reading the last one shows that
    // the elements are built, with a zero record, and not just the pointer slots.
    EXPECT_EQ(array[2]->number, 0);
    // Freeing takes the elements and the array, then resets pointer and size through the
    // references. That reset is what makes the second call below harmless.
    FreeOwnedArray<KyWidget>(array, size);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(KyWidget::live.load(), 0);
    FreeOwnedArray<KyWidget>(array, size);  // again: nothing to free
}

// ---- objects against the fake system ----

class PublicObjectTest : public Testing::FakeServerTest {
protected:
    PublicObjectTest() : FakeServerTest(Debug) {}

    void SetUp() override {
        // The base fixture is set up before the parent is wired and torn down after the widget is
        // deleted, so the widget goes while the base fixture is still up.
        FakeServerTest::SetUp();
        WireParent(Testing::LoginRecordFor(server_, Testing::Access::Token(Testing::kWidgetToken)),
                   Testing::LinksDocument({{"self", "/widgets/parent"}}));
    }

    void TearDown() override {
        if (widget_ != nullptr) widget_->Delete();
        // Catches a widget leaked by any test of this fixture. The counter is shared by all
        // widgets, so one left over here would also upset the counts in later tests.
        EXPECT_EQ(KyWidget::live.load(), 0);
        FakeServerTest::TearDown();
    }

    // A widget made by the factory from `item`, wired to the parent.
    KyWidget& Make(const Json& item) {
        IKyWidget* made = nullptr;
        // The factory hands out the interface pointer; the cast below gets back to the concrete
        // class, which the tests need for GetResource. A second Make overwrites widget_, so the
        // earlier widget has to be deleted first.
        MakeObject<KyWidget>(parent_, made, Testing::ToJsonObject(item));
        widget_ = static_cast<KyWidget*>(made);
        return *widget_;
    }

    // Each link drives one action: edit is where the setters send their PATCH, the rename link
    // makes CanRename answer true, and the image link is the source of GetImageEndpoint.
    static Json EditableWidget(const std::string& name) {
        Json item = WidgetItem("w-1", name, 1,
                               {{"edit", "/widgets/w-1"},
                                {"/tarno/rel/rename", "/widgets/w-1/rename"},
                                {"/tarno/rel/image", "/widgets/w-1/image.png"}});
        item["note"] = "first note";
        return item;
    }

    // The widget that TearDown deletes. A test that calls Delete itself must set this to null, or
    // the object is deleted twice.
    KyWidget* widget_ = nullptr;
};

TEST_F(PublicObjectTest, NewObjectHasAZeroRecordAndAnUnwiredResource) {
    auto* widget = new KyWidget();
    EXPECT_FALSE(widget->enabled);
    // Compares the whole array by its size, so every byte of id has to be zero and not just the
    // first.
    EXPECT_EQ(std::string(widget->id, sizeof widget->id), std::string(sizeof widget->id, '\0'));
    EXPECT_EQ(widget->number, 0);
    EXPECT_EQ(widget->GetResource().GetLoginInfo(), nullptr);
    EXPECT_EQ(widget->Refresh(), Ok);                  // hides the missing link
    EXPECT_EQ(widget->SetName("x"), ActionUnavailable);  // nothing to send to
    IKyWidget* neighbour = nullptr;
    EXPECT_EQ(widget->GetNeighbour(neighbour), ActionUnavailable);
    EXPECT_EQ(server_.RequestCount(), 0u);
    EXPECT_EQ(widget->Delete(), Ok);
}

TEST_F(PublicObjectTest, FactoryWiresTheObjectAndFillsItsRecord) {
    Json item = WidgetItem("w-7", "a name that is longer than the field", 7);
    item["enabled"] = true;
    KyWidget& widget = Make(item);
    EXPECT_TRUE(widget.enabled);
    EXPECT_STREQ(widget.id, "w-7");
    EXPECT_STREQ(widget.name, "a name that is ");  // 15 bytes and the NUL
    EXPECT_EQ(widget.number, 7);
    ASSERT_NE(widget.GetResource().GetLoginInfo(), nullptr);
    EXPECT_EQ(widget.GetResource().GetConnection(), parent_.GetConnection());
    EXPECT_STREQ(widget.GetResource().GetLoginInfo()->authToken, "auth_token=tok-1");
    EXPECT_EQ(widget.GetResource().GetLink("self"), "/widgets/w-7");
    // The record and links come from the item handed to the factory; making an object costs no
    // request.
    EXPECT_EQ(server_.RequestCount(), 0u);
}

// An item of a larger document (a collection page) is kept as the object's own text:
// the object holds no share of the page, and reads the same members and links.
TEST_F(PublicObjectTest, ObjectMadeFromAPageItemHoldsNoShareOfThePage) {
    Json page = Json::Object();
    page["items"] = Json::Array();
    page["items"].Push(EditableWidget("from a page"));
    const JsonObject document = Testing::ToJsonObject(page);
    const JsonObject item = document.GetObjectArray("items").front();
    // Counted after item was taken from the page, so any share that item itself holds is in the
    // number already and the comparison measures MakeObject alone.
    const long sharersBefore = document.GetDocument().use_count();
    IKyWidget* made = nullptr;
    MakeObject<KyWidget>(parent_, made, item);
    widget_ = static_cast<KyWidget*>(made);

    EXPECT_EQ(document.GetDocument().use_count(), sharersBefore);
    EXPECT_STREQ(widget_->name, "from a page");
    EXPECT_EQ(widget_->GetResource().GetLink("edit"), "/widgets/w-1");
    EXPECT_EQ(widget_->GetResource().GetDocument().GetString("note"), "first note");
}

TEST_F(PublicObjectTest, ItemWithoutLinksGivesFieldsButNoActions) {
    KyWidget& widget = Make(Json::Object({{"id", "bare"}, {"number", 3}}));
    EXPECT_STREQ(widget.id, "bare");
    EXPECT_EQ(widget.number, 3);
    EXPECT_EQ(widget.SetNumber(4), ActionUnavailable);
    // Starts as true so that the false below must have been written by the call. A missing link is
    // a normal answer here, Ok with false, while the setter above reports ActionUnavailable.
    bool canRename = true;
    EXPECT_EQ(widget.CanRename(canRename), Ok);
    EXPECT_FALSE(canRename);
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(PublicObjectTest, RefreshReadsTheRecordAgain) {
    KyWidget& widget = Make(WidgetItem("w-1", "old", 1));
    server_.On("GET", "/widgets/w-1", Reply::Document(WidgetItem("w-1", "new", 2)));
    EXPECT_EQ(widget.Refresh(), Ok);
    EXPECT_STREQ(widget.name, "new");
    EXPECT_EQ(widget.number, 2);

    server_.On("GET", "/widgets/w-1", Reply::Error(404, "NotFound", "gone"));
    EXPECT_EQ(widget.Refresh(), Ok);  // the failure stays hidden, the record as it was
    EXPECT_STREQ(widget.name, "new");
    EXPECT_EQ(widget.number, 2);
}

TEST_F(PublicObjectTest, SetterPatchesTheEditLinkAndShowsTheServersValue) {
    KyWidget& widget = Make(EditableWidget("old"));
    server_.On("PATCH", "/widgets/w-1", Reply::NoContent());
    // The GET answers with a name other than the one sent. Finding Server Name in the record shows
    // that the setter reads the object again after the PATCH and does not copy its own argument.
    server_.On("GET", "/widgets/w-1", Reply::Document(EditableWidget("Server Name")));
    EXPECT_EQ(widget.SetName("new \"name\""), Ok);
    EXPECT_STREQ(widget.name, "Server Name");

    const auto patches = server_.RequestsTo("PATCH", "/widgets/w-1");
    ASSERT_EQ(patches.size(), 1u);
    // The patch carries just the changed member, and the quotes inside the name are escaped.
    EXPECT_EQ(patches[0].body, R"({"name":"new \"name\""})");
    EXPECT_EQ(patches[0].Header("Content-Type"), "application/vnd.tarno.patch+json");
    EXPECT_EQ(server_.RequestsTo("GET", "/widgets/w-1").size(), 1u);
}

TEST_F(PublicObjectTest, SetterBodiesForEachKindOfValue) {
    KyWidget& widget = Make(EditableWidget("w"));
    server_.On("PATCH", "/widgets/w-1", Reply::NoContent());
    server_.On("GET", "/widgets/w-1", Reply::Document(EditableWidget("w")));
    // Four setters, four patches of one member each. Numbers and booleans go out bare, Enable and
    // Disable write the same member, and a kind is sent as its word: 1 becomes round.
    EXPECT_EQ(widget.SetNumber(-12), Ok);
    EXPECT_EQ(widget.Enable(), Ok);
    EXPECT_EQ(widget.Disable(), Ok);
    EXPECT_EQ(widget.SetKind(1), Ok);
    const auto patches = server_.RequestsTo("PATCH", "/widgets/w-1");
    // An assertion that ends the test, because the lines below index up to patches[3].
    ASSERT_EQ(patches.size(), 4u);
    EXPECT_EQ(patches[0].body, R"({"number":-12})");
    EXPECT_EQ(patches[1].body, R"({"enabled":true})");
    EXPECT_EQ(patches[2].body, R"({"enabled":false})");
    EXPECT_EQ(patches[3].body, R"({"kind":"round"})");
}

TEST_F(PublicObjectTest, RefusedSetterGivesTheServersCodeAndKeepsTheRecord) {
    KyWidget& widget = Make(EditableWidget("old"));
    server_.On("PATCH", "/widgets/w-1", Reply::Error(409, "Conflict", "taken"));
    EXPECT_EQ(widget.SetName("new"), Conflict);
    EXPECT_STREQ(widget.name, "old");
    // After a refused PATCH the setter stops: no GET follows, so the record keeps the old name.
    EXPECT_TRUE(server_.RequestsTo("GET", "/widgets/w-1").empty());
}

TEST_F(PublicObjectTest, SetterRefusesWhatCannotBeSent) {
    KyWidget& widget = Make(EditableWidget("old"));
    // The widget has an edit link, so these refusals come from the values alone. Both are decided
    // before anything is sent, as the request count of 0 shows.
    EXPECT_EQ(widget.SetKind(0), InvalidParameter);
    EXPECT_EQ(Count("Unable to set kind using kUnknown"), 1u);
    EXPECT_EQ(widget.SetName(nullptr), InvalidParameter);
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(PublicObjectTest, CapabilityAndEndpointComeFromTheLinks) {
    KyWidget& widget = Make(EditableWidget("w"));
    bool canRename = false;
    EXPECT_EQ(widget.CanRename(canRename), Ok);
    EXPECT_TRUE(canRename);

    // The document holds a path, but the getter returns a full address: scheme, host and port of
    // the connected server, then the path.
    const std::string expected = "https://127.0.0.1:" + std::to_string(server_.Port()) + "/widgets/w-1/image.png";
    int32_t size = 0;
    EXPECT_EQ(widget.GetImageEndpoint(nullptr, &size), InsufficientSize);
    EXPECT_EQ(size, static_cast<int32_t>(expected.size() + 1));
    std::vector<char> buffer(static_cast<size_t>(size));
    EXPECT_EQ(widget.GetImageEndpoint(buffer.data(), &size), Ok);
    EXPECT_EQ(std::string(buffer.data()), expected);
    EXPECT_EQ(Count("Unable to get the image endpoint, insufficient buffer size provided"), 1u);

    // The first widget is released and the pointer cleared before Make stores the next one in
    // widget_.
    widget.Delete();
    widget_ = nullptr;
    KyWidget& bare = Make(WidgetItem("w-2", "bare"));
    // With no image link the getter reports ActionUnavailable before the size matters: 5 stays 5,
    // and no needed size is written.
    int32_t unchanged = 5;
    EXPECT_EQ(bare.GetImageEndpoint(nullptr, &unchanged), ActionUnavailable);
    EXPECT_EQ(unchanged, 5);
    EXPECT_EQ(Count("Unable to get the image endpoint, not present"), 1u);
}

TEST_F(PublicObjectTest, DeleteReleasesTheObject) {
    KyWidget& widget = Make(WidgetItem("w-1", "w"));
    EXPECT_EQ(KyWidget::live.load(), 1);
    EXPECT_EQ(widget.Delete(), Ok);
    widget_ = nullptr;
    EXPECT_EQ(KyWidget::live.load(), 0);
    EXPECT_EQ(server_.RequestCount(), 0u);  // releasing is no request
}

TEST_F(PublicObjectTest, ClearDropsTheConnectionWithTheRecord) {
    KyWidget& widget = Make(EditableWidget("w"));
    widget.Clear();
    EXPECT_EQ(widget.GetResource().GetLoginInfo(), nullptr);
    EXPECT_STREQ(widget.id, "");
    EXPECT_STREQ(widget.name, "");
    EXPECT_EQ(widget.number, 0);
    // 64 bytes are ample for the note this widget had, so ActionUnavailable means that Clear
    // dropped the document and not that the buffer was too small.
    int32_t size = 64;
    char note[64];
    EXPECT_EQ(widget.GetNote(note, &size), ActionUnavailable);
    EXPECT_EQ(widget.SetName("x"), ActionUnavailable);
    EXPECT_EQ(server_.RequestCount(), 0u);
}

// Objects made from a parent that has no connection share one that sends nothing: a
// request through either is refused unsent, as through a connection of its own.
TEST_F(PublicObjectTest, ObjectsOfAnUnwiredParentShareOneConnectionThatSendsNothing) {
    const Orrery::OrrBase unwired;
    IKyWidget* first = nullptr;
    IKyWidget* second = nullptr;
    MakeObject<KyWidget>(unwired, first, Testing::ToJsonObject(EditableWidget("first")));
    MakeObject<KyWidget>(unwired, second, Testing::ToJsonObject(EditableWidget("second")));
    const Orrery::ConnectionPtr connection = static_cast<KyWidget*>(first)->GetResource().GetConnection();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(static_cast<KyWidget*>(second)->GetResource().GetConnection(), connection);
    EXPECT_STREQ(first->name, "first");
    // Failure and not ActionUnavailable: the edit link is in the document, so the setter gets as
    // far as sending and the shared connection refuses. A widget with no link at all stops
    // earlier.
    EXPECT_EQ(first->SetName("x"), Failure);
    EXPECT_EQ(second->Refresh(), Ok);
    EXPECT_STREQ(second->name, "second");
    EXPECT_EQ(server_.RequestCount(), 0u);
    // These two are not held in widget_, so the test releases them itself before TearDown counts
    // the live widgets.
    first->Delete();
    second->Delete();
}

// ---- what the destructor leaves in memory ----

// The bytes that an object of class T leaves behind: built in storage of the test's own,
// wired and filled from a document, then ended by its destructor alone, so that its
// storage can be read afterwards (reading the memory of an object released with Delete
// would be undefined). `from` and `to` bound the record's members, from the first
// member to the end of the last.
struct LeftBehind {
    std::string before;  // the storage while the object lived
    std::string after;   // and after its destructor
    std::size_t from = 0;
    std::size_t to = 0;
};

// T is named by the caller and Interface is deduced from the member pointers. First and last must
// be the first and last declared members of the record, or the range checked later is wrong.
template <typename T, typename Interface, typename First, typename Last>
LeftBehind DestroyInOwnStorage(const Orrery::OrrBase& parent, const Json& document, First Interface::*first,
                               Last Interface::*last) {
    alignas(T) unsigned char storage[sizeof(T)];
    // Built in place, so it must be ended by the explicit destructor call below and not by Delete:
    // the storage belongs to this function's stack frame and stays readable afterwards.
    T* object = new (storage) T();
    object->Wire(parent, Testing::ToJsonObject(document));
    const auto offset = [&](const void* member) {
        return static_cast<std::size_t>(static_cast<const unsigned char*>(member) - storage);
    };
    LeftBehind left;
    left.from = offset(&(object->*first));
    // One past the last member, so the range runs from left.from up to but not including left.to,
    // and the last member's own bytes are inside it.
    left.to = offset(&(object->*last) + 1);
    left.before.assign(reinterpret_cast<const char*>(storage), sizeof storage);
    object->~T();
    left.after.assign(reinterpret_cast<const char*>(storage), sizeof storage);
    return left;
}

TEST_F(PublicObjectTest, DestructorLeavesNoTextOfTheRecordBehind) {
    Fake::UserSpec user("u-71", "ada.account");
    user.email = "ada.mail@example.net";
    user.note = "a note on the night shift";
    user.phones = {{"+1 555 0100", "work"}};
    const LeftBehind users =
        DestroyInOwnStorage<KyUser>(parent_, Fake::UserDocument(user), &IKyUser::domain, &IKyUser::phoneNumbers);
    Fake::ExportSpec exported("e-71", "Night export");
    const LeftBehind exports = DestroyInOwnStorage<KyExport>(parent_, Fake::ExportDocument(exported),
                                                             &IKyExport::isProtected, &IKyExport::statusReason);
    const struct {
        const LeftBehind& left;
        std::vector<std::string> texts;
    } cases[] = {{users, {"ada.account", "ada.mail@example.net", "a note on the night shift", "u-71", "Quill"}},
                 {exports, {"Night export", "e-71", "/exports/e-71"}}};
    for (const auto& c : cases) {
        for (const std::string& text : c.texts) {
            // Each text must be found while the object lives; otherwise its absence afterwards
            // would prove nothing. The search sees the object's own bytes, not memory its members
            // point to.
            EXPECT_NE(c.left.before.find(text), std::string::npos) << text;
            EXPECT_EQ(c.left.after.find(text), std::string::npos) << text;
        }
        // The texts are looked for in the whole object, but the all-zero check covers just the
        // record's range, as other parts of the object may leave nonzero bytes.
        const std::string record = c.left.after.substr(c.left.from, c.left.to - c.left.from);
        EXPECT_EQ(record.find_first_not_of('\0'), std::string::npos) << "a byte of the record is not zero";
    }
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(PublicObjectTest, PlainRecordIsFilledWithoutAConnection) {
    Testing::IKyBadge* badge = nullptr;
    MakeObject<Testing::KyBadge>(parent_, badge, Testing::ToJsonObject(Json::Object({{"label", "L"}, {"x", 1}})));
    ASSERT_NE(badge, nullptr);
    EXPECT_STREQ(badge->label, "L");
    EXPECT_FLOAT_EQ(badge->x, 1.0f);
    // The badge is not held in widget_, so TearDown would not release it.
    EXPECT_EQ(badge->Delete(), Ok);
}

}  // namespace
}  // namespace KySdk

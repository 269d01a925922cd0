// Data objects against the fake system: the record, the stored text of any size handed
// out by the two-call protocol, its replacement, the delete on the server, the owning
// user and the system's collection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeLumenhaven/StorageDocuments.h"
#include "FakeLumenhaven/UserDocuments.h"
#include "IKyDataObject.h"
#include "IKyUser.h"
#include "Recording/KyDataObject.h"
#include "Support/KindTest.h"

using namespace KySdk;
using KySdk::Testing::Owned;
using KySdk::Testing::SameJsonText;

namespace {

// Taken from the fake's own helper, so the replies set here and the requests looked up by path
// mean the same object.
const std::string kPath = Fake::DataObjectPath("do-1");

// Objects are made directly from documents, so a count of requests starts at 0 without a login;
// the listing test alone logs in.
class DataObjectTest : public KySdk::Testing::KindTest {
protected:
    Owned<IKyDataObject> FromDocument(const Fake::Json& document) {
        return Make<KyDataObject, IKyDataObject>(document);
    }
    Owned<IKyDataObject> MakeObject(const Fake::DataObjectSpec& spec) {
        return FromDocument(Fake::DataObjectDocument(spec));
    }
    // A literal ends up here, so MakeObject("old") sets the stored text and leaves the id at
    // "do-1".
    Owned<IKyDataObject> MakeObject(const std::string& data) {
        Fake::DataObjectSpec spec("do-1");
        spec.data = data;
        return MakeObject(spec);
    }

    // Serves the object, whose reads give `stored` as its data (the server's state after
    // a change).
    void ServeStoring(const std::string& stored) {
        Fake::ServeDataObject(*server_, Fake::DataObjectSpec("do-1"));
        Fake::DataObjectSpec after("do-1");
        after.data = stored;
        // Set after ServeDataObject so that this reply is the one a read gets. SetData reads the
        // object again after its PATCH, and the text it then holds comes from here.
        server_->On("GET", kPath, Fake::Reply::Document(Fake::DataObjectDocument(after)));
    }

    // The stored text by the two-call protocol.
    std::string DataOf(IKyDataObject& object) {
        int32_t size = 0;
        if (object.GetData(nullptr, size) != InsufficientSize) return "<no size>";
        std::string buffer(static_cast<size_t>(size), 'x');
        // Kept for comparison: a successful copy must leave size at the value the first call
        // reported.
        const int32_t given = size;
        if (object.GetData(&buffer[0], size) != Ok || size != given) return "<not copied>";
        buffer.resize(buffer.size() - 1);  // the NUL
        return buffer;
    }
};

// The fixed fields are cut, the data is not. The id has 73 characters and the client type 72, and
// 63 of each remain, while all 5000 characters of data come back.
TEST_F(DataObjectTest, FillsTheRecordAndKeepsTheStoredTextWhole) {
    Fake::DataObjectSpec spec("do-" + std::string(70, '1'));
    spec.clientType = "com.example." + std::string(60, 'c');
    spec.owner = "operator-7";
    spec.data = std::string(5000, 'z');
    auto object = MakeObject(spec);
    EXPECT_EQ(std::string(object->id), spec.id.substr(0, 63));
    EXPECT_EQ(std::string(object->clientType), spec.clientType.substr(0, 63));
    EXPECT_STREQ(object->owner, "operator-7");
    EXPECT_EQ(DataOf(*object), std::string(5000, 'z'));
    // GetData answers from what the object holds and asks the server for nothing.
    EXPECT_EQ(server_->RequestCount(), 0u);
}

// The text has 16 characters, so 17 bytes are needed with the closing NUL.
TEST_F(DataObjectTest, GetDataByTheTwoCallSizeProtocol) {
    const std::string data = "{\"layout\":\"2x2\"}";
    const int32_t needed = static_cast<int32_t>(data.size() + 1);
    auto object = MakeObject(data);

    int32_t size = 0;
    EXPECT_EQ(object->GetData(nullptr, size), InsufficientSize);
    EXPECT_EQ(size, needed);
    EXPECT_EQ(CountAt("<debug>", "Unable to get data, insufficient buffer size provided"), 1u);

    char small[8] = "keep";
    size = sizeof small;
    // Eight bytes are too few for 17. The call must leave the buffer alone, not copy a part, and
    // report the needed size.
    EXPECT_EQ(object->GetData(small, size), InsufficientSize);
    EXPECT_EQ(size, needed);
    EXPECT_STREQ(small, "keep");

    // Exactly the reported size, with no spare byte, must be enough; size already holds it from
    // the refused call.
    std::string exact(static_cast<size_t>(needed), 'x');
    EXPECT_EQ(object->GetData(&exact[0], size), Ok);
    EXPECT_EQ(size, needed);
    EXPECT_STREQ(exact.c_str(), data.c_str());
}

// An empty text and a missing "data" member look the same to the caller: ActionUnavailable, with
// buffer and size left as they were.
TEST_F(DataObjectTest, EmptyOrAbsentDataIsNotAvailable) {
    Fake::Json absent = Fake::DataObjectDocument(Fake::DataObjectSpec("do-2"));
    absent.Erase("data");
    std::vector<Owned<IKyDataObject>> objects;
    objects.push_back(MakeObject(std::string()));
    objects.push_back(FromDocument(absent));
    for (auto& object : objects) {
        char buffer[16] = "keep";
        int32_t size = sizeof buffer;
        EXPECT_EQ(object->GetData(buffer, size), ActionUnavailable);
        EXPECT_EQ(size, static_cast<int32_t>(sizeof buffer));
        EXPECT_STREQ(buffer, "keep");
    }
    // One warning for each of the two objects.
    EXPECT_EQ(CountAt("<warn> ", "Unable to get data, not available"), 2u);
}

// The order matters: the change is sent first and the object read afterwards, so it ends up with
// what the server stores. The quotes and the line break have to survive the escaping in both
// directions.
TEST_F(DataObjectTest, SetDataPatchesEditThenReadsTheObjectAgain) {
    ServeStoring("new \"layout\"\n");
    auto object = MakeObject("old");

    EXPECT_EQ(object->SetData("new \"layout\"\n"), Ok);
    const auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "PATCH");
    EXPECT_EQ(requests[0].path, kPath);
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/vnd.tarno.patch+json");
    EXPECT_TRUE(SameJsonText(requests[0].body, R"({"data":"new \"layout\"\n"})"));
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(DataOf(*object), "new \"layout\"\n");
}

// An empty text is a valid value to send, unlike a null pointer. Reading it back gives
// ActionUnavailable, since empty data counts as not available.
TEST_F(DataObjectTest, SetDataWithAnEmptyTextStoresAnEmptyText) {
    ServeStoring("");
    auto object = MakeObject("old");
    EXPECT_EQ(object->SetData(""), Ok);
    ASSERT_EQ(server_->RequestsTo("PATCH", kPath).size(), 1u);
    EXPECT_EQ(server_->RequestsTo("PATCH", kPath)[0].body, R"({"data":""})");
    int32_t size = 16;
    char buffer[16];
    EXPECT_EQ(object->GetData(buffer, size), ActionUnavailable);
}

TEST_F(DataObjectTest, TheRecordOfAChangeGivesTheDataLengthNotTheData) {
    // Application data of any size would flood the Info log; its length is what an
    // operator needs there.
    Fake::ServeDataObject(*server_, Fake::DataObjectSpec("do-1"));
    auto object = MakeObject("old");
    const std::string data(5000, 'q');
    EXPECT_EQ(object->SetData(data.c_str()), Ok);
    ASSERT_EQ(server_->RequestsTo("PATCH", kPath).size(), 1u);
    // The request carries all 5000 characters; only the log entry is shortened to the length.
    EXPECT_EQ(server_->RequestsTo("PATCH", kPath)[0].body, "{\"data\":\"" + data + "\"}");
    EXPECT_EQ(CountAt("<info> ", "Set property: data of 5000 bytes"), 1u);
    // A run of 100 is searched for, so an excerpt of the data in the log would be found too, not
    // just the whole text.
    EXPECT_EQ(CountAt("<info> ", std::string(100, 'q')), 0u);
}

// Three ways to fail: a null text and an object without links are refused before anything is sent,
// and a refusal by the server is passed on as its own result.
TEST_F(DataObjectTest, SetDataThatCannotBeSentOrIsRefused) {
    auto object = MakeObject("kept");
    EXPECT_EQ(object->SetData(nullptr), InvalidParameter);
    EXPECT_EQ(server_->RequestCount(), 0u);

    Fake::Json noLinks = Fake::DataObjectDocument(Fake::DataObjectSpec("do-1"));
    noLinks.Erase("_links");
    EXPECT_EQ(FromDocument(noLinks)->SetData("x"), ActionUnavailable);
    EXPECT_EQ(CountAt("<warn> ", "Unable to set property, action unavailable"), 1u);
    EXPECT_EQ(server_->RequestCount(), 0u);

    server_->On("PATCH", kPath, Fake::Reply::Error(400, "InvalidValue", "too long"));
    EXPECT_EQ(object->SetData("x"), InvalidValue);
    // After a refused change there is nothing new to read, so no GET follows and the object keeps
    // its old text.
    EXPECT_TRUE(server_->RequestsTo("GET", kPath).empty());
    EXPECT_EQ(DataOf(*object), "kept");
}

// Deletes the object on the server; the local one remains and is still released by its owner.
TEST_F(DataObjectTest, DeleteDataObjectRemovesItOnTheServer) {
    Fake::ServeDataObject(*server_, Fake::DataObjectSpec("do-1"));
    auto object = MakeObject("x");
    EXPECT_EQ(object->DeleteDataObject(), Ok);
    EXPECT_EQ(server_->RequestsTo("DELETE", kPath).size(), 1u);
    EXPECT_EQ(Count("Deleted the object data_object"), 1u);

    auto unlinked = FromDocument(Fake::Json::Object({{"id", "do-9"}}));
    EXPECT_EQ(unlinked->DeleteDataObject(), ActionUnavailable);
    EXPECT_EQ(CountAt("<warn> ", "Unable to delete data_object, action unavailable"), 1u);
}

TEST_F(DataObjectTest, RefreshReplacesTheStoredTextWholeAndKeepsItWhenTheReadFails) {
    Fake::DataObjectSpec longer("do-1");
    // Much longer than the text it replaces, so storage sized for the first text would not do.
    longer.data = std::string(3000, 'l');
    server_->On("GET", kPath, Fake::Reply::Document(Fake::DataObjectDocument(longer)));
    auto object = MakeObject("short");
    EXPECT_EQ(object->Refresh(), Ok);
    EXPECT_EQ(DataOf(*object), std::string(3000, 'l'));

    server_->On("GET", kPath, Fake::Reply::Error(500, "OperationFailed", "down"));
    // A failed read still gives Ok, so the result doesn't tell a caller whether the text is fresh;
    // the last text read is kept.
    EXPECT_EQ(object->Refresh(), Ok);
    EXPECT_EQ(DataOf(*object), std::string(3000, 'l'));
}

// Listed items are complete: the second one gives its stored text as well as its id and client
// type.
TEST_F(DataObjectTest, TheSystemListsItsDataObjects) {
    std::vector<Fake::Json> items;
    for (const char* id : {"do-1", "do-2"}) items.push_back(Fake::DataObjectDocument(Fake::DataObjectSpec(id)));
    server_->ServeCollection("/data_objects", "data_objects", items);
    IKySystem* system = LogIn(Token());
    ASSERT_NE(system, nullptr);

    auto objects = KySdk::Testing::ListByTwoCalls<IKyDataObject>(
        [&](KyCollection<IKyDataObject>& collection) { return system->GetDataObjects(collection); }, 2);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_STREQ(objects[1]->id, "do-2");
    EXPECT_STREQ(objects[1]->clientType, "com.example.console.layout");
    EXPECT_EQ(DataOf(*objects[1]), Fake::DataObjectSpec("do-2").data);
}

// The user is fetched with one request when asked for. An object without an owner link refuses
// with ActionUnavailable, while a user the server no longer has gives Failure; in both cases the
// pointer stays null.
TEST_F(DataObjectTest, TheOwningUserIsTheRelatedObject) {
    server_->On("GET", "/users/operator-7", Fake::Reply::Document(Fake::UserDocument({"operator-7", "night"})));
    auto object = MakeObject(Fake::DataObjectSpec("do-1"));
    IKyUser* raw = nullptr;
    ASSERT_EQ(object->GetUser(raw), Ok);
    Owned<IKyUser> user(raw);
    EXPECT_STREQ(user->id, "operator-7");
    EXPECT_STREQ(user->name, "night");
    ASSERT_EQ(server_->RequestCount(), 1u);
    EXPECT_EQ(server_->RequestsTo("GET", "/users/operator-7").size(), 1u);

    IKyUser* untouched = nullptr;
    EXPECT_EQ(FromDocument(Fake::Json::Object({{"id", "do-2"}}))->GetUser(untouched), ActionUnavailable);
    EXPECT_EQ(CountAt("<warn> ", "Unable to get user, action unavailable"), 1u);
    server_->On("GET", "/users/operator-7", Fake::Reply::Error(404, "NotFound", "gone"));
    EXPECT_EQ(object->GetUser(untouched), Failure);
    EXPECT_EQ(untouched, nullptr);
}

}  // namespace

// Manual recordings against the fake system: the record, the reset of the expiration
// timers, the delete on the server, the recorded data source and the system's
// collection.
#include <gtest/gtest.h>

#include <string>

#include "FakeLumenhaven/StorageDocuments.h"
#include "IKyDataSource.h"
#include "IKyManualRecording.h"
#include "Recording/KyManualRecording.h"
#include "Support/KindTest.h"

using namespace KySdk;
using KySdk::Testing::Owned;

namespace {

class ManualRecordingTest : public KySdk::Testing::KindTest {
protected:
    Owned<IKyManualRecording> MakeRecording(const Fake::Json& document) {
        return Make<KyManualRecording, IKyManualRecording>(document);
    }
    Owned<IKyManualRecording> MakeRecording(const Fake::ManualRecordingSpec& spec) {
        return MakeRecording(Fake::ManualRecordingDocument(spec));
    }
    // The id stays in the document and just the links go, so an ActionUnavailable from this object
    // is down to the missing link and not to an empty record.
    Owned<IKyManualRecording> WithoutLinks() {
        Fake::Json document = Fake::ManualRecordingDocument(Fake::ManualRecordingSpec("mr-1"));
        document.Erase("_links");
        return MakeRecording(document);
    }
};

TEST_F(ManualRecordingTest, FillsTheRecordAndCutsEachTextToItsField) {
    // The id is 3 + 80 = 83 characters long, and 63 of them survive: "mr-" and sixty times 'i'.
    Fake::ManualRecordingSpec spec("mr-" + std::string(80, 'i'));
    spec.dataSourceId = std::string(1100, 'd');  // a list of ids can be long
    spec.owner = "operator-7";
    spec.time = "2024-05-01T12:00:00Z";
    auto recording = MakeRecording(spec);
    EXPECT_EQ(std::string(recording->dataSourceId), std::string(1023, 'd'));
    EXPECT_EQ(std::string(recording->id), ("mr-" + std::string(80, 'i')).substr(0, 63));
    EXPECT_STREQ(recording->owner, "operator-7");
    EXPECT_STREQ(recording->time, "2024-05-01T12:00:00Z");
    // Filling the record takes the document alone; nothing is fetched to complete it.
    EXPECT_EQ(server_->RequestCount(), 0u);

    // Members that the document lacks become empty strings, so a caller can read each text field
    // without a check.
    auto sparse = MakeRecording(Fake::Json::Object({{"id", "mr-0"}}));
    EXPECT_STREQ(sparse->dataSourceId, "");
    EXPECT_STREQ(sparse->owner, "");
    EXPECT_STREQ(sparse->time, "");
}

TEST_F(ManualRecordingTest, ResetExpirationPostsWithoutABodyAndLeavesTheRecord) {
    const Fake::ManualRecordingSpec spec("mr-1");
    Fake::ServeManualRecording(*server_, spec);  // the reset's reply carries later times
    auto recording = MakeRecording(spec);

    EXPECT_EQ(recording->ResetExpiration(), Ok);
    const auto posts = server_->RequestsTo("POST", "/manual_recordings/mr-1/refresh");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, "");
    EXPECT_FALSE(posts[0].HasHeader("Content-Type"));
    EXPECT_EQ(posts[0].Header("Cookie"), "auth_token=" + KySdk::Testing::TestToken);
    EXPECT_STREQ(recording->time, "2024-05-01T12:00:00Z");  // not re-read
    EXPECT_EQ(CountAt("<info> ", "Successfully reset expiration timers"), 1u);

    // The GET reply changes after the reset, so 13:00 can reach the record through Refresh alone.
    Fake::ManualRecordingSpec later = spec;
    later.time = "2024-05-01T13:00:00Z";
    server_->On("GET", "/manual_recordings/mr-1", Fake::Reply::Document(Fake::ManualRecordingDocument(later)));
    EXPECT_EQ(recording->Refresh(), Ok);
    EXPECT_STREQ(recording->time, "2024-05-01T13:00:00Z");
}

TEST_F(ManualRecordingTest, ResetExpirationWithoutItsLinkOrRefused) {
    EXPECT_EQ(WithoutLinks()->ResetExpiration(), ActionUnavailable);
    EXPECT_EQ(CountAt("<warn> ", "Unable to reset expiration timers, action unavailable"), 1u);
    // This has to be checked before the second half, which does send a request.
    EXPECT_EQ(server_->RequestCount(), 0u);

    server_->On("POST", "/manual_recordings/mr-1/refresh", Fake::Reply::Error(410, "OperationFailed", "expired"));
    EXPECT_EQ(MakeRecording(Fake::ManualRecordingSpec("mr-1"))->ResetExpiration(), OperationFailed);
    // Covers both halves: neither the missing link nor the refusal may log a success.
    EXPECT_EQ(Count("Successfully reset expiration timers"), 0u);
}

TEST_F(ManualRecordingTest, DeleteManualRecordingRemovesItOnTheServer) {
    const Fake::ManualRecordingSpec spec("mr-1");
    Fake::ServeManualRecording(*server_, spec);
    auto recording = MakeRecording(spec);
    EXPECT_EQ(recording->DeleteManualRecording(), Ok);
    ASSERT_EQ(server_->RequestsTo("DELETE", "/manual_recordings/mr-1").size(), 1u);
    EXPECT_EQ(Count("Deleted the object manual_recording"), 1u);
    EXPECT_STREQ(recording->id, "mr-1");  // the object itself stays until Delete

    // A recording without links fails before it sends a DELETE.
    EXPECT_EQ(WithoutLinks()->DeleteManualRecording(), ActionUnavailable);
    EXPECT_EQ(CountAt("<warn> ", "Unable to delete manual_recording, action unavailable"), 1u);
    // The same object is used again after its successful delete. It still has its link, so the
    // request goes out and the server's refusal is what the caller gets.
    server_->On("DELETE", "/manual_recordings/mr-1", Fake::Reply::Error(409, "ResourceLocked", "recording"));
    EXPECT_EQ(recording->DeleteManualRecording(), ResourceLocked);
}

TEST_F(ManualRecordingTest, DataSourceIsTheRelatedObject) {
    Fake::ManualRecordingSpec spec("mr-1");
    spec.dataSourceId = "ds-4";
    server_->On("GET", "/data_sources/ds-4", Fake::Reply::Document(Fake::DataSourceDocument({"ds-4", "Gate"})));
    auto recording = MakeRecording(spec);

    IKyDataSource* raw = nullptr;
    ASSERT_EQ(recording->GetDataSource(raw), Ok);
    // The getter hands over an object that the caller owns, so it goes into Owned as soon as the
    // call is known to have succeeded.
    Owned<IKyDataSource> source(raw);
    EXPECT_STREQ(source->name, "Gate");
    EXPECT_EQ(source->dataInterfaceSize, 1);

    server_->On("GET", "/data_sources/ds-4", Fake::Reply::Error(404, "NotFound", "gone"));
    // The address is a marker that is compared and never followed. Null would not do, since a
    // getter that cleared its output on failure would then look the same as one that left it
    // alone.
    IKyDataSource* untouched = reinterpret_cast<IKyDataSource*>(0x1);
    EXPECT_EQ(recording->GetDataSource(untouched), Failure);
    EXPECT_EQ(WithoutLinks()->GetDataSource(untouched), ActionUnavailable);
    EXPECT_EQ(untouched, reinterpret_cast<IKyDataSource*>(0x1));
}

TEST_F(ManualRecordingTest, TheSystemListsItsManualRecordings) {
    std::vector<Fake::Json> items;
    for (const char* id : {"mr-1", "mr-2", "mr-3"}) {
        items.push_back(Fake::ManualRecordingDocument(Fake::ManualRecordingSpec(id)));
        Fake::ServeManualRecording(*server_, Fake::ManualRecordingSpec(id));
    }
    server_->ServeCollection("/manual_recordings", "manual_recordings", items);
    IKySystem* system = LogIn(Token());
    ASSERT_NE(system, nullptr);

    auto recordings = KySdk::Testing::ListByTwoCalls<IKyManualRecording>(
        [&](KyCollection<IKyManualRecording>& collection) { return system->GetManualRecordings(collection); }, 3);
    ASSERT_EQ(recordings.size(), 3u);
    EXPECT_STREQ(recordings[2]->id, "mr-3");
    EXPECT_EQ(recordings[0]->ResetExpiration(), Ok);  // wired to the system's connection
    EXPECT_EQ(server_->RequestsTo("GET", "/manual_recordings")[0].Query("count"), "0");
}

}  // namespace

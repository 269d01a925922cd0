// Exports against the fake system: the record with its clips and download address, the
// trash, restore and delete requests, the export's user, and the system's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeLumenhaven/ExportDocuments.h"
#include "FakeLumenhaven/UserDocuments.h"
#include "IKyExport.h"
#include "IKySystem.h"
#include "IKyUser.h"
#include "Recording/KyExport.h"
#include "Support/KindTest.h"

namespace KySdk {
namespace Testing {
namespace {

// The tests make exports from documents and follow them through refreshing, trashing, restoring
// and deleting, checking the record, the requests and the log. NightShift is the common starting
// point and its id matches this path, so the replies registered under it answer that export's
// calls.
const std::string kSelf = "/exports/exp-7";

// Gives an export with a value in nearly every field, including two that are too long: a name of
// 70 characters, expected as 63, and a data source id of 1100, expected as 1023. It is not in the
// trash, which the restore test relies on.
Fake::ExportSpec NightShift() {
    Fake::ExportSpec spec("exp-7", std::string(70, 'e'));
    spec.status = "exporting";
    spec.percentComplete = 42.5;
    spec.size = 1048576;
    spec.remaining = 17;
    spec.isProtected = true;
    spec.owner = "ada";
    spec.exportPath = "/archive/night";
    spec.clips = {{"clip-1", "ds-1", "2024-05-01T01:00:00Z", "2024-05-01T01:10:00Z"},
                  {"clip-2", std::string(1100, 'd')}};
    return spec;
}

class ExportTest : public KindTest {};

TEST_F(ExportTest, TheRecordIsFilledFromTheDocument) {
    auto exportItem = Make<KyExport>(Fake::ExportDocument(NightShift()));
    EXPECT_TRUE(exportItem->isProtected);
    EXPECT_FALSE(exportItem->trash);
    EXPECT_STREQ(exportItem->id, "exp-7");
    EXPECT_EQ(std::string(exportItem->name), std::string(63, 'e'));
    EXPECT_STREQ(exportItem->owner, "ada");
    EXPECT_STREQ(exportItem->exportPath, "/archive/night");
    // NightShift sets neither of these times, so they are the defaults of the fake's document. The
    // completion time is copied even though the status is still "exporting".
    EXPECT_STREQ(exportItem->initiated, "2024-05-01T11:00:00Z");
    EXPECT_STREQ(exportItem->completed, "2024-05-01T11:02:30Z");
    // The document holds a relative link, and the record must show the full address with the
    // server in front.
    EXPECT_EQ(std::string(exportItem->dataEndpoint), Base() + kSelf + "/data");
    EXPECT_FLOAT_EQ(exportItem->percentComplete, 42.5f);
    EXPECT_EQ(exportItem->size, 1048576);
    EXPECT_EQ(exportItem->remaining, 17);
    EXPECT_EQ(exportItem->format, KyExportFormat::kMkvZip);
    EXPECT_EQ(exportItem->status, KyExportStatus::kExporting);
    EXPECT_EQ(exportItem->statusReason, KyExportStatusReason::kNone);

    // Both checks are ASSERTs because the lines below index the array; with a size other than 2 or
    // a null array they would read memory that is not there.
    ASSERT_EQ(exportItem->exportClipSize, 2);
    ASSERT_NE(exportItem->exportClips, nullptr);
    // The array holds pointers to clips that belong to the export. Do not keep such a reference
    // across a Refresh, which can leave the export with no clips.
    const IKyExportClip& first = *exportItem->exportClips[0];
    EXPECT_STREQ(first.id, "clip-1");
    EXPECT_STREQ(first.dataSourceId, "ds-1");
    EXPECT_STREQ(first.startTime, "2024-05-01T01:00:00Z");
    EXPECT_STREQ(first.endTime, "2024-05-01T01:10:00Z");
    EXPECT_EQ(std::string(exportItem->exportClips[1]->dataSourceId), std::string(1023, 'd'));
}

TEST_F(ExportTest, EnumerationTextsAndTheirDefaults) {
    struct Case {
        const char* format;
        const char* status;
        const char* reason;
        KyExportFormat expectedFormat;
        KyExportStatus expectedStatus;
        KyExportStatusReason expectedReason;
    };
    // The defaults differ: an unknown format or status becomes kUnknown, but an unknown reason
    // becomes kNone. Case matters, as "Successful" gives kUnknown while "successful" gives
    // kSuccessful.
    const Case cases[] = {
        {"application/vnd.tarno.mkvzip", "failed", "export_storage_full", KyExportFormat::kMkvZip,
         KyExportStatus::kFailed, KyExportStatusReason::kExportStorageFull},
        {"application/zip", "pending", "export_storage_unavailable", KyExportFormat::kUnknown,
         KyExportStatus::kPending, KyExportStatusReason::kExportStorageUnavailable},
        {"", "Successful", "export_data_unretrievable", KyExportFormat::kUnknown, KyExportStatus::kUnknown,
         KyExportStatusReason::kExportDataUnretrievable},
        {"application/vnd.tarno.mkvzip", "successful", "no such reason", KyExportFormat::kMkvZip,
         KyExportStatus::kSuccessful, KyExportStatusReason::kNone},
    };
    for (const Case& c : cases) {
        Fake::ExportSpec spec("exp-1", "x");
        spec.format = c.format;
        spec.status = c.status;
        spec.statusReason = c.reason;
        auto exportItem = Make<KyExport>(Fake::ExportDocument(spec));
        EXPECT_EQ(exportItem->format, c.expectedFormat) << c.format;
        EXPECT_EQ(exportItem->status, c.expectedStatus) << c.status;
        EXPECT_EQ(exportItem->statusReason, c.expectedReason) << c.reason;
    }
}

TEST_F(ExportTest, TheDownloadAddressIsJoinedToTheServerAndKeptWithoutALink) {
    struct Case {
        std::string link;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/exports/exp-7/data", Base() + "/exports/exp-7/data"},
        {"exports/exp-7/data", Base() + "/exports/exp-7/data"},  // a "/" is put between
        {"https://cdn.example.net/exp-7.mkv.zip", "https://cdn.example.net/exp-7.mkv.zip"},  // kept whole
    };
    for (const Case& c : cases) {
        Fake::Json document = Fake::ExportDocument(NightShift());
        document["_links"]["/tarno/rel/data"] = c.link;
        EXPECT_EQ(std::string(Make<KyExport>(document)->dataEndpoint), c.expected) << c.link;
    }

    // A new export has no earlier address to fall back on, so a document without the link leaves
    // the field empty. The refresh below starts from an export that already had one.
    Fake::Json withoutData = Fake::ExportDocument(NightShift());
    withoutData["_links"].Erase("/tarno/rel/data");
    EXPECT_STREQ(Make<KyExport>(withoutData)->dataEndpoint, "");

    // A refresh whose document has lost the link keeps the address the export had.
    auto exportItem = Make<KyExport>(Fake::ExportDocument(NightShift()));
    server_->On("GET", kSelf, Fake::Reply::Document(withoutData));
    EXPECT_EQ(exportItem->Refresh(), Ok);
    EXPECT_EQ(std::string(exportItem->dataEndpoint), Base() + kSelf + "/data");
    // Only Clear empties the address here, so it is the way to get rid of one that refreshes keep.
    exportItem->Clear();
    EXPECT_STREQ(exportItem->dataEndpoint, "");
}

TEST_F(ExportTest, RefreshReadsTheJobsStateAndDropsClipsThatWentAway) {
    auto exportItem = Make<KyExport>(Fake::ExportDocument(NightShift()));
    Fake::ExportSpec done = NightShift();
    done.status = "successful";
    done.percentComplete = 100.0;
    // The document now lists no clips. The refresh must take the size from 2 to 0 and set the
    // array to null together, or a caller would loop over clips that are gone.
    done.clips.clear();
    server_->On("GET", kSelf, Fake::Reply::Document(Fake::ExportDocument(done)));

    EXPECT_EQ(exportItem->Refresh(), Ok);
    EXPECT_EQ(exportItem->status, KyExportStatus::kSuccessful);
    EXPECT_FLOAT_EQ(exportItem->percentComplete, 100.0f);
    EXPECT_EQ(exportItem->exportClipSize, 0);
    EXPECT_EQ(exportItem->exportClips, nullptr);
    EXPECT_EQ(server_->RequestsTo("GET", kSelf).size(), 1u);
}

TEST_F(ExportTest, TrashAndDeleteExportSendTheSameRequestUnderTheirOwnNames) {
    auto exportItem = Make<KyExport>(Fake::ExportDocument(NightShift()));
    server_->On("DELETE", kSelf, Fake::Reply::NoContent());
    server_->ClearRequests();

    // Both calls follow the same link and differ only in the word they log, "trash" or "export".
    // The server sees two identical DELETE requests without a body.
    EXPECT_EQ(exportItem->Trash(), Ok);
    EXPECT_EQ(exportItem->DeleteExport(), Ok);
    const auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "DELETE");
        EXPECT_EQ(request.target, kSelf);
        EXPECT_TRUE(request.body.empty());
        EXPECT_EQ(request.Header("Cookie"), "auth_token=" + TestToken);
    }
    EXPECT_EQ(Count("Deleted the object trash"), 1u);
    EXPECT_EQ(Count("Deleted the object export"), 1u);
    EXPECT_STREQ(exportItem->id, "exp-7");  // the object stays valid

    server_->On("DELETE", kSelf, Fake::Reply::Error(409, "ResourceLocked", "protected"));
    EXPECT_EQ(exportItem->Trash(), ResourceLocked);

    // Without the delete link neither call may send anything, and each still warns under its own
    // name.
    Fake::Json undeletable = Fake::ExportDocument(NightShift());
    undeletable["_links"].Erase("/tarno/rel/delete");
    auto kept = Make<KyExport>(undeletable);
    server_->ClearRequests();
    EXPECT_EQ(kept->Trash(), ActionUnavailable);
    EXPECT_EQ(kept->DeleteExport(), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to delete trash, action unavailable"), 1u);
    EXPECT_EQ(Count("Unable to delete export, action unavailable"), 1u);
}

TEST_F(ExportTest, RestorePostsWithoutABodyAndDoesNotReadTheExportAgain) {
    Fake::ExportSpec trashed = NightShift();
    // The restore link is there only for an export in the trash: this one can post to it, while
    // the untrashed export at the end of the test gets ActionUnavailable without a request.
    trashed.trash = true;
    auto exportItem = Make<KyExport>(Fake::ExportDocument(trashed));
    server_->On("POST", kSelf + "/restore", Fake::Reply::NoContent());
    server_->ClearRequests();

    EXPECT_EQ(exportItem->Restore(), Ok);
    const auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method + " " + requests[0].path, "POST " + kSelf + "/restore");
    EXPECT_TRUE(requests[0].body.empty());
    EXPECT_FALSE(requests[0].HasHeader("Content-Type"));
    EXPECT_TRUE(exportItem->trash);  // shown after the next Refresh
    EXPECT_EQ(Count("Successfully restored export"), 1u);

    server_->On("POST", kSelf + "/restore", Fake::Reply::Error(507, "ExportStorageFull", "full"));
    // The error's name decides the result, so a caller can tell a full export storage from other
    // failures.
    EXPECT_EQ(exportItem->Restore(), ExportStorageFull);

    auto notTrashed = Make<KyExport>(Fake::ExportDocument(NightShift()));
    server_->ClearRequests();
    EXPECT_EQ(notTrashed->Restore(), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to restore export, action unavailable"), 1u);
}

TEST_F(ExportTest, TheExportsUserIsTheRelatedUser) {
    Fake::UserSpec ada("ada", "ada.q");
    // The path ends in the owner's id from NightShift, "ada". Changing the owner there without
    // changing this path would leave GetUser without its reply.
    server_->On("GET", "/users/ada", Fake::Reply::Document(Fake::UserDocument(ada)));
    auto exportItem = Make<KyExport>(Fake::ExportDocument(NightShift()));

    IKyUser* raw = nullptr;
    // On success the caller receives a raw pointer and has to release it, hence Owned on the next
    // line. After the failed read further down, the pointer is still null.
    ASSERT_EQ(exportItem->GetUser(raw), Ok);
    Owned<IKyUser> user(raw);
    EXPECT_STREQ(user->id, "ada");
    EXPECT_STREQ(user->name, "ada.q");

    server_->On("GET", "/users/ada", Fake::Reply::Error(404, "NotFound", "gone"));
    IKyUser* untouched = nullptr;
    EXPECT_EQ(exportItem->GetUser(untouched), Failure);
    EXPECT_EQ(untouched, nullptr);
}

TEST_F(ExportTest, TheSystemListsItsExports) {
    Fake::ExportSpec second("exp-8", "Second");
    second.status = "pending";
    server_->ServeCollection("/exports", "exports",
                             {Fake::ExportDocument(NightShift()), Fake::ExportDocument(second)});
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    auto exports = ListAll<IKyExport>([&](KyCollection<IKyExport>& c) { return system->GetExports(c); });
    ASSERT_EQ(exports.size(), 2u);
    EXPECT_STREQ(exports[0]->id, "exp-7");
    // The clips are already filled in on an export from the list, so no further read per export is
    // needed to see them.
    EXPECT_EQ(exports[0]->exportClipSize, 2);
    EXPECT_STREQ(exports[1]->name, "Second");
    EXPECT_EQ(exports[1]->status, KyExportStatus::kPending);
    // Links of the fake's documents are relative: the address is made on the login's server.
    EXPECT_EQ(std::string(exports[1]->dataEndpoint), Base() + "/exports/exp-8/data");
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

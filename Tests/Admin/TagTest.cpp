// Tags against the fake system: the record, the merge, the parent and the tree, linked
// data sources, and the tags of the system object and of a data source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Admin/KyTag.h"
#include "FakeLumenhaven/TagDocuments.h"
#include "FakeLumenhaven/UserDocuments.h"
#include "IKyTag.h"
#include "IKyUser.h"
#include "Recording/KyDataSource.h"
#include "Support/KindTest.h"

namespace KySdk {
namespace Testing {
namespace {

// The default tag of these tests. It has a parent, "t-0", so that a test which clears the parent,
// or expects it to be kept, starts from a parentId that is not empty.
Fake::TagSpec Lobby() {
    Fake::TagSpec spec("t-1", "Lobby");
    spec.parentId = "t-0";
    return spec;
}

class TagTest : public KindTest {
protected:
    // The tag is served first and the object is then made from the same document, so the record
    // and the server agree at the start. A test that needs another answer registers it with On()
    // after this call, because the later answer for a path is the one that counts.
    Owned<IKyTag> Tag(const Fake::TagSpec& spec = Lobby()) {
        Fake::ServeTag(*server_, spec);
        return Make<KyTag, IKyTag>(Fake::TagDocument(spec));
    }
};

TEST_F(TagTest, ATagDocumentFillsTheRecord) {
    Fake::TagSpec folder("t-2", "Cameras");
    folder.folder = true;
    folder.owner = "operator-7";
    // Made straight from the document, with nothing served: the record is filled without a
    // request.
    auto tag = Make<KyTag, IKyTag>(Fake::TagDocument(folder));
    EXPECT_TRUE(tag->folder);
    EXPECT_STREQ(tag->id, "t-2");
    EXPECT_STREQ(tag->name, "Cameras");
    EXPECT_STREQ(tag->owner, "operator-7");
    EXPECT_STREQ(tag->parentId, "");  // a document without "parent_id"

    auto child = Make<KyTag, IKyTag>(Fake::TagDocument(Lobby()));
    EXPECT_STREQ(child->parentId, "t-0");
    EXPECT_FALSE(child->folder);
}

// The record's new parentId is taken from the GET that follows the PATCH, so each case sets both
// the expected body and the state the server reports afterwards.
TEST_F(TagTest, SetParentPatchesTheParentIdOrNullThenReadsTheTagAgain) {
    struct Case {
        const char* parentId;  // null: a top-level tag
        const char* body;
        const char* after;
    };
    // Null and "" both end as an empty parentId in the record, but they differ on the wire: null
    // is sent as a JSON null and "" as an empty string. The body check is what tells the two cases
    // apart.
    const std::vector<Case> cases = {
        {"t-9", R"({"parent_id":"t-9"})", "t-9"},
        {nullptr, R"({"parent_id":null})", ""},
        {"", R"({"parent_id":""})", ""},
    };
    auto tag = Tag();
    for (const Case& c : cases) {
        Fake::TagSpec moved = Lobby();
        moved.parentId = c.after;
        // The answer to the second request has to be in place before SetParent runs, as the setter
        // reads the tag again before it returns.
        server_->On("GET", moved.Self(), Fake::Reply::Document(Fake::TagDocument(moved)));
        // One tag and one server serve all the cases, so the count is taken just before the call
        // and RequestsFrom(before) leaves out the requests of earlier rounds.
        const size_t before = server_->RequestCount();

        EXPECT_EQ(tag->SetParent(c.parentId), Ok) << c.body;

        const auto sent = RequestsFrom(before);
        // An ASSERT, since sent[0] and sent[1] below would index past the end of a shorter list.
        ASSERT_EQ(sent.size(), 2u) << c.body;
        EXPECT_EQ(sent[0].method, "PATCH");
        EXPECT_EQ(sent[0].body, c.body);
        EXPECT_EQ(sent[0].Header("Content-Type"), "application/vnd.tarno.patch+json");
        EXPECT_EQ(sent[1].method, "GET");
        EXPECT_STREQ(tag->parentId, c.after) << c.body;
    }
}

TEST_F(TagTest, RenameAndAFailedChangeThatKeepsTheRecord) {
    auto tag = Tag();
    // Starts from Lobby(), so the tag read back after the rename still has the parent "t-0" that
    // the refused SetParent is compared with below.
    Fake::TagSpec renamed = Lobby();
    renamed.name = "Entrance";
    server_->On("GET", renamed.Self(), Fake::Reply::Document(Fake::TagDocument(renamed)));
    EXPECT_EQ(tag->SetName("Entrance"), Ok);
    EXPECT_STREQ(tag->name, "Entrance");
    // Null is refused as a name, while for SetParent it is a valid value that means "no parent".
    EXPECT_EQ(tag->SetName(nullptr), InvalidParameter);

    server_->On("PATCH", renamed.Self(), Fake::Reply::Error(409, "ResourceLocked", "locked"));
    EXPECT_EQ(tag->SetParent(nullptr), ResourceLocked);
    // A successful SetParent(nullptr) would leave "" here. The record is not changed ahead of the
    // server's answer, so after the 409 it still holds "t-0".
    EXPECT_STREQ(tag->parentId, "t-0");

    // A document with nothing but an id carries no links, so the change has no address to go to.
    // It is refused locally, which the unchanged request count shows.
    auto bare = Make<KyTag, IKyTag>(Fake::Json::Object({{"id", "t-5"}}));
    const size_t before = server_->RequestCount();
    EXPECT_EQ(bare->SetParent("t-1"), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), before);
}

TEST_F(TagTest, MergePostsTheOtherTagsIdAndLogsBothNames) {
    auto tag = Tag();
    // The second tag is not served anywhere: Merge takes the id and the name from its record and
    // requests nothing about it.
    auto other = Make<KyTag, IKyTag>(Fake::TagDocument(Fake::TagSpec("t-7", "Entrances")));
    const size_t before = server_->RequestCount();

    // The direction matters: the tag the method is called on is merged into the argument. Here the
    // POST goes to the merge path of "t-1" and carries "t-7", the tag that remains as the target
    // in the log line.
    EXPECT_EQ(tag->Merge(*other), Ok);

    const auto sent = RequestsFrom(before);
    ASSERT_EQ(sent.size(), 1u);  // the merged tag is not read again
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].path, "/tags/t-1/merge");
    EXPECT_EQ(sent[0].body, R"({"_type":"Resource.String","value":"t-7"})");
    EXPECT_EQ(Count("Merged tag \"Lobby\" into \"Entrances\"."), 1u);
}

TEST_F(TagTest, MergeReadsTheOtherTagsFieldsNoFurtherThanTheirSize) {
    auto tag = Tag();
    auto other = Make<KyTag, IKyTag>(Fake::TagDocument(Fake::TagSpec("t-7", "Entrances")));
    // Both fields are overwritten to their end with no terminating NUL, as a caller might hand
    // them in. Merge must stop by the size of the field, or it would read on into whatever follows
    // it in the record.
    FillUnterminated(other->id, 'i');
    FillUnterminated(other->name, 'n');
    EXPECT_EQ(tag->Merge(*other), Ok);
    const auto merges = server_->RequestsTo("POST", "/tags/t-1/merge");
    ASSERT_EQ(merges.size(), 1u);
    // 63 characters of the id arrive in the body, and 63 of the name in the log line, which leaves
    // one place of the field for the terminator.
    EXPECT_EQ(merges[0].body, R"({"_type":"Resource.String","value":")" + std::string(63, 'i') + "\"}");
    EXPECT_EQ(Count("into \"" + std::string(63, 'n') + "\"."), 1u);
}

TEST_F(TagTest, MergeWithoutItsLinkOrRefusedByTheServer) {
    // It has an id and a name but no links, so the failure comes from the missing merge link and
    // not from an empty record.
    auto bare = Make<KyTag, IKyTag>(Fake::Json::Object({{"id", "t-5"}, {"name", "Bare"}}));
    auto other = Tag();
    EXPECT_EQ(bare->Merge(*other), ActionUnavailable);
    EXPECT_EQ(server_->RequestsTo("POST", "/tags/t-5/merge").size(), 0u);
    EXPECT_EQ(Count("Unable to merge tags, action unavailable"), 1u);

    // Replaces the answer Tag() set up for "t-1", which is the tag that `other` stands for.
    server_->On("POST", "/tags/t-1/merge", Fake::Reply::Error(409, "Conflict", "folder"));
    auto self = Make<KyTag, IKyTag>(Fake::TagDocument(Lobby()));
    EXPECT_EQ(other->Merge(*self), Conflict);
    // Counted over the whole test: neither the missing link nor the server's refusal may write the
    // success line.
    EXPECT_EQ(Count("Merged tag"), 0u);
}

TEST_F(TagTest, TheParentIsATagAndTheOwnerIsAUser) {
    Fake::TagSpec parent("t-0", "Building A");
    parent.folder = true;
    // "t-0" is the parentId of Lobby(), so the parent has to be served under that id for GetParent
    // to find it.
    Fake::ServeTag(*server_, parent);
    auto tag = Tag();

    IKyTag* raw = nullptr;
    ASSERT_EQ(tag->GetParent(raw), Ok);
    // The object returned through the reference belongs to the caller. Owned releases it at the
    // end of the test, and `raw` stays usable until then. The ASSERT above keeps a null from being
    // wrapped and read.
    Owned<IKyTag> owned(raw);
    EXPECT_STREQ(raw->name, "Building A");
    EXPECT_TRUE(raw->folder);
    IKyTag* none = nullptr;
    EXPECT_EQ(raw->GetParent(none), ActionUnavailable);  // a top-level tag
    EXPECT_EQ(none, nullptr);

    server_->On("GET", "/tags/t-1/owner", Fake::Reply::Document(Fake::UserDocument({"u-1", "admin"})));
    // Cleared so that the count below covers GetOwner alone: one GET on the tag's owner link gives
    // the full user, with no further read of the user's own address.
    server_->ClearRequests();
    IKyUser* rawOwner = nullptr;
    ASSERT_EQ(tag->GetOwner(rawOwner), Ok);
    Owned<IKyUser> owner(rawOwner);
    EXPECT_STREQ(owner->id, "u-1");
    EXPECT_STREQ(owner->name, "admin");
    ASSERT_EQ(server_->RequestCount(), 1u);
    EXPECT_EQ(server_->RequestsTo("GET", "/tags/t-1/owner").size(), 1u);

    server_->On("GET", "/tags/t-1/owner", Fake::Reply::Error(404, "NotFound", "gone"));
    IKyUser* untouched = nullptr;
    // A 404 "NotFound" reaches the caller as the general Failure, whereas the 409 answers in the
    // tests above keep codes of their own. The out pointer is not written on failure.
    EXPECT_EQ(tag->GetOwner(untouched), Failure);
    EXPECT_EQ(untouched, nullptr);
    server_->ClearRequests();
    auto bare = Make<KyTag, IKyTag>(Fake::Json::Object({{"id", "t-9"}}));
    EXPECT_EQ(bare->GetOwner(untouched), ActionUnavailable);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(TagTest, DataSourcesAreLinkedListedAndUnlinked) {
    auto tag = Tag();
    // The served list is fixed and holds "ds-1" only. Linking and unlinking "ds-4" is therefore
    // judged by the requests sent, not by what the list returns.
    server_->ServeCollection("/tags/t-1/resources", "resources", {Fake::DataSourceDocument({"ds-1", "Lobby"})});
    auto source = Make<KyDataSource, IKyDataSource>(Fake::DataSourceDocument({"ds-4", "Dock"}));

    EXPECT_EQ(tag->LinkResource(*source), Ok);
    EXPECT_EQ(tag->UnlinkResource(*source), Ok);
    auto linked = ListAll<IKyDataSource>([&](auto& c) { return tag->GetLinkedResources(c); });

    ASSERT_EQ(linked.size(), 1u);
    EXPECT_STREQ(linked[0]->id, "ds-1");
    for (const auto& request : server_->RequestsTo("GET", "/tags/t-1/resources"))
        EXPECT_EQ(request.Query("resource_type"), "DataSource");
    // Link and unlink send the same body, a list with a single typed reference. Only the path
    // tells the server which of the two is meant.
    const std::string reference =
        R"({"_type":"Resource.ResourceRefs","value":[{"_type":"ResourceRef","id":"ds-4","type":"DataSource"}]})";
    ASSERT_EQ(server_->RequestsTo("POST", "/tags/t-1/link").size(), 1u);
    EXPECT_EQ(server_->RequestsTo("POST", "/tags/t-1/link")[0].body, reference);
    ASSERT_EQ(server_->RequestsTo("POST", "/tags/t-1/unlink").size(), 1u);
    EXPECT_EQ(server_->RequestsTo("POST", "/tags/t-1/unlink")[0].body, reference);

    // A collection record with room but no array is refused before anything is sent.
    const size_t before = server_->RequestCount();
    KyCollection<IKyDataSource> broken;
    broken.collectionSize = 2;
    EXPECT_EQ(tag->GetLinkedResources(broken), InvalidParameter);
    EXPECT_EQ(server_->RequestCount(), before);
}

// Devices go through the same links as data sources, with the type "Device".
TEST_F(TagTest, DevicesAreLinkedListedAndUnlinked) {
    auto tag = Tag();
    // Has no links, so the calls the helper makes on it end in the two "action unavailable" lines
    // counted below.
    auto bare = Make<KyTag, IKyTag>(Fake::Json::Object({{"id", "t-9"}}));
    CheckDeviceForms(*tag, *bare, "/tags/t-1");
    EXPECT_EQ(Count("Unable to get resources, action unavailable"), 1u);
    EXPECT_EQ(Count("Unable to link sources, action unavailable"), 1u);
}

TEST_F(TagTest, DeleteTagDeletesOnTheServerAndKeepsTheObject) {
    auto tag = Tag();
    EXPECT_EQ(tag->DeleteTag(), Ok);
    EXPECT_EQ(server_->RequestsTo("DELETE", "/tags/t-1").size(), 1u);
    EXPECT_EQ(Count("Deleted the object tag"), 1u);
    // The delete concerns the server's tag. The local object keeps its record and still has to be
    // released by its owner.
    EXPECT_STREQ(tag->name, "Lobby");
}

TEST_F(TagTest, TheSystemAndADataSourceListTheirTags) {
    Fake::TagSpec yard("t-3", "Yard");
    yard.owner = "operator-7";
    server_->ServeCollection("/tags", "tags", {Fake::TagDocument(Lobby()), Fake::TagDocument(yard)});
    server_->ServeCollection("/data_sources/ds-1/tags", "tags", {Fake::TagDocument(yard)});
    Fake::Json lobby = Fake::DataSourceDocument({"ds-1", "Lobby"});
    // The link is added to the document by hand, and GetTags on the listed data source follows it
    // to the collection served above.
    lobby["_links"]["/tarno/rel/tags"] = "/data_sources/ds-1/tags";
    server_->ServeCollection("/data_sources", "data_sources", {lobby});
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    auto tags = ListAll<IKyTag>([&](auto& c) { return system->GetTags(c); });
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_STREQ(tags[0]->parentId, "t-0");
    EXPECT_STREQ(tags[1]->owner, "operator-7");

    auto sources = ListAll<IKyDataSource>([&](auto& c) { return system->GetDataSources(c); });
    ASSERT_EQ(sources.size(), 1u);
    auto sourceTags = ListAll<IKyTag>([&](auto& c) { return sources[0]->GetTags(c); });
    ASSERT_EQ(sourceTags.size(), 1u);
    EXPECT_STREQ(sourceTags[0]->name, "Yard");
    // The data source came out of a list of the logged-in system, and its own requests must carry
    // that login's token. This shows that the session is passed on to objects made from a list.
    EXPECT_EQ(server_->RequestsTo("GET", "/data_sources/ds-1/tags").back().Header("Cookie"),
              "auth_token=" + TestToken);

    auto bare = Make<KyDataSource, IKyDataSource>(Fake::Json::Object({{"id", "ds-9"}}));
    // An empty collection record is a valid argument, so the result comes from the missing link
    // and is not InvalidParameter.
    KyCollection<IKyTag> none;
    EXPECT_EQ(bare->GetTags(none), ActionUnavailable);
    EXPECT_EQ(Count("Unable to get tags, action unavailable"), 1u);
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

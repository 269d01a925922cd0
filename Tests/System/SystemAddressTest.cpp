// Requests and credentials go only to the system's own address: a redirect is never
// followed (login, token login, a listing, a refresh), a link that names another
// address is not followed, and links that name the system are sent with their path and
// query whole, in either scheme.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "FakeLumenhaven/PlaybackDocuments.h"
#include "FakeLumenhaven/RecordingDocuments.h"
#include "FakeLumenhaven/StorageDocuments.h"
#include "IKyBookmark.h"
#include "IKyDataSource.h"
#include "IKyManualRecording.h"
#include "Recording/KyBookmark.h"
#include "Recording/KyManualRecording.h"
#include "Support/Collections.h"
#include "Support/FakeServerTest.h"
#include "Support/FakeSystemTest.h"

using namespace KySdk;
using namespace KySdk::Testing;
using Fake::FakeLumenhaven;
using Fake::Json;
using Fake::Reply;

namespace {

FakeLumenhaven::Options ListeningOn(const std::string& address) {
    FakeLumenhaven::Options options;
    options.address = address;
    return options;
}

// The other addresses a redirect or a link may name: another host (its certificate is
// valid for it, so only the library's rule keeps requests away) and another port. Each
// answers everything as the system would, with a token of its own.
class OtherAddresses {
public:
    OtherAddresses() {
        for (const std::string& address : {std::string("127.0.0.2"), FakeLumenhaven::Host()}) {
            auto other = std::make_unique<FakeLumenhaven>(ListeningOn(address));
            Fake::LoginFlow flow = TestFlow();
            flow.token = "auth_token=stolen-elsewhere";
            other->InstallLoginFlow(flow);
            others_.push_back(std::move(other));
        }
    }
    const std::vector<std::unique_ptr<FakeLumenhaven>>& All() const { return others_; }
    size_t Requests() const {
        size_t count = 0;
        for (const auto& other : others_) count += other->RequestCount();
        return count;
    }

private:
    std::vector<std::unique_ptr<FakeLumenhaven>> others_;
};

Reply RedirectTo(const FakeLumenhaven& other, const std::string& path) {
    return Reply::Text(302, "", "text/plain").WithHeader("Location", other.BaseUrl() + path);
}

class RedirectTest : public FakeSystemTest {
protected:
    OtherAddresses others_;
};

TEST_F(RedirectTest, LoginRedirectedElsewhereIsRefusedAndSendsNoCredentialThere) {
    for (const auto& other : others_.All()) {
        for (const bool withToken : {false, true}) {
            server_->On("GET", Fake::kSystemPath, RedirectTo(*other, Fake::kSystemPath));
            const KyLoginInfo info = withToken ? Token() : Credentials();
            IKySystem* system = nullptr;
            EXPECT_EQ(KySystemLogin(&info, &system), withToken ? LoginFailed : UnableToConnect) << other->BaseUrl();
            EXPECT_EQ(system, nullptr);
        }
    }
    EXPECT_EQ(others_.Requests(), 0u);
    EXPECT_EQ(Count("Redirect not followed: GET /system?embed="), 4u);
}

TEST_F(RedirectTest, ListingAndRefreshRedirectedElsewhereFailAndKeepTheToken) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    const std::string systemName = system->name;
    for (const auto& other : others_.All()) {
        server_->ClearRequests();
        server_->On("GET", "/data_sources", RedirectTo(*other, "/data_sources"));
        KyCollection<IKyDataSource> sources;
        EXPECT_NE(system->GetDataSources(sources), Ok);
        EXPECT_EQ(sources.collectionSize, 0);
        // A redirect is no failed reply to retry with the credentials.
        EXPECT_EQ(server_->RequestsTo("GET", "/data_sources").size(), 1u);

        server_->On("GET", Fake::kSystemPath, RedirectTo(*other, Fake::kSystemPath));
        EXPECT_NE(system->Refresh(), Ok);
        EXPECT_EQ(StoredToken(system), "auth_token=" + TestToken);
        EXPECT_EQ(std::string(system->name), systemName);
    }
    EXPECT_EQ(others_.Requests(), 0u);
}

// Links of documents as a plain-HTTP system's resources hold them.
class LinkAddressTest : public FakeServerTest {
protected:
    Owned<IKyBookmark> BookmarkWithLinks(const std::vector<std::pair<std::string, std::string>>& links) {
        Json document = Fake::BookmarkDocument(Fake::BookmarkSpec("b-1"));
        for (const auto& link : links) document["_links"][link.first] = link.second;
        return Make<KyBookmark, IKyBookmark>(document);
    }

    OtherAddresses others_;
};

TEST_F(LinkAddressTest, LinksToAnotherAddressAreNotFollowed) {
    for (const auto& other : others_.All()) {
        server_.ClearRequests();
        Json document = Fake::ManualRecordingDocument(Fake::ManualRecordingSpec("mr-1"));
        document["_links"][Fake::Relation("delete")] = other->BaseUrl(false) + "/manual_recordings/mr-1";
        auto recording = Make<KyManualRecording, IKyManualRecording>(document);
        EXPECT_EQ(recording->DeleteManualRecording(), Failure);

        const std::string elsewhere = other->BaseUrl(false) + "/bookmarks/b-1";
        auto bookmark = BookmarkWithLinks({{"edit", elsewhere}, {Fake::Relation("data_source"), elsewhere}});
        EXPECT_EQ(bookmark->SetName("moved"), Failure);
        IKyDataSource* source = nullptr;
        EXPECT_NE(bookmark->GetDataSource(source), Ok);
        EXPECT_EQ(source, nullptr);
        EXPECT_EQ(server_.RequestCount(), 0u);
        EXPECT_EQ(Count("Request not sent: the link \"" + elsewhere + "\" names another address than the system's"), 2u);
    }
    EXPECT_EQ(others_.Requests(), 0u);
}

TEST_F(LinkAddressTest, LinksToTheSystemAreSentWithTheirPathAndQuery) {
    Fake::ServeBookmark(server_, Fake::BookmarkSpec("b-1"));
    const std::string own = server_.BaseUrl(false);
    auto edited = BookmarkWithLinks({{"edit", own + "/bookmarks/b-1?x=1"},
                                     {"self", "HTTP://127.0.0.1:" + std::to_string(server_.Port()) + "/bookmarks/b-1#top"}});
    auto deleted = BookmarkWithLinks({{Fake::Relation("delete"), own + "/bookmarks/b-1?purge=a%2Fb"}});
    EXPECT_EQ(edited->SetName("Gate"), Ok);  // the change, then the re-read of "self"
    EXPECT_EQ(deleted->DeleteBookmark(), Ok);
    std::vector<std::string> sent;
    for (const auto& request : server_.Requests()) sent.push_back(request.method + " " + request.target);
    EXPECT_EQ(sent, (std::vector<std::string>{"PATCH /bookmarks/b-1?x=1", "GET /bookmarks/b-1",
                                              "DELETE /bookmarks/b-1?purge=a%2Fb"}));
}

TEST_F(LinkAddressTest, LinkWithAControlCharacterIsNotSent) {
    for (const std::string& link : {std::string("/bookmarks/b-1\0/../b-2", 22), std::string("/bookmarks/b-1\r\nX: 1")}) {
        server_.ClearRequests();
        auto bookmark = BookmarkWithLinks({{Fake::Relation("delete"), link}, {"edit", link}});
        EXPECT_EQ(bookmark->DeleteBookmark(), Failure);
        EXPECT_EQ(bookmark->SetName("n"), Failure);
        EXPECT_EQ(server_.RequestCount(), 0u);
    }
    EXPECT_EQ(Count("holds a control character"), 4u);
}

// A system whose documents name their links by its full address, over plain HTTP: the
// "http://" links are the system's own and work as relative ones do.
class AbsoluteLinkSystemTest : public FakeSystemTest {};

TEST_F(AbsoluteLinkSystemTest, PlainHttpSystemWithFullLinksWorks) {
    Fake::LoginFlow flow = TestFlow();
    flow.absoluteLinks = true;
    server_->InstallLoginFlow(flow);
    server_->ServeCollection("/data_sources", "data_sources", {Fake::DataSourceDocument({"ds-1", "Lobby"})});
    IKySystem* system = LogIn(Credentials(false));
    ASSERT_NE(system, nullptr);
    const auto sources = ListAll(*system, &IKySystem::GetDataSources);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_STREQ(sources[0]->name, "Lobby");
    EXPECT_EQ(system->Refresh(), Ok);
    for (const auto& request : server_->Requests()) EXPECT_EQ(request.target.find("http"), std::string::npos) << request.target;
}

}  // namespace

// The system's configuration against the fake system: the cluster reached through the
// system object, its nodes and its time configuration, the motion configuration of a
// data source and the storage configuration.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Admin/KyConfiguration.h"
#include "FakeLumenhaven/ConfigurationDocuments.h"
#include "IKyConfiguration.h"
#include "IKyDataSource.h"
#include "Recording/KyDataSource.h"
#include "Support/LoggedFakeSystemTest.h"
#include "Support/FakeSystemTest.h"
#include "Support/Collections.h"

using namespace KySdk;
using KySdk::Testing::Owned;
using KySdk::Testing::SameJsonText;

namespace {

// Checks the configuration objects by building them from the fake system's documents, calling
// their operations, and comparing the result code, the public record fields, the requests that
// server_ has recorded and the log lines that Count finds. The fixture's helpers make the objects;
// the one for motion also serves the document that a later read gets. A reply must be set before
// the call that needs it, and after any helper that sets the same path. The last test reaches the
// cluster through a login instead, to check that the session's token travels on to the objects
// handed out.
const std::string kMotionPath = "/data_sources/ds-1/config/motion";

class ConfigurationTest : public KySdk::Testing::LoggedFakeSystemTest {
protected:
    // Making the object sends no request and no reply is registered here, so a test can start from
    // a request count of zero.
    Owned<IKyConfiguration::Cluster> Cluster(const Fake::ClusterSpec& spec = {}) {
        return Make<KyConfiguration::Cluster, IKyConfiguration::Cluster>(Fake::ClusterDocument(spec));
    }
    // The GET reply and the object come from one document, so a read after a change finds the old
    // values unless the test serves another document afterwards. A further call replaces the reply
    // for kMotionPath.
    Owned<IKyConfiguration::Motion> Motion(const std::string& mode = "camera") {
        Fake::MotionConfigSpec spec(kMotionPath);
        spec.mode = mode;
        server_.On("GET", kMotionPath, Fake::Reply::Document(Fake::MotionConfigDocument(spec)));
        return Make<KyConfiguration::Motion, IKyConfiguration::Motion>(Fake::MotionConfigDocument(spec));
    }
    // The nodes in an array of `room` slots; null slots stay null.
    std::vector<Owned<IKyConfiguration::Node>> Nodes(IKyConfiguration::Cluster& cluster, int room,
                                                    KyResult expected) {
        std::vector<IKyConfiguration::Node*> slots(static_cast<std::size_t>(room), nullptr);
        KyCollection<IKyConfiguration::Node> nodes;
        // In and out value: the room on entry and the number of nodes on return, on an
        // InsufficientSize refusal as well.
        nodes.collectionSize = room;
        nodes.collection = room > 0 ? slots.data() : nullptr;
        EXPECT_EQ(cluster.GetNodes(nodes), expected);
        collectionSize_ = nodes.collectionSize;
        std::vector<Owned<IKyConfiguration::Node>> owned;
        // Each node handed out gets an owner of its own, so the nodes can be released in any order
        // and apart from the cluster.
        for (auto* node : slots) owned.emplace_back(node);
        return owned;
    }

    // Minus one is no possible count, so a test that reads it before Nodes has run cannot pass by
    // chance.
    int32_t collectionSize_ = -1;
};

TEST_F(ConfigurationTest, ClusterFillsItsRecord) {
    Fake::ClusterSpec spec;
    // 300 characters are more than the field holds: the first 255 are kept and the terminator
    // follows them.
    spec.statusDesc = std::string(300, 'd');
    auto cluster = Cluster(spec);
    EXPECT_STREQ(cluster->kycoreVip, "10.20.0.10");
    EXPECT_STREQ(cluster->mgFanrelay, "fan-relay-2");
    EXPECT_STREQ(cluster->kymgVip, "10.20.0.11");
    EXPECT_EQ(std::string(cluster->statusDesc), std::string(255, 'd'));
    EXPECT_EQ(cluster->statusCode, 200);
    EXPECT_EQ(cluster->status, KyConfigurationStatus::kConfigured);
}

TEST_F(ConfigurationTest, StatusTextsGiveTheirCodes) {
    // The match is exact in case, so "Failed" gives kUnknown where "failed" gives kFailed. A text
    // outside the table is no error: the object is made all the same.
    const std::vector<std::pair<std::string, KyConfigurationStatus>> table = {
        {"configured", KyConfigurationStatus::kConfigured},   {"configuring", KyConfigurationStatus::kConfiguring},
        {"failed", KyConfigurationStatus::kFailed},           {"unconfigured", KyConfigurationStatus::kUnconfigured},
        {"Failed", KyConfigurationStatus::kUnknown},          {"", KyConfigurationStatus::kUnknown},
    };
    for (const auto& row : table) {
        Fake::ClusterSpec spec;
        spec.status = row.first;
        // The cluster and its single node get the same text, because both records turn a status
        // text into a code.
        spec.nodes = {{"n-1", row.first}};
        auto cluster = Cluster(spec);
        EXPECT_EQ(cluster->status, row.second) << row.first;
        auto nodes = Nodes(*cluster, 1, Ok);
        ASSERT_NE(nodes[0], nullptr);
        EXPECT_EQ(nodes[0]->status, row.second) << row.first;
    }
}

TEST_F(ConfigurationTest, NodesComeFromTheClustersOwnDocumentByTheSizeProtocol) {
    Fake::ClusterSpec spec;
    // Three nodes allow for no room, too little room and spare room below; the host of 80
    // characters is cut to 63 in the record.
    spec.nodes = {{"core-a"}, {"core-b", "failed"}, {std::string(80, 'h'), "configuring"}};
    auto cluster = Cluster(spec);

    // Asking with no room is how a caller learns the count: the call is refused, yet
    // collectionSize comes back as 3.
    Nodes(*cluster, 0, InsufficientSize);
    EXPECT_EQ(collectionSize_, 3);
    EXPECT_EQ(Count("Unable to get nodes, insufficient buffer size provided"), 1u);
    EXPECT_EQ(Count("[OrrConfiguration.cpp:"), 1u);
    // Two slots for three nodes are refused too, and the size reported is the 3 needed, not the 2
    // offered.
    Nodes(*cluster, 2, InsufficientSize);
    EXPECT_EQ(collectionSize_, 3);

    // With five slots the call succeeds, lowers collectionSize from 5 to 3 and leaves the slot
    // after the third node null.
    auto nodes = Nodes(*cluster, 5, Ok);
    EXPECT_EQ(collectionSize_, 3);
    ASSERT_NE(nodes[2], nullptr);
    EXPECT_EQ(nodes[3], nullptr);
    EXPECT_STREQ(nodes[0]->host, "core-a");
    EXPECT_EQ(nodes[1]->status, KyConfigurationStatus::kFailed);
    EXPECT_EQ(std::string(nodes[2]->host), std::string(63, 'h'));
    // The cluster already holds its nodes from its document, so listing them costs no request.
    EXPECT_EQ(server_.RequestCount(), 0u);

    // A node has no address of its own: its refresh sends nothing and keeps the record.
    EXPECT_EQ(nodes[0]->Refresh(), Ok);
    EXPECT_STREQ(nodes[0]->host, "core-a");
    EXPECT_EQ(server_.RequestCount(), 0u);

    // Released on their own, the nodes outlive the cluster.
    cluster.reset();
    EXPECT_STREQ(nodes[1]->host, "core-b");
}

TEST_F(ConfigurationTest, NodesOfAClusterWithoutThemOrWithoutAnArray) {
    Fake::ClusterSpec spec;
    spec.nodes = {};
    Fake::Json document = Fake::ClusterDocument(spec);
    document.Erase("nodes");
    auto bare = Make<KyConfiguration::Cluster, IKyConfiguration::Cluster>(document);
    Nodes(*bare, 0, Ok);
    EXPECT_EQ(collectionSize_, 0);

    auto cluster = Cluster();
    KyCollection<IKyConfiguration::Node> nodes;
    nodes.collectionSize = 4;
    EXPECT_EQ(cluster->GetNodes(nodes), InvalidParameter);  // room claimed, no array

    // The room is judged whatever the cluster holds: no nodes at all do not make a null
    // array with room, or a negative room, acceptable.
    EXPECT_EQ(bare->GetNodes(nodes), InvalidParameter);
    EXPECT_EQ(nodes.collectionSize, 4);
    std::vector<IKyConfiguration::Node*> slots(2, nullptr);
    nodes.collection = slots.data();
    nodes.collectionSize = -1;
    EXPECT_EQ(bare->GetNodes(nodes), InvalidParameter);
    EXPECT_EQ(cluster->GetNodes(nodes), InvalidParameter);
    EXPECT_EQ(nodes.collectionSize, -1);
    EXPECT_EQ(Count("Unable to get nodes, no array given"), 2u);
    EXPECT_EQ(Count("Unable to get nodes, the collection size is negative"), 2u);
}

// Every slot that GetNodes does not fill comes back null, also when the cluster holds
// no node or more nodes than the caller has room for.
TEST_F(ConfigurationTest, SlotsWithoutANodeComeBackNull) {
    Fake::ClusterSpec none;
    none.nodes = {};
    Fake::ClusterSpec two;
    two.nodes = {{"core-a"}, {"core-b"}};
    struct Case {
        const Fake::ClusterSpec* spec;
        int32_t room;
        KyResult result;
        int32_t made;
    };
    for (const Case& c : {Case{&none, 3, Ok, 0}, Case{&two, 4, Ok, 2}, Case{&two, 1, InsufficientSize, 0}}) {
        auto cluster = Cluster(*c.spec);
        EXPECT_EQ(Testing::ReadIntoStaleSlots<IKyConfiguration::Node>(
                      [&](auto& nodes) { return cluster->GetNodes(nodes); }, c.room, c.made,
                      "room " + std::to_string(c.room)),
                  c.result);
    }
}

TEST_F(ConfigurationTest, TimeConfigurationIsTheRelatedObjectAndReadsTheTimeAfresh) {
    Fake::TimeConfigSpec first;
    Fake::TimeConfigSpec later;
    later.time = "2024-05-01T12:00:07Z";
    later.externalTimeServer = "ntp2.site.example";
    // GetTimeConfig takes the first reply and GetTime the second. The Refresh at the end relies on
    // the second being served again once the sequence is used up.
    server_.OnSequence("GET", Fake::kClusterTimePath,
                       {Fake::Reply::Document(Fake::TimeConfigDocument(first)),
                        Fake::Reply::Document(Fake::TimeConfigDocument(later))});
    auto cluster = Cluster();
    IKyConfiguration::Time* out = nullptr;
    ASSERT_EQ(cluster->GetTimeConfig(out), Ok);
    Owned<IKyConfiguration::Time> time(out);
    EXPECT_TRUE(time->externalTimeServerEnabled);
    EXPECT_STREQ(time->externalTimeServer, "ntp1.site.example");

    char text[64];
    // The 'x' filling shows that GetTime writes the terminator itself.
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(time->GetTime(text), Ok);
    EXPECT_STREQ(text, "2024-05-01T12:00:07Z");
    EXPECT_STREQ(time->externalTimeServer, "ntp1.site.example");  // the record is not refilled
    EXPECT_EQ(server_.RequestsTo("GET", Fake::kClusterTimePath).size(), 2u);
    // A null buffer is accepted: the call gives Ok and has nowhere to write.
    EXPECT_EQ(time->GetTime(nullptr), Ok);

    EXPECT_EQ(time->Refresh(), Ok);
    EXPECT_STREQ(time->externalTimeServer, "ntp2.site.example");
}

TEST_F(ConfigurationTest, TimeTextIsCutToItsSixtyFourBytesAndSurvivesAFailedRead) {
    Fake::TimeConfigSpec spec;
    // 100 characters are cut to 63 and a terminator, 64 bytes in all. The buffer below has 80
    // bytes so that a write beyond those 64 would show.
    spec.time = std::string(100, 't');
    server_.On("GET", Fake::kClusterTimePath, Fake::Reply::Document(Fake::TimeConfigDocument(spec)));
    auto time = Make<KyConfiguration::Time, IKyConfiguration::Time>(Fake::TimeConfigDocument(spec));
    char text[80];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(time->GetTime(text), Ok);
    EXPECT_EQ(std::string(text), std::string(63, 't'));
    EXPECT_EQ(text[64], 'x');  // nothing written past the 64 bytes

    server_.On("GET", Fake::kClusterTimePath, Fake::Reply::Error(503, "ServiceUnavailable", "busy"));
    // Cleared so that the 63 characters expected next can only come from what the object kept of
    // its earlier read; the failed read itself is not reported.
    std::memset(text, 0, sizeof text);
    EXPECT_EQ(time->GetTime(text), Ok);
    EXPECT_EQ(std::string(text), std::string(63, 't'));
}

TEST_F(ConfigurationTest, ClusterWithoutTimeLinkOrWhoseTimeIsGone) {
    Fake::ClusterSpec spec;
    spec.time = "";
    auto bare = Cluster(spec);
    IKyConfiguration::Time* time = nullptr;
    EXPECT_EQ(bare->GetTimeConfig(time), ActionUnavailable);
    EXPECT_EQ(Count("Unable to get time, action unavailable"), 1u);
    // The missing link is noticed before anything is sent.
    EXPECT_EQ(server_.RequestCount(), 0u);

    server_.On("GET", Fake::kClusterTimePath, Fake::Reply::Error(404, "NotFound", "gone"));
    // Here the link is there but its target answers 404. The result is Failure, and the pointer
    // stays null through both refusals.
    EXPECT_EQ(Cluster()->GetTimeConfig(time), Failure);
    EXPECT_EQ(time, nullptr);
}

TEST_F(ConfigurationTest, MotionModeSetterSendsOnlyTheModesThereAre) {
    struct Case {
        // Held as a plain number so that values outside the modes, such as 4 and -1, can be cast
        // and passed in.
        int mode;
        KyResult result;
        std::string body;  // "" for nothing sent
    };
    const std::vector<Case> cases = {
        {1, Ok, R"({"mode":"camera"})"},
        {2, Ok, R"({"mode":"disabled"})"},
        {3, Ok, R"({"mode":"recorder"})"},
        {0, InvalidParameter, ""},
        {4, InvalidParameter, ""},
        {-1, InvalidParameter, ""},
    };
    server_.On("PATCH", kMotionPath, Fake::Reply::NoContent());
    for (const Case& item : cases) {
        // Each row starts from a fresh object in recorder mode. The GET reply says recorder too,
        // so after an accepted change the mode read back is not compared.
        auto motion = Motion("recorder");
        // Leaves only the setter's own traffic to be counted.
        server_.ClearRequests();
        EXPECT_EQ(motion->SetMode(static_cast<KyMotionMode>(item.mode)), item.result) << item.mode;
        const auto patches = server_.RequestsTo("PATCH", kMotionPath);
        if (item.body.empty()) {
            EXPECT_EQ(server_.RequestCount(), 0u) << item.mode;
            EXPECT_EQ(motion->mode, KyMotionMode::kRecorder);
        } else {
            ASSERT_EQ(patches.size(), 1u) << item.mode;
            EXPECT_EQ(patches[0].body, item.body);
            EXPECT_EQ(patches[0].Header("Content-Type"), "application/vnd.tarno.patch+json");
            EXPECT_EQ(server_.RequestsTo("GET", kMotionPath).size(), 1u);  // read again after the change
        }
    }
    // Three of the values are refused but this text appears once, so the other refusals do not log
    // it.
    EXPECT_EQ(Count("Unable to set mode using kUnknown"), 1u);
}

TEST_F(ConfigurationTest, MotionRecordAndSensitivity) {
    auto motion = Motion("disabled");
    EXPECT_EQ(motion->mode, KyMotionMode::kDisabled);
    EXPECT_EQ(motion->sensitivity, 60);

    Fake::MotionConfigSpec changed(kMotionPath);
    changed.sensitivity = 85;
    server_.On("PATCH", kMotionPath, Fake::Reply::NoContent());
    // Set after Motion, whose own reply for the path would otherwise answer the read that follows
    // the PATCH.
    server_.On("GET", kMotionPath, Fake::Reply::Document(Fake::MotionConfigDocument(changed)));
    EXPECT_EQ(motion->SetSensitivity(85), Ok);
    const auto patches = server_.RequestsTo("PATCH", kMotionPath);
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_TRUE(SameJsonText(patches[0].body, R"({"sensitivity":85})"));
    EXPECT_EQ(motion->sensitivity, 85);
    // Only the sensitivity was sent, yet the mode moves from disabled to camera, because the read
    // after the change refills the whole record.
    EXPECT_EQ(motion->mode, KyMotionMode::kCamera);

    server_.On("PATCH", kMotionPath, Fake::Reply::Error(400, "InvalidValue", "too high"));
    // The code named in the error reply becomes the result, and the record keeps the 85 of the
    // last good read.
    EXPECT_EQ(motion->SetSensitivity(900), InvalidValue);
    EXPECT_EQ(motion->sensitivity, 85);

    auto unknown = Motion("sometimes");
    EXPECT_EQ(unknown->mode, KyMotionMode::kUnknown);
}

TEST_F(ConfigurationTest, DataSourceHandsOutItsMotionConfiguration) {
    Fake::DataSourceSpec spec("ds-1", "Lobby");
    Fake::Json document = Fake::DataSourceDocument(spec);
    // The object reaches its motion configuration only through this link; the bare source below is
    // made from the same spec without it and is refused.
    document["_links"]["/tarno/rel/config_motion"] = kMotionPath;
    auto source = Make<KyDataSource, IKyDataSource>(document);
    // Called for the GET reply it registers; the object it returns is dropped at once.
    Motion("recorder");

    IKyConfiguration::Motion* out = nullptr;
    ASSERT_EQ(source->GetMotionConfiguration(out), Ok);
    Owned<IKyConfiguration::Motion> motion(out);
    EXPECT_EQ(motion->mode, KyMotionMode::kRecorder);
    const auto reads = server_.RequestsTo("GET", kMotionPath);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].Header("Cookie"), "auth_token=fake-token-0001");

    auto bare = Make<KyDataSource, IKyDataSource>(Fake::DataSourceDocument(spec));
    // The pointer still names the object that motion owns, so it must not be given a second owner
    // after this refused call.
    EXPECT_EQ(bare->GetMotionConfiguration(out), ActionUnavailable);
    EXPECT_EQ(Count("Unable to get config_motion, action unavailable"), 1u);
}

TEST_F(ConfigurationTest, StorageConfigurationMadeFromItsDocumentRefreshes) {
    const std::string path = "/devices/rec-1/config/kys";
    Fake::StorageConfigSpec spec(path);
    spec.frlay = std::string(70, 'f');
    auto storage = Make<KyConfiguration::Storage, IKyConfiguration::Storage>(Fake::StorageConfigDocument(spec));
    EXPECT_EQ(std::string(storage->frlay), std::string(63, 'f'));
    EXPECT_EQ(storage->retentionLimit, 30);

    Fake::StorageConfigSpec later(path);
    later.retentionLimit = 45;
    server_.On("GET", path, Fake::Reply::Document(Fake::StorageConfigDocument(later)));
    EXPECT_EQ(storage->Refresh(), Ok);
    EXPECT_EQ(storage->retentionLimit, 45);
    // The refresh replaces the whole record: the 63 characters from the first document give way to
    // the text of the second.
    EXPECT_STREQ(storage->frlay, "raid6");
}

// Through a login: the system object's cluster, wired to the system's connection.
class ClusterThroughSystemTest : public Testing::FakeSystemTest {};

TEST_F(ClusterThroughSystemTest, SystemHandsOutTheClusterWithItsNodesAndTime) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    IKyConfiguration::Cluster* out = nullptr;
    ASSERT_EQ(system->GetClusterConfig(out), Ok);
    Owned<IKyConfiguration::Cluster> cluster(out);
    EXPECT_EQ(cluster->status, KyConfigurationStatus::kConfigured);
    EXPECT_STREQ(cluster->kymgVip, "10.20.0.11");

    // ListAll gets the call as a lambda, so it can repeat it as the size protocol asks.
    auto nodes = KySdk::Testing::ListAll<IKyConfiguration::Node>(
        [&](KyCollection<IKyConfiguration::Node>& c) { return cluster->GetNodes(c); });
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_STREQ(nodes[1]->host, "core-b.site.example");
    EXPECT_EQ(nodes[1]->status, KyConfigurationStatus::kConfiguring);

    IKyConfiguration::Time* time = nullptr;
    ASSERT_EQ(cluster->GetTimeConfig(time), Ok);
    char now[64] = {};
    EXPECT_EQ(time->GetTime(now), Ok);
    EXPECT_STREQ(now, "2024-05-01T12:00:00Z");
    // No Owned holds this object, so it is given back by hand; the checks that follow use only the
    // server's list of requests.
    time->Delete();
    const auto reads = server_->RequestsTo("GET", Fake::kClusterTimePath);
    ASSERT_EQ(reads.size(), 2u);
    // The second read is the one made by GetTime. Its cookie shows that the token passes from the
    // system to the cluster and on to the time object.
    EXPECT_EQ(reads[1].Header("Cookie"), "auth_token=" + Testing::TestToken);
}

}  // namespace

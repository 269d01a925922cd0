// The system object after login: its getters on a system that links nothing, Refresh,
// SetName, Clear and the operations that reset their out values first.
#include <functional>
#include <mutex>

#include "Support/Collections.h"
#include "Support/FakeSystemTest.h"

namespace KySdk {
namespace Testing {
namespace {

// The name the fake system reports; the test and the server's threads share it.
class ServerName {
public:
    explicit ServerName(std::string name) : name_(std::move(name)) {}
    // Locking matters because a test thread may write here while a request handler is reading the
    // name.
    void Set(const std::string& name) {
        std::lock_guard<std::mutex> guard(mutex_);
        name_ = name;
    }
    // Returns a copy made under the lock, so the caller never holds a reference into a string that
    // Set may be changing.
    std::string Get() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return name_;
    }

private:
    // Mutable so that the const Get can lock it.
    mutable std::mutex mutex_;
    std::string name_;
};

// Tests pick the system reply with one of the Serve helpers before LogIn, since the login itself
// reads that reply. A test that calls neither helper runs against the fixture's default system,
// and some tests swap in another handler after login.
class SystemObjectTest : public FakeSystemTest {
protected:
    // GET "system" answers with the current name; PATCH "system" takes a new one from
    // a body {"name":"..."} (the fake reads the text between the last pair of quotes).
    void ServeRenamableSystem() {
        const Fake::LoginFlow flow = TestFlow();
        // The handlers capture the shared pointer by value instead of the fixture, so the name
        // stays alive for as long as the server holds either handler.
        auto name = name_;
        server_->On("GET", Fake::kSystemPath, [flow, name](const Fake::Request&) {
            Fake::LoginFlow current = flow;
            // The name is read per request, not when the handler is installed, so a Set or a PATCH
            // shows up in the next GET.
            current.systemName = name->Get();
            return Fake::Reply::Document(Fake::SystemDocument(current))
                .WithHeader("Set-Cookie", flow.token + flow.cookieAttributes);
        });
        server_->On("PATCH", Fake::kSystemPath, [name](const Fake::Request& request) {
            const std::string& body = request.body;
            // Searching backwards finds the value without parsing JSON. For {"name":"Hall"} the
            // last quote is at 13 and the one before it at 8, so substr(9, 4) yields Hall. A value
            // that itself contains quotes would not be read whole.
            const size_t end = body.rfind('"');
            const size_t begin = end == std::string::npos ? std::string::npos : body.rfind('"', end - 1);
            if (begin != std::string::npos) name->Set(body.substr(begin + 1, end - begin - 1));
            return Fake::Reply::NoContent();
        });
    }

    // The login reply's document without the links named (all of them for none).
    void ServeSystemWithoutLinks(const std::vector<std::string>& relations = {}) {
        const Fake::LoginFlow flow = TestFlow();
        // Both values are captured by copy, because the handler runs after this function has
        // returned.
        server_->On("GET", Fake::kSystemPath, [flow, relations](const Fake::Request&) {
            Fake::Json document = Fake::SystemDocument(flow);
            // An empty list means the whole "_links" object goes, not that nothing is removed.
            // With {"edit"} that one link is dropped and the others, such as "self", stay.
            if (relations.empty()) {
                document.Erase("_links");
            } else {
                for (const auto& relation : relations) document["_links"].Erase(relation);
            }
            return Fake::Reply::Document(document).WithHeader("Set-Cookie", flow.token);
        });
    }

    // Starts as the login flow's name, so a renamable system looks like the default one until a
    // test or a PATCH changes it.
    std::shared_ptr<ServerName> name_ = std::make_shared<ServerName>(TestFlow().systemName);
};

// Hides the getters' different out types behind one signature, so a single loop can run them all.
// The relation is the link name expected in the log message and also labels a failed check.
struct GetterCase {
    const char* relation;
    std::function<KyResult(IKySystem&)> call;
};

// Getter is a template argument, not a function parameter, so the lambda needs no capture. The
// checks inside require an unavailable collection getter to leave size zero and a null pointer.
template <typename T, KyResult (IKySystem::*Getter)(KyCollection<T>&)>
GetterCase Collection(const char* relation) {
    return {relation, [](IKySystem& system) {
                KyCollection<T> collection;
                const KyResult result = (system.*Getter)(collection);
                EXPECT_EQ(collection.collectionSize, 0);
                EXPECT_EQ(collection.collection, nullptr);
                return result;
            }};
}

// Getters for a single object follow another rule than collections: on failure the out pointer
// must keep the value the caller put in.
template <typename T, KyResult (IKySystem::*Getter)(T*&)>
GetterCase Related(const char* relation) {
    return {relation, [](IKySystem& system) {
                // A recognisable non-null marker that is compared and never dereferenced. Starting
                // from null would not reveal a getter that resets the pointer.
                T* untouched = reinterpret_cast<T*>(0x10);
                T* out = untouched;
                const KyResult result = (system.*Getter)(out);
                EXPECT_EQ(out, untouched);
                return result;
            }};
}

// A getter is covered only if it has a row here, so a new one needs its own row with the relation
// its log message names.
std::vector<GetterCase> Getters() {
    return {
        Collection<IKyAlarmInput, &IKySystem::GetAlarmInputs>("alarm_inputs"),
        Collection<IKyBookmark, &IKySystem::GetBookmarks>("bookmarks"),
        Related<IKyConfiguration::Cluster, &IKySystem::GetClusterConfig>("cluster"),
        Related<IKyUser, &IKySystem::GetCurrentUser>("user"),
        Collection<IKyDataObject, &IKySystem::GetDataObjects>("data_objects"),
        Collection<IKyDataSource, &IKySystem::GetDataSources>("data_sources"),
        Collection<IKyDataStorage, &IKySystem::GetDataStorages>("data_storages"),
        Collection<IKyDeviceAssignment, &IKySystem::GetDeviceAssignments>("assignments"),
        Collection<IKyDevice, &IKySystem::GetDevices>("devices"),
        Collection<IKyDrawing, &IKySystem::GetDrawings>("drawings"),
        Collection<IKyDriver, &IKySystem::GetDrivers>("drivers"),
        Collection<IKyEvent, &IKySystem::GetEvents>("events"),
        Collection<IKyExport, &IKySystem::GetExports>("exports"),
        Related<IKyDevice, &IKySystem::GetHostDevice>("device"),
        Collection<IKyManualRecording, &IKySystem::GetManualRecordings>("manual_recordings"),
        Collection<IKyMonitor, &IKySystem::GetMonitors>("monitors"),
        Collection<IKyMonitorWall, &IKySystem::GetMonitorWalls>("monitor_walls"),
        Collection<IKyRelayOutput, &IKySystem::GetRelayOutputs>("relay_outputs"),
        Collection<IKyRole, &IKySystem::GetRoles>("roles"),
        Collection<IKyRule, &IKySystem::GetRules>("rules"),
        Collection<IKySchedule, &IKySystem::GetSchedules>("schedules"),
        Collection<IKySituation, &IKySystem::GetSituations>("situations"),
        Collection<IKyTag, &IKySystem::GetTags>("tags"),
        Collection<IKyTimeTable, &IKySystem::GetTimeTables>("timetables"),
        Collection<IKyUser, &IKySystem::GetUsers>("users"),
    };
}

TEST_F(SystemObjectTest, EveryGetterOnASystemWithoutLinksIsUnavailableAndSendsNothing) {
    // Must come before LogIn, because the links are taken from the document read at login.
    ServeSystemWithoutLinks();
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    // The login sends requests of its own, so the count is compared with this baseline and not
    // with zero.
    const size_t afterLogin = server_->RequestCount();

    for (const GetterCase& getter : Getters()) {
        EXPECT_EQ(getter.call(*system), ActionUnavailable) << getter.relation;
        // The text after the relation keeps similar names apart: "device, action" does not match
        // the message for "devices", nor "user, action" the one for "users".
        EXPECT_EQ(Count(std::string("Unable to get ") + getter.relation + ", action unavailable"), 1u)
            << getter.relation;
    }
    EXPECT_EQ(server_->RequestCount(), afterLogin);
}

TEST_F(SystemObjectTest, DataSourcesAreListedWithTheTwoCallProtocol) {
    Fake::DataSourceSpec lobby{"ds-1", "Lobby"};
    Fake::DataSourceSpec yard{"ds-2", "Yard"};
    yard.number = 2;
    server_->ServeCollection("/data_sources", "data_sources",
                             {Fake::DataSourceDocument(lobby), Fake::DataSourceDocument(yard)});
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    // ListAll calls the getter twice, first to learn the size and then to fetch the items, which
    // is why two requests are expected below.
    const auto sources = ListAll(*system, &IKySystem::GetDataSources);
    ASSERT_EQ(sources.size(), 2u);

    ASSERT_NE(sources[0], nullptr);
    ASSERT_NE(sources[1], nullptr);
    EXPECT_STREQ(sources[0]->id, "ds-1");
    EXPECT_STREQ(sources[1]->name, "Yard");
    EXPECT_EQ(sources[1]->number, 2);
    const auto requests = server_->RequestsTo("GET", "/data_sources");
    ASSERT_EQ(requests.size(), 2u);
    // The first call asks for no items, just the total.
    EXPECT_EQ(requests[0].Query("count"), "0");
    EXPECT_EQ(requests[1].Header("Cookie"), "auth_token=" + TestToken);

    // Objects obtained through the system object outlive it.
    Forget(system);
    // Forget goes before Delete wherever a test deletes the system itself. The system pointer is
    // not used after this, but the sources still reach the server.
    system->Delete();
    EXPECT_EQ(sources[0]->Refresh(), Ok);
}

TEST_F(SystemObjectTest, RefreshReadsTheNewNameWithTheSystemsToken) {
    ServeRenamableSystem();
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    // Shows that the record held the old name before the refresh, so the new one below can only
    // come from it.
    EXPECT_EQ(std::string(system->name), TestFlow().systemName);
    name_->Set("Renamed On The Server");

    EXPECT_EQ(system->Refresh(), Ok);

    EXPECT_STREQ(system->name, "Renamed On The Server");
    EXPECT_EQ(std::string(system->id), TestFlow().systemId);
    // The refresh is the last call that sends anything, so its request is at the back.
    const Fake::Request refresh = server_->Requests().back();
    EXPECT_EQ(refresh.path, "/system");
    EXPECT_EQ(refresh.Header("Cookie"), "auth_token=" + TestToken);
    EXPECT_EQ(refresh.Header("Accept"), "application/vnd.tarno.resource+json; version=5.0");
    EXPECT_FALSE(refresh.HasHeader("X-Orrery-User"));
}

TEST_F(SystemObjectTest, RefreshKeepsTheLoginDocumentAndTheClients) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    Orrery::OrrSystem& resource = AsKySystem(system)->GetResource();
    const KyLoginInfo* record = resource.GetLoginInfo();
    // Taken as text before the refreshes, so the later comparison is against a snapshot and not
    // against the live document.
    const std::string embedded = resource.GetDocument().GetEmbedded("/tarno/rel/devices").ToText();

    // Refreshes at both levels, through the public object and then directly on the resource
    // beneath it.
    EXPECT_EQ(system->Refresh(), Ok);
    EXPECT_EQ(resource.Refresh(), Ok);

    // Compares addresses, not contents: pointers to the record that were handed out earlier must
    // stay valid across a refresh.
    EXPECT_EQ(resource.GetLoginInfo(), record) << "the connection record was not replaced";
    EXPECT_EQ(resource.GetDocument().GetEmbedded("/tarno/rel/devices").ToText(), embedded);
    // Without this, two empty texts would compare equal and the check above would prove nothing.
    EXPECT_FALSE(embedded.empty());
}

TEST_F(SystemObjectTest, RefreshWithoutSelfIsUnavailableWithoutARecord) {
    ServeSystemWithoutLinks({"self"});
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    const size_t afterLogin = server_->RequestCount();
    // Also a baseline, since the login may log warnings. A refresh without "self" has to report
    // through its result alone.
    const size_t warnings = Count("<warn>");

    EXPECT_EQ(system->Refresh(), ActionUnavailable);

    EXPECT_EQ(server_->RequestCount(), afterLogin);
    EXPECT_EQ(Count("<warn>"), warnings);
}

TEST_F(SystemObjectTest, FailedRefreshGivesTheServersCodeAndKeepsTheRecord) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    // Installed after the login, so the login succeeds and the refresh is the first to meet the
    // error.
    server_->On("GET", Fake::kSystemPath, Fake::Reply::Error(409, "Conflict", "busy"));

    EXPECT_EQ(system->Refresh(), Conflict);

    EXPECT_EQ(std::string(system->name), TestFlow().systemName);
    EXPECT_EQ(std::string(system->id), TestFlow().systemId);
}

TEST_F(SystemObjectTest, SetNamePatchesTheEditLinkAndShowsTheServersName) {
    ServeRenamableSystem();
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    EXPECT_EQ(system->SetName("Entrance Hall"), Ok);

    // The handler stored the name from the PATCH body, and the GET that follows brings it back
    // into the record.
    EXPECT_STREQ(system->name, "Entrance Hall");
    const auto patches = server_->RequestsTo("PATCH", "/system");
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].body, "{\"name\":\"Entrance Hall\"}");
    EXPECT_EQ(patches[0].Header("Content-Type"), "application/vnd.tarno.patch+json");
    EXPECT_EQ(patches[0].Header("Cookie"), "auth_token=" + TestToken);
    EXPECT_EQ(server_->Requests().back().method, "GET") << "the system is read again after the change";
    EXPECT_EQ(Count("Set property: {\"name\":\"Entrance Hall\"}"), 1u);
}

TEST_F(SystemObjectTest, SetNameWithoutEditLinkIsUnavailableAndSendsNothing) {
    // "self" is still present here, so a read would be possible, yet a refused change must not
    // trigger one.
    ServeSystemWithoutLinks({"edit"});
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    const size_t afterLogin = server_->RequestCount();

    EXPECT_EQ(system->SetName("Never Sent"), ActionUnavailable);

    EXPECT_EQ(server_->RequestCount(), afterLogin);
    EXPECT_EQ(std::string(system->name), TestFlow().systemName);
    EXPECT_EQ(Count("Unable to set property, action unavailable"), 1u);
}

// A null name is refused before anything is sent (it used to rename the system to an
// empty text), with the "edit" link or without it.
TEST_F(SystemObjectTest, SetNameWithANullNameIsRefusedAndSendsNothing) {
    ServeRenamableSystem();
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    const size_t afterLogin = server_->RequestCount();

    // Tried with the "edit" link and again after Clear. InvalidParameter both times shows that the
    // null check comes before the link check, as do the message counts below.
    EXPECT_EQ(system->SetName(nullptr), InvalidParameter);
    EXPECT_EQ(system->Clear(), Ok);  // no link left at all
    EXPECT_EQ(system->SetName(nullptr), InvalidParameter);

    EXPECT_EQ(server_->RequestCount(), afterLogin);
    EXPECT_EQ(Count("Unable to set name, no value given"), 2u);
    EXPECT_EQ(Count("Unable to set property, action unavailable"), 0u);
}

// The change and the read after it share one result, so an error from SetName does not prove that
// the name on the server is unchanged.
TEST_F(SystemObjectTest, SetNameFollowedByAFailedReadGivesTheReadsCode) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    server_->On("PATCH", Fake::kSystemPath, Fake::Reply::NoContent());
    server_->On("GET", Fake::kSystemPath, Fake::Reply::Error(503, "NotReady", "starting"));

    EXPECT_EQ(system->SetName("Half Done"), NotReady);
}

TEST_F(SystemObjectTest, ClearDropsTheConnectionAndEmptiesTheRecord) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    const size_t afterLogin = server_->RequestCount();

    EXPECT_EQ(system->Clear(), Ok);

    // After Clear the text fields are empty strings, not null, so they can still be read.
    EXPECT_STREQ(system->id, "");
    EXPECT_STREQ(system->name, "");
    EXPECT_EQ(AsKySystem(system)->GetResource().GetLoginInfo(), nullptr);
    KyCollection<IKyDevice> devices;
    // The object survives Clear, but with its links gone each of these calls is refused locally,
    // and the request count stays as it was after login.
    EXPECT_EQ(system->GetDevices(devices), ActionUnavailable);
    EXPECT_EQ(system->Refresh(), ActionUnavailable);
    EXPECT_EQ(system->SetName("x"), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), afterLogin);
}

TEST_F(SystemObjectTest, OutValuesAreResetBeforeAnythingElse) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    // Starts non-zero so that the reset is visible. The call's result is ignored because the test
    // concerns the out value alone.
    int32_t unlockTime = 77;
    system->GetAutoUnlockTime(unlockTime);
    EXPECT_EQ(unlockTime, 0);
}

TEST_F(SystemObjectTest, InternalNotificationSwitchesAlwaysSucceed) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    // A null argument is accepted here, unlike in SetName.
    EXPECT_EQ(system->StartInternalNotifications(nullptr), Ok);
    EXPECT_EQ(system->StopInternalNotifications(), Ok);
    EXPECT_EQ(system->StopNotifications(), Ok);
    // Repeated on purpose: stopping when nothing was started, or stopping twice, still succeeds
    // and logs each time, hence the count of two.
    EXPECT_EQ(system->StopNotifications(), Ok);

    EXPECT_EQ(Count("Started internal notifications"), 1u);
    EXPECT_EQ(Count("Stopped internal notifications"), 1u);
    EXPECT_EQ(Count("Stopped notifications"), 2u);
}

TEST_F(SystemObjectTest, DeleteReturnsOk) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    Forget(system);
    EXPECT_EQ(system->Delete(), Ok);
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

// The connection monitor of a logged-in system object against the fake Lumenhaven
// system, with a short cycle (a check about every 0.3 s instead of every 16 s): loss
// and restoration with exactly one notification each, the notification records, the
// callback's freedom to stop notifications or to delete the system object, the token a
// check renews, and the caller's operations running while the monitor checks.
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>

#include "System/ConnectionMonitor.h"
#include "Support/FakeSystemTest.h"
#include "Support/Waiting.h"

namespace KySdk {
namespace Testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

const milliseconds ShortCycle{20};  // a check every 16 cycles: about every 320 ms
const char* const LostText = "Connection to the Lumenhaven system was lost";
const char* const RestoredText = "Connection to the Lumenhaven system has been restored";

// What the callbacks received; one set of them per process, reset by every test.
struct Received {
    std::mutex mutex;
    std::vector<KyInternalNotification> notifications;
    std::atomic<IKySystem*> deleteFromCallback{nullptr};
    std::atomic<bool> stopFromCallback{false};
    std::atomic<int> throwCount{0};  // so many calls throw before recording

    void Reset() {
        std::lock_guard<std::mutex> guard(mutex);
        notifications.clear();
        deleteFromCallback = nullptr;
        stopFromCallback = false;
        throwCount = 0;
    }
    std::vector<KyInternalNotification> Copy() {
        std::lock_guard<std::mutex> guard(mutex);
        return notifications;
    }
    std::vector<int> Types() {
        std::vector<int> types;
        for (const auto& notification : Copy()) types.push_back(notification.type);
        return types;
    }
};

Received& received() {
    static Received instance;
    return instance;
}

int32_t Record(KyInternalNotification* notification) {
    std::unique_ptr<KyInternalNotification> owned(notification);  // the receiver owns it
    if (received().throwCount.fetch_sub(1) > 0) throw std::runtime_error("callback failed");
    {
        std::lock_guard<std::mutex> guard(received().mutex);
        received().notifications.push_back(*owned);
    }
    IKySystem* system = received().deleteFromCallback.exchange(nullptr);
    if (system != nullptr) system->Delete();
    return 17;  // ignored by the library
}

class MonitorThreadTest : public FakeSystemTest {
protected:
    void SetUp() override {
        FakeSystemTest::SetUp();
        received().Reset();
        Orrery::ConnectionMonitor::SetCycleLength(ShortCycle);
    }
    void TearDown() override {
        FakeSystemTest::TearDown();
        Orrery::ConnectionMonitor::SetCycleLength(Orrery::ConnectionMonitor::DefaultCycleLength);
    }

    // Checks fail with an error reply (also the resend with the credentials).
    void BreakSystem() {
        server_->On("GET", Fake::kSystemPath, Fake::Reply::Error(503, "NotReady", "down for maintenance"));
    }
    void RepairSystem() { server_->InstallLoginFlow(TestFlow()); }

    // Waits until `n` more checks reached the server than there were when called.
    void WaitForChecks(size_t n) {
        const size_t target = RequestsToSystem().size() + n;
        ASSERT_TRUE(Eventually([&] { return RequestsToSystem().size() >= target; }, seconds(10)));
    }

    bool WaitForNotifications(size_t n) {
        return Eventually([n] { return received().Copy().size() >= n; }, seconds(10));
    }
};

TEST_F(MonitorThreadTest, LossAndRestorationGiveOneNotificationAndOneRecordEach) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->StartInternalNotifications(&Record), Ok);
    WaitForChecks(2);  // a system that answers gives no notification
    EXPECT_TRUE(received().Types().empty());

    BreakSystem();
    ASSERT_TRUE(WaitForNotifications(1));
    WaitForChecks(4);  // later failed checks stay silent
    EXPECT_EQ(received().Types(), std::vector<int>{1});
    EXPECT_EQ(Count(LostText), 1u);

    RepairSystem();
    ASSERT_TRUE(WaitForNotifications(2));
    WaitForChecks(2);
    EXPECT_EQ(received().Types(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Count(LostText), 1u);
    EXPECT_EQ(Count(RestoredText), 1u);
}

TEST_F(MonitorThreadTest, NotificationsCarryNewUuidsTheSystemIdAndZeroReservedFields) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    system->StartInternalNotifications(&Record);
    BreakSystem();
    ASSERT_TRUE(WaitForNotifications(1));
    RepairSystem();
    ASSERT_TRUE(WaitForNotifications(2));

    std::set<std::string> ids;
    for (const auto& notification : received().Copy()) {
        const std::string id = notification.id;
        EXPECT_EQ(id.size(), 36u);
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_EQ(std::string(notification.systemId), std::string(system->id));
        EXPECT_EQ(notification.reserved1, 0);
        EXPECT_EQ(notification.reserved2, 0);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 2u);
}

TEST_F(MonitorThreadTest, ChecksAreGetsOfSystemWithTheTokenAndTheAcceptHeader) {
    IKySystem* system = LogIn(Token());
    ASSERT_NE(system, nullptr);
    WaitForChecks(1);
    const Fake::Request check = RequestsToSystem().back();
    EXPECT_EQ(check.Header("Cookie"), "auth_token=" + TestToken);
    EXPECT_EQ(check.Header("Accept"), "application/vnd.tarno.resource+json; version=5.0");
    EXPECT_FALSE(check.HasQuery("embed"));
}

TEST_F(MonitorThreadTest, WithoutACallbackALossIsLoggedAndNotRepeatedLater) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    BreakSystem();
    ASSERT_TRUE(Eventually([&] { return Count(LostText) == 1; }, seconds(10)));

    system->StartInternalNotifications(&Record);
    WaitForChecks(3);
    EXPECT_TRUE(received().Types().empty());

    RepairSystem();
    ASSERT_TRUE(WaitForNotifications(1));
    EXPECT_EQ(received().Types(), std::vector<int>{2});
}

TEST_F(MonitorThreadTest, NullCallbackDeliversNothing) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->StartInternalNotifications(nullptr), Ok);
    EXPECT_EQ(Count("Started internal notifications"), 1u);
    BreakSystem();
    ASSERT_TRUE(Eventually([&] { return Count(LostText) == 1; }, seconds(10)));
    EXPECT_TRUE(received().Types().empty());
}

// The system object whose callback stops its own notifications.
std::atomic<IKySystem*> stoppingSystem{nullptr};

int32_t StopOwnNotifications(KyInternalNotification* notification) {
    const int32_t value = Record(notification);
    IKySystem* system = stoppingSystem.load();
    if (system != nullptr) {
        EXPECT_EQ(system->StopInternalNotifications(), Ok);
    }
    return value;
}

TEST_F(MonitorThreadTest, CallbackThatStopsNotificationsGetsNoFurtherOne) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    stoppingSystem = system;
    system->StartInternalNotifications(&StopOwnNotifications);
    BreakSystem();
    ASSERT_TRUE(WaitForNotifications(1));
    RepairSystem();
    ASSERT_TRUE(Eventually([&] { return Count(RestoredText) == 1; }, seconds(10)));
    EXPECT_EQ(received().Types(), std::vector<int>{1});
    stoppingSystem = nullptr;
}

TEST_F(MonitorThreadTest, CallbackThatThrowsHasItsTransitionReportedAgain) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    received().throwCount = 1;
    system->StartInternalNotifications(&Record);
    BreakSystem();

    ASSERT_TRUE(WaitForNotifications(1));
    EXPECT_EQ(received().Types(), std::vector<int>{1});
    EXPECT_EQ(Count(LostText), 1u) << "the throwing call wrote no record";
}

TEST_F(MonitorThreadTest, SystemDeletedFromItsOwnCallbackLeavesTheProcessRunning) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    Forget(system);  // the callback deletes it
    received().deleteFromCallback = system;
    system->StartInternalNotifications(&Record);
    BreakSystem();

    ASSERT_TRUE(WaitForNotifications(1));
    ASSERT_TRUE(Eventually([] { return received().deleteFromCallback.load() == nullptr; }, seconds(5)));
    const size_t afterDelete = RequestsToSystem().size();
    std::this_thread::sleep_for(ShortCycle * 40);  // more than two check periods

    EXPECT_EQ(RequestsToSystem().size(), afterDelete) << "the monitor of the deleted object has ended";
    EXPECT_EQ(Count(LostText), 0u) << "nothing of the deleted object was touched after its callback";
    EXPECT_EQ(received().Types(), std::vector<int>{1});
}

TEST_F(MonitorThreadTest, TokenRenewedByACheckIsUsedByTheCallersNextRequest) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    const std::string renewed = "auth_token=renewed-by-check-2";
    const Fake::LoginFlow flow = TestFlow();
    server_->On("GET", Fake::kSystemPath, [flow, renewed](const Fake::Request&) {
        return Fake::Reply::Document(Fake::SystemDocument(flow)).WithHeader("Set-Cookie", renewed + "; Path=/");
    });
    ASSERT_TRUE(Eventually([&] { return StoredToken(system) == renewed; }, seconds(10)));
    const size_t before = server_->RequestCount();

    ASSERT_EQ(system->Refresh(), Ok);

    const auto requests = server_->Requests();
    ASSERT_GT(requests.size(), before);
    const auto own = std::find_if(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(),
                                  [](const Fake::Request& request) { return request.path == "/system"; });
    ASSERT_NE(own, requests.end());
    EXPECT_EQ(own->Header("Cookie"), renewed);
    EXPECT_GE(Count("New auth token received in response."), 1u);
}

TEST_F(MonitorThreadTest, CallersOperationsRunWhileTheMonitorChecks) {
    Orrery::ConnectionMonitor::SetCycleLength(milliseconds(1));  // a check about every 16 ms
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    system->StartInternalNotifications(&Record);
    const auto end = std::chrono::steady_clock::now() + seconds(2);
    int rounds = 0;
    while (std::chrono::steady_clock::now() < end) {
        EXPECT_EQ(system->Refresh(), Ok);
        EXPECT_EQ(system->SetName("Renamed"), Ok);
        system->StartInternalNotifications(rounds % 2 ? &Record : nullptr);
        ++rounds;
    }
    EXPECT_GT(rounds, 5);
    EXPECT_GT(RequestsToSystem().size(), static_cast<size_t>(rounds) * 2);
}

TEST_F(MonitorThreadTest, ClearStopsTheMonitor) {
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    WaitForChecks(1);
    system->Clear();
    const size_t afterClear = RequestsToSystem().size();
    std::this_thread::sleep_for(ShortCycle * 40);
    EXPECT_EQ(RequestsToSystem().size(), afterClear);
}

class MonitorDefaultCycleThreadTest : public FakeSystemTest {};

TEST_F(MonitorDefaultCycleThreadTest, DeletingThreeSecondsAfterLoginIsQuickAndSendsNoCheck) {
    ASSERT_EQ(Orrery::ConnectionMonitor::CycleLength(), milliseconds(1000));
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    Forget(system);
    std::this_thread::sleep_for(seconds(3));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(system->Delete(), Ok);
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_LT(took, milliseconds(1100));
    EXPECT_EQ(RequestsToSystem().size(), 1u) << "only the login's GET of system";
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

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
        ASSERT_EQ(id.size(), 36u);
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

// A monitor clock on a time of its own: each wait passes its cycle at once, until the
// time passes the limit the test allows; the monitor then waits (for real) until the
// test lets the time run on or stops it.
class TestClock : public Orrery::ConnectionMonitor::Clock {
public:
    void Wait(milliseconds length, const Orrery::ConnectionMonitor::StopSignal& stop) override {
        now_ += length.count();
        while (now_ > limit_ && !stop.IsSet()) {
            parked_ = true;
            stop.WaitFor(milliseconds(2));
        }
        parked_ = false;
    }
    milliseconds Now() const { return milliseconds(now_.load()); }
    // Lets the time run to `limit`; true once the monitor waits there.
    bool RunTo(milliseconds limit) {
        limit_ = limit.count();
        return Eventually([&] { return parked_ && now_ > limit_; }, seconds(10));
    }
    // Lets the time run to `limit` without waiting for the monitor to get there.
    void Allow(milliseconds limit) { limit_ = limit.count(); }

private:
    std::atomic<long long> now_{0};
    std::atomic<long long> limit_{0};
    std::atomic<bool> parked_{false};
};

// The monitor with the default cycle (one second) on a test clock; the test decides how
// far the time runs and when.
class MonitorClockThreadTest : public MonitorThreadTest {
protected:
    void SetUp() override {
        MonitorThreadTest::SetUp();
        Orrery::ConnectionMonitor::SetCycleLength(Orrery::ConnectionMonitor::DefaultCycleLength);
        Orrery::ConnectionMonitor::SetClock(clock_);
    }
    void TearDown() override {
        MonitorThreadTest::TearDown();
        Orrery::ConnectionMonitor::SetClock(nullptr);
    }

    // From now on every check of the system gets `reply`, and its time on the test
    // clock is noted.
    void AnswerChecks(Fake::Reply reply) {
        server_->On("GET", Fake::kSystemPath, [this, reply](const Fake::Request&) {
            {
                std::lock_guard<std::mutex> guard(timesMutex_);
                checkTimes_.push_back(clock_->Now());
            }
            return reply;
        });
    }
    std::vector<milliseconds> CheckTimes() {
        std::lock_guard<std::mutex> guard(timesMutex_);
        return checkTimes_;
    }

    std::shared_ptr<TestClock> clock_ = std::make_shared<TestClock>();
    std::mutex timesMutex_;
    std::vector<milliseconds> checkTimes_;
};

// The first check comes 15 s after the start, each later one 16 s after the previous; a
// check whose callback throws is run again a second later (the count is not reset).
TEST_F(MonitorClockThreadTest, ChecksComeAt15SecondsAndThenEvery16Seconds) {
    struct Case {
        std::string name;
        bool systemAnswers;
        int throwingCalls;
        std::vector<long long> checkSeconds;  // within the first 80 s
    };
    const std::vector<Case> cases = {
        {"system answers", true, 0, {15, 31, 47, 63, 79}},
        {"system fails", false, 0, {15, 31, 47, 63, 79}},
        {"callback throws once", false, 1, {15, 16, 32, 48, 64, 80}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        clock_ = std::make_shared<TestClock>();
        Orrery::ConnectionMonitor::SetClock(clock_);
        checkTimes_.clear();
        received().Reset();
        received().throwCount = item.throwingCalls;
        RepairSystem();
        IKySystem* system = LogIn(Token());  // a failed check is not sent again with credentials
        ASSERT_NE(system, nullptr);
        system->StartInternalNotifications(&Record);
        AnswerChecks(item.systemAnswers ? Fake::Reply::Document(Fake::SystemDocument(TestFlow()))
                                        : Fake::Reply::Error(503, "NotReady", "down"));
        ASSERT_TRUE(clock_->RunTo(seconds(80)));
        std::vector<long long> checkSeconds;
        for (const auto time : CheckTimes()) checkSeconds.push_back(std::chrono::duration_cast<seconds>(time).count());
        EXPECT_EQ(checkSeconds, item.checkSeconds);
        Forget(system);
        system->Delete();
    }
}

// Deleting or clearing the system object, or stopping its notifications first, returns
// within 2 s (the bound is about 5 s) whatever the monitor is doing: waiting, or in the
// middle of a check whose reply never comes or trickles in 2 bytes every 5 s, or of the
// event channel's re-subscription after a restore, which never gets an answer. The cut
// short check is taken for no loss: no notification, no record.
TEST_F(MonitorClockThreadTest, StoppingReturnsAtOnceWhateverTheMonitorIsDoing) {
    const long long boundMs = 2000;
    const std::string trickled = Fake::SystemDocument(TestFlow()).Dump();
    struct State {
        std::string name;
        Fake::Reply check;
        bool stuckResubscription;
    };
    const std::vector<State> states = {
        {"waiting for the next check", Fake::Reply::Document(Fake::SystemDocument(TestFlow())), false},
        {"check never answered", Fake::Reply::Failing(Fake::Fault::NeverAnswer), false},
        {"check body trickles", Fake::Reply::Document(Fake::SystemDocument(TestFlow())).Trickled(2, seconds(5)), false},
        {"check reply trickles",
         Fake::Reply::Document(Fake::SystemDocument(TestFlow())).Trickled(2, seconds(5), Fake::Fault::TrickleReply),
         false},
        {"re-subscription never answered", Fake::Reply::Document(Fake::SystemDocument(TestFlow())), true},
    };
    enum class Operation { Delete, Clear, StopNotificationsThenDelete };
    for (const auto& state : states) {
        for (Operation operation : {Operation::Delete, Operation::Clear, Operation::StopNotificationsThenDelete}) {
            SCOPED_TRACE(state.name + ", operation " + std::to_string(static_cast<int>(operation)));
            clock_ = std::make_shared<TestClock>();
            Orrery::ConnectionMonitor::SetClock(clock_);
            RepairSystem();
            received().Reset();
            const size_t lostBefore = Count(LostText);
            IKySystem* system = LogIn(Credentials());
            ASSERT_NE(system, nullptr);
            Forget(system);
            ASSERT_EQ(system->StartNotifications(nullptr), Ok);
            system->StartInternalNotifications(&Record);
            const size_t checksBefore = RequestsToSystem().size();
            if (state.stuckResubscription) {
                BreakSystem();
                ASSERT_TRUE(clock_->RunTo(seconds(16)));  // the check at 15 s finds the system lost
                ASSERT_TRUE(WaitForNotifications(1));
                RepairSystem();
                server_->On("POST", Fake::kEventSubscriptionPath, Fake::Reply::Failing(Fake::Fault::NeverAnswer));
                const size_t subscriptions = server_->RequestsTo("POST", Fake::kEventSubscriptionPath).size();
                clock_->Allow(seconds(31));  // the check at 31 s finds it restored
                ASSERT_TRUE(Eventually([&] {
                    return server_->RequestsTo("POST", Fake::kEventSubscriptionPath).size() > subscriptions;
                }, seconds(10)));
            } else if (state.name != "waiting for the next check") {
                server_->On("GET", Fake::kSystemPath, state.check);
                clock_->Allow(seconds(15));
                ASSERT_TRUE(Eventually([&] { return RequestsToSystem().size() > checksBefore; }, seconds(10)));
            } else {
                ASSERT_TRUE(clock_->RunTo(seconds(20)));
            }
            std::this_thread::sleep_for(milliseconds(100));  // the monitor waits for the reply

            const auto started = std::chrono::steady_clock::now();
            const auto elapsedMs = [started] {
                return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started).count();
            };
            if (operation == Operation::StopNotificationsThenDelete) {
                EXPECT_EQ(system->StopNotifications(), Ok);
                EXPECT_LT(elapsedMs(), boundMs);
            }
            if (operation == Operation::Clear) {
                EXPECT_EQ(system->Clear(), Ok);
                EXPECT_LT(elapsedMs(), boundMs);
            }
            EXPECT_EQ(system->Delete(), Ok);
            EXPECT_LT(elapsedMs(), boundMs);
            const size_t lostAfter = state.stuckResubscription ? lostBefore + 1 : lostBefore;
            EXPECT_EQ(Count(LostText), lostAfter) << "a check cut short is no loss";
            EXPECT_EQ(received().Copy().size(), state.stuckResubscription ? 2u : 0u);
        }
    }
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

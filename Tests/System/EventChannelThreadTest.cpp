// The event channel against the fake system: subscription request and handshake, the
// receive chain with its message rules, re-subscription after failures (with pauses),
// and the lifetimes of channel, callback and system object across threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>

#include <boost/asio.hpp>

#include "System/ConnectionMonitor.h"
#include "System/EventSubscription.h"
#include "Support/EventCollector.h"
#include "Support/FakeConnection.h"
#include "Support/FakeSystemTest.h"
#include "Support/Waiting.h"
#include "System/SocketReaper.h"
#include "System/WsClient.h"

namespace KySdk {
namespace Testing {
namespace {

using std::chrono::milliseconds;

// Builds one channel message that carries an event per id, in the order given. The properties are
// listed with "zone" before "level" on purpose: the property test expects them back sorted by key,
// which an already sorted input could not show.
std::string EventText(const std::vector<std::string>& ids) {
    std::vector<Fake::Json> events;
    for (const auto& id : ids) {
        Fake::EventSpec spec(id);
        spec.properties = {{"zone", Fake::Json(std::string("north"))}, {"level", Fake::Json(3)}};
        events.push_back(Fake::EventDocument(spec));
    }
    return Fake::EventMessage(events);
}

// Threads of this process now.
int ThreadCount() {
    // A prefix match finds the kernel's "Threads:" line, and substr(8) cuts off those eight
    // characters; std::stoi then skips the blank space before the number. The result is -1 when
    // the file cannot be read or has no such line.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

// Threads of this process now that bear `name`.
int ThreadsNamed(const std::string& name) {
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return -1;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + task->d_name + "/comm");
        std::string threadName;
        if (std::getline(comm, threadName) && threadName == name) ++count;
    }
    closedir(tasks);
    return count;
}

// Fixture of the channel tests. It judges the channel from outside, by the POSTs and sockets the
// fake server recorded, the events the process-wide collector received and the log records. As
// collector and retry timing are shared by the whole process, both are set before and put back
// after each test. Positive results are awaited with a limit; where a test claims that nothing
// more happens, it has to let some time pass first.
class EventChannelThreadTest : public FakeSystemTest {
protected:
    void SetUp() override {
        FakeSystemTest::SetUp();
        EventCollector::Instance().Reset();
        // The three values are the first pause, the longest pause and the settle time. Pauses
        // double from the first up to the longest, here 50, 100, 200, 400, 800 and then 1000 ms.
        // The settle time of 30 s is longer than these tests run, so a pause does not fall back to
        // 50 ms unless a test sets its own timing.
        WsClient::SetRetryTiming({milliseconds(50), milliseconds(1000), milliseconds(30000)});
    }

    void TearDown() override {
        // The base class goes first, because the channels must be gone before the collector is
        // emptied and before the wait below can succeed. Sockets are released in the background
        // after their system is deleted, so the last line checks that none outlives its test.
        FakeSystemTest::TearDown();  // deletes the systems and stops the server
        EventCollector::Instance().Reset();
        WsClient::SetRetryTiming({});
        EXPECT_TRUE(WsClient::WaitForReleasedSockets(std::chrono::seconds(10)));
    }

    Fake::WebSocketHub& Hub() { return server_->WebSockets(); }
    // Counts the POSTs that reached the server, whatever it answered, so refused attempts count as
    // well. The number only grows during a test; compare it with a value taken earlier.
    size_t Subscriptions() const { return server_->RequestsTo("POST", Fake::kEventSubscriptionPath).size(); }

    // Logs in, starts the notifications and returns once the server sees the socket open. It
    // returns null when the login fails, which is why the tests assert on the result. The checks
    // in here are EXPECT because gtest's ASSERT macros need a function that returns void.
    IKySystem* Subscribed(const KyLoginInfo& info) {
        IKySystem* system = LogIn(info);
        if (system == nullptr) return nullptr;
        EXPECT_EQ(system->StartNotifications(&EventCollector::Callback), Ok);
        EXPECT_TRUE(Hub().WaitForOpenCount(1));
        return system;
    }

    // Reaches behind the public interface to the channel object, so that a test can call Reconnect
    // itself in the role of the connection monitor.
    WsClient& Channel(IKySystem* system) { return *AsKySystem(system)->GetResource().GetWsClient(); }

    // Waits for one more subscription and one more socket, the old one closed.
    bool Resubscribed(size_t subscriptionsBefore, size_t connectionsBefore) {
        // Both counts must be taken before the failure is provoked, or a quick reconnect would
        // already be included and the wait would time out. The order matters too: an open count of
        // 1 also holds for the old socket, so it says something only after the new connection has
        // been seen. With (1, 1) this waits for the second POST, the second connection and then a
        // single open socket.
        return Eventually([&] { return Subscriptions() > subscriptionsBefore; }, milliseconds(5000)) &&
               Hub().WaitForConnections(connectionsBefore + 1) && Hub().WaitForOpenCount(1);
    }
};

TEST_F(EventChannelThreadTest, SubscriptionRequestAndHandshakeCarryTheirHeaders) {
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);

    const auto posts = server_->RequestsTo("POST", Fake::kEventSubscriptionPath);
    ASSERT_EQ(posts.size(), 1u);
    // Compared as raw text, so the order of the members and the absence of spaces are part of the
    // expectation, as is the empty list of types.
    EXPECT_EQ(posts[0].body, R"({"_type":"NotificationRequest","situation_types":[],"user_notification":true})");
    EXPECT_EQ(posts[0].Header("Content-Type"), "application/vnd.tarno.resource+json");
    EXPECT_EQ(posts[0].Header("Cookie"), "auth_token=" + TestToken);
    EXPECT_FALSE(posts[0].HasHeader("Accept"));
    EXPECT_TRUE(posts[0].tls);

    const auto upgrades = Hub().Upgrades();
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades[0].path, "/events/stream");
    EXPECT_TRUE(upgrades[0].tls);
    // The handshake sends two cookies in one header: the session that belongs to the subscription
    // first, then the login token, separated by a comma. The subscription POST above carries the
    // token alone.
    EXPECT_EQ(upgrades[0].Header("Cookie"), "event_session=es-1, auth_token=" + TestToken);
    EXPECT_EQ(Count("Started notifications"), 1u);

    // A second start replaces the first subscription.
    EXPECT_EQ(system->StartNotifications(&EventCollector::Callback), Ok);
    EXPECT_TRUE(Hub().WaitForConnections(2));
    EXPECT_TRUE(Hub().WaitForOpenCount(1));
    // Exactly two: closing the first socket must not make its receive chain subscribe a third
    // time.
    EXPECT_EQ(Subscriptions(), 2u);
}

TEST_F(EventChannelThreadTest, MessagesWithoutEventsDeliverNothingAndEventsArriveInOrder) {
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    // Five texts without an event: nothing, only blanks, an empty object, an empty list and an
    // object without the events member. They are neither delivered nor treated as malformed, so
    // the subscription and connection counts below stay at 1. PushText returns the number of
    // sockets it wrote to.
    for (const std::string text : {"", "   \n", "{}", R"({"events":[]})", R"({"other":1})"})
        EXPECT_EQ(Hub().PushText(text), 1u);
    // Messages are handled in order, so once ev-2 has arrived the five texts before it have been
    // dealt with. Comparing the whole id list then proves that they delivered nothing, without a
    // sleep.
    EXPECT_EQ(Hub().PushText(EventText({"ev-1", "ev-2"})), 1u);
    ASSERT_TRUE(EventCollector::Instance().WaitForCount(2));
    EXPECT_EQ(EventCollector::Instance().Ids(), (std::vector<std::string>{"ev-1", "ev-2"}));
    EXPECT_EQ(Subscriptions(), 1u);
    EXPECT_EQ(Hub().ConnectionCount(), 1u);
    EXPECT_EQ(Count("Event received: Time=2024-05-01T12:00:00Z Type=system.motion ID=ev-2 SourceID=dev-1"), 1u);
}

// Messages that arrive while a callback runs wait for it, and are then handed over one
// at a time, whole and in the order they came.
TEST_F(EventChannelThreadTest, MessagesThatArriveDuringACallbackFollowInOrderOneAtATime) {
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    std::atomic<int> mostAtOnce{0};
    EventCollector::Instance().SetHook([&](IKyEvent& event) {
        mostAtOnce = std::max(mostAtOnce.load(), EventCollector::Instance().running.load());
        // Only the very first event sleeps. Its 300 ms give the following messages time to pile up
        // behind a running callback, which is the situation under test.
        if (std::string(event.id) == "m-0-0") std::this_thread::sleep_for(milliseconds(300));
    });
    std::vector<std::string> expected;
    // 50 messages of 3 events give 150 ids, from m-0-0 to m-49-2. An id names its message and its
    // place there, so a mixed-up order or a split message shows in the comparison.
    for (int m = 0; m < 50; ++m) {
        std::vector<std::string> ids;
        for (int e = 0; e < 3; ++e) ids.push_back("m-" + std::to_string(m) + "-" + std::to_string(e));
        expected.insert(expected.end(), ids.begin(), ids.end());
        ASSERT_EQ(Hub().PushText(EventText(ids)), 1u);
    }
    ASSERT_TRUE(EventCollector::Instance().WaitForCount(expected.size()));
    EXPECT_EQ(EventCollector::Instance().Ids(), expected);
    EXPECT_EQ(mostAtOnce.load(), 1);
    EXPECT_EQ(Subscriptions(), 1u);
}

// A stop from within the callback also ends the messages that wait behind its own.
TEST_F(EventChannelThreadTest, StopFromWithinTheCallbackDropsTheMessagesThatWait) {
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    EventCollector::Instance().SetHook([&](IKyEvent&) {
        std::this_thread::sleep_for(milliseconds(300));  // the other messages arrive meanwhile
        EXPECT_EQ(system->StopNotifications(), Ok);
    });
    for (const char* id : {"first", "second", "third"}) ASSERT_EQ(Hub().PushText(EventText({id})), 1u);
    ASSERT_TRUE(EventCollector::Instance().WaitForCount(1));
    EXPECT_TRUE(Hub().WaitForOpenCount(0));
    // A dropped message leaves no trace to wait for. The pause gives "second" and "third" time to
    // arrive wrongly before the list is compared.
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_EQ(EventCollector::Instance().Ids(), std::vector<std::string>{"first"});
}

TEST_F(EventChannelThreadTest, ChannelEventsHoldSortedPropertiesAndTheirLinks) {
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    std::atomic<bool> checked{false};
    EventCollector::Instance().SetHook([&](IKyEvent& event) {
        EXPECT_EQ(event.propertySize, 2);
        if (event.propertySize == 2) {
            // The message named zone first, so finding level at index 0 shows the sorting. Values
            // are handed over as JSON text: the number 3 becomes 3, while the string north keeps
            // its quotation marks.
            EXPECT_STREQ(event.properties[0]->key, "level");
            EXPECT_STREQ(event.properties[0]->value, "3");
            EXPECT_STREQ(event.properties[1]->key, "zone");
            EXPECT_STREQ(event.properties[1]->value, "\"north\"");
        }
        EXPECT_EQ(event.severity, 3);
        EXPECT_STREQ(event.situationName, "");
        EXPECT_EQ(event.Acknowledge(), Ok);  // the event's own link, on the channel's connection
        checked = true;
    });
    // The reply must be in place before the event is pushed, because the hook acknowledges from
    // within the callback, on the channel's own thread of events rather than after the wait below.
    server_->On("POST", "/events/ev-9/ack", Fake::Reply::NoContent());
    Hub().PushText(EventText({"ev-9"}));
    ASSERT_TRUE(EventCollector::Instance().WaitForCount(1));
    EXPECT_TRUE(checked);
    const auto acks = server_->RequestsTo("POST", "/events/ev-9/ack");
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].Header("Cookie"), "auth_token=" + TestToken);
}

TEST_F(EventChannelThreadTest, RefusalsAndMalformedMessagesSubscribeAgain) {
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    struct Case {
        std::string text;
        // A running total over the whole test, not a number per case: it rises to 1 and 2 with the
        // first two cases and then stays at 2.
        size_t refusalRecords;  // Trace records of the refusal after this case
    };
    // The refusal is recognised with blanks around it but only in this spelling: "forbidden"
    // counts as malformed, like "not json". "[1,2]" is valid JSON and still malformed, since a
    // message has to be an object. All five lead to a new subscription; only the first two write
    // the refusal record.
    const std::vector<Case> cases = {{"Forbidden", 1}, {" Forbidden\n", 2}, {"forbidden", 2}, {"not json", 2},
                                     {"[1,2]", 2}};
    for (const auto& c : cases) {
        const size_t subscriptions = Subscriptions();
        const size_t connections = Hub().ConnectionCount();
        ASSERT_EQ(Hub().PushText(c.text), 1u) << c.text;
        EXPECT_TRUE(Resubscribed(subscriptions, connections)) << c.text;
        EXPECT_EQ(Count("Unable to subscribe to event websocket, Forbidden"), c.refusalRecords) << c.text;
    }
    Hub().PushText(EventText({"after"}));
    ASSERT_TRUE(EventCollector::Instance().WaitForCount(1));
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_EQ(EventCollector::Instance().Ids(), std::vector<std::string>{"after"});
}

TEST_F(EventChannelThreadTest, ADroppedSocketIsFollowedByANewSubscriptionAndSocket) {
    IKySystem* system = Subscribed(Credentials());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(Hub().DropAll(), 1u);
    ASSERT_TRUE(Resubscribed(1, 1));
    const auto posts = server_->RequestsTo("POST", Fake::kEventSubscriptionPath);
    // The new subscription repeats the first one: same body, same content type, and a handshake
    // with the same cookies.
    EXPECT_EQ(posts.back().body, posts.front().body);
    EXPECT_EQ(posts.back().Header("Content-Type"), "application/vnd.tarno.resource+json");
    EXPECT_EQ(Hub().Upgrades().back().Header("Cookie"), Hub().Upgrades().front().Header("Cookie"));
    // Connections are numbered from 1 in the order they opened, so 2 is the socket that replaced
    // the dropped one.
    ASSERT_TRUE(Hub().PushTextTo(2, EventText({"on-the-new-socket"})));
    ASSERT_TRUE(EventCollector::Instance().WaitForCount(1));
    EXPECT_EQ(EventCollector::Instance().Ids(), std::vector<std::string>{"on-the-new-socket"});
}

// The channel's re-subscriptions go through the HTTP client of its connection: they
// share one kept-alive connection to the system instead of a new one each.
TEST_F(EventChannelThreadTest, ResubscriptionsShareTheChannelsConnectionToTheSystem) {
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    for (size_t drop = 1; drop <= 2; ++drop) {
        EXPECT_EQ(Hub().DropAll(), 1u);
        ASSERT_TRUE(Resubscribed(drop, drop));
    }
    const auto posts = server_->RequestsTo("POST", Fake::kEventSubscriptionPath);
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[2].connectionId, posts[1].connectionId);
}

TEST_F(EventChannelThreadTest, StopTwiceAndNoSubscriptionAfterStop) {
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->StopNotifications(), Ok);
    // Stopping a stopped channel is no error. The second call answers Ok as well and writes its
    // own record, hence the count of 2 below.
    EXPECT_EQ(system->StopNotifications(), Ok);
    EXPECT_TRUE(Hub().WaitForOpenCount(0));
    EXPECT_EQ(Count("Stopped notifications"), 2u);
    // What the connection monitor does on a restore: nothing while stopped.
    EXPECT_FALSE(Channel(system).Reconnect());
    EXPECT_EQ(Subscriptions(), 1u);
    Hub().PushText(EventText({"late"}));
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_TRUE(EventCollector::Instance().Ids().empty());
}

TEST_F(EventChannelThreadTest, AThrowingCallbackMissesNoEventAndKeepsTheChannel) {
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    // Fails for ev-1, ev-3 and ev-4, which makes the three records expected below. Two messages
    // are sent so that a throw is followed both by another event of the same message and by
    // another message.
    EventCollector::Instance().SetHook([](IKyEvent& event) {
        if (std::string(event.id) != "ev-2") throw std::runtime_error("the caller's own failure");
    });
    Hub().PushText(EventText({"ev-1", "ev-2", "ev-3"}));
    Hub().PushText(EventText({"ev-4"}));
    ASSERT_TRUE(EventCollector::Instance().WaitForCount(4));
    EXPECT_EQ(EventCollector::Instance().Ids(), (std::vector<std::string>{"ev-1", "ev-2", "ev-3", "ev-4"}));
    // The last record follows the callback's return, which comes after its id is in.
    EXPECT_TRUE(
        Eventually([&] { return Count("The event callback threw: the caller's own failure") == 3; }, milliseconds(3000)));
    EXPECT_EQ(Subscriptions(), 1u);
}

TEST_F(EventChannelThreadTest, ARefusingServerIsAskedAgainAfterGrowingPauses) {
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    server_->On("POST", Fake::kEventSubscriptionPath, Fake::Reply::Error(403, "Forbidden", "token expired"));
    Hub().DropAll();
    // Attempts at about 0, 50, 150, 350, 750 and 1550 ms.
    std::this_thread::sleep_for(milliseconds(1200));
    // Leaves out the subscription made by Subscribed. By the schedule above about five attempts
    // fall into the 1200 ms, at 0, 50, 150, 350 and 750 ms; the limits of 3 and 7 leave room for a
    // slow machine while still ruling out a loop without pauses.
    const size_t attempts = Subscriptions() - 1;
    EXPECT_GE(attempts, 3u);
    EXPECT_LE(attempts, 7u);
    EXPECT_GE(Count("Reconnecting WS eventloop due to an exception"), 2u);
    // The deletion falls into the long pause between the attempts at about 750 and 1550 ms, so it
    // meets a channel that is waiting to retry.
    const auto spent = TimeOf([&] { system->Delete(); });
    Forget(system);
    EXPECT_LT(spent.count(), 1000);
    const size_t afterDelete = Subscriptions();
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_EQ(Subscriptions(), afterDelete);
}

// A server whose every new socket fails at once while it keeps the old ones open (it
// ignores their close): whatever fails the socket, each reconnect waits its pause, so
// the attempts thin out, and nothing else in the library waits for the storm.
TEST_F(EventChannelThreadTest, ASocketThatFailsAtOnceIsReconnectedOnlyAfterGrowingPauses) {
    struct Case {
        const char* name;
        std::optional<std::string> openingText;
        bool dropOnOpen;
    };
    const std::vector<Case> cases = {{"refusal", std::string("Forbidden"), false},
                                     {"malformed message", std::string("not json"), false},
                                     {"dropped socket", std::nullopt, true}};
    // Pauses of 100, 200, 400, 800, 800 ... ms: attempts at about 0.1, 0.3, 0.7, 1.5 and
    // 2.3 s of a 2.5 s storm. Without the pauses a storm makes about ten a second.
    WsClient::SetRetryTiming({milliseconds(100), milliseconds(800), milliseconds(30000)});
    Hub().SetIgnoreCloseFrames(true);
    for (const Case& c : cases) {
        // Both settings are written for each row, so a row also clears what the previous one left:
        // no value means no opening text.
        Hub().SetOpeningText(c.openingText);
        Hub().SetDropOnOpen(c.dropOnOpen);
        // One server and one log serve all rows, so each row works with differences from its own
        // starting counts.
        const size_t subscriptionsBefore = Subscriptions();
        const size_t recordsBefore = Count("Reconnecting WS eventloop due to an exception");
        IKySystem* system = LogIn(Token());
        ASSERT_NE(system, nullptr);
        // Taken after the login and before the start, so that the difference measured later covers
        // what the channel adds and not the threads of the system itself.
        const int threadsBefore = ThreadCount();
        EXPECT_EQ(system->StartNotifications(&EventCollector::Callback), Ok) << c.name;
        std::this_thread::sleep_for(milliseconds(1200));

        // The rest of the library answers during the storm.
        bool supported = false;
        const auto checking = TimeOf([&] {
            EXPECT_EQ(IsSupportedSystem(Fake::FakeLumenhaven::Host().c_str(), server_->Port(), &supported), Ok);
        });
        EXPECT_TRUE(supported) << c.name;
        EXPECT_LT(checking.count(), 2000) << c.name;
        std::this_thread::sleep_for(milliseconds(1300));

        // The extra one taken off is the subscription made by StartNotifications. The five
        // attempts of the schedule above give 5, inside the limits of 3 and 6.
        const size_t reconnects = Subscriptions() - subscriptionsBefore - 1;
        EXPECT_GE(reconnects, 3u) << c.name;
        EXPECT_LE(reconnects, 6u) << c.name;
        // Every attempt writes its record before it subscribes, the first one too.
        const size_t records = Count("Reconnecting WS eventloop due to an exception") - recordsBefore;
        EXPECT_GE(records, reconnects) << c.name;
        // One record more than subscriptions is allowed: an attempt caught between the two steps
        // has written its record but not yet sent its POST.
        EXPECT_LE(records, reconnects + 1) << c.name;
        // Each retired socket costs the network thread of its client while it closes, and
        // the channel one retry thread: no thread of the pool, none per attempt besides.
        EXPECT_LT(ThreadCount() - threadsBefore, 20) << c.name;

        const auto deleting = TimeOf([&] { system->Delete(); });
        Forget(system);
        EXPECT_LT(deleting.count(), 1000) << c.name;
    }
}

// The pause grows while sockets fail soon after opening and starts again from the first
// once a socket has carried the channel for the settle time.
TEST_F(EventChannelThreadTest, ASocketThatCarriedTheChannelForAWhileBringsThePauseBack) {
    WsClient::SetRetryTiming({milliseconds(100), milliseconds(1600), milliseconds(700)});
    Fake::WebSocketHub& hub = Hub();
    // Installed before the login, since the first socket must already be refused. From the fifth
    // on the hook does nothing and the socket stays open.
    hub.OnConnect([&hub](size_t id) {
        if (id <= 4) hub.PushTextTo(id, "Forbidden");
    });
    // Sockets 1 to 4 are refused; after pauses of 100, 200, 400 and 800 ms the fifth
    // carries the channel, and the next pause would be 1600 ms.
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    auto subscriptionsReach = [&](size_t count) {
        return Eventually([&] { return Subscriptions() >= count; }, milliseconds(3000));
    };
    // The fourth subscription comes after pauses of 100, 200 and 400 ms. The time from there to
    // the fifth is therefore the pause of 800 ms, and the lower limit of 600 allows for noticing
    // the fourth a little late.
    ASSERT_TRUE(subscriptionsReach(4));
    const auto grown = TimeOf([&] { EXPECT_TRUE(subscriptionsReach(5)); });
    EXPECT_GE(grown.count(), 600);
    ASSERT_TRUE(hub.WaitForConnections(5));
    ASSERT_TRUE(hub.WaitForOpenCount(1));

    // Must be longer than the settle time of 700 ms set above; with a shorter sleep the drop would
    // count as another early failure and the pause would go on growing.
    std::this_thread::sleep_for(milliseconds(1000));  // the fifth socket settles
    hub.DropAll();
    const auto afterDrop = TimeOf([&] { EXPECT_TRUE(subscriptionsReach(6)); });
    EXPECT_LT(afterDrop.count(), 600);  // the first pause again, not 1600 ms
    ASSERT_TRUE(hub.WaitForConnections(6));
    EXPECT_TRUE(hub.PushTextTo(6, EventText({"settled"})));
    ASSERT_TRUE(EventCollector::Instance().WaitForCount(1));
    hub.OnConnect(nullptr);
}

// A socket that delivered an event has served the channel, however short its life: a
// server (or a load balancer) that drops working sockets again and again is asked again
// after the first pause each time. (Counted by age alone, the pauses would grow to 100,
// 200, 400, 800, 1600 and 3200 ms.)
TEST_F(EventChannelThreadTest, ASocketThatDeliveredAnEventIsFollowedAfterTheFirstPause) {
    WsClient::SetRetryTiming({milliseconds(100), milliseconds(6400), milliseconds(30000)});
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    for (size_t socket = 1; socket <= 6; ++socket) {
        ASSERT_TRUE(Hub().PushTextTo(socket, EventText({"ev-" + std::to_string(socket)})));
        ASSERT_TRUE(EventCollector::Instance().WaitForCount(socket));
        EXPECT_EQ(Hub().DropAll(), 1u);
        const auto gap = TimeOf([&] { EXPECT_TRUE(Hub().WaitForConnections(socket + 1)); });
        EXPECT_LT(gap.count(), 1000) << "after socket " << socket;
        ASSERT_TRUE(Hub().WaitForOpenCount(1));
    }
    EXPECT_EQ(Subscriptions(), 7u);
}

// A server that refuses every socket at once ("Forbidden") and holds each TCP connection
// open, never answering the close: a storm of retired sockets. Each close ends within
// the reaper's bound, whatever the server does, on at most four threads of the library;
// no thread of the HTTP library's pool waits for one, so the rest of the library keeps
// answering long after the storm.
TEST_F(EventChannelThreadTest, AStormOfSocketsThatTheServerHoldsOpenHoldsNoThreadOfThePool) {
    constexpr size_t RetiredSockets = 45;  // more than the 40 threads of the HTTP library's pool
    WsClient::SetRetryTiming({milliseconds(20), milliseconds(20), milliseconds(30000)});
    Hub().SetIgnoreCloseFrames(true);
    Hub().SetOpeningText(std::string("Forbidden"));
    IKySystem* system = LogIn(Token());
    ASSERT_NE(system, nullptr);
    std::atomic<bool> watching{true};
    std::atomic<int> mostCloseThreads{0};
    std::thread watcher([&] {
        while (watching) {
            mostCloseThreads = std::max(mostCloseThreads.load(), ThreadsNamed(SocketReaper::WorkerName));
            std::this_thread::sleep_for(milliseconds(20));
        }
    });

    EXPECT_EQ(system->StartNotifications(&EventCollector::Callback), Ok);
    EXPECT_TRUE(Hub().WaitForConnections(RetiredSockets + 1, std::chrono::seconds(30)));
    EXPECT_EQ(system->StopNotifications(), Ok);
    const size_t held = Hub().OpenCount();
    const size_t connections = Hub().ConnectionCount();
    // Every retired socket is released within the bound, and the server sees every
    // connection end, although it never lets one go itself.
    EXPECT_TRUE(WsClient::WaitForReleasedSockets(std::chrono::seconds(10)));
    EXPECT_TRUE(Hub().WaitForOpenCount(0, std::chrono::seconds(2)));
    // Long after the first closes would have given up: an unrelated request answers.
    std::this_thread::sleep_for(milliseconds(1000));
    bool supported = false;
    const auto checking = TimeOf([&] {
        EXPECT_EQ(IsSupportedSystem(Fake::FakeLumenhaven::Host().c_str(), server_->Port(), &supported), Ok);
    });
    EXPECT_TRUE(supported);
    EXPECT_LT(checking.count(), 1000);
    watching = false;
    watcher.join();
    EXPECT_GE(held, 5u) << "the server held the retired sockets open";
    EXPECT_GE(mostCloseThreads.load(), 1);
    EXPECT_LE(mostCloseThreads.load(), SocketReaper::MaximumWorkers);
    std::printf("[ storm   ] %zu sockets, %zu held open at the stop, at most %d close threads\n", connections,
                held, mostCloseThreads.load());
}

TEST_F(EventChannelThreadTest, ARefusedResubscriptionIsRetriedWithTheCredentials) {
    IKySystem* system = Subscribed(Credentials());
    ASSERT_NE(system, nullptr);
    // The token is refused; the credentials are accepted.
    server_->On("POST", Fake::kEventSubscriptionPath, [](const Fake::Request& request) {
        // The header tells the two ways of signing in apart: a request without it relies on the
        // token and gets 401, one with it is accepted and receives a new session, es-2.
        if (!request.HasHeader("X-Orrery-User")) return Fake::Reply::Error(401, "Unauthenticated", "expired");
        return Fake::Reply::Document(Fake::Json::Object({{"_type", "NotificationSubscription"}}), 201)
            .WithHeader("Location", "/events/stream")
            .WithHeader("Set-Cookie", "event_session=es-2");
    });
    Hub().DropAll();
    // One new connection although two POSTs follow: the refused one never gets as far as a socket.
    ASSERT_TRUE(Resubscribed(1, 1));
    const auto posts = server_->RequestsTo("POST", Fake::kEventSubscriptionPath);
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_FALSE(posts[1].HasHeader("X-Orrery-User"));
    EXPECT_EQ(posts[2].Header("X-Orrery-User"), Fake::Base64Encode(TestUser));
    EXPECT_EQ(posts[2].Header("X-Orrery-Password"), Fake::Base64Encode(TestPassword));
    // Tests for a prefix only. The new session has to be used, while the value of the token after
    // it is left open.
    EXPECT_EQ(Hub().Upgrades().back().Header("Cookie").rfind("event_session=es-2, auth_token=", 0), 0u);
}

TEST_F(EventChannelThreadTest, DeletingTheSystemWhileACallbackSleepsIsSafe) {
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    EventCollector::Instance().SetHook([](IKyEvent&) { std::this_thread::sleep_for(milliseconds(1000)); });
    Hub().PushText(EventText({"slow", "dropped"}));
    // Waits until the callback is really running; otherwise the deletion could come before the
    // event and the test would show nothing.
    ASSERT_TRUE(Eventually([] { return EventCollector::Instance().running.load() == 1; }, milliseconds(3000)));
    const auto spent = TimeOf([&] { system->Delete(); });
    Forget(system);
    EXPECT_LT(spent.count(), 5500);
    ASSERT_TRUE(EventCollector::Instance().WaitForCount(1));
    ASSERT_TRUE(Eventually([] { return EventCollector::Instance().running.load() == 0; }, milliseconds(3000)));
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_EQ(EventCollector::Instance().Ids(), std::vector<std::string>{"slow"});  // the rest was dropped
}

TEST_F(EventChannelThreadTest, StopFromWithinTheCallbackReturnsAtOnce) {
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    // The starting value of -1 cannot come from a measurement, so the check for at least 0 below
    // proves that the hook ran.
    std::atomic<long long> spent{-1};
    EventCollector::Instance().SetHook(
        [&](IKyEvent&) { spent = TimeOf([&] { EXPECT_EQ(system->StopNotifications(), Ok); }).count(); });
    Hub().PushText(EventText({"ev-1", "ev-2"}));
    ASSERT_TRUE(EventCollector::Instance().WaitForCount(1));
    EXPECT_TRUE(Hub().WaitForOpenCount(0));
    EXPECT_GE(spent.load(), 0);
    // A stop that waited for the running callback would here wait for itself and never return. It
    // must also drop ev-2, which belongs to the very message being handed over.
    EXPECT_LT(spent.load(), 1000);
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_EQ(EventCollector::Instance().Ids(), std::vector<std::string>{"ev-1"});
    EXPECT_EQ(Subscriptions(), 1u);
}

TEST_F(EventChannelThreadTest, AServerThatIgnoresTheCloseDoesNotHoldUpStop) {
    Hub().SetIgnoreCloseFrames(true);
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    const auto spent = TimeOf([&] { EXPECT_EQ(system->StopNotifications(), Ok); });
    EXPECT_LT(spent.count(), 1000);
    const auto deleting = TimeOf([&] { system->Delete(); });
    Forget(system);
    EXPECT_LT(deleting.count(), 1000);
    // The socket itself is released in the background: the server still holds the
    // connection, so the reaper shuts it once the close has overrun.
    const auto releasing = TimeOf([&] { EXPECT_TRUE(WsClient::WaitForReleasedSockets(std::chrono::seconds(10))); });
    EXPECT_GE(releasing.count() + 1000, SocketReaper::CloseBound.count());
    EXPECT_EQ(Hub().OpenCount(), 0u);  // the shut connection has ended on the server too
}

TEST_F(EventChannelThreadTest, AStaleChainLeavesTheChannelThatTheMonitorRenewed) {
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    // The monitor's reconnect after a restore, while the channel is open.
    EXPECT_TRUE(Channel(system).Reconnect());
    EXPECT_TRUE(Hub().WaitForConnections(2));
    EXPECT_TRUE(Hub().WaitForOpenCount(1));
    // Time for the receive chain of the replaced socket to notice its end. It must see that the
    // channel has moved on to another socket and leave it alone; a third subscription or a closed
    // second socket would show otherwise.
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_EQ(Subscriptions(), 2u);  // the old chain did not subscribe again
    EXPECT_EQ(Hub().OpenCount(), 1u);
    EXPECT_TRUE(Hub().PushTextTo(2, EventText({"fresh"})));
    ASSERT_TRUE(EventCollector::Instance().WaitForCount(1));
    EXPECT_EQ(EventCollector::Instance().Ids(), std::vector<std::string>{"fresh"});
}

TEST_F(EventChannelThreadTest, ARestoredConnectionSubscribesTheChannelAgain) {
    Orrery::ConnectionMonitor::SetCycleLength(milliseconds(5));  // a check about every 80 ms
    IKySystem* system = Subscribed(Token());
    // Put back before the assertion, so that a failed login cannot leave the short cycle in place
    // for later tests.
    Orrery::ConnectionMonitor::SetCycleLength(Orrery::ConnectionMonitor::DefaultCycleLength);
    ASSERT_NE(system, nullptr);
    server_->On("GET", Fake::kSystemPath, Fake::Reply::Error(503, "NotReady", "down for maintenance"));
    ASSERT_TRUE(
        Eventually([&] { return Count("Connection to the Lumenhaven system was lost") == 1; }, milliseconds(5000)));
    // Losing the REST connection alone does not touch the channel; the subscription is renewed on
    // the restore.
    EXPECT_EQ(Subscriptions(), 1u);
    server_->InstallLoginFlow(TestFlow());  // answers again
    ASSERT_TRUE(Resubscribed(1, 1));
    // The monitor writes the record once the re-subscription has returned.
    EXPECT_TRUE(Eventually([&] { return Count("Connection to the Lumenhaven system has been restored") == 1; }, milliseconds(3000)));
    EXPECT_TRUE(Hub().PushTextTo(2, EventText({"after-restore"})));
    ASSERT_TRUE(EventCollector::Instance().WaitForCount(1));
    EXPECT_EQ(EventCollector::Instance().Ids(), std::vector<std::string>{"after-restore"});
    EXPECT_EQ(Subscriptions(), 2u);
}

TEST_F(EventChannelThreadTest, ANullCallbackSubscribesAndDropsTheEvents) {
    IKySystem* system = LogIn(Token());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->StartNotifications(nullptr), Ok);
    ASSERT_TRUE(Hub().WaitForOpenCount(1));
    Hub().PushText(EventText({"nobody"}));
    // The record of the event is the only sign that it was read, as there is no callback to report
    // it.
    EXPECT_TRUE(Eventually([&] { return Count("ID=nobody") == 1; }, milliseconds(3000)));
}

// A TCP listener that accepts connections and never says a word: a TLS handshake
// against it hangs.
class SilentListener {
public:
    // Port 0 lets the system choose a free port. The first accept is queued before the thread
    // starts, because run() returns at once when the context has no work.
    SilentListener() : acceptor_(context_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        Accept();
        thread_ = std::thread([this] { context_.run(); });
    }
    // The thread must have ended before the members it uses are destroyed, and run() ends only
    // through stop(), as an accept is still pending.
    ~SilentListener() {
        context_.stop();
        thread_.join();
    }
    uint16_t Port() const { return acceptor_.local_endpoint().port(); }

private:
    void Accept() {
        acceptor_.async_accept([this](boost::system::error_code error, boost::asio::ip::tcp::socket socket) {
            if (error) return;
            // Keeps the connection open. If the socket were dropped here it would close, and the
            // client's handshake would fail instead of hanging.
            held_.push_back(std::make_shared<boost::asio::ip::tcp::socket>(std::move(socket)));
            Accept();
        });
    }
    // Declared before the acceptor and the sockets, so that it is destroyed after them; both
    // depend on their context.
    boost::asio::io_context context_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::vector<std::shared_ptr<boost::asio::ip::tcp::socket>> held_;
    std::thread thread_;
};

TEST_F(EventChannelThreadTest, StopIsNotHeldUpByAReconnectStuckInItsHandshake) {
    SilentListener silent;
    IKySystem* system = Subscribed(Token());
    ASSERT_NE(system, nullptr);
    // The subscription itself succeeds, but its address sends the next socket to the silent
    // listener, where the TLS handshake gets no answer.
    server_->On("POST", Fake::kEventSubscriptionPath,
                Fake::Reply::Document(Fake::Json::Object({{"_type", "NotificationSubscription"}}), 201)
                    .WithHeader("Location", "wss://127.0.0.1:" + std::to_string(silent.Port()) + "/x"));
    // Starts as true, so the false expected below can only come from Reconnect.
    std::atomic<bool> reconnected{true};
    std::thread monitor([&] { reconnected = Channel(system).Reconnect(); });
    ASSERT_TRUE(Eventually([&] { return Subscriptions() == 2; }, milliseconds(3000)));
    std::this_thread::sleep_for(milliseconds(200));  // now in the handshake
    const auto spent = TimeOf([&] { EXPECT_EQ(system->StopNotifications(), Ok); });
    // Joined before the flag is read, so that Reconnect has returned. It can only do so promptly
    // because the stop breaks off the handshake.
    monitor.join();
    EXPECT_LT(spent.count(), 1000);
    EXPECT_FALSE(reconnected);
    EXPECT_TRUE(Hub().WaitForOpenCount(0));
    system->Delete();
    Forget(system);
    // Checked here as well as in TearDown, because the silent listener ends with this function:
    // the stuck socket has to be released while its peer is still holding the connection.
    EXPECT_TRUE(WsClient::WaitForReleasedSockets(std::chrono::seconds(10)));
}

// ---- a socket that cannot be opened ----

class EventChannelFailureThreadTest : public ::testing::TestWithParam<Fake::CertificateKind> {};

TEST(EventChannelRefusalThreadTest, ARefusedHandshakeGivesUnableToConnect) {
    Fake::FakeLumenhaven server;
    server.InstallLoginFlow();
    // Refuses the upgrade only. The subscription POST before it still succeeds, which is why one
    // POST is expected at the end, and why that count also shows that Reconnect sent none.
    server.WebSockets().SetRefusal(Fake::Reply::Error(403, "Forbidden", "no socket"));
    Orrery::OrrSystem system;
    system.Init(LoginRecordFor(server, Access::Token(server.Login().token)), FakeSystemDocument(server.Login()), "5.0");
    EXPECT_EQ(StartEventNotifications(system, &EventCollector::Callback, {}, true), UnableToConnect);
    EXPECT_FALSE(system.GetWsClient()->IsConnected());
    EXPECT_FALSE(system.GetWsClient()->Reconnect());  // the subscription was dropped
    EXPECT_EQ(server.RequestsTo("POST", Fake::kEventSubscriptionPath).size(), 1u);
}

TEST_P(EventChannelFailureThreadTest, AnUnverifiedCertificateIsRefused) {
    Fake::FakeLumenhaven server(GetParam());
    server.InstallLoginFlow();
    Orrery::OrrSystem system;
    // The REST requests go over plain HTTP here, so that only the WebSocket meets the
    // certificate.
    system.Init(LoginRecordFor(server, Access::Token(server.Login().token), false), FakeSystemDocument(server.Login()),
                "5.0");
    const KyResult expected = GetParam() == Fake::CertificateKind::Trusted ? Ok : UnableToConnect;
    EXPECT_EQ(StartEventNotifications(system, &EventCollector::Callback, {}, true), expected);
    // The POST arrives whatever the certificate, as it goes over plain HTTP. A refused row
    // therefore fails at the socket and not earlier.
    EXPECT_EQ(server.RequestsTo("POST", Fake::kEventSubscriptionPath).size(), 1u);
    EXPECT_EQ(server.WebSockets().OpenCount(), expected == Ok ? 1u : 0u);
    StopEventNotifications(system);
}

// The trusted certificate is the control: it passes through the same steps with Ok, so the failure
// of the other two comes from their certificates and not from the setup.
INSTANTIATE_TEST_SUITE_P(Certificates, EventChannelFailureThreadTest,
                         ::testing::Values(Fake::CertificateKind::Trusted, Fake::CertificateKind::UntrustedCa,
                                           Fake::CertificateKind::WrongHost));

}  // namespace
}  // namespace Testing
}  // namespace KySdk

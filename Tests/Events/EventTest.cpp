// Events: the record filled from an event document, acknowledgement and silencing, the
// system's event collection; and the pure parts of the event subscription (request
// body, WebSocket address, handshake headers) and its failures before any socket opens.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Events/KyEvent.h"
#include "Support/Collections.h"
#include "Support/EventCollector.h"
#include "Support/FakeConnection.h"
#include "Support/FakeSystemTest.h"
#include "System/EventSubscription.h"
#include "System/OrrSystem.h"

namespace KySdk {
namespace Testing {
namespace {

// Throws away nothing on its own account: the tests pass raw event and system texts through here
// to get the JsonObject that FillStruct, WireFromChannel and Init take.
JsonObject Parse(const std::string& text) { return JsonObject::Parse(text); }

// ---- subscription texts ----

struct BodyCase {
    std::vector<std::string> types;
    bool userNotification;
    std::string body;
};

// The bodies are compared as whole strings, so the order of the members and the absence of spaces
// are part of what is fixed here. An empty type list must still appear as [] and not be left out.
TEST(EventSubscriptionTest, NotificationRequestBodyTable) {
    const std::vector<BodyCase> cases = {
        {{}, true, R"({"_type":"NotificationRequest","situation_types":[],"user_notification":true})"},
        {{"A", "B"}, true, R"({"_type":"NotificationRequest","situation_types":["A","B"],"user_notification":true})"},
        {{"system.motion"}, false,
         R"({"_type":"NotificationRequest","situation_types":["system.motion"],"user_notification":false})"},
    };
    for (const auto& c : cases) EXPECT_EQ(NotificationRequestBody(c.types, c.userNotification), c.body);
}

TEST(EventSubscriptionTest, WebSocketAddressTable) {
    struct Case {
        std::string location, host;
        uint16_t port;
        std::string address;
    };
    const std::vector<Case> cases = {
        {"/events/sub/7", "10.0.0.5", 443, "wss://10.0.0.5:443/events/sub/7"},
        {"/ws/1", "host", 8443, "wss://host:8443/ws/1"},
        {"wss://other.example:9/x", "10.0.0.5", 443, "wss://other.example:9/x"},
        // Only "wss" in front counts: a plain ws address is made secure as a path would be.
        {"ws://plain/x", "h", 1, "wss://h:1ws://plain/x"},
        {"WSS://upper/x", "h", 1, "wss://h:1WSS://upper/x"},
    };
    for (const auto& c : cases) EXPECT_EQ(EventSocketAddress(c.location, c.host, c.port), c.address) << c.location;
}

// The session cookie comes first and the token follows after a comma and a space. A token may be
// given bare or with "auth_token=" in front, and both give the same header, so the prefix must not
// be doubled. An empty session cookie counts as none, which keeps a stray separator out of the
// result.
TEST(EventSubscriptionTest, HandshakeCookieTable) {
    struct Case {
        HeaderMap headers;
        std::string token;
        std::string cookie;
    };
    const std::vector<Case> cases = {
        {{{"Cookie", "event_session=S"}}, "T", "event_session=S, auth_token=T"},
        {{{"Cookie", "event_session=S"}}, "auth_token=T", "event_session=S, auth_token=T"},
        {{}, "T", "auth_token=T"},
        {{{"Cookie", ""}}, "T", "auth_token=T"},  // a reply without Set-Cookie
        {{}, "", "auth_token="},
    };
    for (const auto& c : cases) {
        const HeaderMap headers = HandshakeHeaders(c.headers, c.token);
        // The handshake carries the cookie and no other header. The check stops the test here,
        // because at() below would throw if "Cookie" were absent.
        ASSERT_EQ(headers.size(), 1u);
        EXPECT_EQ(headers.at("Cookie"), c.cookie) << c.token;
    }
}

TEST(EventSubscriptionTest, SituationTypesOfAnEmptyCollectionAreNone) {
    KyCollection<IKySituation> none;
    // The list starts with an entry so that the test can tell a cleared output from one that was
    // merely not appended to.
    std::vector<std::string> types = {"left over"};
    EXPECT_EQ(SituationTypesOf(none, types), Ok);
    EXPECT_TRUE(types.empty());
    KyCollection<IKySituation> broken;
    // A count without an array must be refused as a bad parameter; following the count would read
    // through a null pointer.
    broken.collectionSize = 2;  // and no array
    EXPECT_EQ(SituationTypesOf(broken, types), InvalidParameter);
}

// ---- the event record ----

const char* const FullEvent = R"({
  "id":"ev-1","time":"2024-05-01T12:00:00Z","situation_type":"system.motion",
  "situation_name":"Motion","ack_time":"2024-05-01T12:01:00Z","ack_user":"op",
  "ack_client_id":"c-1","ack_client_name":"Desk","generator_device_id":"dev-2",
  "generator_device_name":"Gate","source_device_id":"dev-1","source_device_name":"Lobby",
  "source_client_id":"c-9","source_user_name":"alice","initial":true,"audible_notify":true,
  "severity":70000,"wakeup":30,"ack_state":"silenced",
  "properties":{"zone":"north","level":3},
  "_links":{"self":"/events/ev-1"}})";

// The document names "zone" before "level", but the record has them sorted by key. Each value is
// the JSON text of the property, so the number 3 becomes 3 while the string north keeps its
// quotes.
TEST(EventRecordTest, FillsEveryMemberWithSortedQuotedProperties) {
    KyEvent event;
    Orrery::OrrEvent().FillStruct(event, Parse(FullEvent));
    EXPECT_STREQ(event.id, "ev-1");
    EXPECT_STREQ(event.situationName, "Motion");
    EXPECT_STREQ(event.generatorDeviceName, "Gate");
    EXPECT_STREQ(event.ackClientName, "Desk");
    EXPECT_STREQ(event.sourceUserName, "alice");
    EXPECT_TRUE(event.initial);
    EXPECT_TRUE(event.audibleNotify);
    EXPECT_EQ(event.wakeup, 30);
    // The severity field has 16 bits and the document's number doesn't fit. 70000 is 65536 + 4464,
    // so the record must hold 4464: the high bits are dropped and the value isn't clamped to the
    // field's maximum.
    EXPECT_EQ(event.severity, static_cast<int16_t>(70000 & 0xFFFF));
    EXPECT_EQ(event.ackState, static_cast<KyAckState>(5));
    // A hard stop on a wrong size, because the lines below follow the pointers in the array.
    ASSERT_EQ(event.propertySize, 2);
    EXPECT_STREQ(event.properties[0]->key, "level");
    EXPECT_STREQ(event.properties[0]->value, "3");
    EXPECT_STREQ(event.properties[1]->key, "zone");
    EXPECT_STREQ(event.properties[1]->value, "\"north\"");
}

TEST(EventRecordTest, EdgeCasesOfTheDocument) {
    KyEvent event;
    // Longer than the record's field, so that the cut can be seen: of 200 characters the first 127
    // stay, followed by the terminating zero.
    const std::string longName(200, 'n');
    // The raw literal ends with the opening quote of the name's value, and the last piece closes
    // the string and the object, so the three parts make one valid document.
    Orrery::OrrEvent().FillStruct(event, Parse(R"({"ack_state":"no such state","situation_name":")" + longName + "\"}"));
    // A document without properties gives size 0 together with a null array, so callers must go by
    // the size before they touch the pointer.
    EXPECT_EQ(event.propertySize, 0);
    EXPECT_EQ(event.properties, nullptr);
    // A state text that isn't known is read as the value 0 and doesn't make the fill fail.
    EXPECT_EQ(event.ackState, static_cast<KyAckState>(0));
    EXPECT_EQ(std::string(event.situationName), longName.substr(0, 127));
}

// FullEvent holds a value for every member checked here, so an empty situation name or a wakeup of
// 0 shows that the channel path skips those members, not that the document lacks them.
TEST(EventRecordTest, AChannelEventCarriesOnlyItsSubsetUntilRefresh) {
    Fake::FakeLumenhaven server;
    // The reply is deliberately small and differs from FullEvent: it has a name and a wakeup but
    // no properties. That makes visible both what Refresh adds and what it takes away.
    server.On("GET", "/events/ev-1", Fake::Reply::Document(Fake::Json::Object({{"id", "ev-1"},
                                                                               {"situation_name", "Motion"},
                                                                               {"wakeup", 12}})));
    KyEvent event;
    // Unlike FillStruct, this also hands the event a connection. Refresh needs it to send its
    // request, and the token given here comes back as the Cookie header checked at the end.
    event.WireFromChannel(Orrery::Connection::Make(LoginRecordFor(server, Access::Token("auth_token=t")), "5.0"),
                          Parse(FullEvent));
    EXPECT_STREQ(event.id, "ev-1");
    EXPECT_STREQ(event.ackUser, "op");
    EXPECT_EQ(event.propertySize, 2);
    EXPECT_STREQ(event.situationName, "");
    EXPECT_STREQ(event.generatorDeviceName, "");
    EXPECT_EQ(event.wakeup, 0);
    EXPECT_FALSE(event.initial);

    EXPECT_EQ(event.Refresh(), Ok);
    EXPECT_STREQ(event.situationName, "Motion");
    EXPECT_EQ(event.wakeup, 12);
    // Refresh replaces the old contents and doesn't merge into them: the two properties from the
    // channel are gone, and the array pointer is null again.
    EXPECT_EQ(event.propertySize, 0);  // the new document has none
    EXPECT_EQ(event.properties, nullptr);
    ASSERT_EQ(server.RequestsTo("GET", "/events/ev-1").size(), 1u);
    EXPECT_EQ(server.RequestsTo("GET", "/events/ev-1")[0].Header("Cookie"), "auth_token=t");
}

TEST(EventRecordTest, DeletingAnEventFreesItsProperties) {
    // Created with new because Delete() ends the object's life. The pointer must not be used after
    // that call, and no delete expression may follow it.
    auto* event = new KyEvent();
    Orrery::OrrEvent().FillStruct(*event, Parse(R"({"properties":{"a":1,"b":"x","c":[1,2]}})"));
    ASSERT_EQ(event->propertySize, 3);
    // Keys are sorted, so index 2 is "c". A nested array is kept as its compact JSON text.
    EXPECT_STREQ(event->properties[2]->value, "[1,2]");
    EXPECT_EQ(event->Delete(), Ok);  // the sanitizer build reports anything left behind
}

// ---- every member of a complete event ----

// A complete event document with its own value in every member, and the record it
// gives. The two rows swap the flags, so that each flag is seen true once.
struct CompleteEvent {
    Fake::EventSpec spec;
    int16_t severity;                                        // the low 16 bits of spec.severity
    KyAckState ackState;                                     // spec.ackState read
    std::vector<std::pair<std::string, std::string>> properties;  // key and JSON text, sorted
};

// Nearly every text differs between members and between the two events, so a value copied into the
// wrong field fails a comparison. The properties are written here out of key order, while the
// expected lists are sorted.
std::vector<CompleteEvent> CompleteEvents() {
    Fake::EventSpec motion("ev-11");
    motion.time = "2024-05-01T12:00:00Z";
    motion.situationType = "system.motion";
    motion.situationName = "Motion detected";
    motion.severity = 3;
    motion.ackState = "silenced";
    motion.ackTime = "2024-05-01T12:01:30Z";
    motion.ackUser = "operator";
    motion.ackClientId = "ack-client-7";
    motion.ackClientName = "Control desk";
    motion.sourceDeviceId = "dev-1";
    motion.sourceDeviceName = "Lobby camera";
    motion.generatorDeviceId = "dev-2";
    motion.generatorDeviceName = "Analytics server";
    motion.sourceClientId = "source-client-3";
    motion.sourceUserName = "alice";
    motion.initial = true;
    motion.audibleNotify = false;
    motion.wakeup = 45;
    motion.properties = {{"zone", Fake::Json(std::string("north"))}, {"level", Fake::Json(3)}};

    Fake::EventSpec input("ev-12");
    input.time = "2024-05-02T08:15:00Z";
    input.situationType = "system.input";
    input.situationName = "Door contact";
    // Too big for 16 bits, so the expected record holds 4464, the low 16 bits of 70000, where the
    // first event's 3 passes through unchanged.
    input.severity = 70000;
    input.ackState = "auto_acked";
    input.ackTime = "2024-05-02T08:16:45Z";
    input.ackUser = "supervisor";
    input.ackClientId = "ack-client-8";
    input.ackClientName = "Night desk";
    input.sourceDeviceId = "dev-31";
    input.sourceDeviceName = "Gate contact";
    input.generatorDeviceId = "dev-32";
    input.generatorDeviceName = "Gate controller";
    input.sourceClientId = "source-client-4";
    input.sourceUserName = "bob";
    input.initial = false;
    input.audibleNotify = true;
    input.wakeup = 600;
    input.properties = {{"input", Fake::Json(2)}, {"door", Fake::Json(std::string("east"))}};

    return {
        {motion, 3, KyAckState::kSilenced, {{"level", "3"}, {"zone", "\"north\""}}},
        {input, static_cast<int16_t>(70000 & 0xFFFF), KyAckState::kAutoAcked, {{"door", "\"east\""}, {"input", "2"}}},
    };
}

// The members that the event channel fills too.
void ExpectChannelMembers(const IKyEvent& event, const CompleteEvent& expected) {
    const Fake::EventSpec& spec = expected.spec;
    // Puts the event's id into each failure message. The checks run for two events from shared
    // helpers, so the line number alone wouldn't tell which one failed.
    SCOPED_TRACE(spec.id);
    EXPECT_EQ(std::string(event.ackTime), spec.ackTime);
    EXPECT_EQ(std::string(event.ackUser), spec.ackUser);
    EXPECT_EQ(std::string(event.generatorDeviceId), spec.generatorDeviceId);
    EXPECT_EQ(std::string(event.id), spec.id);
    EXPECT_EQ(std::string(event.situationType), spec.situationType);
    EXPECT_EQ(std::string(event.sourceDeviceId), spec.sourceDeviceId);
    EXPECT_EQ(std::string(event.sourceUserName), spec.sourceUserName);
    EXPECT_EQ(std::string(event.time), spec.time);
    EXPECT_EQ(event.severity, expected.severity);
    EXPECT_EQ(event.ackState, expected.ackState);
    // An ASSERT leaves this helper and not the test that called it. It keeps the loop from running
    // past the array, but the caller goes on with its next check.
    ASSERT_EQ(event.propertySize, static_cast<int32_t>(expected.properties.size()));
    ASSERT_NE(event.properties, nullptr);
    for (size_t i = 0; i < expected.properties.size(); ++i) {
        EXPECT_EQ(std::string(event.properties[i]->key), expected.properties[i].first) << i;
        EXPECT_EQ(std::string(event.properties[i]->value), expected.properties[i].second) << i;
    }
}

// The members that only a complete read fills.
void ExpectOtherMembers(const IKyEvent& event, const CompleteEvent& expected) {
    const Fake::EventSpec& spec = expected.spec;
    SCOPED_TRACE(spec.id);
    EXPECT_EQ(event.initial, spec.initial);
    EXPECT_EQ(event.audibleNotify, spec.audibleNotify);
    EXPECT_EQ(std::string(event.ackClientId), spec.ackClientId);
    EXPECT_EQ(std::string(event.ackClientName), spec.ackClientName);
    EXPECT_EQ(std::string(event.generatorDeviceName), spec.generatorDeviceName);
    EXPECT_EQ(std::string(event.situationName), spec.situationName);
    EXPECT_EQ(std::string(event.sourceClientId), spec.sourceClientId);
    EXPECT_EQ(std::string(event.sourceDeviceName), spec.sourceDeviceName);
    EXPECT_EQ(event.wakeup, spec.wakeup);
}

// Checks the same nine members as ExpectOtherMembers, at their defaults. A member that moves from
// one group to the other has to be moved in both helpers and in ExpectChannelMembers.
void ExpectOtherMembersEmpty(const IKyEvent& event) {
    SCOPED_TRACE(event.id);
    EXPECT_FALSE(event.initial);
    EXPECT_FALSE(event.audibleNotify);
    EXPECT_STREQ(event.ackClientId, "");
    EXPECT_STREQ(event.ackClientName, "");
    EXPECT_STREQ(event.generatorDeviceName, "");
    EXPECT_STREQ(event.situationName, "");
    EXPECT_STREQ(event.sourceClientId, "");
    EXPECT_STREQ(event.sourceDeviceName, "");
    EXPECT_EQ(event.wakeup, 0);
}

// Adds nothing to the base; it gives the tests of complete events a suite name of their own.
class CompleteEventTest : public FakeSystemTest {};

TEST_F(CompleteEventTest, TheEventCollectionFillsEveryMember) {
    const std::vector<CompleteEvent> expected = CompleteEvents();
    // The collection is set up before the login, so it is in place by the time the system is asked
    // for its events. The order of the documents is the order in which the records are compared
    // below.
    server_->ServeCollection("/events", "events",
                             {Fake::EventDocument(expected[0].spec), Fake::EventDocument(expected[1].spec)});
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    const auto events = ListAll(*system, &IKySystem::GetEvents);

    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NE(events[i], nullptr);
        // The two helpers together cover the whole record, since a listed event is filled from a
        // complete document.
        ExpectChannelMembers(*events[i], expected[i]);
        ExpectOtherMembers(*events[i], expected[i]);
    }
}

TEST_F(CompleteEventTest, AChannelEventFillsItsSubsetAndRefreshTheRest) {
    for (const CompleteEvent& expected : CompleteEvents()) {
        const Fake::Json document = Fake::EventDocument(expected.spec);
        server_->On("GET", "/events/" + expected.spec.id, Fake::Reply::Document(document));
        KyEvent event;
        // The fake document is dumped to text and parsed again, so the channel and the later GET
        // work from the same contents. Any difference between the two records then comes from the
        // way they are filled.
        event.WireFromChannel(Orrery::Connection::Make(Token(), "5.0"), Parse(document.Dump()));
        ExpectChannelMembers(event, expected);
        ExpectOtherMembersEmpty(event);

        EXPECT_EQ(event.Refresh(), Ok);
        // Exactly one GET in all: filling the event from the channel sends none, and Refresh sends
        // one.
        EXPECT_EQ(server_->RequestsTo("GET", "/events/" + expected.spec.id).size(), 1u);
        // The channel's members are checked a second time to show that Refresh fills them again
        // and doesn't lose them while it adds the rest.
        ExpectChannelMembers(event, expected);
        ExpectOtherMembers(event, expected);
    }
}

// ---- actions ----

class EventActionTest : public FakeSystemTest {
protected:
    // Builds a small event with the id "ev-7" and the given text as its "_links" object, so each
    // test decides which actions exist. The reference is to the fixture's single event_, so a
    // second call in the same test would refill that object and not make another.
    KyEvent& Event(const std::string& links) {
        event_.WireFromChannel(
            Orrery::Connection::Make(LoginRecordFor(*server_, Access::Token("auth_token=" + TestToken)), "5.0"),
            Parse(R"({"id":"ev-7","_links":)" + links + "}"));
        return event_;
    }
    KyEvent event_;
};

TEST_F(EventActionTest, AcknowledgeAndSilenceSendTheirBodies) {
    server_->On("POST", "/events/ev-7/ack", Fake::Reply::NoContent());
    server_->On("POST", "/events/ev-7/silence", Fake::Reply::NoContent());
    KyEvent& event = Event(R"({"/tarno/rel/ack":"/events/ev-7/ack","/tarno/rel/silence":"/events/ev-7/silence"})");

    EXPECT_EQ(event.Acknowledge(), Ok);
    // The argument travels as "wakeup" in the body, as the expected text further down shows;
    // Acknowledge sends nothing but its "_type".
    EXPECT_EQ(event.Silence(300), Ok);

    const auto acks = server_->RequestsTo("POST", "/events/ev-7/ack");
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].body, R"({"_type":"Event.Ack"})");
    EXPECT_EQ(acks[0].Header("Content-Type"), "application/vnd.tarno.resource+json");
    // The cookie comes from the token that Event() put into the connection, so both have to be
    // built from TestToken.
    EXPECT_EQ(acks[0].Header("Cookie"), "auth_token=" + TestToken);
    const auto silences = server_->RequestsTo("POST", "/events/ev-7/silence");
    ASSERT_EQ(silences.size(), 1u);
    EXPECT_EQ(silences[0].body, R"({"_type":"Event.Silence","wakeup":300})");
    const auto lines = Lines();
    EXPECT_EQ(CountContaining(lines, "Event acknowledged:ev-7"), 1u);
    EXPECT_EQ(CountContaining(lines, "Event silenced:ev-7"), 1u);
}

TEST_F(EventActionTest, MissingLinksAndRefusalsGiveTheirResults) {
    server_->On("POST", "/events/ev-7/ack", Fake::Reply::Error(403, "Forbidden", "no"));
    KyEvent& event = Event(R"({"/tarno/rel/ack":"/events/ev-7/ack"})");
    // The event has an ack link but no silence link. This call therefore fails without reaching
    // the server, while the next one is sent and refused.
    EXPECT_EQ(event.Silence(5), ActionUnavailable);
    EXPECT_NE(event.Acknowledge(), Ok);
    // A refused POST isn't tried again.
    EXPECT_EQ(server_->RequestsTo("POST", "/events/ev-7/ack").size(), 1u);
    EXPECT_EQ(CountContaining(Lines(), "Unable to silence event, action unavailable"), 1u);

    // This event was never filled or wired, so it has neither links nor a connection. The actions
    // must answer with a result and not depend on either.
    KyEvent bare;
    EXPECT_EQ(bare.Acknowledge(), ActionUnavailable);
    // The count is still 1 although an Acknowledge was refused by the server earlier: that failure
    // doesn't log this message, which belongs to the missing link.
    EXPECT_EQ(CountContaining(Lines(), "Unable to acknowledge event, action unavailable"), 1u);
    IKyDevice* device = nullptr;
    EXPECT_EQ(bare.GetSourceDevice(device), ActionUnavailable);
    EXPECT_EQ(device, nullptr);
}

TEST_F(EventActionTest, TheSystemListsItsEvents) {
    Fake::EventSpec first("ev-1");
    first.properties = {{"zone", Fake::Json(std::string("north"))}};
    Fake::EventSpec second("ev-2");
    server_->ServeCollection("/events", "events", {Fake::EventDocument(first), Fake::EventDocument(second)});
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    const auto events = ListAll(*system, &IKySystem::GetEvents);
    ASSERT_EQ(events.size(), 2u);
    ASSERT_NE(events[0], nullptr);
    EXPECT_STREQ(events[0]->id, "ev-1");
    EXPECT_STREQ(events[0]->situationType, "system.motion");
    ASSERT_EQ(events[0]->propertySize, 1);
    EXPECT_STREQ(events[0]->properties[0]->value, "\"north\"");
    ASSERT_NE(events[1], nullptr);
    EXPECT_STREQ(events[1]->id, "ev-2");
    // An event from the collection can act at once, without a Refresh: its ack link came with the
    // listed document, and the reply needs to be in place only before the call.
    server_->On("POST", "/events/ev-2/ack", Fake::Reply::NoContent());
    EXPECT_EQ(events[1]->Acknowledge(), Ok);
}

// ---- subscription failures before a socket opens ----

TEST_F(EventActionTest, ARefusedSubscriptionGivesFailureAndOpensNothing) {
    server_->On("POST", Fake::kEventSubscriptionPath, Fake::Reply::Error(403, "Forbidden", "no events"));
    IKySystem* system = LogIn(Token());
    ASSERT_NE(system, nullptr);
    // The caller gets the general Failure, and the next check shows that no WebSocket was opened
    // after the refused POST.
    EXPECT_EQ(system->StartNotifications(&EventCollector::Callback), Failure);
    EXPECT_EQ(server_->WebSockets().ConnectionCount(), 0u);
    EXPECT_EQ(CountContaining(Lines(), "Notifications couldn't start properly"), 1u);
    // Stopping after a failed start is allowed and reports success, so callers needn't remember
    // whether the start worked.
    EXPECT_EQ(system->StopNotifications(), Ok);
}

TEST(EventSubscriptionTest, WithoutTheEventLinkNothingIsSent) {
    Fake::FakeLumenhaven server;
    Orrery::OrrSystem system;
    // The system is set up straight from a document whose only link is "self", without a login.
    // The request count at the end can therefore be exactly zero.
    system.Init(LoginRecordFor(server, Access::Token("auth_token=t")), Parse(R"({"_links":{"self":"/system"}})"), "5.0");
    KyCollection<IKySituation> none;
    EXPECT_EQ(system.StartNotifications(&EventCollector::Callback, none, true), ActionUnavailable);
    EXPECT_EQ(server.RequestCount(), 0u);
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

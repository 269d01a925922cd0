// Situations and notifications against the fake system: the records and their owned
// arrays, the setters, the creation of notifications with its checks, the roles of a
// notification, linked data sources, an event's situation, the system's situations and
// event subscriptions filtered by situations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Admin/KyRole.h"
#include "Events/KyEvent.h"
#include "Events/KyNotification.h"
#include "Events/KySituation.h"
#include "FakeLumenhaven/RoleDocuments.h"
#include "FakeLumenhaven/SituationDocuments.h"
#include "IKySituation.h"
#include "Recording/KyDataSource.h"
#include "Support/EventCollector.h"
#include "Support/FakeConnection.h"
#include "Support/Waiting.h"
#include "Support/KindTest.h"
#include "System/EventSubscription.h"

namespace KySdk {
namespace Testing {
namespace {

// The situation most tests share. Its id is part of the paths spelled out below, and its type must
// match the situation type of the default event document.
Fake::SituationSpec Motion() {
    Fake::SituationSpec spec("s-1", "system.motion");
    spec.notificationIds = {"n-1", "n-2"};
    return spec;
}

// It belongs to s-1, so its paths lie below those of Motion(). Motion() also names n-2, but the
// fixture serves only this notification, which is why listing them gives one entry although the
// situation holds two ids.
const Fake::NotificationSpec kNightShift("n-1", "s-1", {"r-1", "r-2"});

// Turns an owned array into a vector that can be compared as a whole. A null array gives an empty
// vector whatever the size says, so a wrong size next to null has to be checked separately. The
// strings are copied and stay valid after a refresh replaces the array.
std::vector<std::string> Texts(char** texts, int32_t size) {
    return texts == nullptr ? std::vector<std::string>() : std::vector<std::string>(texts, texts + size);
}

std::vector<int32_t> Numbers(const int32_t* numbers, int32_t size) {
    return numbers == nullptr ? std::vector<int32_t>() : std::vector<int32_t>(numbers, numbers + size);
}

class SituationTest : public KindTest {
protected:
    // The replies are registered here, so a test that wants a different answer on the same path
    // must call On or ServeCollection after this method; done earlier, its reply would be
    // replaced.
    Owned<IKySituation> Situation(const Fake::SituationSpec& spec = Motion()) {
        Fake::ServeSituation(*server_, spec, {kNightShift});
        return Make<KySituation, IKySituation>(Fake::SituationDocument(spec));
    }
    Owned<IKyNotification> Notification() {
        Fake::ServeSituation(*server_, Motion(), {kNightShift});
        return Make<KyNotification, IKyNotification>(Fake::NotificationDocument(kNightShift));
    }
    // Returns the posts seen so far by value, so a result taken before a call does not grow with
    // it.
    std::vector<Fake::Request> PostedNotifications() const {
        return server_->RequestsTo("POST", Motion().NotificationsPath());
    }
};

// ---- records ----

TEST_F(SituationTest, ASituationDocumentFillsEveryMember) {
    auto situation = Make<KySituation, IKySituation>(Fake::SituationDocument(Motion()));
    EXPECT_TRUE(situation->ackNeeded);
    EXPECT_TRUE(situation->audibleNotify);
    EXPECT_FALSE(situation->expandBanner);
    EXPECT_TRUE(situation->log);
    EXPECT_TRUE(situation->notify);
    EXPECT_TRUE(situation->popupBanner);
    EXPECT_STREQ(situation->name, "Motion detected");
    EXPECT_STREQ(situation->servicePropertyId, "motion-zone-1");
    EXPECT_STREQ(situation->serviceType, "analytics");
    EXPECT_STREQ(situation->sourceDeviceId, "dev-1");
    EXPECT_STREQ(situation->type, "system.motion");
    EXPECT_EQ(Texts(situation->notificationIds, situation->notificationIdSize),
              (std::vector<std::string>{"n-1", "n-2"}));
    // The four numbers 600, 5, 3 and 4 all differ, so two members filled from each other's keys
    // would be noticed.
    EXPECT_EQ(situation->autoAcknowledge, 600);
    EXPECT_EQ(situation->audibleLoopDelay, 5);
    EXPECT_EQ(situation->audiblePlayCount, 3);
    EXPECT_EQ(situation->severity, 4);
    EXPECT_EQ(Numbers(situation->snoozeIntervals, situation->snoozeIntervalSize),
              (std::vector<int32_t>{60, 300, 900}));
}

TEST_F(SituationTest, TextsAreCutToTheirFieldAndIdsAreCopiedWhole) {
    Fake::SituationSpec spec = Motion();
    // The members have fixed sizes: 200 and 130 characters are both cut to 127, and a device id of
    // 70 is cut to 63. Notification ids are not held in fixed fields, so one of 300 characters
    // survives whole.
    spec.type = std::string(200, 't');
    spec.name = std::string(130, 'n');
    spec.sourceDeviceId = std::string(70, 'd');
    spec.notificationIds = {std::string(300, 'i')};
    auto situation = Make<KySituation, IKySituation>(Fake::SituationDocument(spec));
    EXPECT_EQ(std::string(situation->type), std::string(127, 't'));
    EXPECT_EQ(std::string(situation->name), std::string(127, 'n'));
    EXPECT_EQ(std::string(situation->sourceDeviceId), std::string(63, 'd'));
    ASSERT_EQ(situation->notificationIdSize, 1);
    EXPECT_EQ(std::string(situation->notificationIds[0]), std::string(300, 'i'));
}

TEST_F(SituationTest, AbsentOrEmptyArraysGiveNullArraysOfSizeZero) {
    Fake::SituationSpec spec = Motion();
    spec.notificationIds.clear();
    spec.snoozeIntervals.clear();
    auto empty = Make<KySituation, IKySituation>(Fake::SituationDocument(spec));
    auto absent = Make<KySituation, IKySituation>(Fake::Json::Object({{"type", "system.motion"}}));
    // An empty array and a missing key must look the same to the caller, so both situations go
    // through the same checks.
    for (IKySituation* situation : {empty.get(), absent.get()}) {
        EXPECT_EQ(situation->notificationIdSize, 0);
        EXPECT_EQ(situation->notificationIds, nullptr);
        EXPECT_EQ(situation->snoozeIntervalSize, 0);
        EXPECT_EQ(situation->snoozeIntervals, nullptr);
    }
    // Members missing from the document get plain defaults, 0 for a number and false for a flag,
    // and do not make the construction fail.
    EXPECT_EQ(absent->severity, 0);
    EXPECT_FALSE(absent->log);
}

TEST_F(SituationTest, RefreshReplacesTheOwnedArrays) {
    auto situation = Situation();
    Fake::SituationSpec after = Motion();
    after.notificationIds = {"n-9"};
    after.snoozeIntervals = {};
    // Registered after Situation(), so that this document and not the original is what Refresh()
    // reads. It changes one array and empties the other, covering both ways an owned array can be
    // replaced.
    server_->On("GET", after.Self(), Fake::Reply::Document(Fake::SituationDocument(after)));
    EXPECT_EQ(situation->Refresh(), Ok);
    EXPECT_EQ(Texts(situation->notificationIds, situation->notificationIdSize), std::vector<std::string>{"n-9"});
    EXPECT_EQ(situation->snoozeIntervals, nullptr);  // the sanitizer build reports the old arrays if they leak
}

// ---- setters ----

TEST_F(SituationTest, EverySetterPatchesItsMemberThenReadsTheSituationAgain) {
    // Each case pairs a setter with its exact body, the change the server is taken to have made,
    // and a test for that change on the object. The last two are separate because the object
    // learns of the change only through the server's document.
    struct Case {
        const char* what;
        std::function<KyResult(IKySituation&)> call;
        const char* body;
        std::function<void(Fake::SituationSpec&)> change;  // the server's state afterwards
        std::function<bool(const IKySituation&)> changed;
    };
    // Each new value differs from the one in Motion(), for example 12 instead of 5 for the loop
    // delay or 9 instead of 4 for the severity. Otherwise the last check would pass without any
    // second read. The -1 for the automatic acknowledgement shows that negative numbers are passed
    // on as they are.
    const std::vector<Case> cases = {
        {"SetAckNeeded", [](IKySituation& s) { return s.SetAckNeeded(false); }, R"({"ack_needed":false})",
         [](Fake::SituationSpec& s) { s.ackNeeded = false; }, [](const IKySituation& s) { return !s.ackNeeded; }},
        {"SetAudibleLoopDelay", [](IKySituation& s) { return s.SetAudibleLoopDelay(12); },
         R"({"audible_loop_delay":12})", [](Fake::SituationSpec& s) { s.audibleLoopDelay = 12; },
         [](const IKySituation& s) { return s.audibleLoopDelay == 12; }},
        {"SetAudiblePlayCount", [](IKySituation& s) { return s.SetAudiblePlayCount(7); },
         R"({"audible_play_count":7})", [](Fake::SituationSpec& s) { s.audiblePlayCount = 7; },
         [](const IKySituation& s) { return s.audiblePlayCount == 7; }},
        {"SetAudibleNotify", [](IKySituation& s) { return s.SetAudibleNotify(false); },
         R"({"audible_notify":false})", [](Fake::SituationSpec& s) { s.audibleNotify = false; },
         [](const IKySituation& s) { return !s.audibleNotify; }},
        {"SetAutoAcknowledge", [](IKySituation& s) { return s.SetAutoAcknowledge(-1); }, R"({"auto_ack":-1})",
         [](Fake::SituationSpec& s) { s.autoAck = -1; }, [](const IKySituation& s) { return s.autoAcknowledge == -1; }},
        {"SetExpandBanner", [](IKySituation& s) { return s.SetExpandBanner(true); }, R"({"expand_banner":true})",
         [](Fake::SituationSpec& s) { s.expandBanner = true; }, [](const IKySituation& s) { return s.expandBanner; }},
        {"SetLog", [](IKySituation& s) { return s.SetLog(false); }, R"({"log":false})",
         [](Fake::SituationSpec& s) { s.log = false; }, [](const IKySituation& s) { return !s.log; }},
        {"SetNotify", [](IKySituation& s) { return s.SetNotify(false); }, R"({"notify":false})",
         [](Fake::SituationSpec& s) { s.notify = false; }, [](const IKySituation& s) { return !s.notify; }},
        {"SetPopupBanner", [](IKySituation& s) { return s.SetPopupBanner(false); }, R"({"popup_banner":false})",
         [](Fake::SituationSpec& s) { s.popupBanner = false; }, [](const IKySituation& s) { return !s.popupBanner; }},
        {"SetName", [](IKySituation& s) { return s.SetName("Intrusion \"north\""); },
         R"({"name":"Intrusion \"north\""})", [](Fake::SituationSpec& s) { s.name = "Intrusion \"north\""; },
         [](const IKySituation& s) { return std::string(s.name) == "Intrusion \"north\""; }},
        {"SetSeverity", [](IKySituation& s) { return s.SetSeverity(9); }, R"({"severity":9})",
         [](Fake::SituationSpec& s) { s.severity = 9; }, [](const IKySituation& s) { return s.severity == 9; }},
        {"SetSnoozeIntervals",
         [](IKySituation& s) {
             // The array lives only as long as the lambda, so the setter has to finish with the
             // values before it returns.
             const int32_t intervals[] = {60, 300};
             return s.SetSnoozeIntervals(intervals, 2);
         },
         R"({"snooze_intervals":[60,300]})", [](Fake::SituationSpec& s) { s.snoozeIntervals = {60, 300}; },
         [](const IKySituation& s) {
             return Numbers(s.snoozeIntervals, s.snoozeIntervalSize) == std::vector<int32_t>{60, 300};
         }},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh situation and a fresh server state; otherwise the change
        // made by the case before could satisfy the check.
        auto situation = Situation();
        Fake::SituationSpec after = Motion();
        c.change(after);
        server_->On("GET", after.Self(), Fake::Reply::Document(Fake::SituationDocument(after)));
        // Counted after the preparation and just before the call, so what follows from this index
        // was sent by the setter alone.
        const size_t before = server_->RequestCount();

        EXPECT_EQ(c.call(*situation), Ok) << c.what;

        const auto sent = RequestsFrom(before);
        // Exactly two requests are allowed, the PATCH and then the GET. In the other order the
        // object would take over the state from before the change.
        ASSERT_EQ(sent.size(), 2u) << c.what;
        EXPECT_EQ(sent[0].method, "PATCH");
        EXPECT_EQ(sent[0].path, "/situations/s-1");
        EXPECT_EQ(sent[0].body, c.body) << c.what;
        EXPECT_EQ(sent[0].Header("Content-Type"), "application/vnd.tarno.patch+json");
        EXPECT_EQ(sent[1].method, "GET");
        EXPECT_TRUE(c.changed(*situation)) << c.what;
    }
}

TEST_F(SituationTest, AFailedOrImpossibleSetterLeavesEveryMemberAsItWas) {
    auto situation = Situation();
    // The result follows the error name and not the status: this 409 gives ResourceLocked, while a
    // 409 named Conflict gives Conflict in other tests.
    server_->On("PATCH", "/situations/s-1", Fake::Reply::Error(409, "ResourceLocked", "locked"));
    EXPECT_EQ(situation->SetSeverity(1), ResourceLocked);
    EXPECT_EQ(situation->SetLog(false), ResourceLocked);
    EXPECT_EQ(situation->severity, 4);
    EXPECT_TRUE(situation->log);
    // A refused change must not be followed by a read. The members keep their values because
    // nothing was fetched to replace them.
    EXPECT_TRUE(server_->RequestsTo("GET", "/situations/s-1").empty());

    // This situation has values but no links. The null name is still answered with
    // InvalidParameter and not ActionUnavailable, so the text is checked before the link.
    auto bare = Make<KySituation, IKySituation>(Fake::Json::Object({{"type", "system.motion"}, {"severity", 2}}));
    // The two refused patches above were sent, so the total is not 0 here. Only its staying the
    // same shows that the bare situation sent nothing.
    const size_t before = server_->RequestCount();
    EXPECT_EQ(bare->SetSeverity(5), ActionUnavailable);
    EXPECT_EQ(bare->SetName(nullptr), InvalidParameter);
    EXPECT_EQ(bare->severity, 2);
    EXPECT_EQ(server_->RequestCount(), before);
}

TEST_F(SituationTest, SnoozeIntervalsWithoutACountOrWithoutValuesSendNothing) {
    auto situation = Situation();
    const int32_t intervals[] = {60};
    // The log may already hold warnings from the preparation, so the test compares with this
    // number and not with 0.
    const size_t warnings = Count("<warn>");
    // A count of 0 or less: InsufficientSize and
    // no record.
    EXPECT_EQ(situation->SetSnoozeIntervals(intervals, 0), InsufficientSize);
    EXPECT_EQ(situation->SetSnoozeIntervals(nullptr, -3), InsufficientSize);
    EXPECT_EQ(Count("<warn>"), warnings);
    // Values counted but not given: nothing to read them from.
    EXPECT_EQ(situation->SetSnoozeIntervals(nullptr, 2), InvalidParameter);
    EXPECT_EQ(Count("Unable to set snooze_intervals, intervals are counted but not given"), 1u);
    EXPECT_TRUE(server_->RequestsTo("PATCH", "/situations/s-1").empty());
    EXPECT_EQ(Numbers(situation->snoozeIntervals, situation->snoozeIntervalSize),
              (std::vector<int32_t>{60, 300, 900}));
}

// ---- adding notifications ----

TEST_F(SituationTest, AddNotificationPostsToTheCollectionsAddLinkAndHandsOutTheNewNotification) {
    auto situation = Situation();
    // The record takes an array of non-const char pointers, to which string literals cannot be
    // assigned in C++. Hence the local arrays.
    char first[] = "r-1";
    char second[] = "r-2";
    char* roles[] = {first, second};
    KyNewNotification withRoles;
    withRoles.roleIds = roles;
    withRoles.roleIdSize = 2;
    IKyNotification* made = nullptr;

    // The situation's own document does not give the address for adding. The call first reads the
    // notifications collection, takes the add link from it and posts there, which explains the one
    // GET and one POST checked below.
    ASSERT_EQ(situation->AddNotification(withRoles, made), Ok);
    // Ownership passes to the caller. Wrapping the pointer at once makes sure that a failing
    // ASSERT further down does not leak the notification.
    Owned<IKyNotification> owned(made);

    ASSERT_NE(made, nullptr);
    // The id comes from the server's answer; the posted record contains none.
    EXPECT_STREQ(made->id, "s-1-new-1");
    const auto posts = PostedNotifications();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"({"_type":"NewNotification","role_ids":["r-1","r-2"]})");
    EXPECT_EQ(posts[0].Header("Content-Type"), "application/vnd.tarno.resource+json");
    EXPECT_EQ(server_->RequestsTo("GET", Motion().NotificationsPath()).size(), 1u);
    EXPECT_EQ(Count("Successfully added notification"), 1u);

    // The new notification is wired to the situation's connection.
    const Fake::NotificationSpec served("s-1-new-1", "s-1", {"r-1", "r-2"});
    server_->On("GET", served.Self(), Fake::Reply::Document(Fake::NotificationDocument(served)));
    EXPECT_EQ(made->Refresh(), Ok);
    EXPECT_EQ(made->roleIdSize, 2);
    const auto reads = server_->RequestsTo("GET", "/situations/s-1/notifications/s-1-new-1");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].Header("Cookie"), "auth_token=" + TestToken);
}

TEST_F(SituationTest, AddNotificationWithoutRolesPostsTheTypeAlone) {
    auto situation = Situation();
    // Zero and a negative size both mean no roles. The role_ids key is then left out, not sent as
    // an empty array.
    for (int32_t size : {0, -1}) {
        KyNewNotification noRoles;
        noRoles.roleIdSize = size;
        IKyNotification* made = nullptr;
        ASSERT_EQ(situation->AddNotification(noRoles, made), Ok);
        // Each round hands out a new notification, which is released at the end of the round.
        Owned<IKyNotification> owned(made);
    }
    const auto posts = PostedNotifications();
    ASSERT_EQ(posts.size(), 2u);
    for (const auto& post : posts) EXPECT_EQ(post.body, R"({"_type":"NewNotification"})");
}

// Role ids counted but not given are refused before the notification collection is
// read for its add link, so neither a failing read nor a situation without the link
// hides the fault.
TEST_F(SituationTest, RoleIdsCountedButNotGivenAreRefusedBeforeAnyRequest) {
    char first[] = "r-1";
    char* withNull[] = {first, nullptr};
    char* nullFirst[] = {nullptr, first};
    struct Record {
        const char* what;
        char** roleIds;
        int32_t roleIdSize;
        const char* message;
    };
    const Record records[] = {
        {"a null array", nullptr, 1, "Unable to add notification, role ids are counted but not given"},
        {"a null second entry", withNull, 2, "Unable to add notification, role id 1 is null"},
        {"a null first entry", nullFirst, 2, "Unable to add notification, role id 0 is null"},
    };
    struct Kind {
        const char* what;
        std::function<Owned<IKySituation>()> make;
    };
    const Kind kinds[] = {
        {"a situation whose collection offers the add link", [this] { return Situation(); }},
        {"a situation whose collection cannot be read",
         [this] {
             auto situation = Situation();
             server_->On("GET", Motion().NotificationsPath(), Fake::Reply::Error(403, "Unauthorized", "no"));
             return situation;
         }},
        {"a situation without the notifications link",
         [this] { return Make<KySituation, IKySituation>(Fake::Json::Object({{"type", "system.motion"}})); }},
    };
    for (const Kind& kind : kinds) {
        auto situation = kind.make();
        server_->ClearRequests();
        for (const Record& record : records) {
            KyNewNotification notification;
            notification.roleIds = record.roleIds;
            notification.roleIdSize = record.roleIdSize;
            IKyNotification* untouched = reinterpret_cast<IKyNotification*>(0x10);
            IKyNotification* made = untouched;
            const size_t before = Count(record.message);
            EXPECT_EQ(situation->AddNotification(notification, made), InvalidParameter)
                << kind.what << ", " << record.what;
            EXPECT_EQ(made, untouched) << kind.what << ", " << record.what;
            EXPECT_EQ(Count(record.message), before + 1) << kind.what << ", " << record.what;
        }
        EXPECT_EQ(server_->RequestCount(), 0u) << kind.what;
        EXPECT_STREQ(situation->type, "system.motion") << kind.what;
    }
    EXPECT_EQ(Count("Unable to add notification, action unavailable"), 0u);
}

TEST_F(SituationTest, AddNotificationUnavailableOrRefused) {
    KyNewNotification record;
    IKyNotification* untouched = reinterpret_cast<IKyNotification*>(0x10);
    IKyNotification* made = untouched;

    // No notifications link: nothing is sent.
    auto bare = Make<KySituation, IKySituation>(Fake::Json::Object({{"type", "system.motion"}}));
    EXPECT_EQ(bare->AddNotification(record, made), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);

    // The collection offers no add link: only the read is sent.
    auto situation = Situation();
    // This replaces the collection that Situation() had served with one that has no add link. The
    // message is then counted twice because the bare situation above logged it too.
    server_->ServeCollection(Motion().NotificationsPath(), "notifications", {});
    EXPECT_EQ(situation->AddNotification(record, made), ActionUnavailable);
    EXPECT_EQ(Count("Unable to add notification, action unavailable"), 2u);

    // A failed read gives its code; so does a refused post.
    server_->On("GET", Motion().NotificationsPath(), Fake::Reply::Error(403, "Unauthorized", "no"));
    EXPECT_EQ(situation->AddNotification(record, made), Unauthorized);
    EXPECT_TRUE(PostedNotifications().empty());
    // Serving the situation again brings back the collection with its add link, which the two
    // replies above had replaced. The refusing POST reply must follow it, or the normal one would
    // answer.
    Fake::ServeSituation(*server_, Motion());
    server_->On("POST", Motion().NotificationsPath(), Fake::Reply::Error(400, "InvalidValue", "no such role"));
    EXPECT_EQ(situation->AddNotification(record, made), InvalidValue);
    EXPECT_EQ(made, untouched);
    EXPECT_EQ(Count("Successfully added notification"), 0u);
}

// ---- the situation's other operations ----

TEST_F(SituationTest, NotificationsAreListedWithTheirRoleIds) {
    auto situation = Situation();
    // The listed objects are held as owned pointers, so they are released when the test ends.
    auto notifications = ListAll<IKyNotification>([&](auto& c) { return situation->GetNotifications(c); });
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_STREQ(notifications[0]->id, "n-1");
    EXPECT_EQ(Texts(notifications[0]->roleIds, notifications[0]->roleIdSize),
              (std::vector<std::string>{"r-1", "r-2"}));
}

TEST_F(SituationTest, DataSourcesAreLinkedListedAndUnlinked) {
    auto situation = Situation();
    // Only ds-1 is in the served list and only ds-2 is linked below. The fake list does not follow
    // the link calls, so the listing shows ds-1 throughout.
    server_->ServeCollection("/situations/s-1/resources", "resources", {Fake::DataSourceDocument({"ds-1", "Lobby"})});
    auto source = Make<KyDataSource, IKyDataSource>(Fake::DataSourceDocument({"ds-2", "Yard"}));

    EXPECT_EQ(situation->LinkResource(*source), Ok);
    // The id is overwritten between the two calls, with no terminating zero. The link still
    // carries ds-2 and the unlink carries 63 times x, so the id is read from the public member at
    // each call and no further than its field.
    FillUnterminated(source->id, 'x');
    EXPECT_EQ(situation->UnlinkResource(*source), Ok);
    auto linked = ListAll<IKyDataSource>([&](auto& c) { return situation->GetLinkedResources(c); });

    ASSERT_EQ(linked.size(), 1u);
    EXPECT_STREQ(linked[0]->name, "Lobby");
    EXPECT_EQ(server_->RequestsTo("GET", "/situations/s-1/resources")[0].Query("resource_type"), "DataSource");
    ASSERT_EQ(server_->RequestsTo("POST", "/situations/s-1/link").size(), 1u);
    EXPECT_EQ(server_->RequestsTo("POST", "/situations/s-1/link")[0].body,
              R"({"_type":"Resource.ResourceRefs","value":[{"_type":"ResourceRef","id":"ds-2","type":"DataSource"}]})");
    ASSERT_EQ(server_->RequestsTo("POST", "/situations/s-1/unlink").size(), 1u);
    // The search includes both double quotes, so the id must have exactly 63 characters; a longer
    // run of x would not match.
    EXPECT_NE(server_->RequestsTo("POST", "/situations/s-1/unlink")[0].body.find("\"" + std::string(63, 'x') + "\""),
              std::string::npos);
}

// Devices go through the same links as data sources, with the type "Device".
TEST_F(SituationTest, DevicesAreLinkedListedAndUnlinked) {
    auto situation = Situation();
    // With an id but no links, this situation provides the refused calls whose messages are
    // checked below.
    auto bare = Make<KySituation, IKySituation>(Fake::Json::Object({{"id", "s-9"}}));
    CheckDeviceForms(*situation, *bare, "/situations/s-1");
    EXPECT_EQ(Count("Unable to get resources, action unavailable"), 1u);
    EXPECT_EQ(Count("Unable to link sources, action unavailable"), 1u);
}

TEST_F(SituationTest, DeleteSituationDeletesOnTheServerAndKeepsTheObject) {
    auto situation = Situation();
    EXPECT_EQ(situation->DeleteSituation(), Ok);
    EXPECT_EQ(server_->RequestsTo("DELETE", "/situations/s-1").size(), 1u);
    EXPECT_EQ(Count("Deleted the object situation"), 1u);
    // The object stays readable after the delete; its owner still has to release it.
    EXPECT_STREQ(situation->type, "system.motion");
}

// ---- notifications ----

TEST_F(SituationTest, RolesAreAddedAndRemovedByIdWithoutRefreshingTheNotification) {
    auto notification = Notification();
    auto role = Make<KyRole, IKyRole>(Fake::RoleDocument(Fake::RoleSpec("r-3", "Guards")));
    // Taken after both objects exist, so that only the two role calls are counted.
    const size_t before = server_->RequestCount();

    EXPECT_EQ(notification->AddRole(*role), Ok);
    // As with data sources, the role's id is read at the time of the call and only as far as its
    // field. The add above used r-3, and the remove sends 63 times r.
    FillUnterminated(role->id, 'r');
    EXPECT_EQ(notification->RemoveRole(*role), Ok);

    const auto sent = RequestsFrom(before);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, kNightShift.Self() + "/roles/add");
    EXPECT_EQ(sent[0].body, R"({"_type":"Resource.String","value":"r-3"})");
    EXPECT_EQ(sent[1].path, kNightShift.Self() + "/roles/remove");
    EXPECT_EQ(sent[1].body, R"({"_type":"Resource.String","value":")" + std::string(63, 'r') + "\"}");
    EXPECT_EQ(Count("Successfully added role."), 1u);
    EXPECT_EQ(Count("Successfully removed role."), 1u);
    EXPECT_EQ(notification->roleIdSize, 2);  // shown after the next Refresh
}

TEST_F(SituationTest, RoleChangesWithoutTheirLinksOrRefusedByTheServer) {
    auto role = Make<KyRole, IKyRole>(Fake::RoleDocument(Fake::RoleSpec("r-3", "Guards")));
    auto bare = Make<KyNotification, IKyNotification>(Fake::Json::Object({{"id", "n-5"}}));
    // Adding and removing depend on links of their own, so each is refused separately, with its
    // own message and without a request.
    EXPECT_EQ(bare->AddRole(*role), ActionUnavailable);
    EXPECT_EQ(bare->RemoveRole(*role), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to add role, action unavailable"), 1u);
    EXPECT_EQ(Count("Unable to remove role, action unavailable"), 1u);

    auto notification = Notification();
    // Notification() has already registered its replies, so the refusal has to come after it to
    // take effect.
    server_->On("POST", kNightShift.Self() + "/roles/add", Fake::Reply::Error(409, "Conflict", "already"));
    EXPECT_EQ(notification->AddRole(*role), Conflict);
}

TEST_F(SituationTest, ANotificationListsItsRolesRefreshesAndIsDeleted) {
    auto notification = Notification();
    server_->ServeCollection(kNightShift.Self() + "/roles", "roles",
                             {Fake::RoleDocument(Fake::RoleSpec("r-1", "Operators"))});
    auto roles = ListAll<IKyRole>([&](auto& c) { return notification->GetRoles(c); });
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_STREQ(roles[0]->name, "Operators");

    // The served notification has one role where the object holds two. After the refresh only r-2
    // may be left, so the old array is replaced and not added to.
    const Fake::NotificationSpec fewer("n-1", "s-1", {"r-2"});
    server_->On("GET", fewer.Self(), Fake::Reply::Document(Fake::NotificationDocument(fewer)));
    EXPECT_EQ(notification->Refresh(), Ok);
    EXPECT_EQ(Texts(notification->roleIds, notification->roleIdSize), std::vector<std::string>{"r-2"});

    // The delete comes after the refresh on purpose: the notification must still know its address
    // once its document has been replaced.
    EXPECT_EQ(notification->DeleteNotification(), Ok);
    EXPECT_EQ(server_->RequestsTo("DELETE", kNightShift.Self()).size(), 1u);
    EXPECT_EQ(Count("Deleted the object notification"), 1u);
}

// ---- an event's situation, the system's situations, filtered subscriptions ----

TEST_F(SituationTest, AnEventHandsOutItsSituation) {
    Fake::ServeSituation(*server_, Motion());
    Fake::Json document = Fake::EventDocument(Fake::EventSpec("ev-1"));
    // The link is added by hand and points to the situation served above, which gives the event a
    // path to follow.
    document["_links"]["/tarno/rel/situation"] = Motion().Self();
    auto event = Make<KyEvent, IKyEvent>(document);

    IKySituation* situation = nullptr;
    ASSERT_EQ(event->GetSituation(situation), Ok);
    // GetSituation hands the object to the caller, who must release it.
    Owned<IKySituation> owned(situation);
    // The situation was read from its own address, so equal types show that the event led to the
    // right one.
    EXPECT_STREQ(situation->type, event->situationType);
    EXPECT_EQ(situation->snoozeIntervalSize, 3);

    Fake::Json bareDocument = Fake::EventDocument(Fake::EventSpec("ev-2"));
    // The link is removed explicitly, so the test does not depend on what the default event
    // document contains.
    bareDocument["_links"].Erase("/tarno/rel/situation");
    auto bare = Make<KyEvent, IKyEvent>(bareDocument);
    IKySituation* none = nullptr;
    EXPECT_EQ(bare->GetSituation(none), ActionUnavailable);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(Count("Unable to get situation, action unavailable"), 1u);
}

// Adds a logged-in system and a ready filter of two situations to the fixture. The members depend
// on each other: the filter points into slots_, and the slots point to objects owned by
// situations_. Resizing slots_ or releasing a situation would leave the filter with dangling
// pointers, so tests change entries in place or lower the size.
class SituationSubscriptionTest : public SituationTest {
protected:
    void SetUp() override {
        SituationTest::SetUp();
        // The collector is a single instance shared by the tests, so events left by an earlier one
        // have to be cleared first.
        EventCollector::Instance().Reset();
        Fake::SituationSpec input("s-2", "system.input");
        input.severity = 2;
        server_->ServeCollection("/situations", "situations",
                                 {Fake::SituationDocument(Motion()), Fake::SituationDocument(input)});
        system_ = LogIn(Credentials());
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // system_ and both situations without checking them again.
        ASSERT_NE(system_, nullptr);
        situations_ = ListAll<IKySituation>([&](auto& c) { return system_->GetSituations(c); });
        ASSERT_EQ(situations_.size(), 2u);
        slots_ = {situations_[0].get(), situations_[1].get()};
        filter_.collection = slots_.data();
        filter_.collectionSize = 2;
    }
    void TearDown() override {
        // TearDown runs even if the login in SetUp failed, hence the check for null. The
        // notifications are stopped while the base fixture is still up.
        if (system_ != nullptr) system_->StopNotifications();
        SituationTest::TearDown();
    }
    std::vector<Fake::Request> Subscriptions() const {
        return server_->RequestsTo("POST", Fake::kEventSubscriptionPath);
    }

    IKySystem* system_ = nullptr;
    std::vector<Owned<IKySituation>> situations_;
    std::vector<IKySituation*> slots_;
    KyCollection<IKySituation> filter_;
};

TEST_F(SituationSubscriptionTest, TheSystemListsItsSituations) {
    EXPECT_STREQ(situations_[0]->type, "system.motion");
    EXPECT_STREQ(situations_[1]->type, "system.input");
    EXPECT_EQ(situations_[1]->severity, 2);
    // The listing starts with a request for a count of 0, unlike the listing of a schedule's
    // linked sources, whose first request has no count.
    EXPECT_EQ(server_->RequestsTo("GET", "/situations")[0].Query("count"), "0");
}

TEST_F(SituationSubscriptionTest, ASubscriptionFilteredBySituationsSendsTheirTypesInOrder) {
    // The filter is made of situation objects, but the subscription sends their types, in the
    // order of the slots. The last argument goes out as user_notification.
    EXPECT_EQ(system_->StartNotifications(&EventCollector::Callback, filter_, false), Ok);
    const auto subscriptions = Subscriptions();
    ASSERT_EQ(subscriptions.size(), 1u);
    EXPECT_EQ(subscriptions[0].body,
              R"({"_type":"NotificationRequest","situation_types":["system.motion","system.input"],)"
              R"("user_notification":false})");

    // The first collectionSize situations only, and a type read no further than its field.
    filter_.collectionSize = 1;
    // The type is filled to the last byte, so a read without a limit would run past it. With the
    // size lowered to 1, the second situation must not appear even though its slot is still set.
    FillUnterminated(situations_[0]->type, 'q');
    EXPECT_EQ(system_->StartNotifications(&EventCollector::Callback, filter_, true), Ok);
    // The second start posts a new subscription with the new filter, without a stop in between.
    ASSERT_EQ(Subscriptions().size(), 2u);
    EXPECT_EQ(Subscriptions()[1].body, R"({"_type":"NotificationRequest","situation_types":[")" +
                                           std::string(127, 'q') + R"("],"user_notification":true})");
}

TEST_F(SituationSubscriptionTest, ANullSituationInTheFilterIsRefusedAndNothingIsSent) {
    // The filter points at this storage, so clearing the slot changes the filter as well. The size
    // still counts it, and the message names it by its zero-based index.
    slots_[1] = nullptr;
    EXPECT_EQ(system_->StartNotifications(&EventCollector::Callback, filter_, true), InvalidParameter);
    EXPECT_TRUE(Subscriptions().empty());
    EXPECT_EQ(Count("Unable to start event notifications, situation 1 is null"), 1u);

    // The list starts with an old entry, and the first situation in the filter is valid. It must
    // still end up empty: a refusal leaves neither the previous content nor the types collected
    // before the null was met.
    std::vector<std::string> types = {"left over"};
    EXPECT_EQ(SituationTypesOf(filter_, types), InvalidParameter);
    EXPECT_TRUE(types.empty());
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

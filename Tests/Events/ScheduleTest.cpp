// Schedules against the fake system: the record, the setters (the action's refusals),
// adding a schedule trigger and its body, the triggers the schedule's document holds,
// linking and unlinking data sources, the linked data sources, the delete and the
// system's schedule collection.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Events/KySchedule.h"
#include "FakeLumenhaven/ScheduleDocuments.h"
#include "IKySchedule.h"
#include "IKySystem.h"
#include "Recording/KyDataSource.h"
#include "Support/KindTest.h"

namespace KySdk {
namespace Testing {
namespace {

// These paths carry the id s-1 that Spec() puts into the document. Replies are registered and sent
// requests looked up under them, so a change of the id has to be made in both places.
const std::string kSelf = "/schedules/s-1";
const std::string kAddTrigger = "/schedules/s-1/schedule_triggers";

// The trigger count decides how many triggers the document holds. With Spec(3) they get the ids
// s-1-st-1 to s-1-st-3, which the listing test relies on.
Fake::ScheduleSpec Spec(int triggers = 1) {
    Fake::ScheduleSpec spec("s-1", "Business hours");
    spec.triggerCount = triggers;
    return spec;
}

// Gives a value to each member that the body test compares, so a member dropped on the way to the
// server shows up. The count is passed apart from the pointer so that a test can pair a null array
// with a count of 2. The properties are borrowed: the caller's array has to outlive the call that
// sends the trigger.
KyNewScheduleTrigger FullTrigger(const KyKeyValue* properties, int32_t count) {
    KyNewScheduleTrigger trigger;
    CopyText(trigger.event, "system.motion");
    CopyText(trigger.id, "st-9");
    CopyText(trigger.timeTableId, "tt-1");
    trigger.postTrigger = 10;
    trigger.preTrigger = 5;
    trigger.timeout = 30;
    // The record's member points to non-const data while the tests declare their arrays const. The
    // cast is sound only as long as nothing writes through the pointer.
    trigger.eventProperties = const_cast<KyKeyValue*>(properties);
    trigger.eventPropertySize = count;
    trigger.framerate = KyFramerate::kLow;
    return trigger;
}

class ScheduleTest : public KindTest {
protected:
    Owned<IKySchedule> Schedule(const Fake::Json& document = Fake::ScheduleDocument(Spec())) {
        return Make<KySchedule>(document);
    }
    // The same document goes to the server and into the object, so both start from one state. A
    // test passes `changed` when it wants to see what the object holds after a successful change,
    // and leaves it empty when it does not look.
    Owned<IKySchedule> EditableSchedule(const Fake::Json& changed = Fake::Json(), int triggers = 1) {
        const Fake::Json document = Fake::ScheduleDocument(Spec(triggers));
        Fake::ServeEditableResource(*server_, kSelf, document, changed);
        return Schedule(document);
    }
    Owned<IKyDataSource> DataSource(const std::string& id) {
        return Make<KyDataSource>(Fake::DataSourceDocument({id, "Lobby"}));
    }
};

// ---- the record ----

TEST_F(ScheduleTest, FillsTheRecordAndReadsTheActionTexts) {
    auto schedule = Schedule();
    EXPECT_FALSE(schedule->allDataSources);
    EXPECT_STREQ(schedule->id, "s-1");
    EXPECT_STREQ(schedule->name, "Business hours");
    EXPECT_EQ(schedule->action, KyScheduleAction::kRecord);

    struct Case {
        const char* text;
        KyScheduleAction action;
    };
    // The action text is matched exactly, including its case: "record" gives kRecord, but "Record"
    // gives kUnknown. An unfamiliar text does not make the construction fail.
    for (const Case& c : {Case{"eventsourcerecord", KyScheduleAction::kEventSourceRecord},
                          Case{"record", KyScheduleAction::kRecord}, Case{"Record", KyScheduleAction::kUnknown},
                          Case{"", KyScheduleAction::kUnknown}}) {
        Fake::ScheduleSpec spec = Spec();
        spec.action = c.text;
        // The default document says false, which is checked above, so true here covers the other
        // value.
        spec.allDataSources = true;
        auto other = Schedule(Fake::ScheduleDocument(spec));
        EXPECT_EQ(other->action, c.action) << c.text;
        EXPECT_TRUE(other->allDataSources);
    }
    // The records are filled from the documents alone; building five schedules has sent nothing.
    EXPECT_EQ(server_->RequestCount(), 0u);
}

// ---- setters ----

TEST_F(ScheduleTest, SettersSendTheirBodiesAndReadTheScheduleAgain) {
    // Each row holds a label, the call and the exact body expected. Both flag values and both
    // actions have a row, so a setter that sent a constant would fail one of them.
    const std::vector<SetterCase<IKySchedule>> cases = {
        {"name", [](IKySchedule& s) { return s.SetName("Nights"); }, R"({"name":"Nights"})"},
        {"all", [](IKySchedule& s) { return s.SetUseAllDataSources(true); }, R"({"all_data_sources":true})"},
        {"not all", [](IKySchedule& s) { return s.SetUseAllDataSources(false); }, R"({"all_data_sources":false})"},
        {"event source record", [](IKySchedule& s) { return s.SetAction(KyScheduleAction::kEventSourceRecord); },
         R"({"action":"eventsourcerecord"})"},
        {"record", [](IKySchedule& s) { return s.SetAction(KyScheduleAction::kRecord); }, R"({"action":"record"})"},
    };
    // These values differ from what the setters send ("Nights") and from the initial document. The
    // check below can therefore pass only if the members come from the document read after the
    // change, not from a copy of the argument.
    Fake::ScheduleSpec changed = Spec();
    changed.name = "Changed on the server";
    changed.action = "eventsourcerecord";
    // The schedule is given as a factory, so the helper creates it itself, with the replies
    // registered at that moment.
    ExpectSetters<IKySchedule>(
        cases, kSelf, [&] { return EditableSchedule(Fake::ScheduleDocument(changed)); },
        [](const IKySchedule& schedule) {
            EXPECT_STREQ(schedule.name, "Changed on the server");
            EXPECT_EQ(schedule.action, KyScheduleAction::kEventSourceRecord);
        });
}

TEST_F(ScheduleTest, AnActionOutsideItsTableIsRefusedAndNothingIsSent) {
    auto schedule = EditableSchedule();
    // kUnknown is a real enumerator, but it has no text to send. It gets a message of its own,
    // whereas a number outside the enumeration is reported by its value, as with 7 below.
    EXPECT_EQ(schedule->SetAction(KyScheduleAction::kUnknown), InvalidParameter);
    EXPECT_EQ(Count("Unable to set action using kUnknown"), 1u);
    // Never a silent "record" for a value that names no action.
    EXPECT_EQ(schedule->SetAction(static_cast<KyScheduleAction>(7)), InvalidParameter);
    EXPECT_EQ(Count("Unable to set action, 7 is not one of its values"), 1u);
    EXPECT_EQ(schedule->SetName(nullptr), InvalidParameter);
    // One check covers the three refusals above: the arguments are tested before any request goes
    // out, even though the server would have accepted a change.
    EXPECT_EQ(server_->RequestCount(), 0u);
    EXPECT_EQ(schedule->action, KyScheduleAction::kRecord);

    // This reply takes the place of the successful one that EditableSchedule() registered, so it
    // must come after that call. The error name sent by the server comes back as the result, and
    // the member keeps its old value.
    server_->On("PATCH", kSelf, Fake::Reply::Error(400, "ReadOnlyField", "fixed"));
    EXPECT_EQ(schedule->SetUseAllDataSources(true), ReadOnlyField);
    EXPECT_FALSE(schedule->allDataSources);
    // A document with nothing but an id carries no links, so the setter has no address to send to
    // and answers ActionUnavailable. The other linkless schedules below work the same way.
    auto linkless = Schedule(Fake::Json::Object({{"id", "s-9"}}));
    EXPECT_EQ(linkless->SetName("x"), ActionUnavailable);
}

// ---- adding a trigger ----

TEST_F(ScheduleTest, AddScheduleTriggerPostsTheWholeRecord) {
    server_->On("POST", kAddTrigger, Fake::Reply::Document(Fake::Json::Object(), 201));
    // The keys are given as zone, area on purpose: the body below has them as area, zone, so the
    // input order is not kept. Values travel as JSON texts: 7 becomes "7", and the double quotes
    // around north are part of the value and arrive escaped.
    const KyKeyValue properties[] = {{"zone", "\"north\""}, {"area", "7"}};
    auto schedule = Schedule();
    EXPECT_EQ(schedule->AddScheduleTrigger(FullTrigger(properties, 2)), Ok);
    const auto posts = server_->RequestsTo("POST", kAddTrigger);
    ASSERT_EQ(posts.size(), 1u);
    // The text is compared whole, so the order of the keys counts. They are sorted by character
    // code, which puts _type first because the underscore comes before the lower case letters.
    EXPECT_EQ(posts[0].body,
              R"({"_type":"NewScheduleTrigger","event":"system.motion",)"
              R"("event_properties":{"area":"7","zone":"\"north\""},)"
              R"("framerate":"low","id":"st-9","post_trigger":10,"pre_trigger":5,"timeout":30,"timetable_id":"tt-1"})");
    EXPECT_EQ(posts[0].Header("Content-Type"), "application/vnd.tarno.resource+json");
    EXPECT_EQ(Count("Schedule Trigger added."), 1u);
    EXPECT_EQ(server_->RequestCount(), 1u);  // the schedule is not read again
}

TEST_F(ScheduleTest, AnEmptyTriggerSendsEmptyTextsAndNoProperties) {
    server_->On("POST", kAddTrigger, Fake::Reply::NoContent());
    auto schedule = Schedule();
    KyNewScheduleTrigger trigger;
    trigger.eventPropertySize = 0;
    EXPECT_EQ(schedule->AddScheduleTrigger(trigger), Ok);
    trigger.framerate = KyFramerate::kNormal;
    // A negative count is treated like 0: no properties are sent and the call still succeeds.
    trigger.eventPropertySize = -2;
    EXPECT_EQ(schedule->AddScheduleTrigger(trigger), Ok);
    const auto bodies = Bodies("POST", kAddTrigger);
    ASSERT_EQ(bodies.size(), 2u);
    // A frame rate left at its default is sent as an empty text and is not refused. The
    // event_properties key is left out altogether, while empty texts and zero numbers keep their
    // keys.
    EXPECT_EQ(bodies[0], R"({"_type":"NewScheduleTrigger","event":"","framerate":"","id":"","post_trigger":0,)"
                         R"("pre_trigger":0,"timeout":0,"timetable_id":""})");
    EXPECT_NE(bodies[1].find(R"("framerate":"normal")"), std::string::npos);
    EXPECT_EQ(bodies[1].find("event_properties"), std::string::npos);
}

TEST_F(ScheduleTest, ATriggerThatCannotBeSentIsRefused) {
    const KyKeyValue properties[] = {{"a", "1"}};
    KyNewScheduleTrigger nullProperties = FullTrigger(nullptr, 2);
    KyNewScheduleTrigger oddFramerate = FullTrigger(properties, 1);
    oddFramerate.framerate = static_cast<KyFramerate>(5);
    auto schedule = Schedule();
    EXPECT_EQ(schedule->AddScheduleTrigger(nullProperties), InvalidParameter);
    EXPECT_EQ(Count("Unable to add schedule trigger, its event properties are null"), 1u);
    EXPECT_EQ(schedule->AddScheduleTrigger(oddFramerate), InvalidParameter);
    EXPECT_EQ(Count("Unable to add schedule trigger, its framerate 5 is not one of its values"), 1u);
    EXPECT_EQ(server_->RequestCount(), 0u);

    // The record is judged before the link: without the link a record that cannot be
    // sent is refused all the same, and one that can is ActionUnavailable.
    auto linkless = Schedule(Fake::Json::Object({{"id", "s-9"}}));
    EXPECT_EQ(linkless->AddScheduleTrigger(oddFramerate), InvalidParameter);
    EXPECT_EQ(linkless->AddScheduleTrigger(nullProperties), InvalidParameter);
    EXPECT_EQ(Count("Unable to add schedule trigger, its framerate 5 is not one of its values"), 2u);
    EXPECT_EQ(linkless->AddScheduleTrigger(FullTrigger(properties, 1)), ActionUnavailable);
    EXPECT_EQ(Count("Unable to add schedule trigger, action unavailable"), 1u);
    EXPECT_EQ(server_->RequestCount(), 0u);

    server_->On("POST", kAddTrigger, Fake::Reply::Error(409, "Conflict", "exists"));
    EXPECT_EQ(schedule->AddScheduleTrigger(FullTrigger(properties, 1)), Conflict);
    EXPECT_EQ(Count("Schedule Trigger added."), 0u);
}

TEST_F(ScheduleTest, NewTriggerTextsAreReadNoFurtherThanTheirFields) {
    server_->On("POST", kAddTrigger, Fake::Reply::NoContent());
    KyNewScheduleTrigger trigger;
    // The fills cover the whole arrays, leaving no terminating zero. A plain C string read would
    // run on into the next member; the sender has to stop by size, so at most 127 characters of
    // the event and 63 of each id arrive.
    std::memset(trigger.event, 'e', sizeof trigger.event);
    std::memset(trigger.id, 'i', sizeof trigger.id);
    std::memset(trigger.timeTableId, 't', sizeof trigger.timeTableId);
    auto schedule = Schedule();
    EXPECT_EQ(schedule->AddScheduleTrigger(trigger), Ok);
    EXPECT_EQ(OnlyBody("POST", kAddTrigger), R"({"_type":"NewScheduleTrigger","event":")" + std::string(127, 'e') +
                                                 R"(","framerate":"","id":")" + std::string(63, 'i') +
                                                 R"(","post_trigger":0,"pre_trigger":0,"timeout":0,"timetable_id":")" +
                                                 std::string(63, 't') + "\"}");
}

// ---- the schedule's triggers ----

TEST_F(ScheduleTest, TriggersComeFromTheScheduleReadAgainByTheTwoCallProtocol) {
    // The server's document differs from the object's in two ways: three triggers instead of one,
    // and another name. Getting 3 shows that the triggers come from the new read, while the old
    // name shows that the read does not refresh the object itself.
    Fake::ScheduleSpec renamed = Spec(3);
    renamed.name = "Renamed on the server";
    server_->On("GET", kSelf, Fake::Reply::Document(Fake::ScheduleDocument(renamed)));
    auto schedule = Schedule();

    KyCollection<IKyScheduleTrigger> triggers;
    // The first call offers no room. It fails with InsufficientSize but still writes the size
    // needed, which the caller uses to allocate for the second call.
    EXPECT_EQ(schedule->GetScheduleTriggers(triggers), InsufficientSize);
    EXPECT_EQ(triggers.collectionSize, 3);
    EXPECT_EQ(Count("Unable to get schedule triggers, insufficient buffer size provided"), 1u);

    // There are two slots more than needed, prefilled with a non-null marker that is not
    // dereferenced. Finding null in slots 3 and 4 proves that the call clears the slots it does
    // not use.
    std::vector<IKyScheduleTrigger*> slots(5, reinterpret_cast<IKyScheduleTrigger*>(0x10));
    triggers.collection = slots.data();
    triggers.collectionSize = 5;
    EXPECT_EQ(schedule->GetScheduleTriggers(triggers), Ok);
    EXPECT_EQ(triggers.collectionSize, 3);
    ASSERT_NE(slots[2], nullptr);
    EXPECT_STREQ(slots[0]->id, "s-1-st-1");
    EXPECT_STREQ(slots[2]->id, "s-1-st-3");
    EXPECT_EQ(slots[2]->eventPropertySize, 2);
    EXPECT_EQ(slots[3], nullptr);
    EXPECT_EQ(slots[4], nullptr);
    EXPECT_STREQ(schedule->name, "Business hours");  // the public members stay as they were
    // Each of the two calls reads the schedule from the server, so the number of triggers may
    // differ between them.
    EXPECT_EQ(server_->RequestsTo("GET", kSelf).size(), 2u);

    // Each trigger is wired to the fake system with the schedule's token.
    server_->On("PATCH", kSelf + "/schedule_triggers/s-1-st-1", Fake::Reply::NoContent());
    EXPECT_EQ(slots[0]->SetTimeout(45), Ok);
    const auto patches = server_->RequestsTo("PATCH", kSelf + "/schedule_triggers/s-1-st-1");
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].Header("Cookie"), "auth_token=" + TestToken);
    // The triggers handed out belong to the caller. Only the first three slots hold objects, so
    // the loop stops there.
    for (int i = 0; i < 3; ++i) slots[i]->Delete();
}

TEST_F(ScheduleTest, AScheduleWithoutTriggersHasNone) {
    auto schedule = Schedule(Fake::Json::Object({{"id", "s-0"}}));
    KyCollection<IKyScheduleTrigger> triggers;
    // With nothing to hand out, a collection without room is enough: the answer is Ok with size 0,
    // not InsufficientSize.
    EXPECT_EQ(schedule->GetScheduleTriggers(triggers), Ok);
    EXPECT_EQ(triggers.collectionSize, 0);

    auto three = Schedule(Fake::ScheduleDocument(Spec(3)));
    // The size now claims room for three triggers, but the collection pointer has not been set.
    // That is a wrong argument and not a shortage of room, hence the different result.
    triggers.collectionSize = 3;
    EXPECT_EQ(three->GetScheduleTriggers(triggers), InvalidParameter);  // room, but no array
    EXPECT_EQ(Count("Unable to get schedule triggers, no array given"), 1u);
}

// The caller's room is judged before the schedule is read again: a read that fails, or
// a schedule without a "self" link, cannot hide it.
TEST_F(ScheduleTest, AnUnusableRoomIsRefusedBeforeTheScheduleIsReadAgain) {
    struct Room {
        const char* what;
        int32_t size;
        bool array;
    };
    const Room rooms[] = {{"room without an array", 3, false}, {"a negative room", -1, true},
                          {"a negative room without an array", -1, false}};
    struct Kind {
        const char* what;
        std::function<Owned<IKySchedule>()> make;
    };
    const Kind kinds[] = {
        {"a schedule with three triggers", [this] { return Schedule(Fake::ScheduleDocument(Spec(3))); }},
        {"a schedule without triggers", [this] { return Schedule(Fake::ScheduleDocument(Spec(0))); }},
        {"a schedule whose read fails",
         [this] {
             server_->On("GET", kSelf, Fake::Reply::Error(503, "NotReady", "down"));
             return Schedule(Fake::ScheduleDocument(Spec(3)));
         }},
        {"a schedule without links", [this] { return Schedule(Fake::Json::Object({{"id", "s-1"}})); }},
    };
    for (const Kind& kind : kinds) {
        auto schedule = kind.make();
        const std::string name = schedule->name;
        server_->ClearRequests();
        for (const Room& room : rooms)
            ExpectRoomRefused<IKyScheduleTrigger>([&](auto& c) { return schedule->GetScheduleTriggers(c); }, room.size,
                                                  room.array, std::string(kind.what) + ", " + room.what);
        EXPECT_EQ(server_->RequestCount(), 0u) << kind.what;
        EXPECT_EQ(schedule->name, name) << kind.what;
    }
    EXPECT_EQ(Count("Unable to get schedule triggers, no array given"), 4u);
    EXPECT_EQ(Count("Unable to get schedule triggers, the collection size is negative"), 8u);
}

// Every slot that GetScheduleTriggers does not fill comes back null, also when the
// schedule holds no trigger or more triggers than the caller has room for.
TEST_F(ScheduleTest, SlotsWithoutATriggerComeBackNull) {
    struct Case {
        int triggers;
        int32_t room;
        KyResult result;
        int32_t made;
    };
    for (const Case& c : {Case{0, 4, Ok, 0}, Case{3, 2, InsufficientSize, 0}, Case{1, 3, Ok, 1}}) {
        server_->On("GET", kSelf, Fake::Reply::Document(Fake::ScheduleDocument(Spec(c.triggers))));
        auto schedule = Schedule(Fake::ScheduleDocument(Spec(c.triggers)));
        KyCollection<IKyScheduleTrigger> counted;
        EXPECT_EQ(ReadIntoStaleSlots<IKyScheduleTrigger>(
                      [&](auto& triggers) {
                          const KyResult result = schedule->GetScheduleTriggers(triggers);
                          counted = triggers;
                          return result;
                      },
                      c.room, c.made, std::to_string(c.triggers) + " triggers"),
                  c.result);
        EXPECT_EQ(counted.collectionSize, c.triggers);
    }
}

// ---- data sources ----

TEST_F(ScheduleTest, LinkAndUnlinkSendTheDataSourceReference) {
    server_->On("POST", kSelf + "/link", Fake::Reply::NoContent());
    server_->On("POST", kSelf + "/unlink", Fake::Reply::NoContent());
    auto schedule = Schedule();
    auto source = DataSource("ds-7");
    EXPECT_EQ(schedule->LinkResource(*source), Ok);
    EXPECT_EQ(schedule->UnlinkResource(*source), Ok);
    // Linking and unlinking share one body and differ only in the path. The source is named by its
    // id and resource type; its display name is not sent.
    const std::string body =
        R"({"_type":"Resource.ResourceRefs","value":[{"_type":"ResourceRef","id":"ds-7","type":"DataSource"}]})";
    EXPECT_EQ(OnlyBody("POST", kSelf + "/link"), body);
    EXPECT_EQ(OnlyBody("POST", kSelf + "/unlink"), body);
    EXPECT_TRUE(server_->RequestsTo("GET", kSelf).empty());

    // Without an id there would be nothing for the reference to name, so the call is refused
    // before the post.
    auto nameless = Make<KyDataSource>(Fake::Json::Object({{"name", "no id"}}));
    EXPECT_EQ(schedule->LinkResource(*nameless), InvalidParameter);
    EXPECT_EQ(Count("Unable to link sources, the data source has no id"), 1u);
    auto linkless = Schedule(Fake::Json::Object({{"id", "s-9"}}));
    EXPECT_EQ(linkless->UnlinkResource(*source), ActionUnavailable);
    EXPECT_EQ(Count("Unable to unlink sources, action unavailable"), 1u);
    // The two requests are the successful link and unlink; the refused calls added none.
    EXPECT_EQ(server_->RequestCount(), 2u);
}

TEST_F(ScheduleTest, TheLinkedDataSourcesAreListedWithTheirResourceType) {
    server_->ServeCollection(kSelf + "/resources", "resources",
                             {Fake::DataSourceDocument({"ds-1", "Lobby"}), Fake::DataSourceDocument({"ds-2", "Yard"})});
    auto schedule = Schedule();
    // The listing takes a sizing call and a filling call, and each sends a request of its own.
    // That is why two requests are expected below, both restricted to data sources.
    const auto sources = ListByTwoCalls<IKyDataSource>(
        [&](KyCollection<IKyDataSource>& c) { return schedule->GetLinkedResources(c); }, 2);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_STREQ(sources[1]->name, "Yard");
    const auto requests = server_->RequestsTo("GET", kSelf + "/resources");
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) EXPECT_EQ(request.Query("resource_type"), "DataSource");
    EXPECT_FALSE(requests[0].HasQuery("count"));
}

// ---- delete, system ----

TEST_F(ScheduleTest, DeleteScheduleDeletesOnTheServerAndKeepsTheObject) {
    // DeleteSchedule() removes the resource on the server only. The object in memory stays with
    // its owner, unlike Delete(), which the trigger test above uses to release the objects it was
    // handed.
    auto schedule = EditableSchedule();
    EXPECT_EQ(schedule->DeleteSchedule(), Ok);
    EXPECT_EQ(server_->RequestsTo("DELETE", kSelf).size(), 1u);
    EXPECT_EQ(Count("Deleted the object schedule"), 1u);
    auto linkless = Schedule(Fake::Json::Object({{"id", "s-9"}}));
    EXPECT_EQ(linkless->DeleteSchedule(), ActionUnavailable);
    EXPECT_EQ(Count("Unable to delete schedule, action unavailable"), 1u);
}

TEST_F(ScheduleTest, TheSystemListsItsSchedules) {
    // The second schedule has the other action, so the checks show that each entry is filled from
    // its own document and that the server's order is kept.
    Fake::ScheduleSpec events("s-2", "On events");
    events.action = "eventsourcerecord";
    server_->ServeCollection("/schedules", "schedules",
                             {Fake::ScheduleDocument(Spec()), Fake::ScheduleDocument(events)});
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    const auto schedules =
        ListByTwoCalls<IKySchedule>([&](KyCollection<IKySchedule>& c) { return system->GetSchedules(c); }, 2);
    ASSERT_EQ(schedules.size(), 2u);
    EXPECT_STREQ(schedules[0]->name, "Business hours");
    EXPECT_EQ(schedules[1]->action, KyScheduleAction::kEventSourceRecord);
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

// Rules against the fake system: the record with its time-table ids and triggers, the
// script's size protocol, the setters and their bodies (triggers written back with
// every resource type), the refusals that send nothing, halting, the rule's time
// tables and the system's rule collection.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Events/KyRule.h"
#include "FakeLumenhaven/ScheduleDocuments.h"
#include "IKyRule.h"
#include "IKySystem.h"
#include "Support/KindTest.h"

namespace KySdk {
namespace Testing {
namespace {

// The tests register their replies and look up requests under this path, so it has to agree with
// the id that Spec() gives the rule.
const std::string kSelf = "/rules/r-1";

// The tests lean on the defaults behind this spec: an enabled rule with the time tables "tt-1" and
// "tt-2" and two triggers. Each call returns a new value, so a test can change its copy freely.
Fake::RuleSpec Spec() { return Fake::RuleSpec("r-1", "Door on motion"); }

KyResourceRef Ref(const char* id, KyResourceType type) {
    KyResourceRef ref;
    CopyText(ref.id, id);
    ref.type = type;
    return ref;
}

class RuleTest : public KindTest {
protected:
    // Fills a rule from the document alone. No request is sent, which lets tests compare the
    // server's request count with zero or with the exact number their own calls make.
    Owned<IKyRule> Rule(const Fake::Json& document = Fake::RuleDocument(Spec())) { return Make<KyRule>(document); }
    // A rule whose server takes changes and then answers `changed`.
    Owned<IKyRule> EditableRule(const Fake::Json& changed = Fake::Json()) {
        const Fake::Json document = Fake::RuleDocument(Spec());
        // The rule is built from the same document that the server holds at first. `changed` is
        // what a read returns after an edit, so a test can tell the re-read record from the first
        // one.
        Fake::ServeEditableResource(*server_, kSelf, document, changed);
        return Rule(document);
    }
};

// ---- the record ----

TEST_F(RuleTest, FillsTheRecordWithItsTimeTablesAndTriggers) {
    auto rule = Rule();
    EXPECT_TRUE(rule->enabled);
    EXPECT_STREQ(rule->id, "r-1");
    EXPECT_STREQ(rule->name, "Door on motion");
    ASSERT_EQ(rule->timeTableIdSize, 2);
    EXPECT_STREQ(rule->timeTableIds[0], "tt-1");
    EXPECT_STREQ(rule->timeTableIds[1], "tt-2");
    ASSERT_EQ(rule->triggerSize, 2);
    // Borrowed from the rule, which owns its triggers: the reference must not be used after a call
    // that fills the record again.
    const KyRuleTrigger& motion = *rule->triggers[0];
    EXPECT_STREQ(motion.situationType, "system.motion");
    ASSERT_EQ(motion.sourceRefSize, 2);
    EXPECT_STREQ(motion.sourceRefs[0].id, "ds-1");
    EXPECT_EQ(motion.sourceRefs[0].type, KyResourceType::kDataSource);
    EXPECT_STREQ(motion.sourceRefs[1].id, "tag-4");
    EXPECT_EQ(motion.sourceRefs[1].type, KyResourceType::kTag);
    const KyRuleTrigger& login = *rule->triggers[1];
    EXPECT_STREQ(login.situationType, "system.user_login");
    // A trigger without sources has size 0 and a null array, the same pairing as for the rule's
    // own lists.
    EXPECT_EQ(login.sourceRefSize, 0);
    EXPECT_EQ(login.sourceRefs, nullptr);
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(RuleTest, EveryResourceTypeTextIsReadAndAnUnknownOneIsNone) {
    Fake::RuleSpec spec = Spec();
    // Seven texts are known. "Camera" isn't, and "user" in small letters isn't either, because the
    // match is exact in case; both must come out as kNone. An unknown type keeps its reference in
    // the list, so nine entries remain.
    spec.triggers = {{"t", {{"a", "DataSource"}, {"b", "Device"}, {"c", "User"}, {"d", "Drawing"},
                            {"e", "DataStorage"}, {"f", "Tag"}, {"g", "RelayOutput"}, {"h", "Camera"},
                            {"i", "user"}}}};
    auto rule = Rule(Fake::RuleDocument(spec));
    ASSERT_EQ(rule->triggerSize, 1);
    ASSERT_EQ(rule->triggers[0]->sourceRefSize, 9);
    const KyResourceType expected[] = {KyResourceType::kDataSource, KyResourceType::kDevice, KyResourceType::kUser,
                                       KyResourceType::kDrawing,    KyResourceType::kDataStorage, KyResourceType::kTag,
                                       KyResourceType::kRelayOutput, KyResourceType::kNone, KyResourceType::kNone};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rule->triggers[0]->sourceRefs[i].type, expected[i]) << i;
}

TEST_F(RuleTest, SparseAndOverlongDocuments) {
    // With nothing but an id, the flag is false and both lists are empty with null arrays; the
    // missing members aren't an error.
    auto sparse = Rule(Fake::Json::Object({{"id", "r-0"}}));
    EXPECT_FALSE(sparse->enabled);
    EXPECT_EQ(sparse->timeTableIdSize, 0);
    EXPECT_EQ(sparse->timeTableIds, nullptr);
    EXPECT_EQ(sparse->triggerSize, 0);
    EXPECT_EQ(sparse->triggers, nullptr);

    Fake::RuleSpec spec = Spec();
    const std::string longId(300, 'i');
    spec.timeTableIds = {longId};
    spec.triggers = {{std::string(200, 's'), {{std::string(100, 'r'), "Device"}}}};
    auto overlong = Rule(Fake::RuleDocument(spec));
    ASSERT_EQ(overlong->timeTableIdSize, 1);
    EXPECT_EQ(std::string(overlong->timeTableIds[0]), longId);  // ids are kept whole
    // Unlike the time-table ids, these two texts live in fixed fields and are cut: 200 characters
    // to 127 and 100 to 63, each followed by the terminating zero.
    EXPECT_EQ(std::string(overlong->triggers[0]->situationType), std::string(127, 's'));
    EXPECT_EQ(std::string(overlong->triggers[0]->sourceRefs[0].id), std::string(63, 'r'));
}

TEST_F(RuleTest, RefreshReplacesEverythingTheRecordOwns) {
    // One time table and one trigger in place of two each, so anything left from the first fill
    // would show in the sizes.
    Fake::RuleSpec later = Spec();
    later.timeTableIds = {"tt-9"};
    later.triggers = {{"system.tamper", {{"dev-3", "Device"}}}};
    later.script = "halt();";
    server_->On("GET", kSelf, Fake::Reply::Document(Fake::RuleDocument(later)));
    auto rule = Rule();

    EXPECT_EQ(rule->Refresh(), Ok);
    ASSERT_EQ(rule->timeTableIdSize, 1);
    EXPECT_STREQ(rule->timeTableIds[0], "tt-9");
    ASSERT_EQ(rule->triggerSize, 1);
    EXPECT_EQ(rule->triggers[0]->sourceRefs[0].type, KyResourceType::kDevice);
    char script[16] = {};
    // The size goes in as the capacity of the buffer. "halt();" has 7 characters and needs 8 bytes
    // with its terminator, so 16 is enough.
    int32_t size = sizeof script;
    EXPECT_EQ(rule->GetScript(script, &size), Ok);
    EXPECT_STREQ(script, "halt();");
}

// ---- the script ----

TEST_F(RuleTest, TheScriptFollowsTheSizeProtocol) {
    Fake::RuleSpec spec = Spec();
    spec.script = "0123456789";
    auto rule = Rule(Fake::RuleDocument(spec));
    char script[32];
    std::memset(script, 'x', sizeof script);
    // One too few on purpose: the script has 10 characters, but the terminator counts too, so 11
    // are needed.
    int32_t size = 10;
    EXPECT_EQ(rule->GetScript(script, &size), InsufficientSize);
    EXPECT_EQ(size, 11);
    // A refused call leaves the buffer alone and reports the needed size through the second
    // argument. That value, 11, is then used as the capacity of the next call.
    EXPECT_EQ(script[0], 'x');
    EXPECT_EQ(rule->GetScript(script, &size), Ok);
    EXPECT_STREQ(script, "0123456789");
    EXPECT_EQ(size, 11);
    EXPECT_EQ(Count("Unable to get script, insufficient buffer size provided"), 1u);
    EXPECT_EQ(rule->GetScript(script, nullptr), InvalidParameter);

    spec.script.clear();
    auto empty = Rule(Fake::RuleDocument(spec));
    // The usual way to ask for the size: no buffer and a size of 0. An empty script still needs 1
    // byte for its terminator, so the answer is InsufficientSize with 1, and not Ok.
    size = 0;
    EXPECT_EQ(empty->GetScript(nullptr, &size), InsufficientSize);  // never ActionUnavailable
    EXPECT_EQ(size, 1);
    EXPECT_EQ(empty->GetScript(script, &size), Ok);
    EXPECT_STREQ(script, "");
}

// ---- setters ----

TEST_F(RuleTest, SettersSendTheirBodiesAndReadTheRuleAgain) {
    // These arrays and triggers are static so that the lambdas in the table can name them without
    // a capture.
    static const char* const twoIds[] = {"tt-3", "tt-4"};
    static const KyResourceRef sourceAndTag[] = {Ref("ds-1", KyResourceType::kDataSource),
                                                 Ref("tag-2", KyResourceType::kTag)};
    static KyRuleTrigger bare;
    static KyRuleTrigger referring;
    CopyText(referring.situationType, "system.motion");
    referring.sourceRefSize = 2;
    // The field's pointer isn't const, hence the cast. The array itself is const, so the setter
    // may read through this pointer but must not write.
    referring.sourceRefs = const_cast<KyResourceRef*>(sourceAndTag);
    static const KyRuleTrigger* const triggers[] = {&bare, &referring};
    // A null array sends null whatever the count is, while an array with a count of 0 or below
    // sends []. The untouched trigger shows that an empty situation type and an empty source list
    // are left out, so that just "_type" remains.
    const std::vector<SetterCase<IKyRule>> cases = {
        {"enable", [](IKyRule& r) { return r.Enable(); }, R"({"enabled":true})"},
        {"disable", [](IKyRule& r) { return r.Disable(); }, R"({"enabled":false})"},
        {"name", [](IKyRule& r) { return r.SetName("Lights"); }, R"({"name":"Lights"})"},
        {"script", [](IKyRule& r) { return r.SetScript("run(\"a\");"); }, R"({"script":"run(\"a\");"})"},
        {"no time tables", [](IKyRule& r) { return r.SetTimeTables(nullptr, 2); }, R"({"timetable_ids":null})"},
        {"two time tables", [](IKyRule& r) { return r.SetTimeTables(twoIds, 2); },
         R"({"timetable_ids":["tt-3","tt-4"]})"},
        {"count 0 time tables", [](IKyRule& r) { return r.SetTimeTables(twoIds, 0); }, R"({"timetable_ids":[]})"},
        {"no triggers", [](IKyRule& r) { return r.SetTriggers(nullptr, 1); }, R"({"triggers":null})"},
        {"count -1 triggers", [](IKyRule& r) { return r.SetTriggers(triggers, -1); }, R"({"triggers":[]})"},
        {"two triggers", [](IKyRule& r) { return r.SetTriggers(triggers, 2); },
         R"({"triggers":[{"_type":"Rule.Trigger"},{"_type":"Rule.Trigger","situation_type":"system.motion",)"
         R"("source_refs":[{"id":"ds-1","type":"DataSource"},{"id":"tag-2","type":"Tag"}]}]})"},
    };
    // The name and the flag differ from what any setter in the table alone would leave behind.
    // Finding both in the record shows that it was read from the server after the change and not
    // patched locally.
    Fake::RuleSpec changed = Spec();
    changed.name = "Changed on the server";
    changed.enabled = false;
    ExpectSetters<IKyRule>(
        cases, kSelf, [&] { return EditableRule(Fake::RuleDocument(changed)); },
        [](const IKyRule& rule) {
            EXPECT_STREQ(rule.name, "Changed on the server");
            EXPECT_FALSE(rule.enabled);
        });
}

TEST_F(RuleTest, TriggersWrittenBackKeepEveryResourceType) {
    Fake::RuleSpec spec = Spec();
    spec.triggers = {{"system.any", {{"a", "DataSource"}, {"b", "Device"}, {"c", "User"}, {"d", "Drawing"},
                                     {"e", "DataStorage"}, {"f", "Tag"}, {"g", "RelayOutput"}}}};
    Fake::ServeEditableResource(*server_, kSelf, Fake::RuleDocument(spec));
    auto rule = Rule(Fake::RuleDocument(spec));

    // The rule's own arrays are the input here. A successful change fills the record again and
    // replaces them, so the body has to be complete before that happens.
    EXPECT_EQ(rule->SetTriggers(rule->triggers, rule->triggerSize), Ok);
    EXPECT_EQ(OnlyBody("PATCH", kSelf),
              R"({"triggers":[{"_type":"Rule.Trigger","situation_type":"system.any","source_refs":[)"
              R"({"id":"a","type":"DataSource"},{"id":"b","type":"Device"},{"id":"c","type":"User"},)"
              R"({"id":"d","type":"Drawing"},{"id":"e","type":"DataStorage"},{"id":"f","type":"Tag"},)"
              R"({"id":"g","type":"RelayOutput"}]}]})");
    // The rule was read again and still holds its seven references.
    ASSERT_EQ(rule->triggerSize, 1);
    // Index 6 is the last of the seven; reading it shows that the new record's list is whole.
    EXPECT_EQ(rule->triggers[0]->sourceRefs[6].type, KyResourceType::kRelayOutput);
}

TEST_F(RuleTest, ReferencesWithoutAnIdOrATypeLeaveThatMemberOut) {
    // Each reference lacks one half: the first has no type and the second an empty id. The
    // reference is still sent, with the member that it has.
    const KyResourceRef refs[] = {Ref("u-1", KyResourceType::kNone), Ref("", KyResourceType::kUser)};
    KyRuleTrigger trigger;
    trigger.sourceRefSize = 2;
    trigger.sourceRefs = const_cast<KyResourceRef*>(refs);
    const KyRuleTrigger* triggers[] = {&trigger};
    auto rule = EditableRule();
    EXPECT_EQ(rule->SetTriggers(triggers, 1), Ok);
    EXPECT_EQ(OnlyBody("PATCH", kSelf),
              R"({"triggers":[{"_type":"Rule.Trigger","source_refs":[{"id":"u-1"},{"type":"User"}]}]})");
}

TEST_F(RuleTest, CallerFieldsAreReadNoFurtherThanTheirSize) {
    KyRuleTrigger trigger;
    // The field is filled to its last byte with no terminating zero, which a caller can do by
    // mistake. The setter must stop by the field's size; the last byte isn't sent, so 127
    // characters arrive, and 63 of the id below.
    std::memset(trigger.situationType, 's', sizeof trigger.situationType);
    KyResourceRef ref;
    std::memset(ref.id, 'r', sizeof ref.id);
    ref.type = KyResourceType::kDevice;
    trigger.sourceRefSize = 1;
    trigger.sourceRefs = &ref;
    const KyRuleTrigger* triggers[] = {&trigger};
    auto rule = EditableRule();
    EXPECT_EQ(rule->SetTriggers(triggers, 1), Ok);
    EXPECT_EQ(OnlyBody("PATCH", kSelf), R"({"triggers":[{"_type":"Rule.Trigger","situation_type":")" +
                                            std::string(127, 's') + R"(","source_refs":[{"id":")" +
                                            std::string(63, 'r') + R"(","type":"Device"}]}]})");
}

TEST_F(RuleTest, ArraysThatCannotBeSentAreRefusedAndNothingIsSent) {
    const char* const withNull[] = {"tt-1", nullptr};
    // A good entry comes first here and in the null-trigger arrays, so the messages must name
    // index 1 and a check of the first entry alone wouldn't do.
    KyRuleTrigger fine;
    KyRuleTrigger nullRefs;
    // A size of 2 while the pointer stays null: the two contradict each other, so the trigger is
    // refused before the pointer is followed.
    nullRefs.sourceRefSize = 2;
    // A caller can cast any number to the enum. Since 9 has no text to send, the setter refuses
    // it; kNone, by contrast, is accepted and left out.
    KyResourceRef odd = Ref("x-1", static_cast<KyResourceType>(9));
    KyRuleTrigger oddType;
    oddType.sourceRefSize = 1;
    oddType.sourceRefs = &odd;
    const KyRuleTrigger* nullEntry[] = {&fine, nullptr};
    const KyRuleTrigger* withNullRefs[] = {&fine, &nullRefs};
    const KyRuleTrigger* withOddType[] = {&oddType};
    struct Case {
        const char* what;
        // A std::function and not a plain function pointer, because most of these lambdas capture
        // the local arrays.
        std::function<KyResult(IKyRule&)> call;
        const char* message;
    };
    const Case cases[] = {
        {"null id", [&](IKyRule& r) { return r.SetTimeTables(withNull, 2); },
         "Unable to set time tables, time table id 1 is null"},
        {"null trigger", [&](IKyRule& r) { return r.SetTriggers(nullEntry, 2); },
         "Unable to set triggers, trigger 1 is null"},
        {"null references", [&](IKyRule& r) { return r.SetTriggers(withNullRefs, 2); },
         "Unable to set triggers, trigger 1: its source references are null"},
        {"type 9", [&](IKyRule& r) { return r.SetTriggers(withOddType, 1); },
         "Unable to set triggers, trigger 0: source reference 0 has the type 9, which names no resource type"},
        {"null name", [](IKyRule& r) { return r.SetName(nullptr); }, "Unable to set name, no value given"},
        {"null script", [](IKyRule& r) { return r.SetScript(nullptr); }, "Unable to set script, no value given"},
    };
    // The rule can be edited, so the refusals come from the arguments and not from a missing link.
    // One rule serves all cases, which also shows that a refusal leaves it usable.
    auto rule = EditableRule();
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(*rule), InvalidParameter) << c.what;
        EXPECT_EQ(Count(c.message), 1u) << c.what;
    }
    // Checked once after the loop, so it covers every case: the arguments are examined in full
    // before a request is made.
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(RuleTest, ChangesWithoutAnEditLinkOrRefusedKeepTheRecord) {
    auto linkless = Rule(Fake::Json::Object({{"id", "r-9"}, {"name", "Fixed"}}));
    EXPECT_EQ(linkless->Enable(), ActionUnavailable);
    // The arguments are acceptable in themselves, as a null array would be sent as null; the
    // missing link is what decides the result.
    EXPECT_EQ(linkless->SetTriggers(nullptr, 0), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);

    auto rule = EditableRule();
    // Set after EditableRule(), which registers its own reply for the same path; in the other
    // order that reply would take the place of this one.
    server_->On("PATCH", kSelf, Fake::Reply::Error(403, "Unauthorized", "not yours"));
    EXPECT_EQ(rule->SetName("Other"), Unauthorized);
    EXPECT_STREQ(rule->name, "Door on motion");
    // After a refused change the rule isn't read again, and the name is still the old one: the
    // record changes through a successful change followed by a read.
    EXPECT_TRUE(server_->RequestsTo("GET", kSelf).empty());
}

// ---- halt, delete, time tables ----

TEST_F(RuleTest, HaltPostsWithoutABodyAndChangesNothing) {
    server_->On("POST", kSelf + "/halt", Fake::Reply::NoContent());
    auto rule = Rule();
    EXPECT_EQ(rule->Halt(), Ok);
    const auto halts = server_->RequestsTo("POST", kSelf + "/halt");
    ASSERT_EQ(halts.size(), 1u);
    EXPECT_EQ(halts[0].body, "");
    // With no body there is no content type either, while the cookie is sent as on other requests.
    EXPECT_FALSE(halts[0].HasHeader("Content-Type"));
    EXPECT_EQ(halts[0].Header("Cookie"), "auth_token=" + TestToken);
    EXPECT_EQ(Count("Successfully halted script"), 1u);
    // One request in all. Unlike the setters, Halt doesn't read the rule again afterwards.
    EXPECT_EQ(server_->RequestCount(), 1u);

    // The new reply replaces the first one for this path, so the same rule now meets a 409, which
    // comes back as Conflict.
    server_->On("POST", kSelf + "/halt", Fake::Reply::Error(409, "Conflict", "not running"));
    EXPECT_EQ(rule->Halt(), Conflict);

    auto linkless = Rule(Fake::Json::Object({{"id", "r-9"}}));
    EXPECT_EQ(linkless->Halt(), ActionUnavailable);
    EXPECT_EQ(Count("Unable to halt script, action unavailable"), 1u);
}

TEST_F(RuleTest, DeleteRuleDeletesOnTheServerAndKeepsTheObject) {
    auto rule = EditableRule();
    EXPECT_EQ(rule->DeleteRule(), Ok);
    EXPECT_EQ(server_->RequestsTo("DELETE", kSelf).size(), 1u);
    EXPECT_EQ(Count("Deleted the object rule"), 1u);
    // DeleteRule removes the rule on the server, but the local object and its fields stay
    // readable; it still has to be released by its owner.
    EXPECT_STREQ(rule->id, "r-1");
    auto linkless = Rule(Fake::Json::Object({{"id", "r-9"}}));
    EXPECT_EQ(linkless->DeleteRule(), ActionUnavailable);
    EXPECT_EQ(Count("Unable to delete rule, action unavailable"), 1u);
}

TEST_F(RuleTest, TheRulesTimeTablesAreListedWithTheTwoCallProtocol) {
    server_->ServeCollection(kSelf + "/timetables", "timetables",
                             {Fake::TimeTableDocument({"tt-1", "Office hours"}),
                              Fake::TimeTableDocument({"tt-2", "Weekend"})});
    auto rule = Rule();
    // The first call asks for the number of entries and the second fetches them into the prepared
    // array; the 2 is the number expected. The two requests checked below are these two calls.
    const auto tables =
        ListByTwoCalls<IKyTimeTable>([&](KyCollection<IKyTimeTable>& c) { return rule->GetTimeTables(c); }, 2);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_STREQ(tables[0]->name, "Office hours");
    EXPECT_EQ(tables[1]->weeklyTimeRanges[0]->day, KyDayOfWeek::kMonday);
    const auto requests = server_->RequestsTo("GET", kSelf + "/timetables");
    ASSERT_EQ(requests.size(), 2u);
    // The first request asks for no entries at all, as only the total is wanted at that point.
    EXPECT_EQ(requests[0].Query("count"), "0");
    EXPECT_FALSE(requests[0].HasQuery("resource_type"));

    auto linkless = Rule(Fake::Json::Object({{"id", "r-9"}}));
    KyCollection<IKyTimeTable> none;
    EXPECT_EQ(linkless->GetTimeTables(none), ActionUnavailable);
}

TEST_F(RuleTest, TheSystemListsItsRules) {
    Fake::RuleSpec second("r-2", "Night alarm");
    // Switched off so that the two listed rules differ in more than id and name, and a false flag
    // is seen to arrive through the collection.
    second.enabled = false;
    server_->ServeCollection("/rules", "rules", {Fake::RuleDocument(Spec()), Fake::RuleDocument(second)});
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    const auto rules = ListByTwoCalls<IKyRule>([&](KyCollection<IKyRule>& c) { return system->GetRules(c); }, 2);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_STREQ(rules[0]->name, "Door on motion");
    EXPECT_FALSE(rules[1]->enabled);
    // The second spec sets no triggers, so these are the two defaults of RuleSpec: a listed rule
    // carries its nested lists without a Refresh.
    EXPECT_EQ(rules[1]->triggerSize, 2);
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

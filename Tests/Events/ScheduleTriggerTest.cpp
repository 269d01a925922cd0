// Schedule triggers against the fake system: the record with its event properties, the
// setters and their bodies, the frame rate's refusals and failures, the event
// properties' count rule and refusals, and the delete.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Events/KyScheduleTrigger.h"
#include "FakeLumenhaven/ScheduleDocuments.h"
#include "IKyScheduleTrigger.h"
#include "Support/KindTest.h"

namespace KySdk {
namespace Testing {
namespace {

// The ids in this path must agree with those in Spec(), because the replies are registered under
// it and the requests are looked up by it.
const std::string kSelf = "/schedules/s-1/schedule_triggers/st-1";

Fake::ScheduleTriggerSpec Spec() { return Fake::ScheduleTriggerSpec("s-1", "st-1"); }

KyKeyValue Property(const char* key, const char* value) {
    KyKeyValue property;
    CopyText(property.key, key);
    CopyText(property.value, value);
    return property;
}

class ScheduleTriggerTest : public KindTest {
protected:
    Owned<IKyScheduleTrigger> Trigger(const Fake::Json& document = Fake::ScheduleTriggerDocument(Spec())) {
        return Make<KyScheduleTrigger>(document);
    }
    Owned<IKyScheduleTrigger> EditableTrigger(const Fake::Json& changed = Fake::Json()) {
        const Fake::Json document = Fake::ScheduleTriggerDocument(Spec());
        Fake::ServeEditableResource(*server_, kSelf, document, changed);
        return Trigger(document);
    }
};

// ---- the record ----

TEST_F(ScheduleTriggerTest, FillsTheRecordWithSortedPropertiesThatKeepTheirJsonText) {
    auto trigger = Trigger();
    EXPECT_STREQ(trigger->event, "system.motion");
    EXPECT_STREQ(trigger->id, "st-1");
    EXPECT_STREQ(trigger->timeTableId, "tt-1");
    EXPECT_EQ(trigger->preTrigger, 5);
    EXPECT_EQ(trigger->postTrigger, 10);
    EXPECT_EQ(trigger->timeout, 30);
    EXPECT_EQ(trigger->framerate, KyFramerate::kNormal);
    // The properties come back sorted by key as an array of pointers, whereas SetEventProperties
    // takes an array of records. Values are kept as JSON text, so the number 3 reads as 3 and a
    // text keeps its quotes.
    ASSERT_EQ(trigger->eventPropertySize, 2);
    EXPECT_STREQ(trigger->eventProperties[0]->key, "level");
    EXPECT_STREQ(trigger->eventProperties[0]->value, "3");
    EXPECT_STREQ(trigger->eventProperties[1]->key, "zone");
    EXPECT_STREQ(trigger->eventProperties[1]->value, "\"north\"");  // a text keeps its double quotes
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(ScheduleTriggerTest, EdgesOfTheDocument) {
    Fake::ScheduleTriggerSpec spec = Spec();
    spec.event = std::string(200, 'e');
    // A frame rate text outside the table gives kUnknown; the rest of the trigger is still filled.
    spec.framerate = "high";
    // The keys are given as b, a and read back as a, b. The long value is 3002 characters as JSON
    // text, counting its two quotes. It is cut to 2047: the opening quote and 2046 letters, so the
    // closing quote is lost and the value no longer parses as JSON.
    spec.eventProperties = {{"b", std::string(3000, 'v')}, {"a", Fake::Json::Object({{"x", 1}})}};
    auto trigger = Trigger(Fake::ScheduleTriggerDocument(spec));
    EXPECT_EQ(std::string(trigger->event), std::string(127, 'e'));
    EXPECT_EQ(trigger->framerate, KyFramerate::kUnknown);
    ASSERT_EQ(trigger->eventPropertySize, 2);
    EXPECT_STREQ(trigger->eventProperties[0]->key, "a");
    EXPECT_STREQ(trigger->eventProperties[0]->value, R"({"x":1})");
    EXPECT_STREQ(trigger->eventProperties[1]->key, "b");
    EXPECT_EQ(std::string(trigger->eventProperties[1]->value), "\"" + std::string(2046, 'v'));

    spec.framerate = "low";
    spec.eventProperties.clear();
    auto plain = Trigger(Fake::ScheduleTriggerDocument(spec));
    EXPECT_EQ(plain->framerate, KyFramerate::kLow);
    // Without properties there is no array at all, so code that reads them must look at the size
    // before it uses the pointer.
    EXPECT_EQ(plain->eventPropertySize, 0);
    EXPECT_EQ(plain->eventProperties, nullptr);
}

// ---- setters ----

TEST_F(ScheduleTriggerTest, SettersSendTheirBodiesAndReadTheTriggerAgain) {
    // The array is static so that the lambda below can use it without a capture.
    static const KyKeyValue properties[] = {Property("zone", "south"), Property("area", "7")};
    const std::vector<SetterCase<IKyScheduleTrigger>> cases = {
        {"event", [](IKyScheduleTrigger& t) { return t.SetEventType("system.tamper"); },
         R"({"event":"system.tamper"})"},
        {"post", [](IKyScheduleTrigger& t) { return t.SetPostTrigger(12); }, R"({"post_trigger":12})"},
        {"pre", [](IKyScheduleTrigger& t) { return t.SetPreTrigger(-1); }, R"({"pre_trigger":-1})"},
        {"timeout", [](IKyScheduleTrigger& t) { return t.SetTimeout(600); }, R"({"timeout":600})"},
        {"time table", [](IKyScheduleTrigger& t) { return t.SetTimeTableId("tt-2"); }, R"({"timetable_id":"tt-2"})"},
        {"low", [](IKyScheduleTrigger& t) { return t.SetFramerate(KyFramerate::kLow); }, R"({"framerate":"low"})"},
        {"normal", [](IKyScheduleTrigger& t) { return t.SetFramerate(KyFramerate::kNormal); },
         R"({"framerate":"normal"})"},
        {"properties", [](IKyScheduleTrigger& t) { return t.SetEventProperties(properties, 2); },
         R"({"event_properties":{"area":"7","zone":"south"}})"},
    };
    // A timeout of 99 is neither the initial 30 nor the 600 that a setter sends, so it can only
    // come from the second read. The list also shrinks from two properties to one, which shows
    // that the old array is replaced.
    Fake::ScheduleTriggerSpec changed = Spec();
    changed.timeout = 99;
    changed.eventProperties = {{"area", "7"}};
    ExpectSetters<IKyScheduleTrigger>(
        cases, kSelf, [&] { return EditableTrigger(Fake::ScheduleTriggerDocument(changed)); },
        [](const IKyScheduleTrigger& trigger) {
            EXPECT_EQ(trigger.timeout, 99);
            // A failed ASSERT leaves only this lambda, but that is enough to protect the index on
            // the next line.
            ASSERT_EQ(trigger.eventPropertySize, 1);
            EXPECT_STREQ(trigger.eventProperties[0]->value, "\"7\"");
        });
}

// The records whose message is exactly `message`.
int RecordsOf(const std::vector<std::string>& lines, const std::string& message) {
    // The bracket ties the match to the start of the message and the comparison below to its end.
    // Both are needed because "Unable to set framerate" also begins the two refusal messages,
    // "using kUnknown" and ", 5 is not one of its values", which must not be counted.
    const std::string text = "] " + message;
    int count = 0;
    for (const auto& line : lines)
        if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) ++count;
    return count;
}

TEST_F(ScheduleTriggerTest, AFramerateOutsideItsTableIsRefusedAndAFailedChangeIsFailure) {
    // The lines are fetched anew at each call, so the count can be taken again after every step.
    const auto failedChanges = [this] { return RecordsOf(Lines(), "Unable to set framerate"); };
    auto trigger = EditableTrigger();
    EXPECT_EQ(trigger->SetFramerate(KyFramerate::kUnknown), InvalidParameter);
    EXPECT_EQ(Count("Unable to set framerate using kUnknown"), 1u);
    // Never a silent "normal" for a value that names no frame rate.
    EXPECT_EQ(trigger->SetFramerate(static_cast<KyFramerate>(5)), InvalidParameter);
    EXPECT_EQ(Count("Unable to set framerate, 5 is not one of its values"), 1u);
    EXPECT_EQ(server_->RequestCount(), 0u);

    server_->On("PATCH", kSelf, Fake::Reply::Error(409, "Conflict", "busy"));
    // The server reports a conflict, yet SetFramerate gives the general Failure and logs its own
    // message. SetAction and the other setters tested here pass on the specific code, so callers
    // cannot treat them alike.
    EXPECT_EQ(trigger->SetFramerate(KyFramerate::kLow), Failure);
    EXPECT_EQ(failedChanges(), 1);
    EXPECT_EQ(trigger->framerate, KyFramerate::kNormal);

    auto linkless = Trigger(Fake::Json::Object({{"id", "st-9"}}));
    // Even a missing link is reported as Failure, where SetTimeout gives ActionUnavailable. The
    // single PATCH counted below is the one that met the conflict.
    EXPECT_EQ(linkless->SetFramerate(KyFramerate::kLow), Failure);
    EXPECT_EQ(failedChanges(), 2);
    EXPECT_EQ(server_->RequestsTo("PATCH", kSelf).size(), 1u);
}

TEST_F(ScheduleTriggerTest, EventPropertiesNeedACountOfOneAndRecords) {
    const KyKeyValue one = Property("a", "1");
    auto trigger = EditableTrigger();
    const size_t recordsBefore = Lines().size();
    // The count is tested before the pointer: null with 0 gives InsufficientSize, while null with
    // 2 gives InvalidParameter. Only the second case leaves a log record.
    EXPECT_EQ(trigger->SetEventProperties(&one, 0), InsufficientSize);
    EXPECT_EQ(trigger->SetEventProperties(&one, -4), InsufficientSize);
    EXPECT_EQ(trigger->SetEventProperties(nullptr, 0), InsufficientSize);
    EXPECT_EQ(Lines().size(), recordsBefore);  // nothing logged
    EXPECT_EQ(trigger->SetEventProperties(nullptr, 2), InvalidParameter);
    EXPECT_EQ(Count("Unable to set event properties, no properties given"), 1u);
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(ScheduleTriggerTest, PropertyFieldsAreReadNoFurtherThanTheirSize) {
    KyKeyValue property;
    // Both arrays are filled to the last byte with no terminating zero. The sender must stop by
    // size, so 63 characters of the key and 2047 of the value arrive.
    std::memset(property.key, 'k', sizeof property.key);
    std::memset(property.value, 'v', sizeof property.value);
    auto trigger = EditableTrigger();
    EXPECT_EQ(trigger->SetEventProperties(&property, 1), Ok);
    EXPECT_EQ(OnlyBody("PATCH", kSelf),
              R"({"event_properties":{")" + std::string(63, 'k') + R"(":")" + std::string(2047, 'v') + "\"}}");
}

TEST_F(ScheduleTriggerTest, NullTextsAreRefusedAndLinklessChangesUnavailable) {
    auto trigger = EditableTrigger();
    EXPECT_EQ(trigger->SetEventType(nullptr), InvalidParameter);
    EXPECT_EQ(trigger->SetTimeTableId(nullptr), InvalidParameter);
    EXPECT_EQ(server_->RequestCount(), 0u);
    auto linkless = Trigger(Fake::Json::Object({{"id", "st-9"}}));
    EXPECT_EQ(linkless->SetTimeout(3), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(ScheduleTriggerTest, DeleteScheduleTriggerDeletesOnTheServerAndKeepsTheObject) {
    auto trigger = EditableTrigger();
    EXPECT_EQ(trigger->DeleteScheduleTrigger(), Ok);
    EXPECT_EQ(server_->RequestsTo("DELETE", kSelf).size(), 1u);
    EXPECT_EQ(Count("Deleted the object schedule_trigger"), 1u);
    // The id can still be read after the delete, because only the server's resource is gone.
    EXPECT_STREQ(trigger->id, "st-1");
    auto linkless = Trigger(Fake::Json::Object({{"id", "st-9"}}));
    EXPECT_EQ(linkless->DeleteScheduleTrigger(), ActionUnavailable);
    EXPECT_EQ(Count("Unable to delete schedule_trigger, action unavailable"), 1u);
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

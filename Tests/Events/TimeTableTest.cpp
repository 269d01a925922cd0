// Time tables against the fake system: the record with its weekly time ranges, the
// setters and what they send, the checks of the ranges before anything is sent, the
// delete, and the system's time-table collection.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Events/KyTimeTable.h"
#include "FakeLumenhaven/ScheduleDocuments.h"
#include "IKySystem.h"
#include "IKyTimeTable.h"
#include "Support/KindTest.h"

namespace KySdk {
namespace Testing {
namespace {

// Path under which the server's replies for tt-1 are registered and its recorded requests are
// looked up. A test builds a table from a document, calls it through IKyTimeTable, then compares
// the returned result, the fields of the record and the requests that reached server_. Log counts
// are added where the result code alone would not tell one refusal from another.
const std::string kSelf = "/timetables/tt-1";

// The range comes back by value, while SetWeeklyTimeRanges takes an array of pointers. A caller
// therefore keeps each range in a variable that lives until the call has returned.
KyWeeklyTimeRange Range(KyDayOfWeek day, const char* from, const char* to) {
    KyWeeklyTimeRange range;
    CopyText(range.from, from);
    CopyText(range.to, to);
    range.day = day;
    return range;
}

class TimeTableTest : public KindTest {
protected:
    // The table is filled from the document alone and no reply is registered here. A test that
    // goes on to Refresh registers its own GET reply, and one that needs accepted changes starts
    // from EditableTimeTable. The default document carries two weekly ranges and the start date
    // 2024-01-01, which later tests rely on.
    Owned<IKyTimeTable> TimeTable(const Fake::Json& document = Fake::TimeTableDocument({"tt-1", "Office hours"})) {
        return Make<KyTimeTable>(document);
    }
    // A time table whose server takes changes and then answers `changed`.
    Owned<IKyTimeTable> EditableTimeTable(const Fake::Json& changed = Fake::Json()) {
        // The object starts from this document and not from `changed`, so a field that equals
        // `changed` after a setter shows that the table was read again.
        const Fake::Json document = Fake::TimeTableDocument({"tt-1", "Office hours"});
        Fake::ServeEditableResource(*server_, kSelf, document, changed);
        return TimeTable(document);
    }
};

// ---- the record ----

TEST_F(TimeTableTest, FillsTheRecordAndItsRangesInTheServersOrder) {
    Fake::TimeTableSpec spec{"tt-1", "Office hours"};
    spec.endDate = "2024-12-31";
    // Saturday, Monday, Sunday is neither the order of the week nor that of the alphabet, so a
    // list that was sorted on the way would fail the checks by index.
    spec.ranges = {{"sat", "10:00:00", "14:00:00"}, {"mon", "08:00:00", "17:30:00"}, {"sun", "00:00:00", "23:59:59"}};
    auto table = TimeTable(Fake::TimeTableDocument(spec));

    EXPECT_STREQ(table->id, "tt-1");
    EXPECT_STREQ(table->name, "Office hours");
    EXPECT_STREQ(table->startDate, "2024-01-01");
    EXPECT_STREQ(table->endDate, "2024-12-31");
    ASSERT_EQ(table->weeklyTimeRangeSize, 3);
    ASSERT_NE(table->weeklyTimeRanges, nullptr);
    EXPECT_EQ(table->weeklyTimeRanges[0]->day, KyDayOfWeek::kSaturday);
    EXPECT_STREQ(table->weeklyTimeRanges[0]->from, "10:00:00");
    EXPECT_STREQ(table->weeklyTimeRanges[0]->to, "14:00:00");
    EXPECT_EQ(table->weeklyTimeRanges[1]->day, KyDayOfWeek::kMonday);
    EXPECT_EQ(table->weeklyTimeRanges[2]->day, KyDayOfWeek::kSunday);
    EXPECT_STREQ(table->weeklyTimeRanges[2]->to, "23:59:59");
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(TimeTableTest, DayTextsAreComparedExactly) {
    struct Case {
        const char* text;
        KyDayOfWeek day;
    };
    // An unknown text does not drop its range: "Mon" still gives a list of one entry, whose day is
    // kNone. Only the exact lower-case short forms name a day.
    const Case cases[] = {
        {"mon", KyDayOfWeek::kMonday},   {"tue", KyDayOfWeek::kTuesday},  {"wed", KyDayOfWeek::kWednesday},
        {"thu", KyDayOfWeek::kThursday}, {"fri", KyDayOfWeek::kFriday},   {"sat", KyDayOfWeek::kSaturday},
        {"sun", KyDayOfWeek::kSunday},   {"Mon", KyDayOfWeek::kNone},     {"monday", KyDayOfWeek::kNone},
        {"", KyDayOfWeek::kNone},
    };
    for (const Case& c : cases) {
        Fake::TimeTableSpec spec{"tt-1", "Days"};
        spec.ranges = {{c.text, "08:00", "09:00"}};
        auto table = TimeTable(Fake::TimeTableDocument(spec));
        // Stops the test before an empty list is indexed, as its pointer would be null.
        ASSERT_EQ(table->weeklyTimeRangeSize, 1) << c.text;
        EXPECT_EQ(table->weeklyTimeRanges[0]->day, c.day) << c.text;
    }
}

TEST_F(TimeTableTest, SparseAndOverlongDocuments) {
    // A member that is null (start_date) and one that is absent (the end date) both end as empty
    // text. Absent ranges give size 0 and a null pointer, so a reader has to go by the size before
    // touching the list.
    auto sparse = TimeTable(Fake::Json::Object({{"id", "tt-0"}, {"start_date", Fake::Json()}}));
    EXPECT_STREQ(sparse->startDate, "");
    EXPECT_STREQ(sparse->endDate, "");
    EXPECT_EQ(sparse->weeklyTimeRangeSize, 0);
    EXPECT_EQ(sparse->weeklyTimeRanges, nullptr);

    Fake::TimeTableSpec spec{"tt-1", std::string(70, 'n')};
    spec.ranges = {{"fri", "08:00:00.000", "17:00:00.000"}};  // 12 characters each
    auto overlong = TimeTable(Fake::TimeTableDocument(spec));
    // Text too long for its field is cut and not refused: 70 characters go in, 63 are kept.
    EXPECT_EQ(std::string(overlong->name), std::string(63, 'n'));
    ASSERT_EQ(overlong->weeklyTimeRangeSize, 1);
    EXPECT_STREQ(overlong->weeklyTimeRanges[0]->to, "17:00:00");
    EXPECT_STREQ(overlong->weeklyTimeRanges[0]->from, "08:00:00");
}

TEST_F(TimeTableTest, RefreshReplacesTheRanges) {
    Fake::TimeTableSpec later{"tt-1", "Office hours"};
    later.ranges = {{"wed", "12:00:00", "13:00:00"}};
    server_->On("GET", kSelf, Fake::Reply::Document(Fake::TimeTableDocument(later)));
    auto table = TimeTable();
    // Makes sure the table starts with two ranges, so that the single one found later can only
    // come from Refresh.
    ASSERT_EQ(table->weeklyTimeRangeSize, 2);

    EXPECT_EQ(table->Refresh(), Ok);
    ASSERT_EQ(table->weeklyTimeRangeSize, 1);
    EXPECT_EQ(table->weeklyTimeRanges[0]->day, KyDayOfWeek::kWednesday);

    // An empty list must also reset the pointer to null; otherwise it would go on naming the
    // ranges of the reply before.
    later.ranges.clear();
    server_->On("GET", kSelf, Fake::Reply::Document(Fake::TimeTableDocument(later)));
    EXPECT_EQ(table->Refresh(), Ok);
    EXPECT_EQ(table->weeklyTimeRangeSize, 0);
    EXPECT_EQ(table->weeklyTimeRanges, nullptr);
}

// ---- setters ----

TEST_F(TimeTableTest, SettersSendOneMemberAndReadTheTableAgain) {
    // Each case holds a label, the call and the body it must send. Null and empty text both clear
    // a date, and both go out as a JSON null, never as an empty string.
    const std::vector<SetterCase<IKyTimeTable>> cases = {
        {"name", [](IKyTimeTable& t) { return t.SetName("Night shift"); }, R"({"name":"Night shift"})"},
        {"start date", [](IKyTimeTable& t) { return t.SetStartDate("2025-02-03"); }, R"({"start_date":"2025-02-03"})"},
        {"empty start date", [](IKyTimeTable& t) { return t.SetStartDate(""); }, R"({"start_date":null})"},
        {"null start date", [](IKyTimeTable& t) { return t.SetStartDate(nullptr); }, R"({"start_date":null})"},
        {"end date", [](IKyTimeTable& t) { return t.SetEndDate("2025-12-31"); }, R"({"end_date":"2025-12-31"})"},
        {"empty end date", [](IKyTimeTable& t) { return t.SetEndDate(""); }, R"({"end_date":null})"},
        {"null end date", [](IKyTimeTable& t) { return t.SetEndDate(nullptr); }, R"({"end_date":null})"},
    };
    // Name and end date differ from every value the cases send, so the check of the record passes
    // only if it was filled from the server's answer and not from the setter's argument.
    Fake::TimeTableSpec changed{"tt-1", "Changed on the server"};
    changed.endDate = "2030-01-01";
    ExpectSetters<IKyTimeTable>(
        cases, kSelf, [&] { return EditableTimeTable(Fake::TimeTableDocument(changed)); },
        [](const IKyTimeTable& table) {
            EXPECT_STREQ(table.name, "Changed on the server");
            EXPECT_STREQ(table.endDate, "2030-01-01");
        });
    // Two cases clear the start date, one with empty text and one with null, and each must leave
    // its own record.
    EXPECT_GE(Count("Set property: {\"start_date\":null}"), 2u);
}

TEST_F(TimeTableTest, ANullNameIsRefusedAndARefusedChangeKeepsTheRecord) {
    auto table = EditableTimeTable();
    // Unlike a date, a name cannot be cleared with null: the call is refused before any request
    // goes out.
    EXPECT_EQ(table->SetName(nullptr), InvalidParameter);
    EXPECT_EQ(server_->RequestCount(), 0u);

    // Registered after EditableTimeTable, so this error takes the place of the PATCH reply that
    // would have accepted the change.
    server_->On("PATCH", kSelf, Fake::Reply::Error(400, "InvalidValue", "no such date"));
    EXPECT_EQ(table->SetStartDate("yesterday"), InvalidValue);
    EXPECT_STREQ(table->startDate, "2024-01-01");
    // The table is read again only after an accepted change, so a refused one causes no GET and
    // the old start date stays.
    EXPECT_TRUE(server_->RequestsTo("GET", kSelf).empty());

    // This document holds nothing but an id and a name. Without the links a change needs, both
    // setters answer ActionUnavailable, even for a list that would otherwise be valid.
    auto linkless = TimeTable(Fake::Json::Object({{"id", "tt-9"}, {"name", "Fixed"}}));
    EXPECT_EQ(linkless->SetName("Other"), ActionUnavailable);
    EXPECT_EQ(linkless->SetWeeklyTimeRanges(nullptr, 0), ActionUnavailable);
    EXPECT_STREQ(linkless->name, "Fixed");
    // The one PATCH is the refused start date from above; the calls on the linkless table added
    // none.
    EXPECT_EQ(server_->RequestsTo("PATCH", kSelf).size(), 1u);
}

// ---- weekly time ranges ----

TEST_F(TimeTableTest, WeeklyTimeRangesAreSentInOrder) {
    auto table = EditableTimeTable();
    const KyWeeklyTimeRange monday = Range(KyDayOfWeek::kMonday, "08:00:00", "12:00:00");
    const KyWeeklyTimeRange sunday = Range(KyDayOfWeek::kSunday, "13:00:00", "23:00:00");
    // Sunday comes before Monday on purpose: the body has to follow the array and not the week.
    const KyWeeklyTimeRange* ranges[] = {&sunday, &monday};
    EXPECT_EQ(table->SetWeeklyTimeRanges(ranges, 2), Ok);
    EXPECT_EQ(OnlyBody("PATCH", kSelf),
              R"({"weekly_time_ranges":[{"day":"sun","from":"13:00:00","to":"23:00:00"},)"
              R"({"day":"mon","from":"08:00:00","to":"12:00:00"}]})");
    EXPECT_EQ(server_->RequestsTo("GET", kSelf).size(), 1u);
}

TEST_F(TimeTableTest, NoRangesClearTheList) {
    const KyWeeklyTimeRange monday = Range(KyDayOfWeek::kMonday, "08:00", "09:00");
    const KyWeeklyTimeRange* ranges[] = {&monday};
    struct Case {
        const KyWeeklyTimeRange* const* ranges;
        int32_t count;
    };
    // A count of zero or less clears the list whatever the pointer says: {ranges, -3} sends the
    // same empty array as {nullptr, 0}, and the Monday range is ignored. A null pointer with a
    // positive count is refused instead, as the next test shows.
    for (const Case& c : {Case{ranges, 0}, Case{nullptr, 0}, Case{ranges, -3}, Case{nullptr, -1}}) {
        // The table is new in each round but the server is shared, so the PATCH of the round
        // before has to go first.
        server_->ClearRequests();
        auto table = EditableTimeTable();
        EXPECT_EQ(table->SetWeeklyTimeRanges(c.ranges, c.count), Ok) << c.count;
        EXPECT_EQ(OnlyBody("PATCH", kSelf), R"({"weekly_time_ranges":[]})") << c.count;
    }
}

TEST_F(TimeTableTest, EveryRangeIsCheckedBeforeAnythingIsSent) {
    const KyWeeklyTimeRange valid = Range(KyDayOfWeek::kFriday, "08:00:00", "17:00:00");
    struct Case {
        const char* what;
        KyWeeklyTimeRange second;  // follows a valid range
        // Puts a null pointer in the array in place of the address of `second`, which a member
        // held by value cannot express.
        bool nullSecond;
        const char* message;
    };
    // The case with both times empty reports the end time, which fixes the order of the two
    // checks: `to` comes before `from`.
    const Case cases[] = {
        {"empty to", Range(KyDayOfWeek::kMonday, "08:00", ""), false,
         "Unable to set weekly time range, the end time of a time range value is empty"},
        {"empty from", Range(KyDayOfWeek::kMonday, "", "09:00"), false,
         "Unable to set weekly time range, the start time of a time range value is empty"},
        {"empty both", Range(KyDayOfWeek::kMonday, "", ""), false,
         "Unable to set weekly time range, the end time of a time range value is empty"},
        {"day 0", Range(KyDayOfWeek::kNone, "08:00", "09:00"), false,
         "Unable to set weekly time range, the day of a time range value is unknown"},
        // A day outside the week is refused too: sent, it would be a range without its day.
        {"day 9", Range(static_cast<KyDayOfWeek>(9), "08:00", "09:00"), false,
         "Unable to set weekly time range, the day of a time range value is 9, not one of 1 to 7"},
        {"day -1", Range(static_cast<KyDayOfWeek>(-1), "08:00", "09:00"), false,
         "Unable to set weekly time range, the day of a time range value is -1, not one of 1 to 7"},
        {"null entry", KyWeeklyTimeRange(), true, "Unable to set weekly time range, time range 1 is null"},
    };
    auto table = EditableTimeTable();
    for (const Case& c : cases) {
        // The bad range stands behind a valid one, so checking only the first entry would let it
        // through. Messages count from 0, hence "time range 1 is null" for the second.
        const KyWeeklyTimeRange* ranges[] = {&valid, c.nullSecond ? nullptr : &c.second};
        // Two cases share the message about the empty end time, so growth by one is checked and
        // not a total.
        const size_t before = Count(c.message);
        EXPECT_EQ(table->SetWeeklyTimeRanges(ranges, 2), InvalidParameter) << c.what;
        EXPECT_EQ(Count(c.message), before + 1) << c.what;
    }
    EXPECT_EQ(table->SetWeeklyTimeRanges(nullptr, 2), InvalidParameter);
    EXPECT_EQ(Count("Unable to set weekly time range, no time ranges given"), 1u);
    // Eight refused calls, seven from the cases and one with a null array, and still no request:
    // one bad range stops the whole list, including the valid range before it.
    EXPECT_EQ(server_->RequestCount(), 0u);
    EXPECT_EQ(table->weeklyTimeRangeSize, 2);
}

TEST_F(TimeTableTest, RangeTimesAreReadNoFurtherThanTheirFields) {
    // Both fields filled to their last byte without a terminator: eight bytes are sent,
    // never the byte that follows the field.
    KyWeeklyTimeRange range;
    // Filling by sizeof leaves no terminator in either field, and the different digits would show
    // from which field a stray byte came.
    std::memset(range.to, '9', sizeof range.to);
    std::memset(range.from, '1', sizeof range.from);
    range.day = KyDayOfWeek::kTuesday;
    auto table = EditableTimeTable();
    const KyWeeklyTimeRange* ranges[] = {&range};
    EXPECT_EQ(table->SetWeeklyTimeRanges(ranges, 1), Ok);
    EXPECT_EQ(OnlyBody("PATCH", kSelf), R"({"weekly_time_ranges":[{"day":"tue","from":"11111111","to":"99999999"}]})");
}

// ---- delete ----

TEST_F(TimeTableTest, DeleteTimeTableDeletesOnTheServerAndKeepsTheObject) {
    auto table = EditableTimeTable();
    EXPECT_EQ(table->DeleteTimeTable(), Ok);
    ASSERT_EQ(server_->RequestsTo("DELETE", kSelf).size(), 1u);
    EXPECT_EQ(Count("Deleted the object time table"), 1u);
    // Deleting on the server leaves the local record filled; the object stays with its owner.
    EXPECT_STREQ(table->id, "tt-1");

    server_->On("DELETE", kSelf, Fake::Reply::Error(409, "Conflict", "in use by a rule"));
    EXPECT_EQ(table->DeleteTimeTable(), Conflict);

    // With only an id in the document there is no delete link, so the call ends in
    // ActionUnavailable and a log record of its own.
    auto linkless = TimeTable(Fake::Json::Object({{"id", "tt-9"}}));
    EXPECT_EQ(linkless->DeleteTimeTable(), ActionUnavailable);
    EXPECT_EQ(Count("Unable to delete time table, action unavailable"), 1u);
}

// ---- through the system object ----

TEST_F(TimeTableTest, TheSystemListsItsTimeTables) {
    server_->ServeCollection("/timetables", "timetables",
                             {Fake::TimeTableDocument({"tt-1", "Office hours"}),
                              Fake::TimeTableDocument({"tt-2", "Weekend"})});
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    const auto tables =
        ListByTwoCalls<IKyTimeTable>([&](KyCollection<IKyTimeTable>& c) { return system->GetTimeTables(c); }, 2);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_STREQ(tables[0]->id, "tt-1");
    EXPECT_STREQ(tables[1]->name, "Weekend");
    // The entries of the collection are filled like a single table, ranges included.
    EXPECT_EQ(tables[1]->weeklyTimeRangeSize, 2);
    const auto requests = server_->RequestsTo("GET", "/timetables");
    ASSERT_EQ(requests.size(), 2u);
    // Listing by two calls costs two GETs, and the first asks for count=0, that is, for no
    // entries.
    EXPECT_EQ(requests[0].Query("count"), "0");
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk

#pragma once
// Documents of the kinds that say when the system acts: time tables with their weekly
// time ranges, rules with their scripts, triggers and time tables, schedules with
// their schedule triggers; and the routes of one editable resource.
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

class FakeLumenhaven;

// One weekly time range as the server writes it.
struct WeeklyRangeSpec {
    std::string day;   // "mon" .. "sun"
    std::string from;  // "08:00:00"
    std::string to;
};

// A time table at "/timetables/<id>" (self, edit and delete links).
struct TimeTableSpec {
    TimeTableSpec(std::string tableId, std::string tableName) : id(std::move(tableId)), name(std::move(tableName)) {}
    std::string id;
    std::string name;
    std::string startDate = "2024-01-01";  // "" gives null
    std::string endDate;                   // "" gives null
    std::vector<WeeklyRangeSpec> ranges = {{"mon", "08:00:00", "17:30:00"}, {"sat", "10:00:00", "14:00:00"}};
};
Json TimeTableDocument(const TimeTableSpec& spec, const std::string& linkBase = "");

// One trigger of a rule: its situation type and the resources it refers to, each an id
// and a type text ("DataSource", "User", ...).
struct RuleTriggerSpec {
    std::string situationType;
    std::vector<std::pair<std::string, std::string>> sourceRefs;
};

// A rule at "/rules/<id>" (self, edit, delete, halt "/rules/<id>/halt" and its time
// tables "/rules/<id>/timetables").
struct RuleSpec {
    RuleSpec(std::string ruleId, std::string ruleName) : id(std::move(ruleId)), name(std::move(ruleName)) {}
    std::string id;
    std::string name;
    bool enabled = true;
    std::string script = "if (event.severity > 2) { relay('door-1').activate(); }";
    std::vector<std::string> timeTableIds = {"tt-1", "tt-2"};
    std::vector<RuleTriggerSpec> triggers = {
        {"system.motion", {{"ds-1", "DataSource"}, {"tag-4", "Tag"}}},
        {"system.user_login", {}},
    };
};
Json RuleDocument(const RuleSpec& spec, const std::string& linkBase = "");

// A schedule trigger at "/schedules/<scheduleId>/schedule_triggers/<id>" (self, edit
// and delete links).
struct ScheduleTriggerSpec {
    ScheduleTriggerSpec(std::string scheduleOf, std::string triggerId)
        : scheduleId(std::move(scheduleOf)), id(std::move(triggerId)) {}
    std::string scheduleId;
    std::string id;
    std::string event = "system.motion";
    std::string timeTableId = "tt-1";
    int preTrigger = 5;
    int postTrigger = 10;
    int timeout = 30;
    std::string framerate = "normal";
    std::vector<std::pair<std::string, Json>> eventProperties = {{"zone", "north"}, {"level", 3}};
};
Json ScheduleTriggerDocument(const ScheduleTriggerSpec& spec, const std::string& linkBase = "");

// A schedule at "/schedules/<id>" with its triggers inside (self, edit, delete, linked
// resources "/schedules/<id>/resources", link and unlink, and add_schedule_trigger
// "/schedules/<id>/schedule_triggers").
struct ScheduleSpec {
    ScheduleSpec(std::string scheduleId, std::string scheduleName)
        : id(std::move(scheduleId)), name(std::move(scheduleName)) {}
    std::string id;
    std::string name;
    std::string action = "record";
    bool allDataSources = false;
    int triggerCount = 1;  // triggers "<id>-st-1" ... made with ScheduleTriggerSpec's defaults
};
Json ScheduleDocument(const ScheduleSpec& spec, const std::string& linkBase = "");

// The routes of the resource at `path`, which its "self", "edit" and
// "/tarno/rel/delete" links all name (as in the documents above): GET answers the
// document, and `changed` (when not null) once a PATCH has arrived; PATCH and DELETE
// answer 204.
void ServeEditableResource(FakeLumenhaven& server, const std::string& path, const Json& document,
                           const Json& changed = Json());

}  // namespace Fake

/*
 * Builds the documents of timetables, rules, schedules and their triggers, and serves a resource
 * whose document can change once. Each document function turns its spec's lists into JSON arrays
 * or objects, then adds links below the resource's own path. A schedule carries complete trigger
 * documents, whereas a rule refers to its timetables by id alone. ServeEditableResource takes
 * finished documents and holds the only state here, a flag shared by its handlers.
 */
#include "FakeLumenhaven/ScheduleDocuments.h"

#include <atomic>
#include <memory>

#include "FakeLumenhaven/FakeLumenhaven.h"

namespace Fake {
namespace {

const std::string kRel = "/tarno/rel/";

// A text, or null for an empty one (how the server writes an absent date).
Json TextOrNull(const std::string& text) { return text.empty() ? Json() : Json(text); }

// "self", "edit" and the delete link at `self`, and the further relations given.
Json ResourceLinks(const std::string& self, const std::vector<std::pair<std::string, std::string>>& more = {}) {
    Json links = Json::Object({{"self", self}, {"edit", self}, {kRel + "delete", self}});
    // The names in `more` come without the prefix: "halt" becomes "/tarno/rel/halt". A name given
    // twice keeps its last target, since assignment overwrites.
    for (const auto& link : more) links[kRel + link.first] = link.second;
    return links;
}

Json RuleTriggerDocument(const RuleTriggerSpec& trigger) {
    Json document = Json::Object({{"_type", "Rule.Trigger"}, {"situation_type", trigger.situationType}});
    // Without sources the "source_refs" key is left out altogether rather than written as an empty
    // array.
    if (trigger.sourceRefs.empty()) return document;
    Json refs = Json::Array();
    // Each pair holds the id first and the type second.
    for (const auto& ref : trigger.sourceRefs)
        refs.Push(Json::Object({{"_type", "ResourceRef"}, {"id", ref.first}, {"type", ref.second}}));
    document["source_refs"] = refs;
    return document;
}

}  // namespace

Json TimeTableDocument(const TimeTableSpec& spec, const std::string& linkBase) {
    Json ranges = Json::Array();
    for (const auto& range : spec.ranges)
        ranges.Push(Json::Object(
            {{"_type", "WeeklyTimeRange"}, {"day", range.day}, {"from", range.from}, {"to", range.to}}));
    return Json::Object({{"_type", "TimeTable"},
                         {"id", spec.id},
                         {"name", spec.name},
                         {"start_date", TextOrNull(spec.startDate)},
                         {"end_date", TextOrNull(spec.endDate)},
                         {"weekly_time_ranges", ranges},
                         {"_links", ResourceLinks(linkBase + "/timetables/" + spec.id)}});
}

Json RuleDocument(const RuleSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + "/rules/" + spec.id;
    Json ids = Json::Array();
    // Order and duplicates are kept as the spec gives them.
    for (const auto& id : spec.timeTableIds) ids.Push(id);
    Json triggers = Json::Array();
    for (const auto& trigger : spec.triggers) triggers.Push(RuleTriggerDocument(trigger));
    return Json::Object({{"_type", "Rule"},
                         {"id", spec.id},
                         {"name", spec.name},
                         {"enabled", spec.enabled},
                         {"script", spec.script},
                         {"timetable_ids", ids},
                         {"triggers", triggers},
                         {"_links",
                          ResourceLinks(self, {{"halt", self + "/halt"}, {"timetables", self + "/timetables"}})}});
}

Json ScheduleTriggerDocument(const ScheduleTriggerSpec& spec, const std::string& linkBase) {
    Json properties = Json::Object();
    // Properties become keys of one object, so a name that occurs twice keeps only its last value.
    // With no properties the object is empty, not null.
    for (const auto& property : spec.eventProperties) properties[property.first] = property.second;
    return Json::Object(
        {{"_type", "ScheduleTrigger"},
         {"id", spec.id},
         {"event", spec.event},
         {"timetable_id", spec.timeTableId},
         {"pre_trigger", spec.preTrigger},
         {"post_trigger", spec.postTrigger},
         {"timeout", spec.timeout},
         {"framerate", spec.framerate},
         {"event_properties", properties},
         {"_links", ResourceLinks(linkBase + "/schedules/" + spec.scheduleId + "/schedule_triggers/" + spec.id)}});
}

Json ScheduleDocument(const ScheduleSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + "/schedules/" + spec.id;
    Json triggers = Json::Array();
    // Ids count from 1: schedule s1 with a triggerCount of 2 gets s1-st-1 and s1-st-2. A count of
    // zero or less leaves the array empty. Apart from the ids, these triggers hold what
    // ScheduleTriggerSpec sets by default.
    for (int i = 1; i <= spec.triggerCount; ++i)
        triggers.Push(
            ScheduleTriggerDocument(ScheduleTriggerSpec(spec.id, spec.id + "-st-" + std::to_string(i)), linkBase));
    return Json::Object({{"_type", "Schedule"},
                         {"id", spec.id},
                         {"name", spec.name},
                         {"action", spec.action},
                         {"all_data_sources", spec.allDataSources},
                         {"schedule_triggers", triggers},
                         {"_links", ResourceLinks(self, {{"resources", self + "/resources"},
                                                         {"link", self + "/link"},
                                                         {"unlink", self + "/unlink"},
                                                         {"add_schedule_trigger", self + "/schedule_triggers"}})}});
}

void ServeEditableResource(FakeLumenhaven& server, const std::string& path, const Json& document,
                           const Json& changed) {
    // Shared ownership keeps the flag alive as long as either handler exists, after this function
    // has returned. It is atomic so that a GET and a PATCH can run at the same time without a
    // lock.
    auto patched = std::make_shared<std::atomic<bool>>(false);
    server.On("GET", path, [=](const Request&) {
        // A null `changed` means that the PATCH is accepted but the original document is still
        // served.
        return Reply::Document(patched->load() && !changed.IsNull() ? changed : document);
    });
    // The PATCH body is ignored: the first one switches GET to `changed`, and later ones alter
    // nothing further.
    server.On("PATCH", path, [patched](const Request&) {
        patched->store(true);
        return Reply::NoContent();
    });
    // Only answers 204; the flag and the GET handler are untouched.
    server.On("DELETE", path, Reply::NoContent());
}

}  // namespace Fake

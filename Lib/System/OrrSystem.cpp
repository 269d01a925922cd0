#include "System/OrrSystem.h"

#include "Resource/PublicObject.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <vector>

#include <boost/format.hpp>

#include "Admin/KyPhoneNumber.h"
#include "Core/EnumerationTexts.h"
#include "Events/OrrRule.h"
#include "Events/OrrScheduleTrigger.h"
#include "Events/OrrTimeTable.h"
#include "Recording/KyExport.h"
#include "Recording/KyManualRecording.h"
#include "Resource/OrrTemplates.h"
#include "System/CreateFrame.h"
#include "System/EventSubscription.h"
#include "Http/Authentication.h"
#include "Http/HttpRequest.h"
#include "Http/HttpResponse.h"
#include "System/KySystem.h"
#include "Core/LoginInfo.h"
#include "Core/Logger.h"
#include "Http/MediaTypes.h"
#include "Http/SetCookie.h"
#include "Core/TextField.h"
#include "Core/TextUtilities.h"
#include "Core/Utilities.h"
#include "System/WsClient.h"

namespace KySdk {
namespace Orrery {

namespace {

// These two paths are fixed because they are needed before any document has been read. The creates
// and reads further down take their addresses from links in the system's documents instead.
const char* const VersionsPath = "system/versions";
const char* const SystemPath = "system";
const char* const UnableToConnectText = "Unable to connect to the Lumenhaven system, check the IP";

// The version listing is asked for with the bare media type and a ";", without the
// version parameter that every other request carries.
std::string VersionsAcceptValue() { return std::string(ResourceMediaType) + ";"; }

// The match is on the whole text, with no ordering of versions: a list of "4.2" and "5.0" passes
// for "5.0", while a list holding only "5.1" does not. An empty list is unsupported.
bool ListsSupportedVersion(const JsonObject& document) {
    const std::vector<std::string> versions = document.GetStringArray("supported_versions");
    return std::find(versions.begin(), versions.end(), SupportedApiVersion) != versions.end();
}

// The "embed" query of the login: the ten collections whose create links the system
// object reads from the login document, each asked for with no items. Made once, on the
// first login.
std::string EmbedQueryValue() {
    // A function-local static is initialised under the language's own lock, so concurrent first
    // logins build it once and the rest wait. Argument 11, the shared ":{"count":"0"}" suffix, is
    // 14 characters and is used ten times. The finished text is 350 characters long, so the cut at
    // 511 removes nothing today; a much longer list would lose its closing brace there and stop
    // being valid JSON.
    static const std::string value =
        (boost::format("{\"%1%\"%11%,\"%2%\"%11%,\"%3%\"%11%,\"%4%\"%11%,\"%5%\"%11%,\"%6%\"%11%,"
                       "\"%7%\"%11%,\"%8%\"%11%,\"%9%\"%11%,\"%10%\"%11%}") %
         "/tarno/rel/exports" % "/tarno/rel/situations" % "/tarno/rel/events" % "/tarno/rel/bookmarks" %
         "/tarno/rel/tags" % "/tarno/rel/roles" % "/tarno/rel/users" % "/tarno/rel/drawings" %
         "/tarno/rel/devices" % "/tarno/rel/monitors" % ":{\"count\":\"0\"}")
            .str()
            .substr(0, 511);
    return value;
}

// "%1%; version=%2%" with the resource media type and the version, put together without
// a formatter so that logins on several threads share no formatting state.
std::string AcceptValue(const std::string& version) {
    return std::string(ResourceMediaType) + "; version=" + version;
}

// The login's own connection record is zero-filled whichever way the login ends.
class ClearedOnExit {
public:
    explicit ClearedOnExit(KyLoginInfo& info) : info_(info) {}
    // The guard keeps only a reference, so it must be declared after the record it clears. Locals
    // are destroyed in reverse order, which means the wipe runs while the record still exists, on
    // normal returns and on exceptions alike.
    ~ClearedOnExit() { ClearLoginInfo(info_); }
    ClearedOnExit(const ClearedOnExit&) = delete;
    ClearedOnExit& operator=(const ClearedOnExit&) = delete;

private:
    KyLoginInfo& info_;
};

// The connection record of a new system object: the caller's address, scheme, port and
// credentials with the token that the login reply set (never the caller's own token).
void FillConnectionRecord(KyLoginInfo& record, const KyLoginInfo& info, const std::string& token) {
    // Clearing first leaves no stale bytes in fields that the copies below do not set.
    ClearLoginInfo(record);
    record.useSsl = info.useSsl;
    CopyText(record.ipAddress, ReadText(info.ipAddress));
    CopyText(record.password, ReadText(info.password));
    CopyText(record.username, ReadText(info.username));
    record.port = info.port;
    CopyText(record.authToken, token);
}

}  // namespace

// The new object has no connection until Init is called on it. Login and the version check work in
// that state because they use SendAnonymous with an explicit host and port.
OrrSystem::OrrSystem() = default;

// The monitor was started with a reference to this object, so it has to be stopped before the
// members it uses are destroyed.
OrrSystem::~OrrSystem() { StopMonitor(); }

// ---- creates ----
//
// Each create states its record's members and the parts of its body a member table
// cannot hold; RunCreate (CreateFrame.h) is the frame: link, checks, POST, records.

namespace {

// Relations in the system's documents are looked up by their full name, so the short names used
// below get the prefix here. The plain relations "self" and "edit" are looked up without it.
std::string Rel(const char* name) { return std::string(kRelationPrefix) + name; }

// {"_type": type} with the table's members of the record.
template <typename Record>
NewJsonObject CreateBody(const char* type, const Members<Record>& members, const Record& record) {
    NewJsonObject body;
    body.SetString("_type", type);
    // Table members go in first. Booleans, numbers, enumerations and arrays do not fit the table
    // and are added by the caller to the returned body.
    WriteMembers(members, record, body);
    return body;
}

// A counted array whose count promises records behind a null pointer.
template <typename Entry>
bool MissingArray(const Entry* entries, int32_t count) {
    // A null pointer with count 3 is a fault, whereas a null pointer with count 0 simply means no
    // entries. Negative counts are not reported either: the loops over such arrays run while i is
    // below the count, so they do not start.
    return count > 0 && entries == nullptr;
}

// The text of a NUL-terminated name argument; empty for null.
std::string NameText(const char* name) { return name == nullptr ? std::string() : std::string(name); }

// Each row gives the JSON key, the reader of the record's field, when the member is sent and, for
// a required one, the Warning text if it is empty. One table serves both the check and the body,
// so a member added here is covered in both places. The table is built once and shared by all
// calls, so nothing specific to one bookmark may be stored in it.
const Members<KyNewBookmark>& BookmarkMembers() {
    static const Members<KyNewBookmark> members = {
        {"data_source_id", TextOf<&KyNewBookmark::dataSourceId>, Sent::Required,
         "Unable to add bookmark, no data source present in the new bookmark"},
        {"time", TextOf<&KyNewBookmark::time>, Sent::Required, "Unable to add bookmark, no time present in the new bookmark"},
        {"description", TextOf<&KyNewBookmark::description>, Sent::WhenSet},
        {"group_id", TextOf<&KyNewBookmark::groupId>, Sent::WhenSet},
        {"name", TextOf<&KyNewBookmark::name>, Sent::WhenSet},
    };
    return members;
}

// Kept apart from the bookmark table because the lock period is demanded and sent only when
// isLocked is set. Merging the two would make ordinary bookmarks fail for want of lock times.
const Members<KyNewBookmark>& LockMembers() {
    static const Members<KyNewBookmark> members = {
        {"end_time", TextOf<&KyNewBookmark::lockEndTime>, Sent::Required,
         "Unable to add bookmark, no end time present in the new locked bookmark"},
        {"start_time", TextOf<&KyNewBookmark::lockStartTime>, Sent::Required,
         "Unable to add bookmark, no start time present in the new locked bookmark"},
    };
    return members;
}

// Only the client type is a table member; the data itself is a pointer that AddDataObject checks
// and writes on its own.
const Members<KyNewDataObject>& DataObjectMembers() {
    static const Members<KyNewDataObject> members = {
        {"client_type", TextOf<&KyNewDataObject::clientType>, Sent::Always},
    };
    return members;
}

const Members<KyNewManualRecording>& ManualRecordingMembers() {
    static const Members<KyNewManualRecording> members = {
        {"data_source_id", TextOf<&KyNewManualRecording::dataSourceId>, Sent::Required,
         "Unable to add manual recording, no data source ID present in the new manual recording"},
    };
    return members;
}

// Applied to each clip in turn, so the texts speak of "one of the provided clips". The encoding id
// is optional, and a clip without it is still accepted.
const Members<KyNewExportClip>& ExportClipMembers() {
    static const Members<KyNewExportClip> members = {
        {"data_source_id", TextOf<&KyNewExportClip::dataSourceId>, Sent::Required,
         "Unable to create export, no data source ID present in one of the provided clips"},
        {"start_time", TextOf<&KyNewExportClip::startTime>, Sent::Required,
         "Unable to create export, no start time present in one of the provided clips"},
        {"end_time", TextOf<&KyNewExportClip::endTime>, Sent::Required,
         "Unable to create export, no end time present in one of the provided clips"},
        {"data_encoding_id", TextOf<&KyNewExportClip::dataEncodingId>, Sent::WhenSet},
    };
    return members;
}

// The name can be marked as always sent because CreateExport fills an empty one with a default
// before this table is written. The key for the password is "protect", not "password".
const Members<KyNewExport>& ExportMembers() {
    static const Members<KyNewExport> members = {
        {"name", TextOf<&KyNewExport::name>, Sent::Always},
        {"protect", TextOf<&KyNewExport::password>, Sent::WhenSet},
    };
    return members;
}

// Device type, port and auto_commission are missing here on purpose, since they are not texts.
// AddDevice checks the type and writes all three.
const Members<KyNewDevice>& DeviceMembers() {
    static const Members<KyNewDevice> members = {
        {"ip", TextOf<&KyNewDevice::ip>, Sent::Required, "Unable to add device, no IP present in the new device"},
        {"driver_type", TextOf<&KyNewDevice::driverType>, Sent::WhenSet},
        {"id", TextOf<&KyNewDevice::id>, Sent::WhenSet},
        {"model", TextOf<&KyNewDevice::model>, Sent::WhenSet},
        {"name", TextOf<&KyNewDevice::name>, Sent::WhenSet},
        {"password", TextOf<&KyNewDevice::password>, Sent::WhenSet},
        {"serial", TextOf<&KyNewDevice::serial>, Sent::WhenSet},
        {"username", TextOf<&KyNewDevice::username>, Sent::WhenSet},
        {"vendor", TextOf<&KyNewDevice::vendor>, Sent::WhenSet},
        {"version", TextOf<&KyNewDevice::version>, Sent::WhenSet},
    };
    return members;
}

const Members<KyNewMonitor>& MonitorMembers() {
    static const Members<KyNewMonitor> members = {
        {"name", TextOf<&KyNewMonitor::name>, Sent::Required, "Unable to add monitor, no name present in the new monitor"},
        {"device_id", TextOf<&KyNewMonitor::deviceId>, Sent::Always},
    };
    return members;
}

// Name and password are both compulsory, and the name is checked first because it stands first.
// Phone numbers and the change_password flag are handled in AddUser.
const Members<KyNewUser>& UserMembers() {
    static const Members<KyNewUser> members = {
        {"name", TextOf<&KyNewUser::name>, Sent::Required, "Unable to add user, no name present in the new user"},
        {"password", TextOf<&KyNewUser::password>, Sent::Required,
         "Unable to add user, no password present in the new user"},
        {"domain", TextOf<&KyNewUser::domain>, Sent::WhenSet},
        {"email", TextOf<&KyNewUser::email>, Sent::WhenSet},
        {"employee_id", TextOf<&KyNewUser::employeeId>, Sent::WhenSet},
        {"first_name", TextOf<&KyNewUser::firstName>, Sent::WhenSet},
        {"last_name", TextOf<&KyNewUser::lastName>, Sent::WhenSet},
        {"note", TextOf<&KyNewUser::note>, Sent::WhenSet},
    };
    return members;
}

// The folder and public flags of the record have no row because they are not sent as members;
// AddTag expresses them through its choice of link.
const Members<KyNewTag>& TagMembers() {
    static const Members<KyNewTag> members = {
        {"name", TextOf<&KyNewTag::name>, Sent::Required, "Unable to add tag, no name present in the new tag"},
        {"parent_id", TextOf<&KyNewTag::parentId>, Sent::WhenSet},
    };
    return members;
}

const Members<KyNewSituation>& SituationMembers() {
    static const Members<KyNewSituation> members = {
        {"type", TextOf<&KyNewSituation::type>, Sent::Always},
        {"name", TextOf<&KyNewSituation::name>, Sent::WhenSet},
        {"source_device_id", TextOf<&KyNewSituation::sourceDeviceId>, Sent::WhenSet},
    };
    return members;
}

// Nothing here is required, so an event with an empty type, source or time is still sent, with
// those members present in the body for the system to judge.
const Members<KyNewEvent>& EventMembers() {
    static const Members<KyNewEvent> members = {
        {"situation_type", TextOf<&KyNewEvent::situationType>, Sent::Always},
        {"source_device_id", TextOf<&KyNewEvent::sourceDeviceId>, Sent::Always},
        {"time", TextOf<&KyNewEvent::time>, Sent::Always},
        {"generator_device_id", TextOf<&KyNewEvent::generatorDeviceId>, Sent::WhenSet},
        {"id", TextOf<&KyNewEvent::id>, Sent::WhenSet},
    };
    return members;
}

// "KySdk_" and the current UTC time as 20240131T235959.
std::string DefaultExportName() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r writes into the local structure, unlike gmtime, whose shared static result could be
    // overwritten by another thread creating an export.
    gmtime_r(&now, &utc);
    // For a four-digit year the text is 6 characters of prefix plus 15 of date and time, 21 in
    // all, which fits the 32-byte buffer together with its terminator.
    char text[32] = {};
    std::strftime(text, sizeof text, "KySdk_%Y%m%dT%H%M%S", &utc);
    return text;
}

// The first clip of the export that lacks a required member: its Warning text.
std::string MissingClipMember(const KyNewExport& record) {
    // Requires a non-null clip array whenever the count is above 0; CreateExport tests the pointer
    // before calling. The search ends at the first faulty clip, so one Warning names one problem
    // even if several clips are incomplete.
    for (int32_t i = 0; i < record.exportClipSize; ++i) {
        const std::string missing = FirstMissing(ExportClipMembers(), record.exportClips[i]);
        if (!missing.empty()) return missing;
    }
    return std::string();
}

// Runs after MissingClipMember has passed every clip, and keeps the clips in the caller's order.
std::vector<NewJsonObject> ExportClipObjects(const KyNewExport& record) {
    std::vector<NewJsonObject> clips;
    for (int32_t i = 0; i < record.exportClipSize; ++i)
        clips.push_back(CreateBody("NewExportClip", ExportClipMembers(), record.exportClips[i]));
    return clips;
}

const char* const kExportFailed = "Failed to create new export";

// A rule needs no name, and its enabled flag, script, time tables and triggers are written by
// AddRule.
const Members<KyNewRule>& RuleMembers() {
    static const Members<KyNewRule> members = {
        {"name", TextOf<&KyNewRule::name>, Sent::WhenSet},
    };
    return members;
}

const Members<KyNewSchedule>& ScheduleMembers() {
    static const Members<KyNewSchedule> members = {
        {"id", TextOf<&KyNewSchedule::id>, Sent::WhenSet},
        {"name", TextOf<&KyNewSchedule::name>, Sent::WhenSet},
    };
    return members;
}

const Members<KyNewScheduleTrigger>& ScheduleTriggerMembers() {
    static const Members<KyNewScheduleTrigger> members = {
        {"event", TextOf<&KyNewScheduleTrigger::event>, Sent::Always},
        {"id", TextOf<&KyNewScheduleTrigger::id>, Sent::WhenSet},
        {"timetable_id", TextOf<&KyNewScheduleTrigger::timeTableId>, Sent::WhenSet},
    };
    return members;
}

const Members<KyNewTimeTable>& TimeTableMembers() {
    static const Members<KyNewTimeTable> members = {
        {"name", TextOf<&KyNewTimeTable::name>, Sent::Required,
         "Unable to add time table, no name present in the new time table"},
        {"end_date", TextOf<&KyNewTimeTable::endDate>, Sent::WhenSet},
        {"id", TextOf<&KyNewTimeTable::id>, Sent::WhenSet},
        {"start_date", TextOf<&KyNewTimeTable::startDate>, Sent::WhenSet},
    };
    return members;
}

// The time-table ids of a new rule; why they cannot be sent into `fault`.
std::vector<std::string> RuleTimeTableIds(const KyNewRule& rule, std::string& fault) {
    std::vector<std::string> ids;
    // The loop condition includes the fault, so the first null id ends it. With three ids of which
    // the second is null, the fault names ID 1, counted from 0, and the list holds one id that the
    // caller then does not send. The fault text must be empty on entry, or no id is read at all.
    for (int32_t i = 0; i < rule.timeTableIdSize && fault.empty(); ++i) {
        if (rule.timeTableIds[i] == nullptr)
            fault = "Unable to add rule, time table ID " + std::to_string(i) + " of the new rule is null";
        else
            ids.emplace_back(rule.timeTableIds[i]);
    }
    return ids;
}

// The trigger objects of a new rule; why they cannot be sent into `fault`.
std::vector<NewJsonObject> RuleTriggerObjects(const KyNewRule& rule, std::string& fault) {
    std::vector<NewJsonObject> triggers;
    for (int32_t i = 0; i < rule.triggerSize && fault.empty(); ++i) {
        NewJsonObject trigger;
        // RuleTriggerObject fills the object and returns the reason when it cannot. The object is
        // appended in either case, but a fault ends the loop and keeps AddRule from building a
        // body, so an incomplete trigger is not sent.
        const std::string why = RuleTriggerObject(rule.triggers[i], trigger);
        if (!why.empty()) fault = "Unable to add rule, trigger " + std::to_string(i) + " of the new rule: " + why;
        triggers.push_back(trigger);
    }
    return triggers;
}

// One "NewScheduleTrigger" of a new schedule: "event" always, its other texts when set,
// its numbers when greater than 0, its frame rate's text for kLow and kNormal.
NewJsonObject NewScheduleTriggerObject(const KyNewScheduleTrigger& trigger) {
    NewJsonObject object = CreateBody("NewScheduleTrigger", ScheduleTriggerMembers(), trigger);
    if (trigger.postTrigger > 0) object.SetInt("post_trigger", trigger.postTrigger);
    if (trigger.preTrigger > 0) object.SetInt("pre_trigger", trigger.preTrigger);
    if (trigger.timeout > 0) object.SetInt("timeout", trigger.timeout);
    // The pointer is not tested here. ScheduleTriggersFault has already refused a positive count
    // with a null array, so this function must not be called before that check.
    if (trigger.eventPropertySize > 0)
        object.SetObject("event_properties", EventPropertiesObject(trigger.eventProperties, trigger.eventPropertySize));
    const std::string_view framerate = EnumerationToText(trigger.framerate);
    // A frame rate without a text is left out instead of being sent as an empty string.
    if (!framerate.empty()) object.SetString("framerate", std::string(framerate));
    return object;
}

// Why the triggers of a new schedule cannot be sent; empty when they can.
std::string ScheduleTriggersFault(const KyNewSchedule& schedule) {
    if (MissingArray(schedule.scheduleTriggers, schedule.scheduleTriggerSize))
        return "Unable to add schedule, no schedule triggers present in the new schedule";
    // The outer array is verified before this loop reads it, and each trigger's own property array
    // is then verified in turn. The reported number is the trigger's position counted from 0.
    for (int32_t i = 0; i < schedule.scheduleTriggerSize; ++i) {
        const KyNewScheduleTrigger& trigger = schedule.scheduleTriggers[i];
        if (MissingArray(trigger.eventProperties, trigger.eventPropertySize))
            return "Unable to add schedule, no event properties present in schedule trigger " + std::to_string(i);
    }
    return std::string();
}

std::string ScheduleActionName(KyScheduleAction action) {
    switch (action) {
        case KyScheduleAction::kRecord: return "Record";
        case KyScheduleAction::kEventSourceRecord: return "EventSourceRecord";
        // The unknown case is reachable: AddSchedule builds its success text before its checks
        // run, so this function is called even for an action that is about to be refused.
        default: return "Unknown";
    }
}

}  // namespace

KyResult OrrSystem::AcknowledgeAllEvents() {
    CreateOperation operation;
    // The link comes from the events collection embedded in the login document, so no fetch of
    // that collection is set up. There is no caller input, and therefore no missing check.
    operation.link = EmbeddedAddLink(*this, Rel("events"), Rel("ack"));
    operation.unavailable = "Unable to acknowledge all events, action unavailable";
    operation.body = [] {
        NewJsonObject body;
        body.SetString("_type", "Event.Ack");
        return body;
    };
    operation.done = "Acknowledged all events";
    return RunCreate(*this, operation);
}

KyResult OrrSystem::AddBookmark(KyNewBookmark& bookmark) {
    CreateOperation operation;
    // isLocked decides three things that have to agree: the link followed, the members checked and
    // the type named in the body. Changing one without the others would post one kind of bookmark
    // to the address of the other.
    operation.link =
        EmbeddedAddLink(*this, Rel("bookmarks"), Rel(bookmark.isLocked ? "add_locked_bookmark" : "add_bookmark"));
    operation.unavailable = "Unable to add bookmark, action unavailable";
    operation.missing = [&] {
        const std::string missing = FirstMissing(BookmarkMembers(), bookmark);
        // Lock times are looked at only once the ordinary members are complete, so a locked
        // bookmark lacking both a data source and an end time is reported for the data source.
        return missing.empty() && bookmark.isLocked ? FirstMissing(LockMembers(), bookmark) : missing;
    };
    operation.body = [&] {
        NewJsonObject body = CreateBody(bookmark.isLocked ? "NewLockedBookmark" : "NewBookmark", BookmarkMembers(), bookmark);
        if (bookmark.isLocked) WriteMembers(LockMembers(), bookmark, body);
        return body;
    };
    operation.done = "Successfully added bookmark for data source: " + ReadText(bookmark.dataSourceId);
    return RunCreate(*this, operation);
}

KyResult OrrSystem::AddDataObject(KyNewDataObject& dataObject) {
    CreateOperation operation;
    // data_objects is not among the ten collections embedded at login, so its add link is not at
    // hand. The operation carries the collection's link together with the relation to look for in
    // it, and the private flag selects that relation.
    operation.link = GetLink(Rel("data_objects"));
    operation.fetchedAddRelation = Rel(dataObject.isPrivate ? "add_private_data" : "add_public_data");
    operation.unavailable = "Unable to add data object, action unavailable";
    operation.missing = [&] {
        return dataObject.data == nullptr ? "Unable to add data object, no data present in the new data object"
                                          : std::string();
    };
    operation.body = [&] {
        NewJsonObject body = CreateBody("NewDataObject", DataObjectMembers(), dataObject);
        // The pointer can be used directly because the missing check has refused null. An empty
        // but non-null text passes and is sent.
        body.SetString("data", dataObject.data);
        return body;
    };
    operation.done = "Successfully added data object: " + ReadText(dataObject.clientType);
    return RunCreate(*this, operation);
}

KyResult OrrSystem::AddDevice(KyNewDevice& device) {
    CreateOperation operation;
    operation.link = EmbeddedAddLink(*this, Rel("devices"), Rel("add_device"));
    operation.unavailable = "Unable to add device, action unavailable";
    operation.missing = [&] {
        const std::string missing = FirstMissing(DeviceMembers(), device);
        // Returns the table's fault if there is one, and an empty text if the type is known. Only
        // a device with complete texts and type kUnknown reaches the line below.
        if (!missing.empty() || device.type != KyDeviceType::kUnknown) return missing;
        return std::string("Unable to add device, no device type present in the new device");
    };
    operation.body = [&] {
        NewJsonObject body = CreateBody("NewDevice", DeviceMembers(), device);
        body.SetBool("auto_commission", device.autoCommission);
        // A port of 0 or less counts as not given and is left out, so the body has no port member
        // rather than a zero.
        if (device.port > 0) body.SetInt("port", device.port);
        const std::string_view type = EnumerationToText(device.type);
        if (!type.empty()) body.SetString("type", std::string(type));
        return body;
    };
    operation.done = "Successfully added device: " + ReadText(device.ip);
    return RunCreate(*this, operation);
}

KyResult OrrSystem::AddDrawing(const char* name) {
    CreateOperation operation;
    operation.link = EmbeddedAddLink(*this, Rel("drawings"), Rel("add_drawing"));
    operation.unavailable = "Unable to add drawing, action unavailable";
    operation.missing = [&] {
        return NameText(name).empty() ? "Unable to add drawing, no name present in the new drawing" : std::string();
    };
    operation.body = [&] {
        NewJsonObject body;
        body.SetString("_type", "NewDrawing");
        body.SetString("name", name);
        return body;
    };
    // This text is put together before RunCreate runs the missing check, so the name may still be
    // null here. NameText turns null into an empty text, where building a std::string from the
    // null pointer would be undefined behaviour.
    operation.done = "Successfully added drawing:" + NameText(name);
    return RunCreate(*this, operation);
}

KyResult OrrSystem::AddManualRecording(KyNewManualRecording& recording, IKyManualRecording*& manualRecording) {
    CreateOperation operation;
    operation.link = GetLink(Rel("manual_recordings"));
    operation.fetchedAddRelation = Rel("add_manual_recording");
    operation.unavailable = "Unable to add manual recording, action unavailable";
    operation.missing = [&] { return FirstMissing(ManualRecordingMembers(), recording); };
    operation.body = [&] {
        NewJsonObject body = CreateBody("NewManualRecording", ManualRecordingMembers(), recording);
        // Both times are sent whatever their value, so 0 reaches the system as an explicit 0.
        body.SetInt("post_record", recording.postRecord);
        body.SetInt("pre_record", recording.preRecord);
        return body;
    };
    // A read handler takes the place of the fixed done text because the caller wants the created
    // object. When the reply has no Location there is nothing to read back: the result is Ok,
    // logged as a Warning, and the output pointer keeps its old value.
    operation.read = [&](const HttpResponse& created) {
        // The server may answer without the new recording's address: created all the same.
        if (created.GetHeader().GetLocation().empty())
            return KY_LOG(Ok, "Successfully added manual recording", Warning);
        return ReadBackCreated(*this, created, "manual recording", Failure, [&](const JsonObject& document) {
            // The object has to be made before the log line, which reads its id through the output
            // pointer.
            MakeObject<KyManualRecording>(*this, manualRecording, document);
            return KY_LOG(Ok, std::string("Successfully added manual recording: ") + manualRecording->id, Info);
        });
    };
    return RunCreate(*this, operation);
}

KyResult OrrSystem::AddRole(const char* name) {
    CreateOperation operation;
    operation.link = EmbeddedAddLink(*this, Rel("roles"), Rel("add_role"));
    operation.unavailable = "Unable to add role, action unavailable";
    operation.missing = [&] { return NameText(name).empty() ? "Unable to add role, no name present" : std::string(); };
    operation.body = [&] {
        NewJsonObject body;
        body.SetString("_type", "NewRole");
        body.SetString("name", name);
        return body;
    };
    operation.done = "Successfully added role: " + NameText(name);
    return RunCreate(*this, operation);
}

KyResult OrrSystem::AddRule(KyNewRule& rule) {
    CreateOperation operation;
    // Rules are not embedded in the login document, so their add link is not taken with
    // EmbeddedAddLink as it is for bookmarks or devices.
    operation.link = GetLinkValue(Rel("rules"), Rel("add_rule"));
    operation.unavailable = "Unable to add rule, action unavailable";
    // Both lists are filled by the missing check and used by the body, so the check must run
    // first. They are declared outside the lambdas, which hold them by reference, and stay alive
    // until RunCreate returns. This way each array is converted once, and a conversion fault stops
    // the create before anything is posted.
    std::vector<std::string> timeTableIds;
    std::vector<NewJsonObject> triggers;
    operation.missing = [&] {
        if (MissingArray(rule.timeTableIds, rule.timeTableIdSize))
            return std::string("Unable to add rule, no time table IDs present in the new rule");
        if (MissingArray(rule.triggers, rule.triggerSize))
            return std::string("Unable to add rule, no triggers present in the new rule");
        std::string fault;
        timeTableIds = RuleTimeTableIds(rule, fault);
        if (fault.empty()) triggers = RuleTriggerObjects(rule, fault);
        return fault;
    };
    operation.body = [&] {
        NewJsonObject body = CreateBody("NewRule", RuleMembers(), rule);
        body.SetBool("enabled", rule.enabled);
        // Null and empty scripts are treated alike: the member is omitted. The same goes for empty
        // id and trigger lists below.
        if (rule.script != nullptr && rule.script[0] != '\0') body.SetString("script", rule.script);
        if (!timeTableIds.empty()) body.SetStringArray("timetable_ids", timeTableIds);
        if (!triggers.empty()) body.SetObjectArray("triggers", triggers);
        return body;
    };
    operation.done = "Successfully added rule";
    return RunCreate(*this, operation);
}

KyResult OrrSystem::AddSchedule(KyNewSchedule& schedule) {
    CreateOperation operation;
    operation.link = GetLinkValue(Rel("schedules"), Rel("add_schedule"));
    operation.unavailable = "Unable to add schedule, action unavailable";
    operation.missing = [&] {
        // Refusing kUnknown here matters because the body sends every action other than
        // kEventSourceRecord as "record". Without this check an unset action would quietly become
        // a recording schedule.
        if (schedule.action == KyScheduleAction::kUnknown)
            return std::string("Unable to add schedule, unknown action in the new schedule");
        return ScheduleTriggersFault(schedule);
    };
    operation.body = [&] {
        NewJsonObject body = CreateBody("NewSchedule", ScheduleMembers(), schedule);
        std::vector<NewJsonObject> triggers;
        for (int32_t i = 0; i < schedule.scheduleTriggerSize; ++i)
            triggers.push_back(NewScheduleTriggerObject(schedule.scheduleTriggers[i]));
        // Sent even without entries, so a schedule with no triggers carries an empty array.
        // AddRule and AddTimeTable leave their empty arrays out.
        body.SetObjectArray("schedule_triggers", triggers);
        body.SetBool("all_data_sources", schedule.allDataSources);
        body.SetString("action",
                       schedule.action == KyScheduleAction::kEventSourceRecord ? "eventsourcerecord" : "record");
        return body;
    };
    operation.done = "Successfully added schedule with action type: " + ScheduleActionName(schedule.action);
    return RunCreate(*this, operation);
}

KyResult OrrSystem::AddSituation(KyNewSituation& situation) {
    CreateOperation operation;
    operation.link = EmbeddedAddLink(*this, Rel("situations"), Rel("add_situation"));
    operation.unavailable = "Unable to add situation, action unavailable";
    // The snooze array is the only thing checked; type, name and source device may be empty.
    operation.missing = [&] {
        return MissingArray(situation.snoozeIntervals, situation.snoozeIntervalSize)
                   ? "Unable to add situation, no snooze intervals present in the new situation"
                   : std::string();
    };
    operation.body = [&] {
        NewJsonObject body = CreateBody("NewSituation", SituationMembers(), situation);
        body.SetBool("ack_needed", situation.ackNeeded);
        body.SetBool("audible_notify", situation.audibleNotify);
        body.SetBool("notify", situation.notify);
        body.SetBool("log", situation.log);
        body.SetBool("expand_banner", situation.expandBanner);
        body.SetBool("popup_banner", situation.popupBanner);
        body.SetInt("auto_ack", situation.autoAcknowledge);
        body.SetInt("audible_loop_delay", situation.audibleLoopDelay);
        body.SetInt("audible_play_count", situation.audiblePlayCount);
        body.SetInt("severity", situation.severity);
        // The vector is copied from the range between the pointer and the pointer plus the count,
        // which is valid only for a count above 0 and a non-null array. This test supplies the
        // first condition and the missing check the second.
        if (situation.snoozeIntervalSize > 0)
            body.SetIntArray("snooze_intervals", std::vector<int>(situation.snoozeIntervals,
                                                                  situation.snoozeIntervals + situation.snoozeIntervalSize));
        return body;
    };
    operation.done = "Successfully added situation: " + ReadText(situation.type);
    return RunCreate(*this, operation);
}

KyResult OrrSystem::AddTag(KyNewTag& tag) {
    CreateOperation operation;
    // The folder flag wins over the public flag: a tag with both set uses add_folder_tag, one with
    // only isPublic uses add_tag, and one with neither uses add_private_tag. The body is "NewTag"
    // in all three cases, so the link alone tells the system which kind is meant.
    const char* relation = tag.isFolder ? "add_folder_tag" : tag.isPublic ? "add_tag" : "add_private_tag";
    operation.link = EmbeddedAddLink(*this, Rel("tags"), Rel(relation));
    operation.unavailable = "Unable to add tag, action unavailable";
    operation.missing = [&] { return FirstMissing(TagMembers(), tag); };
    operation.body = [&] { return CreateBody("NewTag", TagMembers(), tag); };
    operation.done = "Successfully added tag: " + ReadText(tag.name);
    return RunCreate(*this, operation);
}

KyResult OrrSystem::AddTimeTable(KyNewTimeTable& timeTable) {
    CreateOperation operation;
    operation.link = GetLinkValue(Rel("timetables"), Rel("add_timetable"));
    operation.unavailable = "Unable to add time table, action unavailable";
    operation.missing = [&] {
        const std::string missing = FirstMissing(TimeTableMembers(), timeTable);
        // Leaves early in two cases: a table member is missing, and its text is returned, or the
        // ranges are in order, and the empty text is returned. The line below is reached only when
        // the count promises ranges behind a null pointer.
        if (!missing.empty() || !MissingArray(timeTable.weeklyTimeRanges, timeTable.weeklyTimeRangeSize))
            return missing;
        return std::string("Unable to add time table, no weekly time ranges present in the new time table");
    };
    operation.body = [&] {
        NewJsonObject body = CreateBody("NewTimeTable", TimeTableMembers(), timeTable);
        if (timeTable.weeklyTimeRangeSize > 0) {
            std::vector<NewJsonObject> ranges;
            for (int32_t i = 0; i < timeTable.weeklyTimeRangeSize; ++i)
                ranges.push_back(WeeklyTimeRangeObject(timeTable.weeklyTimeRanges[i]));
            body.SetObjectArray("weekly_time_ranges", ranges);
        }
        return body;
    };
    operation.done = "Successfully added time table: " + ReadText(timeTable.name);
    return RunCreate(*this, operation);
}

KyResult OrrSystem::AddUser(KyNewUser& user) {
    CreateOperation operation;
    operation.link = EmbeddedAddLink(*this, Rel("users"), Rel("add_user"));
    operation.unavailable = "Unable to add user, action unavailable";
    operation.missing = [&] {
        const std::string missing = FirstMissing(UserMembers(), user);
        if (!missing.empty() || !MissingArray(user.phoneNumbers, user.phoneNumberSize)) return missing;
        return std::string("Unable to add user, no phone numbers present in the new user");
    };
    operation.body = [&] {
        NewJsonObject body = CreateBody("NewUser", UserMembers(), user);
        body.SetBool("change_password", user.changePassword);
        if (user.phoneNumberSize > 0) {
            // PhoneNumberEntries takes an array of pointers while the record holds an array of
            // values, so the addresses are gathered first. They point into the caller's record,
            // which must stay unchanged until the body is built.
            std::vector<const KyPhoneNumber*> numbers;
            for (int32_t i = 0; i < user.phoneNumberSize; ++i) numbers.push_back(&user.phoneNumbers[i]);
            body.SetObjectArray("phone_numbers", PhoneNumberEntries(numbers.data(), user.phoneNumberSize));
        }
        return body;
    };
    operation.done = "Successfully added user: " + ReadText(user.name);
    return RunCreate(*this, operation);
}

KyResult OrrSystem::CreateExport(KyNewExport& exportRecord, IKyExport*& exportItem) {
    CreateOperation operation;
    operation.link = EmbeddedAddLink(*this, Rel("exports"), Rel("add_export"));
    operation.unavailable = "Unable to create export, action unavailable";
    operation.missing = [&] {
        // A negative count holds no clips either.
        if (exportRecord.exportClipSize <= 0) return std::string("Unable to create export, no clips are present in the new export");
        if (exportRecord.format == KyExportFormat::kUnknown)
            return std::string("Unable to create export, format provided in the new export is unknown");
        if (exportRecord.exportClips == nullptr)
            return std::string("Unable to create export, no clips are present in the new export");
        return MissingClipMember(exportRecord);
    };
    operation.body = [&] {
        // The default goes into the caller's record, not just the body, so the caller can see
        // afterwards what the export was called. It happens while the body is built, so a refused
        // export keeps its empty name.
        if (ReadText(exportRecord.name).empty()) CopyText(exportRecord.name, DefaultExportName());
        NewJsonObject body = CreateBody("NewExport", ExportMembers(), exportRecord);
        body.SetObjectArray("export_clips", ExportClipObjects(exportRecord));
        // Every format except kMkvZip is sent as MP4; a new format value needs its own branch
        // here. kUnknown has been refused by the check above.
        body.SetString("format", exportRecord.format == KyExportFormat::kMkvZip ? "application/vnd.tarno.mkvzip" : "video/mp4");
        return body;
    };
    operation.failed = kExportFailed;
    operation.read = [&](const HttpResponse& created) {
        const KyResult result = ReadBackCreated(*this, created, "export", Failure, [&](const JsonObject& document) {
            MakeObject<KyExport>(*this, exportItem, document);
            return KY_LOG(Ok, std::string("Created new export: ") + exportItem->id, Info);
        });
        // Whatever goes wrong while reading the export back ends in the same Failure and text, so
        // callers see one result for a create that gave them no object.
        return result == Ok ? Ok : KY_LOG(Failure, kExportFailed, Warning);
    };
    return RunCreate(*this, operation);
}

KyResult OrrSystem::CreateMonitor(KyNewMonitor& monitor) {
    CreateOperation operation;
    operation.link = EmbeddedAddLink(*this, Rel("monitors"), Rel("add_monitor"));
    operation.unavailable = "Unable to add monitor, action unavailable";
    operation.missing = [&] { return FirstMissing(MonitorMembers(), monitor); };
    operation.body = [&] {
        NewJsonObject body = CreateBody("NewMonitor", MonitorMembers(), monitor);
        // The number is sent as it stands, 0 included, while a layout without a text is left out.
        body.SetInt("number", monitor.number);
        const std::string_view layout = EnumerationToText(monitor.layout);
        if (!layout.empty()) body.SetString("layout", std::string(layout));
        return body;
    };
    operation.done = "Successfully added monitor: " + ReadText(monitor.name);
    return RunCreate(*this, operation);
}

KyResult OrrSystem::CreateMonitorWall(const char* name) {
    CreateOperation operation;
    // Monitor walls are not embedded at login either, so this create names the collection's link
    // and the relation to find in it, as AddDataObject does.
    operation.link = GetLink(Rel("monitor_walls"));
    operation.fetchedAddRelation = Rel("add_monitor_wall");
    operation.unavailable = "Unable to add monitor wall, action unavailable";
    operation.missing = [&] {
        return NameText(name).empty() ? "Unable to add monitor wall, no name present" : std::string();
    };
    operation.body = [&] {
        NewJsonObject body;
        body.SetString("_type", "NewMonitorWall");
        body.SetString("name", name);
        return body;
    };
    operation.done = "Successfully added monitor wall: " + NameText(name);
    return RunCreate(*this, operation);
}

KyResult OrrSystem::GetAutoUnlockTime(int32_t& autoUnlockTime) {
    return PerformAndRead({GetLink(Rel("bookmarks")), kHttpGet, std::string(),
                           "Unable to get auto-unlock time, action unavailable", std::string()},
                          "Unable to get auto-unlock time", [&](const JsonObject& bookmarks) {
                              autoUnlockTime = bookmarks.GetInt("auto_unlock");
                              return Ok;
                          });
}

KyResult OrrSystem::InsertEvent(KyNewEvent& event) {
    CreateOperation operation;
    operation.link = EmbeddedAddLink(*this, Rel("events"), Rel("add_event"));
    operation.unavailable = "Unable to insert event, action unavailable";
    // Only a positive property count with a null array is refused here, and the body relies on
    // that when it reads the entries.
    operation.missing = [&] {
        return MissingArray(event.properties, event.propertySize)
                   ? "Unable to insert event, no properties present in the new event"
                   : std::string();
    };
    operation.body = [&] {
        NewJsonObject body = CreateBody("NewEvent", EventMembers(), event);
        if (event.propertySize > 0) {
            NewJsonObject properties;
            for (int32_t i = 0; i < event.propertySize; ++i)
                properties.SetString(ReadText(event.properties[i].key), ReadText(event.properties[i].value));
            body.SetObject("properties", properties);
        }
        return body;
    };
    operation.done = "Successfully inserted event: " + ReadText(event.situationType);
    return RunCreate(*this, operation);
}

KyResult OrrSystem::SetAutoUnlockTime(int32_t autoUnlockTime) {
    const std::string unavailable = "Unable to set property, action unavailable";
    // Two requests are needed: the GET supplies the "edit" link, and the PATCH sent to that link
    // carries the one changed member. The inner result is returned through the handler, so the
    // caller learns whether the change itself worked, not merely the fetch. Both steps share the
    // same unavailable text.
    return Perform({GetLink(Rel("bookmarks")), kHttpGet, std::string(), unavailable, std::string()},
                   [&](const HttpResponse& bookmarks) {
                       NewJsonObject body;
                       body.SetInt("auto_unlock", autoUnlockTime);
                       return Perform({bookmarks.GetJson().GetLink("edit"), kHttpPatch, body.GetText(), unavailable,
                                       "Set property: " + body.GetText()});
                   });
}

// ---- the system's own record ----

KyResult OrrSystem::FillStruct(KySystem& system, const JsonObject& document) {
    // Used for a login document as well as for a refresh, so the public id and name are read from
    // the same two members each time.
    CopyText(system.id, document.GetString("id"));
    CopyText(system.name, document.GetString("name"));
    return Ok;
}

KyResult OrrSystem::Refresh(KySystem& system) {
    HttpResponse response;
    const KyResult result = GetSelf(response);
    if (result != Ok) return result;
    // The reply is the only source of the record here: without a document the record
    // stays as it was, as after a failed read.
    if (!HoldsDocument(response)) {
        NoDocument("Unable to refresh", LogSite(), Warning);
        return Ok;
    }
    return FillStruct(system, response.GetJson());
}

KyResult OrrSystem::Refresh(LogSite /*site*/) {
    HttpResponse response;
    return GetSelf(response);
}

KyResult OrrSystem::GetSelf(HttpResponse& response) {
    // The "self" link comes from the system's own document. Without one no request is sent and
    // ActionUnavailable is returned.
    const std::string link = GetLink("self");
    if (link.empty()) return ActionUnavailable;
    HttpRequest request;
    request.SetPath(link);
    Send(response, request);
    return response.IsSuccess() ? Ok : response.GetResult();
}

// Returns a copy, so the caller can keep the text after the lock is released and the connection
// replaced. Without a connection the text is empty. std::mutex is not recursive, so GetConnection,
// called with the lock held, must not take systemLock_ itself.
std::string OrrSystem::CopyToken() {
    std::lock_guard<std::mutex> guard(systemLock_);
    const Orrery::ConnectionPtr connection = GetConnection();
    return connection ? ReadText(connection->Record().authToken) : std::string();
}

// ---- internal notifications ----

void OrrSystem::SetInternalCallback(KyInternalNotificationCallback callback) {
    // The lock pairs with the one in SendInternalNotification, since the callback can be set on
    // one thread while another is about to send. Null stands for stopped.
    std::lock_guard<std::mutex> guard(systemLock_);
    internalCallback_ = callback;
}

KyResult OrrSystem::StartInternalNotifications(KyInternalNotificationCallback callback) {
    SetInternalCallback(callback);
    return KY_LOG(Ok, "Started internal notifications", Info);
}

KyResult OrrSystem::StopInternalNotifications() {
    // A sender that copied the callback before this line still completes its call, so a callback
    // may run once more shortly after the stop.
    SetInternalCallback(nullptr);
    return KY_LOG(Ok, "Stopped internal notifications", Info);
}

int OrrSystem::SendInternalNotification(int type) {
    // The pointer is copied under the lock and called after the inner block has released it. A
    // callback that stops notifications or deletes the system needs systemLock_ itself and would
    // deadlock if it were still held.
    KyInternalNotificationCallback callback = nullptr;
    {
        std::lock_guard<std::mutex> guard(systemLock_);
        callback = internalCallback_;
    }
    if (callback == nullptr) return 0;
    // Allocated on the heap and not deleted here, so the receiving callback has to take charge of
    // it.
    auto* notification = new KyInternalNotification();
    CopyText(notification->id, NewUuidString());
    // The id is taken from systemId_ because this class has no reference to the public object.
    // Login sets it before starting the monitor, so notifications sent by the monitor carry it.
    CopyText(notification->systemId, systemId_);
    notification->type = type;
    // The callback may delete the system object: nothing of this object is used after it.
    return callback(notification);
}

// ---- event channel ----

KyResult OrrSystem::StartNotifications(KyEventCallback callback, KyCollection<IKySituation>& situations,
                                       bool userNotification) {
    std::vector<std::string> situationTypes;
    // The situations are reduced to their type texts first. If that fails, its result is returned
    // and no subscription is attempted.
    const KyResult typesRead = SituationTypesOf(situations, situationTypes);
    if (typesRead != Ok) return typesRead;
    return StartEventNotifications(*this, callback, situationTypes, userNotification);
}

KyResult OrrSystem::StopNotifications() { return StopEventNotifications(*this); }

// ---- connection monitor ----

void OrrSystem::StartMonitor() { monitor_.Start(*this); }

void OrrSystem::StopMonitor() {
    // The callback is dropped before the monitor is stopped, so a connection change noticed during
    // the stop finds no callback and reports nothing.
    SetInternalCallback(nullptr);
    monitor_.Stop();
}

// Asks for the system document and looks only at whether the status is a success; the content is
// ignored. An error reply therefore counts as a lost connection just as no reply does.
bool OrrSystem::CheckConnection() {
    HttpRequest request;
    request.SetMethod(kHttpGet);
    request.SetPath(SystemPath);
    HttpResponse response;
    Send(response, request, true);
    return response.IsSuccess();
}

void OrrSystem::ReconnectEventChannel() {
    // Subscribes again only while notifications are started; otherwise nothing is sent.
    if (WsClient* channel = GetExistingWsClient()) channel->Reconnect();
}

// ---- version check ----

std::string OrrSystem::GetSupportedVersion(const std::string& host, uint16_t port) {
    // The answer is one of three texts: the supported version, UnsupportedVersionText when the
    // list lacks it, or VersionErrorText when the request fails. Callers compare against these
    // constants, so a new outcome must be handled in CheckSupported and AskVersionText too. No
    // login is needed, since the request goes out anonymously to the given host and port.
    HttpRequest request;
    request.SetMethod(kHttpGet);
    request.SetPath(VersionsPath);
    request.GetHeaders()[AcceptHeader] = VersionsAcceptValue();
    HttpResponse response;
    SendAnonymous(response, request, host, port, true);
    if (!response.IsSuccess()) return VersionErrorText;
    return ListsSupportedVersion(response.GetJson()) ? SupportedApiVersion : UnsupportedVersionText;
}

KyResult OrrSystem::CheckSupported(const std::string& host, uint16_t port, bool& supported) {
    // Set before the request so that every early return leaves a definite false.
    supported = false;
    const std::string version = GetSupportedVersion(host, port);
    if (version == UnsupportedVersionText)
        return KY_LOG(UnsupportedVersion, "The KySDK does not support this version of Lumenhaven", Fatal);
    if (version == VersionErrorText) return KY_LOG(UnableToConnect, UnableToConnectText, Fatal);
    supported = true;
    return Ok;
}

// Entry point for checking a system without logging in. Null arguments are refused before the
// result is written, and exceptions are turned into a Failure result so that none reaches the
// caller.
KyResult CheckSupportedSystem(const char* host, uint16_t port, bool* supported) {
    if (host == nullptr || supported == nullptr)
        return KY_LOG(InvalidParameter, "Unable to check the system, host or result pointer is null", Warning);
    *supported = false;
    try {
        KY_LOG(Ok, "Checking if Lumenhaven system is supported", Info);
        // A temporary, unwired object is enough, because the version request needs neither
        // connection nor credentials.
        OrrSystem system;
        return system.CheckSupported(host, port, *supported);
    } catch (const std::exception& error) {
        *supported = false;
        return KY_LOG_EXCEPTION(Failure, "Unable to check the system", error, Error);
    } catch (...) {
        *supported = false;
        return KY_LOG(Failure, "Unable to check the system, unknown exception", Error);
    }
}

// ---- login ----

KyResult OrrSystem::LoginWithCredentials(const KyLoginInfo& info, std::unique_ptr<KySystem>& system) {
    // The result is passed on unchanged, since LoginToSystem treats UnableToConnect differently
    // from other failures.
    const KyResult result = Login(info, LoginWay::Credentials, system);
    if (result != Ok) return result;
    return KY_LOG(Ok, "Successfully logged in to " + ReadText(info.ipAddress), Info);
}

KyResult OrrSystem::LoginWithToken(const KyLoginInfo& info, std::unique_ptr<KySystem>& system) {
    const KyResult result = Login(info, LoginWay::Token, system);
    if (result != Ok) return result;
    return KY_LOG(Ok, "Successfully set authentication token", Info);
}

KyResult OrrSystem::Login(const KyLoginInfo& info, LoginWay way, std::unique_ptr<KySystem>& system) {
    std::string version;
    // The version is settled first, so credentials or a token are not sent to a system whose
    // version check failed.
    const KyResult versionResult = AskVersionText(info, version);
    if (versionResult != Ok) return versionResult;
    HttpResponse response;
    SendLoginRequest(info, way, response);
    if (!response.IsSuccess()) return KY_LOG(UnableToConnect, UnableToConnectText, Fatal);
    // The output stays empty on each return above; only BuildSystemObject assigns it, and only on
    // success.
    return BuildSystemObject(info, response, version, system);
}

// The version check, then a second version request for the login's version text. Only
// a listed "5.0" goes on: a second request that fails ends the login as the first one
// would, so that no later request names a version the system never offered.
KyResult OrrSystem::AskVersionText(const KyLoginInfo& info, std::string& version) {
    const std::string host = ReadText(info.ipAddress);
    bool supported = false;
    const KyResult check = CheckSupported(host, info.port, supported);
    if (check != Ok) return check;
    // The first check yields only a yes or no, so the text that Init later needs is asked for
    // again.
    version = GetSupportedVersion(host, info.port);
    if (version == UnsupportedVersionText) return UnsupportedVersion;
    // After the test above, the remaining unwanted answer is VersionErrorText, meaning that the
    // second request failed although the first had succeeded.
    if (version != SupportedApiVersion) return KY_LOG(UnableToConnect, UnableToConnectText, Fatal);
    return Ok;
}

void OrrSystem::SendLoginRequest(const KyLoginInfo& info, LoginWay way, HttpResponse& response) {
    HttpRequest request;
    request.SetMethod(kHttpGet);
    request.SetPath(SystemPath);
    // Exactly one kind of proof is sent: user name and password as headers, or an existing token
    // as a cookie. The rest of the request is the same for both.
    if (way == LoginWay::Credentials) {
        AddCredentialHeaders(request, ReadText(info.username), ReadText(info.password));
    } else {
        request.GetHeaders()[CookieHeader] = TokenCookieValue(ReadText(info.authToken));
    }
    request.GetHeaders()[AcceptHeader] = AcceptValue(SupportedApiVersion);
    request.GetQuery()["embed"] = EmbedQueryValue();
    // This object has no connection yet, so host, port and the SSL choice are taken from the login
    // record.
    SendAnonymous(response, request, ReadText(info.ipAddress), info.port, info.useSsl);
}

KyResult OrrSystem::BuildSystemObject(const KyLoginInfo& info, const HttpResponse& response,
                                      const std::string& version, std::unique_ptr<KySystem>& system) {
    const JsonObject& document = response.GetJson();
    // A reply without a system document (a body that is not JSON, empty, or cut off)
    // gives no system to work with, whatever its status said.
    if (!document.HasContent()) return KY_LOG(UnableToConnect, UnableToConnectText, Fatal);
    auto made = std::make_unique<KySystem>();
    OrrSystem& resource = made->GetResource();
    // The public id must be filled before SetSystemId copies it to the resource further down.
    resource.FillStruct(*made, document);
    // The cookie named auth_token when the reply sets several; else the first cookie.
    const std::string token = AuthTokenOrFirstCookie(response.GetHeader().GetSetCookie());
    KyLoginInfo record;
    // The record holds the password and the token and is wiped when this function returns. Init
    // therefore has to keep its own copy of what it needs, not a pointer to the record.
    ClearedOnExit clearRecord(record);
    FillConnectionRecord(record, info, token);
    // If Init fails, the half-built object is destroyed on return and the caller's pointer stays
    // untouched.
    if (resource.Init(record, document, version) != Ok) return KY_LOG(UnableToConnect, UnableToConnectText, Fatal);
    resource.SetSystemId(ReadText(made->id));
    // Started last, once connection and system id are in place, because the monitor may use both
    // straight away.
    resource.StartMonitor();
    system = std::move(made);
    return Ok;
}

// Public entry of the login. On success the caller receives a raw pointer and owns the object
// behind it; on failure the pointer is not written.
KyResult LoginToSystem(const KyLoginInfo* callerInfo, IKySystem** system) {
    if (callerInfo == nullptr || system == nullptr)
        return KY_LOG(InvalidParameter, "Unable to login, the login record or the system pointer is null", Warning);
    KyLoginInfo info(*callerInfo);  // texts read no further than their fields
    ClearedOnExit clearInfo(info);
    // Declared outside the try block so that the handlers can still reach an object finished
    // before the exception was thrown.
    std::unique_ptr<KySystem> made;
    try {
        KY_LOG(Ok, "Attempting to login to " + ReadText(info.ipAddress), Info);
        // The token is sent as a cookie header, and an HTTP header line ends at a line break, so
        // such a token could not be carried as one value. The test comes before the choice of
        // login way, so it also applies when user name and password are given.
        if (HoldsLineBreak(ReadText(info.authToken)))
            return KY_LOG(LoginFailed, "System login failed, the auth token holds a line break", Fatal);
        OrrSystem login;
        // Credentials take precedence, but only as a pair. A user name without a password falls
        // through to the token, and with an empty token as well the login ends as missing
        // credentials.
        if (info.username[0] != '\0' && info.password[0] != '\0') {
            const KyResult result = login.LoginWithCredentials(info, made);
            // Returned as it is, since the connection failure was logged where it occurred and
            // should not be reported as wrong credentials.
            if (result == UnableToConnect) return result;
            if (result != Ok) return KY_LOG(LoginFailed, "System login failed, invalid credentials", Fatal);
        } else if (info.authToken[0] == '\0') {
            return KY_LOG(LoginFailed, "System login failed, credentials or auth token missing", Fatal);
        } else if (login.LoginWithToken(info, made) != Ok) {
            return KY_LOG(LoginFailed, "System login failed, invalid auth token", Fatal);
        }
        *system = made.release();
        return Ok;
    } catch (const std::exception& error) {
        // The exception can come after the object was built, for example from the success log
        // line. Resetting destroys it, which also stops its monitor, before the failure is
        // returned.
        made.reset();
        return KY_LOG_EXCEPTION(Failure, "System login failed", error, Error);
    } catch (...) {
        made.reset();
        return KY_LOG(Failure, "System login failed, unknown exception", Error);
    }
}

}  // namespace Orrery
}  // namespace KySdk

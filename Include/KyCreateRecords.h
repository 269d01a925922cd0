#pragma once
// The records that the system object's create operations take. The caller fills one and
// passes it by reference; the library reads it during the call and keeps nothing of it
// (only CreateExport writes into its record: the default name).
//
// A text member counts as set when its first byte is not NUL; it is read no further
// than its own field, so a text that fills its field without a terminator is cut there.
// Counted arrays are a count and a pointer to that many records side by side; the
// pointer is read only when the count is greater than 0, and a null pointer with such a
// count (or a null text pointer where a text is needed) is refused with
// InvalidParameter, nothing sent. A new record is all zero.
#include <cstdint>

#include "IKyRule.h"
#include "IKyScheduleTrigger.h"
#include "IKyTimeTable.h"
#include "IKyUserInfo.h"
#include "KyCommonTypes.h"
#include "KyEnumerations.h"

namespace KySdk {

// A new bookmark (AddBookmark). A locked bookmark also locks the recording between its
// lock start and end times.
struct KyNewBookmark {
    bool isLocked = false;          // create a bookmark whose recording is locked
    char dataSourceId[1024] = {};   // "data_source_id"; required
    char description[255] = {};     // "description"; sent only when set
    char groupId[64] = {};          // "group_id"; sent only when set
    char lockEndTime[64] = {};      // "end_time"; required and sent only when locked
    char lockStartTime[64] = {};    // "start_time"; required and sent only when locked
    char name[64] = {};             // "name"; sent only when set
    char time[64] = {};             // "time": the bookmarked moment, UTC; required
};

// A new data object (AddDataObject): a text stored on the server under a client type.
struct KyNewDataObject {
    bool isPrivate = false;       // true: private to the logged-in user; false: public
    char clientType[64] = {};     // "client_type"; always sent, also when empty
    char* data = nullptr;         // "data": the NUL-terminated text to store; must not be null
};

// A new manual recording (AddManualRecording).
struct KyNewManualRecording {
    char dataSourceId[1024] = {};  // "data_source_id"; required
    int32_t postRecord = 0;        // "post_record", in the server's unit
    int32_t preRecord = 0;         // "pre_record", in the server's unit
};

// One clip of a new export (not the clip record that an export object carries).
struct KyNewExportClip {
    char dataEncodingId[64] = {};   // "data_encoding_id"; sent only when set
    char dataSourceId[1024] = {};   // "data_source_id"; required
    char endTime[64] = {};          // "end_time", UTC; required
    char startTime[64] = {};        // "start_time", UTC; required
};

// A new export (CreateExport).
struct KyNewExport {
    // "name"; when empty, CreateExport writes the default name "KySdk_" followed by the
    // UTC time of the call (20240131T235959) here and sends that.
    char name[64] = {};
    char password[64] = {};                           // "protect"; sent only when set; never logged
    int32_t exportClipSize = 0;                        // number of clips; 0 or less is refused
    KyExportFormat format = KyExportFormat::kUnknown;  // "format"; kUnknown is refused, any other but kMkvZip is MP4
    KyNewExportClip* exportClips = nullptr;            // "export_clips", in export order
};

// A new device (AddDevice).
struct KyNewDevice {
    bool autoCommission = false;   // "auto_commission"; always sent
    char driverType[64] = {};      // "driver_type"; sent only when set
    char id[64] = {};              // "id"; sent only when set
    char ip[64] = {};              // "ip"; required
    char model[64] = {};           // "model"; sent only when set
    char name[64] = {};            // "name"; sent only when set
    char password[64] = {};        // "password": the device's; sent only when set; never logged
    char serial[64] = {};          // "serial"; sent only when set
    char username[64] = {};        // "username": the device's; sent only when set
    char vendor[64] = {};          // "vendor"; sent only when set
    char version[64] = {};         // "version"; sent only when set
    int32_t port = 0;              // "port"; sent only when greater than 0
    // "type"; kUnknown (13) is refused. Note that a new record holds kKy (0), a real kind.
    KyDeviceType type = KyDeviceType::kKy;
};

// A new monitor (CreateMonitor).
struct KyNewMonitor {
    char deviceId[64] = {};   // "device_id": the device that drives it; always sent
    char name[64] = {};       // "name"; required
    int32_t number = 0;       // "number"; always sent
    KyMonitorLayout layout = KyMonitorLayout::k1x1;  // "layout"; a value outside the table sends none
};

// A new user account (AddUser).
struct KyNewUser {
    bool changePassword = false;     // "change_password": the user is to change the password
    char domain[64] = {};            // "domain"; sent only when set
    char email[256] = {};            // "email"; sent only when set
    char employeeId[64] = {};        // "employee_id"; sent only when set
    char firstName[64] = {};         // "first_name"; sent only when set
    char lastName[64] = {};          // "last_name"; sent only when set
    char name[64] = {};              // "name": the account's user name; required
    char note[1024] = {};            // "note"; sent only when set
    char password[64] = {};          // "password"; required; never logged
    int32_t phoneNumberSize = 0;     // number of records in `phoneNumbers`
    KyPhoneNumber* phoneNumbers = nullptr;  // "phone_numbers"; sent only when the count is at least 1
};

// A new tag (AddTag). The flags choose the kind of tag; neither is sent.
struct KyNewTag {
    bool isFolder = false;    // a folder tag
    bool isPublic = false;    // when not a folder: public; otherwise private to the logged-in user
    char name[64] = {};       // "name"; required
    char parentId[64] = {};   // "parent_id": the parent tag; sent only when set
};

// A new rule (AddRule): a script with the triggers it acts on and the time tables it
// names.
struct KyNewRule {
    bool enabled = false;            // "enabled"; always sent
    char name[64] = {};              // "name"; sent only when set
    char* script = nullptr;          // "script": NUL-terminated; sent only when not null and not empty
    // "timetable_ids": timeTableIdSize pointers to NUL-terminated ids, sent in order when
    // the count is greater than 0; a null pointer or a null id is refused.
    char** timeTableIds = nullptr;
    int32_t timeTableIdSize = 0;     // number of entries in `timeTableIds`
    int32_t triggerSize = 0;         // number of records in `triggers`
    // "triggers": triggerSize records side by side (not pointers), sent in order when the
    // count is greater than 0; each source reference keeps its resource type.
    KyRuleTrigger* triggers = nullptr;
};

// A new schedule (AddSchedule): a recording action with its schedule triggers.
struct KyNewSchedule {
    bool allDataSources = false;     // "all_data_sources"; always sent
    char id[64] = {};                // "id"; sent only when set
    char name[64] = {};              // "name"; sent only when set
    int32_t scheduleTriggerSize = 0; // number of records in `scheduleTriggers`
    // "schedule_triggers": always sent, empty when the count is 0 or less. Each trigger
    // sends "event" always and its other texts and numbers only when set (or above 0).
    KyNewScheduleTrigger* scheduleTriggers = nullptr;
    // "action": kEventSourceRecord sends "eventsourcerecord", any other value "record";
    // kUnknown is refused.
    KyScheduleAction action = KyScheduleAction::kUnknown;
};

// A new situation (AddSituation): the definition of one kind of event. Every member is
// sent except `name` and `sourceDeviceId` when they are empty.
struct KyNewSituation {
    bool ackNeeded = false;          // "ack_needed"
    bool audibleNotify = false;      // "audible_notify"
    bool expandBanner = false;       // "expand_banner"
    bool log = false;                // "log"
    bool notify = false;             // "notify"
    bool popupBanner = false;        // "popup_banner"
    char name[128] = {};             // "name"; sent only when set
    char sourceDeviceId[64] = {};    // "source_device_id"; sent only when set
    char type[128] = {};             // "type": the situation type, sent also when empty
    int32_t audibleLoopDelay = 0;    // "audible_loop_delay"
    int32_t audiblePlayCount = 0;    // "audible_play_count"
    int32_t autoAcknowledge = 0;     // "auto_ack"
    int32_t severity = 0;            // "severity"
    int32_t snoozeIntervalSize = 0;  // number of entries in `snoozeIntervals`
    int32_t* snoozeIntervals = nullptr;  // "snooze_intervals"; sent only when the count is greater than 0
};

// A new time table (AddTimeTable): weekly time ranges between two dates.
struct KyNewTimeTable {
    char endDate[64] = {};           // "end_date"; sent only when set
    char id[64] = {};                // "id"; sent only when set
    char name[64] = {};              // "name"; required
    char startDate[64] = {};         // "start_date"; sent only when set
    int32_t weeklyTimeRangeSize = 0; // number of records in `weeklyTimeRanges`
    // "weekly_time_ranges": weeklyTimeRangeSize records side by side, sent when the count
    // is at least 1; "to" and "from" are read up to 8 bytes each.
    KyWeeklyTimeRange* weeklyTimeRanges = nullptr;
};

// A new event (InsertEvent), such as one that the caller's application has detected.
struct KyNewEvent {
    char generatorDeviceId[64] = {};  // "generator_device_id"; sent only when set
    char id[64] = {};                 // "id"; sent only when set
    char situationType[128] = {};     // "situation_type"; always sent
    char sourceDeviceId[64] = {};     // "source_device_id"; always sent
    char time[64] = {};               // "time", UTC; always sent
    int32_t propertySize = 0;         // number of records in `properties`
    // "properties": one text member per record (a later key replaces an earlier one);
    // sent only when the count is greater than 0.
    KyKeyValue* properties = nullptr;
};

}  // namespace KySdk

#pragma once
// A schedule trigger: for one event type of a schedule, its time table, its pre- and
// post-trigger times, its time-out, its frame rate and its event properties; and the
// record that adds one to a schedule.
#include <cstdint>

#include "KyCommonTypes.h"
#include "KyEnumerations.h"
#include "KyResult.h"

namespace KySdk {

// A new schedule trigger, filled by the caller for IKySchedule::AddScheduleTrigger (and
// the schedules that the system object creates). The library reads it during the call
// and keeps nothing; each text is read only up to its field's size. A new record is all
// zero.
struct KyNewScheduleTrigger {
    char event[128] = {};           // "event": the event type
    char id[64] = {};               // "id"
    char timeTableId[64] = {};      // "timetable_id": the id of the trigger's time table
    int32_t eventPropertySize = 0;  // the number of records in `eventProperties`
    int32_t postTrigger = 0;        // "post_trigger"
    int32_t preTrigger = 0;         // "pre_trigger"
    int32_t timeout = 0;            // "timeout"
    // "event_properties": an array of eventPropertySize records (not pointers), each sent
    // as one text member, its key naming its value.
    KyKeyValue* eventProperties = nullptr;
    KyFramerate framerate = KyFramerate::kUnknown;  // "framerate"
};

// One trigger of a schedule. Texts are cut to their field size less one byte and end
// with a NUL.
//
// Setters send one change to the server and, when it is accepted, read the trigger
// again: Ok; ActionUnavailable when the trigger cannot be edited; InvalidParameter,
// sending nothing, for a value that cannot be sent; else the server's result, with the
// record unchanged. SetFramerate and SetEventProperties differ where they say.
//
// The caller owns every trigger it receives and releases it with Delete.
class IKyScheduleTrigger {
public:
    char event[128];            // "event": the event type
    char id[64];                // "id"
    char timeTableId[64];       // "timetable_id"
    int32_t eventPropertySize;  // the number of entries in `eventProperties`
    int32_t postTrigger;        // "post_trigger", as the server gives it
    int32_t preTrigger;         // "pre_trigger", as the server gives it
    int32_t timeout;            // "timeout", as the server gives it
    // "event_properties": one record per member, in ascending order of the member names;
    // the value is the member's JSON text, so a text value keeps its double quotes. Null
    // when there are none. Owned by the trigger.
    KyKeyValue** eventProperties;
    KyFramerate framerate;      // "framerate"; kUnknown for a text it does not know

    // Destroys the object (and the properties it owns) and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the trigger on the server; the object stays and is still released with
    // Delete. Ok; ActionUnavailable when it cannot be deleted; else the server's result.
    virtual KyResult DeleteScheduleTrigger() = 0;
    // Reads the trigger again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Replaces the event properties with the `count` records of `properties`, each sent
    // as one text member: its key names it and its value is sent as the text it holds (so
    // a value read from `eventProperties`, which is JSON text, goes back with its double
    // quotes as part of the text). InsufficientSize, sending nothing and logging nothing,
    // for a count below 1; InvalidParameter for null records. The caller keeps them.
    virtual KyResult SetEventProperties(const KyKeyValue* properties, int32_t count) = 0;
    // Sets the event type. InvalidParameter for a null text.
    virtual KyResult SetEventType(const char* event) = 0;
    // Sets the frame rate. InvalidParameter, sending nothing, for kUnknown or a value
    // outside KyFramerate; Failure (not the server's result) when the change fails.
    virtual KyResult SetFramerate(KyFramerate framerate) = 0;
    // Sets the post-trigger time.
    virtual KyResult SetPostTrigger(int32_t postTrigger) = 0;
    // Sets the pre-trigger time.
    virtual KyResult SetPreTrigger(int32_t preTrigger) = 0;
    // Sets the time-out.
    virtual KyResult SetTimeout(int32_t timeout) = 0;
    // Sets the id of the trigger's time table. InvalidParameter for a null text.
    virtual KyResult SetTimeTableId(const char* timeTableId) = 0;

protected:
    // Schedule triggers are released with Delete only.
    virtual ~IKyScheduleTrigger() = default;
};

}  // namespace KySdk

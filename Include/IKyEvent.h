#pragma once
// An event: one occurrence of a situation on the system, and the callback through which
// the event channel delivers events.
#include <cstdint>

#include "KyCommonTypes.h"
#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One event. Texts are cut to their field size less one byte and end with a NUL.
//
// An event from the system's event collection is complete. An event delivered by the
// event channel carries only ackTime, ackUser, generatorDeviceId, id, situationType,
// sourceDeviceId, sourceUserName, time, severity, ackState and the properties; the other
// members stay empty or 0 until Refresh.
//
// The caller owns every event it receives, the ones handed to its event callback too, and
// releases each with Delete.
class IKyEvent {
public:
    bool initial;                   // "initial"
    bool audibleNotify;             // "audible_notify"
    char ackClientId[64];           // "ack_client_id"
    char ackClientName[256];        // "ack_client_name"
    char ackTime[256];              // "ack_time", a UTC time text
    char ackUser[256];              // "ack_user"
    char generatorDeviceId[64];     // "generator_device_id"
    char generatorDeviceName[256];  // "generator_device_name"
    char id[64];                    // "id"
    char situationName[128];        // "situation_name"
    char situationType[128];        // "situation_type", the type text of its situation
    char sourceClientId[64];        // "source_client_id"
    char sourceDeviceId[64];        // "source_device_id"
    char sourceDeviceName[256];     // "source_device_name"
    char sourceUserName[64];        // "source_user_name"
    char time[64];                  // "time", a UTC time text
    int32_t propertySize;           // the number of records in `properties`
    int32_t wakeup;                 // "wakeup"
    int16_t severity;               // "severity": the low 16 bits of the server's number
    KyAckState ackState;            // "ack_state"; kUnknown for a text it does not know
    // One record per member of "properties", in ascending order of the member names;
    // null when there are none. Owned by the event.
    KyKeyValue** properties;

    // Acknowledges the event on the server. The record is not re-read (Refresh shows the
    // new state). Ok; ActionUnavailable when the event offers no acknowledgement; else
    // the server's result.
    virtual KyResult Acknowledge() = 0;
    // Destroys the event and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Hands out the device that generated the event, which the caller owns. Ok;
    // ActionUnavailable without such a link; Failure when the request fails.
    virtual KyResult GetGeneratorDevice(IKyDevice*& device) = 0;
    // Hands out the event's situation, which the caller owns. Results as above.
    virtual KyResult GetSituation(IKySituation*& situation) = 0;
    // Hands out the device that the event concerns, which the caller owns. Results as above.
    virtual KyResult GetSourceDevice(IKyDevice*& device) = 0;
    // Hands out the user the event came from, which the caller owns. Results as above.
    virtual KyResult GetSourceUser(IKyUser*& user) = 0;
    // Reads the event again from the server and fills the record. Always Ok: when the
    // read fails the record is filled again from what the event already holds.
    virtual KyResult Refresh() = 0;
    // Silences the event with the given wakeup value. The record is not re-read. Ok;
    // ActionUnavailable when the event offers no silencing; else the server's result.
    virtual KyResult Silence(int32_t wakeup) = 0;

protected:
    // Events are released with Delete only.
    virtual ~IKyEvent() = default;
};

// Receives each event of the event channel on a thread of the channel, one event at a
// time and in the order of arrival. The callback owns the event and releases it with
// IKyEvent::Delete. It must return promptly and must not delete the system object.
using KyEventCallback = void (*)(IKyEvent* event);

}  // namespace KySdk

#pragma once
// A situation: the system's definition of one kind of event (its type text, severity and
// its settings for logging, notification, banners, sound, acknowledgement and snoozing).
#include <cstdint>

#include "IKyNotification.h"
#include "KyCollection.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One situation. Texts are cut to their field size less one byte and end with a NUL.
//
// `type` is the text that identifies the kind of event: every event of the situation
// carries it as its situationType, and an event subscription filtered by situations
// (IKySystem::StartNotifications) sends the types of its situations.
//
// Collection operations follow the two-call protocol of KyCollection. Setters change the
// value on the server and then read the situation again; they return Ok,
// ActionUnavailable when the situation cannot be edited, or the server's result, and a
// failed setter leaves the record as it was. The caller owns the situation and releases
// it with Delete.
class IKySituation {
public:
    bool ackNeeded;               // "ack_needed"
    bool audibleNotify;           // "audible_notify"
    bool expandBanner;            // "expand_banner"
    bool log;                     // "log"
    bool notify;                  // "notify"
    bool popupBanner;             // "popup_banner"
    char name[128];               // "name"
    char servicePropertyId[64];   // "service_property_id"
    char serviceType[64];         // "service_type"
    char sourceDeviceId[64];      // "source_device_id"
    char type[128];               // "type", the situation type
    // The ids of the situation's notifications ("notification_ids"), each its own
    // NUL-terminated text, whole; null when there are none. Owned by the situation and
    // valid until its next Refresh or its deletion.
    char** notificationIds;
    int32_t autoAcknowledge;      // "auto_ack", as the server gives it
    int32_t audibleLoopDelay;     // "audible_loop_delay"
    int32_t audiblePlayCount;     // "audible_play_count"
    int32_t notificationIdSize;   // the number of entries in notificationIds
    int32_t severity;             // "severity"
    int32_t snoozeIntervalSize;   // the number of entries in snoozeIntervals
    // "snooze_intervals" in the server's order and unit; null when there are none. Owned
    // like notificationIds.
    int32_t* snoozeIntervals;

    // Creates a notification of this situation and hands it out in `notification`, which
    // the caller then owns (left as it was after any failure). Ok; ActionUnavailable when
    // the situation offers no notifications to add to; InvalidParameter when roleIdSize
    // is above 0 and roleIds or one of its first roleIdSize entries is null (judged
    // first: nothing is sent); Failure when the server's reply holds no document; else
    // the server's result.
    virtual KyResult AddNotification(KyNewNotification& newNotification, IKyNotification*& notification) = 0;
    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the situation on the server; this object stays alive. Ok;
    // ActionUnavailable when it cannot be deleted; else the server's result.
    virtual KyResult DeleteSituation() = 0;
    // Lists the devices linked to the situation; the caller owns each device.
    virtual KyResult GetLinkedResources(KyCollection<IKyDevice>& collection) = 0;
    // Lists the data sources linked to the situation; the caller owns each data source.
    virtual KyResult GetLinkedResources(KyCollection<IKyDataSource>& collection) = 0;
    // Lists the situation's notifications; the caller owns each notification.
    virtual KyResult GetNotifications(KyCollection<IKyNotification>& collection) = 0;
    // Links the device to the situation. Ok; ActionUnavailable when the situation offers
    // no linking; else the server's result.
    virtual KyResult LinkResource(IKyDevice& device) = 0;
    // Links the data source to the situation. Results as above.
    virtual KyResult LinkResource(IKyDataSource& dataSource) = 0;
    // Reads the situation again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Sets whether events of the situation need acknowledgement (setter).
    virtual KyResult SetAckNeeded(bool ackNeeded) = 0;
    // Sets the delay between repetitions of the sound (setter).
    virtual KyResult SetAudibleLoopDelay(int32_t audibleLoopDelay) = 0;
    // Sets how often the sound is played (setter).
    virtual KyResult SetAudiblePlayCount(int32_t audiblePlayCount) = 0;
    // Sets whether the situation notifies audibly (setter).
    virtual KyResult SetAudibleNotify(bool audibleNotify) = 0;
    // Sets the automatic acknowledgement (setter).
    virtual KyResult SetAutoAcknowledge(int32_t autoAcknowledge) = 0;
    // Sets whether the banner expands (setter).
    virtual KyResult SetExpandBanner(bool expandBanner) = 0;
    // Sets whether events of the situation are logged (setter).
    virtual KyResult SetLog(bool log) = 0;
    // Sets whether the situation notifies (setter).
    virtual KyResult SetNotify(bool notify) = 0;
    // Sets whether a banner pops up (setter).
    virtual KyResult SetPopupBanner(bool popupBanner) = 0;
    // Renames the situation (setter); InvalidParameter for a null name, nothing sent.
    virtual KyResult SetName(const char* name) = 0;
    // Sets the severity (setter).
    virtual KyResult SetSeverity(int32_t severity) = 0;
    // Sets the snooze intervals to the first `count` values of `intervals`, in order
    // (setter). InsufficientSize for a count of 0 or less and InvalidParameter for null
    // intervals, nothing sent either way.
    virtual KyResult SetSnoozeIntervals(const int32_t* intervals, int32_t count) = 0;
    // Unlinks the device from the situation. Ok; ActionUnavailable when the situation
    // offers no unlinking; else the server's result.
    virtual KyResult UnlinkResource(IKyDevice& device) = 0;
    // Unlinks the data source from the situation. Results as above.
    virtual KyResult UnlinkResource(IKyDataSource& dataSource) = 0;

protected:
    // Situations are released with Delete only.
    virtual ~IKySituation() = default;
};

}  // namespace KySdk

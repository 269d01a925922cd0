#pragma once
// The system object: the root of everything a caller reaches after KySystemLogin.
#include <cstdint>

#include "IKyDataSource.h"
#include "IKyEvent.h"
#include "KyCollection.h"
#include "KyCreateRecords.h"
#include "KyForward.h"
#include "KyInternalNotification.h"
#include "KyResult.h"

namespace KySdk {

// One logged-in system. Texts are cut to 63 bytes and end with a NUL.
//
// Collection operations follow the two-call protocol of KyCollection and return
// ActionUnavailable when the system does not offer that collection. Related-object
// getters hand out a new object that the caller owns and return Ok, ActionUnavailable
// when the system has no link to it, or Failure when its request fails. The create
// operations return Ok; ActionUnavailable when the system offers no way to create that
// kind; InvalidParameter when a required member of the record is missing; else the
// server's result. They read their record during the call and keep nothing of it.
//
// Objects obtained through the system object are independent of it and stay usable
// after it is deleted. The caller releases the system object with Delete, never from
// within one of its own callbacks.
class IKySystem {
public:
    char id[64];    // "id"
    char name[64];  // "name"

    // Acknowledges every event that waits for acknowledgement.
    virtual KyResult AcknowledgeAllEvents() = 0;
    // Creates a bookmark.
    virtual KyResult AddBookmark(KyNewBookmark& bookmark) = 0;
    // Creates a data object.
    virtual KyResult AddDataObject(KyNewDataObject& dataObject) = 0;
    // Adds a device.
    virtual KyResult AddDevice(KyNewDevice& device) = 0;
    // Creates a drawing with the given name.
    virtual KyResult AddDrawing(const char* name) = 0;
    // Starts a manual recording and hands out its object, which the caller owns; Ok without
    // an object when the server names no address for it, Failure when it cannot be read back.
    virtual KyResult AddManualRecording(KyNewManualRecording& recording,
                                        IKyManualRecording*& manualRecording) = 0;
    // Creates a role with the given name.
    virtual KyResult AddRole(const char* name) = 0;
    // Creates a rule; InvalidParameter for a counted array or time-table id that is null.
    virtual KyResult AddRule(KyNewRule& rule) = 0;
    // Creates a schedule; InvalidParameter for action kUnknown or a counted array that is null.
    virtual KyResult AddSchedule(KyNewSchedule& schedule) = 0;
    // Creates a situation.
    virtual KyResult AddSituation(KyNewSituation& situation) = 0;
    // Creates a tag.
    virtual KyResult AddTag(KyNewTag& tag) = 0;
    // Creates a time table; InvalidParameter without a name or for counted ranges that are null.
    virtual KyResult AddTimeTable(KyNewTimeTable& timeTable) = 0;
    // Creates a user.
    virtual KyResult AddUser(KyNewUser& user) = 0;
    // Creates an export and hands out its object, which the caller owns; `exportItem` is
    // null after any failure; Failure when the server refuses it or it cannot be read back. Writes the
    // default name into an unnamed record.
    virtual KyResult CreateExport(KyNewExport& exportRecord, IKyExport*& exportItem) = 0;
    // Creates a monitor.
    virtual KyResult CreateMonitor(KyNewMonitor& monitor) = 0;
    // Creates a monitor wall with the given name.
    virtual KyResult CreateMonitorWall(const char* name) = 0;
    // Stops the monitor thread, closes the event channel, destroys the object and releases
    // its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Lists the system's alarm inputs.
    virtual KyResult GetAlarmInputs(KyCollection<IKyAlarmInput>& collection) = 0;
    // Writes the bookmark auto-unlock time, in the server's unit (0 after any failure).
    virtual KyResult GetAutoUnlockTime(int32_t& autoUnlockTime) = 0;
    // Lists the system's bookmarks.
    virtual KyResult GetBookmarks(KyCollection<IKyBookmark>& collection) = 0;
    // Hands out the cluster configuration.
    virtual KyResult GetClusterConfig(IKyConfiguration::Cluster*& cluster) = 0;
    // Hands out the user who is logged in.
    virtual KyResult GetCurrentUser(IKyUser*& user) = 0;
    // Lists the system's data objects.
    virtual KyResult GetDataObjects(KyCollection<IKyDataObject>& collection) = 0;
    // Lists the system's data sources.
    virtual KyResult GetDataSources(KyCollection<IKyDataSource>& collection) = 0;
    // Lists the system's data storages.
    virtual KyResult GetDataStorages(KyCollection<IKyDataStorage>& collection) = 0;
    // Lists the system's device assignments.
    virtual KyResult GetDeviceAssignments(KyCollection<IKyDeviceAssignment>& collection) = 0;
    // Lists the system's devices.
    virtual KyResult GetDevices(KyCollection<IKyDevice>& collection) = 0;
    // Lists the system's drawings.
    virtual KyResult GetDrawings(KyCollection<IKyDrawing>& collection) = 0;
    // Lists the system's drivers.
    virtual KyResult GetDrivers(KyCollection<IKyDriver>& collection) = 0;
    // Lists the system's events.
    virtual KyResult GetEvents(KyCollection<IKyEvent>& collection) = 0;
    // Lists the system's exports.
    virtual KyResult GetExports(KyCollection<IKyExport>& collection) = 0;
    // Hands out the device that hosts the system.
    virtual KyResult GetHostDevice(IKyDevice*& device) = 0;
    // Lists the system's manual recordings.
    virtual KyResult GetManualRecordings(KyCollection<IKyManualRecording>& collection) = 0;
    // Lists the system's monitors.
    virtual KyResult GetMonitors(KyCollection<IKyMonitor>& collection) = 0;
    // Lists the system's monitor walls.
    virtual KyResult GetMonitorWalls(KyCollection<IKyMonitorWall>& collection) = 0;
    // Lists the system's relay outputs.
    virtual KyResult GetRelayOutputs(KyCollection<IKyRelayOutput>& collection) = 0;
    // Lists the system's roles.
    virtual KyResult GetRoles(KyCollection<IKyRole>& collection) = 0;
    // Lists the system's rules.
    virtual KyResult GetRules(KyCollection<IKyRule>& collection) = 0;
    // Lists the system's schedules.
    virtual KyResult GetSchedules(KyCollection<IKySchedule>& collection) = 0;
    // Lists the system's situations.
    virtual KyResult GetSituations(KyCollection<IKySituation>& collection) = 0;
    // Lists the system's tags.
    virtual KyResult GetTags(KyCollection<IKyTag>& collection) = 0;
    // Lists the system's time tables.
    virtual KyResult GetTimeTables(KyCollection<IKyTimeTable>& collection) = 0;
    // Lists the system's users.
    virtual KyResult GetUsers(KyCollection<IKyUser>& collection) = 0;
    // Inserts an event (for example one the caller's application detected).
    virtual KyResult InsertEvent(KyNewEvent& event) = 0;
    // Reads the system again and fills id and name. Ok; ActionUnavailable when the system
    // cannot be read again; else the server's result, with the record unchanged. A reply
    // without a document leaves the record unchanged too (Ok).
    virtual KyResult Refresh() = 0;
    // Sets the bookmark auto-unlock time.
    virtual KyResult SetAutoUnlockTime(int32_t autoUnlockTime) = 0;
    // Renames the system, then reads it again. Ok; InvalidParameter, nothing sent, for a
    // null name; ActionUnavailable when the system cannot be edited; else the result of
    // the change or of the read that follows it.
    virtual KyResult SetName(const char* name) = 0;
    // Sets the callback that receives connection-lost and connection-restored
    // notifications; null removes it. Always Ok.
    virtual KyResult StartInternalNotifications(KyInternalNotificationCallback callback) = 0;
    // Subscribes to the system's events of the situations' types (all types when the
    // collection is empty), with user notifications when userNotification is true, and
    // delivers each event to the callback (null: events are dropped). Replaces a running
    // subscription. Ok; ActionUnavailable when the system offers no event channel;
    // Failure when the subscription is refused; UnableToConnect when the channel cannot
    // be opened; InvalidParameter, with nothing sent, when `situations` counts situations
    // that its array does not hold (a null array or a null entry among the first
    // collectionSize). The situations are only read, and stay the caller's.
    virtual KyResult StartNotifications(KyEventCallback callback, KyCollection<IKySituation>& situations,
                                        bool userNotification) = 0;
    // Subscribes to every event, with user notifications. Results as above.
    virtual KyResult StartNotifications(KyEventCallback callback) = 0;
    // Removes the internal-notification callback. Always Ok.
    virtual KyResult StopInternalNotifications() = 0;
    // Closes the event channel (waits at most 5 seconds for it). Always Ok.
    virtual KyResult StopNotifications() = 0;

protected:
    // The system object is released with Delete only.
    virtual ~IKySystem() = default;

public:
    // Drops the connection: stops the monitor thread, closes the event channel and empties
    // id and name. Afterwards every operation that needs the server fails (most with
    // ActionUnavailable). Always Ok.
    virtual KyResult Clear() = 0;
};

}  // namespace KySdk

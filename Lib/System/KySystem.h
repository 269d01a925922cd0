/*
 * Callers work with this object after a login, but it holds little itself. The id and name they
 * read sit in the object, while connection, links, monitor and callbacks belong to the OrrSystem
 * behind resource_. Login makes the object first, copies id and name from the login document,
 * wires the resource through GetResource, starts its monitor and only then hands the object out as
 * an IKySystem. Operations that need the system therefore depend on that wiring having succeeded.
 */
#pragma once
// The public system object: the system's id and name, and every operation of
// IKySystem, each forwarded to the owned system resource or to the fetching templates.
#include <memory>

#include "IKySystem.h"
#include "System/OrrSystem.h"

namespace KySdk {

class KySystem : public IKySystem {
public:
    // An object with an unwired system resource and an empty id and name; login wires it.
    KySystem();
    ~KySystem() override;
    // Copying is ruled out because the object is the single owner of a resource with a running
    // monitor and an event channel. Two objects sharing one resource would both try to stop and
    // destroy it.
    KySystem(const KySystem&) = delete;
    KySystem& operator=(const KySystem&) = delete;

    KyResult AcknowledgeAllEvents() override;
    KyResult AddBookmark(KyNewBookmark& bookmark) override;
    KyResult AddDataObject(KyNewDataObject& dataObject) override;
    KyResult AddDevice(KyNewDevice& device) override;
    KyResult AddDrawing(const char* name) override;
    // The second argument is an output. A successful create whose reply carries no address for the
    // new recording still returns Ok and leaves the pointer as it was passed in, so callers should
    // set it to null beforehand.
    KyResult AddManualRecording(KyNewManualRecording& recording, IKyManualRecording*& manualRecording) override;
    KyResult AddRole(const char* name) override;
    KyResult AddRule(KyNewRule& rule) override;
    KyResult AddSchedule(KyNewSchedule& schedule) override;
    KyResult AddSituation(KyNewSituation& situation) override;
    KyResult AddTag(KyNewTag& tag) override;
    KyResult AddTimeTable(KyNewTimeTable& timeTable) override;
    KyResult AddUser(KyNewUser& user) override;
    // An empty name in the record is replaced by a generated one, written into the caller's own
    // record once the other checks have passed.
    KyResult CreateExport(KyNewExport& exportRecord, IKyExport*& exportItem) override;
    KyResult CreateMonitor(KyNewMonitor& monitor) override;
    KyResult CreateMonitorWall(const char* name) override;
    KyResult Delete() override;
    KyResult GetAlarmInputs(KyCollection<IKyAlarmInput>& collection) override;
    KyResult GetAutoUnlockTime(int32_t& autoUnlockTime) override;
    KyResult GetBookmarks(KyCollection<IKyBookmark>& collection) override;
    KyResult GetClusterConfig(IKyConfiguration::Cluster*& cluster) override;
    KyResult GetCurrentUser(IKyUser*& user) override;
    KyResult GetDataObjects(KyCollection<IKyDataObject>& collection) override;
    KyResult GetDataSources(KyCollection<IKyDataSource>& collection) override;
    KyResult GetDataStorages(KyCollection<IKyDataStorage>& collection) override;
    KyResult GetDeviceAssignments(KyCollection<IKyDeviceAssignment>& collection) override;
    KyResult GetDevices(KyCollection<IKyDevice>& collection) override;
    KyResult GetDrawings(KyCollection<IKyDrawing>& collection) override;
    KyResult GetDrivers(KyCollection<IKyDriver>& collection) override;
    KyResult GetEvents(KyCollection<IKyEvent>& collection) override;
    KyResult GetExports(KyCollection<IKyExport>& collection) override;
    KyResult GetHostDevice(IKyDevice*& device) override;
    KyResult GetManualRecordings(KyCollection<IKyManualRecording>& collection) override;
    KyResult GetMonitors(KyCollection<IKyMonitor>& collection) override;
    KyResult GetMonitorWalls(KyCollection<IKyMonitorWall>& collection) override;
    KyResult GetRelayOutputs(KyCollection<IKyRelayOutput>& collection) override;
    KyResult GetRoles(KyCollection<IKyRole>& collection) override;
    KyResult GetRules(KyCollection<IKyRule>& collection) override;
    KyResult GetSchedules(KyCollection<IKySchedule>& collection) override;
    KyResult GetSituations(KyCollection<IKySituation>& collection) override;
    KyResult GetTags(KyCollection<IKyTag>& collection) override;
    KyResult GetTimeTables(KyCollection<IKyTimeTable>& collection) override;
    KyResult GetUsers(KyCollection<IKyUser>& collection) override;
    KyResult InsertEvent(KyNewEvent& event) override;
    KyResult Refresh() override;
    KyResult SetAutoUnlockTime(int32_t autoUnlockTime) override;
    KyResult SetName(const char* name) override;
    // One callback is kept at a time: starting again replaces the earlier one, and a stop sets it
    // to null.
    KyResult StartInternalNotifications(KyInternalNotificationCallback callback) override;
    KyResult StartNotifications(KyEventCallback callback, KyCollection<IKySituation>& situations,
                                bool userNotification) override;
    KyResult StartNotifications(KyEventCallback callback) override;
    KyResult StopInternalNotifications() override;
    KyResult StopNotifications() override;
    // Replaces the system resource with an unwired one (its monitor stops, its event
    // channel closes, its connection record is zero-filled) and empties id and name.
    KyResult Clear() override;

    // The owned system resource (login wires it).
    Orrery::OrrSystem& GetResource() { return *resource_; }

private:
    // GetResource dereferences this without a check, so it has to point at a resource throughout
    // the object's life. Code that replaces the resource must install the new one rather than
    // leave it null.
    std::unique_ptr<Orrery::OrrSystem> resource_;
};

}  // namespace KySdk

#include "System/KySystem.h"

#include <cstring>

#include "Admin/KyConfiguration.h"
#include "Admin/KyRole.h"
#include "Admin/KyTag.h"
#include "Admin/KyUser.h"
#include "Core/Logger.h"
#include "Devices/KyAlarmInput.h"
#include "Devices/KyDevice.h"
#include "Devices/KyDeviceAssignment.h"
#include "Devices/KyDriver.h"
#include "Devices/KyRelayOutput.h"
#include "Displays/KyDrawing.h"
#include "Displays/KyMonitor.h"
#include "Displays/KyMonitorWall.h"
#include "Events/KyEvent.h"
#include "Events/KyRule.h"
#include "Events/KySchedule.h"
#include "Events/KySituation.h"
#include "Events/KyTimeTable.h"
#include "Json/NewJsonObject.h"
#include "Recording/KyBookmark.h"
#include "Recording/KyDataObject.h"
#include "Recording/KyDataSource.h"
#include "Recording/KyDataStorage.h"
#include "Recording/KyExport.h"
#include "Recording/KyManualRecording.h"
#include "Resource/ArgumentCheck.h"
#include "Resource/OrrTemplates.h"
#include "Resource/PublicObject.h"

namespace KySdk {

// The object starts with a resource of its own, and the zeroed buffers make id and name read as
// empty strings.
KySystem::KySystem() : resource_(std::make_unique<Orrery::OrrSystem>()) {
    std::memset(id, 0, sizeof(id));
    std::memset(name, 0, sizeof(name));
}

KySystem::~KySystem() {
    // Clear destroys the resource in use and puts a fresh one in its place; the reset then drops
    // that one too, before the members are destroyed.
    Clear();
    resource_.reset();
}

// Returns the object to its state after construction. It stays usable as an object, but what the
// old resource held is gone.
KyResult KySystem::Clear() {
    // Made before anything is changed: if the allocation throws, the old resource, id and name are
    // all still in place.
    auto unwired = std::make_unique<Orrery::OrrSystem>();
    // After the swap `unwired` holds the old resource. Swapping before destroying means that
    // `resource_` does not point to a resource whose destructor is running, which can take a while
    // because stopping the monitor may wait for a check or a callback.
    resource_.swap(unwired);
    unwired.reset();  // stops the old resource's monitor and zero-fills its record
    std::memset(id, 0, sizeof(id));
    std::memset(name, 0, sizeof(name));
    return Ok;
}

// The object must have been created with new, and the caller's pointer is invalid afterwards. The
// return value is a constant, so nothing of the object is read after the delete.
KyResult KySystem::Delete() {
    delete this;
    return Ok;
}

// ---- creates ----

KyResult KySystem::AcknowledgeAllEvents() { return resource_->AcknowledgeAllEvents(); }
// Of the creates below, only AddManualRecording and CreateExport have an output parameter for the
// new object; after the others a caller finds it through the matching getter.
KyResult KySystem::AddBookmark(KyNewBookmark& bookmark) { return resource_->AddBookmark(bookmark); }
KyResult KySystem::AddDataObject(KyNewDataObject& dataObject) { return resource_->AddDataObject(dataObject); }
KyResult KySystem::AddDevice(KyNewDevice& device) { return resource_->AddDevice(device); }
KyResult KySystem::AddDrawing(const char* drawingName) { return resource_->AddDrawing(drawingName); }
KyResult KySystem::AddManualRecording(KyNewManualRecording& recording, IKyManualRecording*& manualRecording) {
    return resource_->AddManualRecording(recording, manualRecording);
}
KyResult KySystem::AddRole(const char* roleName) { return resource_->AddRole(roleName); }
KyResult KySystem::AddRule(KyNewRule& rule) { return resource_->AddRule(rule); }
KyResult KySystem::AddSchedule(KyNewSchedule& schedule) { return resource_->AddSchedule(schedule); }
KyResult KySystem::AddSituation(KyNewSituation& situation) { return resource_->AddSituation(situation); }
KyResult KySystem::AddTag(KyNewTag& tag) { return resource_->AddTag(tag); }
KyResult KySystem::AddTimeTable(KyNewTimeTable& timeTable) { return resource_->AddTimeTable(timeTable); }
KyResult KySystem::AddUser(KyNewUser& user) { return resource_->AddUser(user); }
KyResult KySystem::CreateExport(KyNewExport& exportRecord, IKyExport*& exportItem) {
    // Cleared first, so that a create that fails early leaves null and not a stale pointer from
    // the caller.
    exportItem = nullptr;
    return resource_->CreateExport(exportRecord, exportItem);
}
KyResult KySystem::CreateMonitor(KyNewMonitor& monitor) { return resource_->CreateMonitor(monitor); }
KyResult KySystem::CreateMonitorWall(const char* wallName) { return resource_->CreateMonitorWall(wallName); }
KyResult KySystem::GetAutoUnlockTime(int32_t& autoUnlockTime) {
    // Gives the caller a defined value of 0 if the request fails, so the result must be checked to
    // tell that from a real 0.
    autoUnlockTime = 0;
    return resource_->GetAutoUnlockTime(autoUnlockTime);
}
KyResult KySystem::InsertEvent(KyNewEvent& event) { return resource_->InsertEvent(event); }
KyResult KySystem::SetAutoUnlockTime(int32_t autoUnlockTime) { return resource_->SetAutoUnlockTime(autoUnlockTime); }

// ---- getters ----
KyResult KySystem::GetAlarmInputs(KyCollection<IKyAlarmInput>& collection) {
    // The template argument is the concrete class and the collection holds its interface; the
    // string must match the server's relation name exactly. The other collection getters follow
    // the same pattern.
    return GetCollection<KyAlarmInput>(*resource_, "alarm_inputs", collection);
}

KyResult KySystem::GetBookmarks(KyCollection<IKyBookmark>& collection) {
    return GetCollection<KyBookmark>(*resource_, "bookmarks", collection);
}

KyResult KySystem::GetClusterConfig(IKyConfiguration::Cluster*& cluster) {
    // GetRelated yields one object, not a list, through the reference to the caller's pointer.
    return GetRelated<KyConfiguration::Cluster>(*resource_, "cluster", cluster);
}

KyResult KySystem::GetCurrentUser(IKyUser*& user) {
    // The singular "user" leads to the one current user; GetUsers takes the plural "users" for the
    // whole list.
    return GetRelated<KyUser>(*resource_, "user", user);
}

KyResult KySystem::GetDataObjects(KyCollection<IKyDataObject>& collection) {
    return GetCollection<KyDataObject>(*resource_, "data_objects", collection);
}

KyResult KySystem::GetDataSources(KyCollection<IKyDataSource>& collection) {
    return GetCollection<KyDataSource>(*resource_, "data_sources", collection);
}

KyResult KySystem::GetDataStorages(KyCollection<IKyDataStorage>& collection) {
    return GetCollection<KyDataStorage>(*resource_, "data_storages", collection);
}

KyResult KySystem::GetDeviceAssignments(KyCollection<IKyDeviceAssignment>& collection) {
    // The relation is "assignments", without the "device" of the method's name.
    return GetCollection<KyDeviceAssignment>(*resource_, "assignments", collection);
}

KyResult KySystem::GetDevices(KyCollection<IKyDevice>& collection) {
    return GetCollection<KyDevice>(*resource_, "devices", collection);
}

KyResult KySystem::GetDrawings(KyCollection<IKyDrawing>& collection) {
    return GetCollection<KyDrawing>(*resource_, "drawings", collection);
}

KyResult KySystem::GetDrivers(KyCollection<IKyDriver>& collection) {
    return GetCollection<KyDriver>(*resource_, "drivers", collection);
}

KyResult KySystem::GetEvents(KyCollection<IKyEvent>& collection) {
    return GetCollection<KyEvent>(*resource_, "events", collection);
}

KyResult KySystem::GetExports(KyCollection<IKyExport>& collection) {
    return GetCollection<KyExport>(*resource_, "exports", collection);
}

KyResult KySystem::GetHostDevice(IKyDevice*& device) {
    // Same class as in GetDevices, but reached by the system's own "device" relation, so no list
    // has to be searched.
    return GetRelated<KyDevice>(*resource_, "device", device);
}

KyResult KySystem::GetManualRecordings(KyCollection<IKyManualRecording>& collection) {
    return GetCollection<KyManualRecording>(*resource_, "manual_recordings", collection);
}

KyResult KySystem::GetMonitors(KyCollection<IKyMonitor>& collection) {
    return GetCollection<KyMonitor>(*resource_, "monitors", collection);
}

KyResult KySystem::GetMonitorWalls(KyCollection<IKyMonitorWall>& collection) {
    return GetCollection<KyMonitorWall>(*resource_, "monitor_walls", collection);
}

KyResult KySystem::GetRelayOutputs(KyCollection<IKyRelayOutput>& collection) {
    return GetCollection<KyRelayOutput>(*resource_, "relay_outputs", collection);
}

KyResult KySystem::GetRoles(KyCollection<IKyRole>& collection) {
    return GetCollection<KyRole>(*resource_, "roles", collection);
}

KyResult KySystem::GetRules(KyCollection<IKyRule>& collection) {
    return GetCollection<KyRule>(*resource_, "rules", collection);
}

KyResult KySystem::GetSchedules(KyCollection<IKySchedule>& collection) {
    return GetCollection<KySchedule>(*resource_, "schedules", collection);
}

KyResult KySystem::GetSituations(KyCollection<IKySituation>& collection) {
    return GetCollection<KySituation>(*resource_, "situations", collection);
}

KyResult KySystem::GetTags(KyCollection<IKyTag>& collection) {
    return GetCollection<KyTag>(*resource_, "tags", collection);
}

KyResult KySystem::GetTimeTables(KyCollection<IKyTimeTable>& collection) {
    // Written as one word, unlike "monitor_walls" or "data_sources", so the name cannot be derived
    // from the method's name by rule.
    return GetCollection<KyTimeTable>(*resource_, "timetables", collection);
}

KyResult KySystem::GetUsers(KyCollection<IKyUser>& collection) {
    return GetCollection<KyUser>(*resource_, "users", collection);
}

// ---- the system's own operations ----

KyResult KySystem::Refresh() { return resource_->Refresh(*this); }

KyResult KySystem::SetName(const char* newName) {
    return ArgumentCheck("Unable to set name").Given(newName, "no value given").Then([&] {
        NewJsonObject body;
        body.SetString("name", newName);
        const KyResult result = resource_->SetProperty(body);
        if (result != Ok) return result;
        return resource_->Refresh(*this);
    });
}

// ---- notifications ----

KyResult KySystem::StartInternalNotifications(KyInternalNotificationCallback callback) {
    // The callback gets 1 for a lost and 2 for a restored connection. It runs on the connection
    // monitor's thread and may destroy this object, in which case the monitor detaches that thread
    // and does not wait for it.
    return resource_->StartInternalNotifications(callback);
}

KyResult KySystem::StopInternalNotifications() { return resource_->StopInternalNotifications(); }

KyResult KySystem::StartNotifications(KyEventCallback callback, KyCollection<IKySituation>& situations,
                                      bool userNotification) {
    return resource_->StartNotifications(callback, situations, userNotification);
}

KyResult KySystem::StartNotifications(KyEventCallback callback) {
    // Stands for a subscription without a situation filter, with user notification turned on. The
    // collection is a local, so the resource may use it only during this call.
    KyCollection<IKySituation> noSituations;
    return resource_->StartNotifications(callback, noSituations, true);
}

KyResult KySystem::StopNotifications() { return resource_->StopNotifications(); }

}  // namespace KySdk

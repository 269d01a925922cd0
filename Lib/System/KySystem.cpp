#include "System/KySystem.h"

#include <cstring>

#include "Recording/KyDataSource.h"
#include "Events/KyEvent.h"
#include "Events/KyRule.h"
#include "Events/KySchedule.h"
#include "Events/KyTimeTable.h"
#include "Core/Logger.h"
#include "Json/NewJsonObject.h"
#include "Resource/OrrTemplates.h"
#include "Resource/PublicObject.h"

namespace KySdk {

// A getter whose public class the library does not offer yet answers NotOffered: a
// Warning record, ActionUnavailable, nothing sent and the out value untouched. Each such
// getter names, in its comment, the call that replaces it.

KySystem::KySystem() : resource_(std::make_unique<Orrery::OrrSystem>()) {
    std::memset(id, 0, sizeof(id));
    std::memset(name, 0, sizeof(name));
}

KySystem::~KySystem() {
    Clear();
    resource_.reset();
}

KyResult KySystem::Clear() {
    auto unwired = std::make_unique<Orrery::OrrSystem>();
    resource_.swap(unwired);
    unwired.reset();  // stops the old resource's monitor and zero-fills its record
    std::memset(id, 0, sizeof(id));
    std::memset(name, 0, sizeof(name));
    return Ok;
}

KyResult KySystem::Delete() {
    delete this;
    return Ok;
}

// ---- creates ----

KyResult KySystem::AcknowledgeAllEvents() { return resource_->AcknowledgeAllEvents(); }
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
    exportItem = nullptr;
    return resource_->CreateExport(exportRecord, exportItem);
}
KyResult KySystem::CreateMonitor(KyNewMonitor& monitor) { return resource_->CreateMonitor(monitor); }
KyResult KySystem::CreateMonitorWall(const char* wallName) { return resource_->CreateMonitorWall(wallName); }
KyResult KySystem::GetAutoUnlockTime(int32_t& autoUnlockTime) {
    autoUnlockTime = 0;
    return resource_->GetAutoUnlockTime(autoUnlockTime);
}
KyResult KySystem::InsertEvent(KyNewEvent& event) { return resource_->InsertEvent(event); }
KyResult KySystem::SetAutoUnlockTime(int32_t autoUnlockTime) { return resource_->SetAutoUnlockTime(autoUnlockTime); }

// ---- getters ----
KyResult KySystem::GetAlarmInputs(KyCollection<IKyAlarmInput>& collection) {
    // With its class: return GetCollection<KyAlarmInput>(*resource_, "alarm_inputs", collection);
    return NotOffered("get alarm_inputs");
}

KyResult KySystem::GetBookmarks(KyCollection<IKyBookmark>& collection) {
    // With its class: return GetCollection<KyBookmark>(*resource_, "bookmarks", collection);
    return NotOffered("get bookmarks");
}

KyResult KySystem::GetClusterConfig(IKyConfiguration::Cluster*& cluster) {
    // With its class: return GetRelated<KyConfiguration::Cluster>(*resource_, "cluster", cluster);
    return NotOffered("get cluster");
}

KyResult KySystem::GetCurrentUser(IKyUser*& user) {
    // With its class: return GetRelated<KyUser>(*resource_, "user", user);
    return NotOffered("get user");
}

KyResult KySystem::GetDataObjects(KyCollection<IKyDataObject>& collection) {
    // With its class: return GetCollection<KyDataObject>(*resource_, "data_objects", collection);
    return NotOffered("get data_objects");
}

KyResult KySystem::GetDataSources(KyCollection<IKyDataSource>& collection) {
    return GetCollection<KyDataSource>(*resource_, "data_sources", collection);
}

KyResult KySystem::GetDataStorages(KyCollection<IKyDataStorage>& collection) {
    // With its class: return GetCollection<KyDataStorage>(*resource_, "data_storages", collection);
    return NotOffered("get data_storages");
}

KyResult KySystem::GetDeviceAssignments(KyCollection<IKyDeviceAssignment>& collection) {
    // With its class: return GetCollection<KyDeviceAssignment>(*resource_, "assignments", collection);
    return NotOffered("get assignments");
}

KyResult KySystem::GetDevices(KyCollection<IKyDevice>& collection) {
    // With its class: return GetCollection<KyDevice>(*resource_, "devices", collection);
    return NotOffered("get devices");
}

KyResult KySystem::GetDrawings(KyCollection<IKyDrawing>& collection) {
    // With its class: return GetCollection<KyDrawing>(*resource_, "drawings", collection);
    return NotOffered("get drawings");
}

KyResult KySystem::GetDrivers(KyCollection<IKyDriver>& collection) {
    // With its class: return GetCollection<KyDriver>(*resource_, "drivers", collection);
    return NotOffered("get drivers");
}

KyResult KySystem::GetEvents(KyCollection<IKyEvent>& collection) {
    return GetCollection<KyEvent>(*resource_, "events", collection);
}

KyResult KySystem::GetExports(KyCollection<IKyExport>& collection) {
    // With its class: return GetCollection<KyExport>(*resource_, "exports", collection);
    return NotOffered("get exports");
}

KyResult KySystem::GetHostDevice(IKyDevice*& device) {
    // With its class: return GetRelated<KyDevice>(*resource_, "device", device);
    return NotOffered("get device");
}

KyResult KySystem::GetManualRecordings(KyCollection<IKyManualRecording>& collection) {
    // With its class: return GetCollection<KyManualRecording>(*resource_, "manual_recordings", collection);
    return NotOffered("get manual_recordings");
}

KyResult KySystem::GetMonitors(KyCollection<IKyMonitor>& collection) {
    // With its class: return GetCollection<KyMonitor>(*resource_, "monitors", collection);
    return NotOffered("get monitors");
}

KyResult KySystem::GetMonitorWalls(KyCollection<IKyMonitorWall>& collection) {
    // With its class: return GetCollection<KyMonitorWall>(*resource_, "monitor_walls", collection);
    return NotOffered("get monitor_walls");
}

KyResult KySystem::GetRelayOutputs(KyCollection<IKyRelayOutput>& collection) {
    // With its class: return GetCollection<KyRelayOutput>(*resource_, "relay_outputs", collection);
    return NotOffered("get relay_outputs");
}

KyResult KySystem::GetRoles(KyCollection<IKyRole>& collection) {
    // With its class: return GetCollection<KyRole>(*resource_, "roles", collection);
    return NotOffered("get roles");
}

KyResult KySystem::GetRules(KyCollection<IKyRule>& collection) {
    return GetCollection<KyRule>(*resource_, "rules", collection);
}

KyResult KySystem::GetSchedules(KyCollection<IKySchedule>& collection) {
    return GetCollection<KySchedule>(*resource_, "schedules", collection);
}

KyResult KySystem::GetSituations(KyCollection<IKySituation>& collection) {
    // With its class: return GetCollection<KySituation>(*resource_, "situations", collection);
    return NotOffered("get situations");
}

KyResult KySystem::GetTags(KyCollection<IKyTag>& collection) {
    // With its class: return GetCollection<KyTag>(*resource_, "tags", collection);
    return NotOffered("get tags");
}

KyResult KySystem::GetTimeTables(KyCollection<IKyTimeTable>& collection) {
    return GetCollection<KyTimeTable>(*resource_, "timetables", collection);
}

KyResult KySystem::GetUsers(KyCollection<IKyUser>& collection) {
    // With its class: return GetCollection<KyUser>(*resource_, "users", collection);
    return NotOffered("get users");
}

// ---- the system's own operations ----

KyResult KySystem::Refresh() { return resource_->Refresh(*this); }

KyResult KySystem::SetName(const char* newName) {
    NewJsonObject body;
    body.SetString("name", newName != nullptr ? newName : "");
    const KyResult result = resource_->SetProperty(body);
    if (result != Ok) return result;
    return resource_->Refresh(*this);
}

// ---- notifications ----

KyResult KySystem::StartInternalNotifications(KyInternalNotificationCallback callback) {
    return resource_->StartInternalNotifications(callback);
}

KyResult KySystem::StopInternalNotifications() { return resource_->StopInternalNotifications(); }

KyResult KySystem::StartNotifications(KyEventCallback callback, KyCollection<IKySituation>& situations,
                                      bool userNotification) {
    return resource_->StartNotifications(callback, situations, userNotification);
}

KyResult KySystem::StartNotifications(KyEventCallback callback) {
    KyCollection<IKySituation> noSituations;
    return resource_->StartNotifications(callback, noSituations, true);
}

KyResult KySystem::StopNotifications() { return resource_->StopNotifications(); }

}  // namespace KySdk

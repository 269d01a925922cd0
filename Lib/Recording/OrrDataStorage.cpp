#include "Recording/OrrDataStorage.h"

#include <vector>

#include "Core/EnumerationTexts.h"
#include "Core/TextField.h"
#include "Json/NewJsonObject.h"

namespace KySdk {
namespace Orrery {

namespace {

// One member of a new clip: its key, its field's text and the Warning for its absence.
struct ClipMember {
    const char* key;
    std::string text;
    const char* missing;
};

std::vector<ClipMember> ClipMembers(const KyNewClip& clip) {
    return {
        {"data_source_id", ReadText(clip.dataSourceId),
         "Unable to add clip, no data source id present in the new clip"},
        {"data_storage_id", ReadText(clip.dataStorageId),
         "Unable to add clip, no data storage id present in the new clip"},
        {"end_time", ReadText(clip.endTime), "Unable to add clip, no end time present in the new clip"},
        {"start_time", ReadText(clip.startTime), "Unable to add clip, no start time present in the new clip"},
    };
}

// The first failure of the caller's record, logged; Ok for a complete record.
KyResult CheckAssignment(const KyNewDeviceAssignment& assignment) {
    if (ReadText(assignment.deviceId).empty())
        return KY_LOG(InvalidParameter, "Unable to assign device, no device id present in the new device assignment",
                      Warning);
    if (assignment.dataSourceIdSize <= 0) return Ok;
    bool complete = assignment.dataSourceIds != nullptr;
    for (int32_t i = 0; complete && i < assignment.dataSourceIdSize; ++i)
        complete = assignment.dataSourceIds[i] != nullptr;
    if (!complete)
        return KY_LOG(InvalidParameter,
                      "Unable to assign device, a data source id is missing in the new device assignment", Warning);
    return Ok;
}

}  // namespace

std::string DeviceAssignmentsBody(const KyNewDeviceAssignment& assignment) {
    NewJsonObject device;
    device.SetString("_type", "NewDeviceAssignment");
    device.SetString("device_id", ReadText(assignment.deviceId));
    if (assignment.dataSourceIdSize > 0)
        device.SetStringArray("data_source_ids", std::vector<std::string>(assignment.dataSourceIds,
                                                                          assignment.dataSourceIds +
                                                                              assignment.dataSourceIdSize));
    NewJsonObject body;
    body.SetString("_type", "NewDeviceAssignments");
    body.SetObjectArray("assignments", std::vector<NewJsonObject>{device});
    return body.GetText();
}

KyResult OrrDataStorage::AddClip(const KyNewClip& clip) {
    const std::string link = GetLink(Relation("add_clip").link);
    if (link.empty()) return KY_LOG(ActionUnavailable, "Unable to add clip, action unavailable", Warning);
    NewJsonObject body;
    body.SetString("_type", "NewClip");
    for (const ClipMember& member : ClipMembers(clip)) {
        if (member.text.empty()) return KY_LOG(InvalidParameter, member.missing, Warning);
        body.SetString(member.key, member.text);
    }
    return Perform({link, kHttpPost, body.GetText(), std::string(), "Successfully added new clip"});
}

KyResult OrrDataStorage::AssignDevices(const KyNewDeviceAssignment& assignment) {
    const std::string link = GetLink(Relation("assign").link);
    if (link.empty()) return KY_LOG(ActionUnavailable, "Unable to assign device, action unavailable", Warning);
    const KyResult check = CheckAssignment(assignment);
    if (check != Ok) return check;
    return Perform({link, kHttpPost, DeviceAssignmentsBody(assignment), std::string(), "Device has been assigned."});
}

void OrrDataStorage::FillStruct(IKyDataStorage& storage, const JsonObject& document) {
    storage.failover = document.GetBool("failover");
    CopyText(storage.id, document.GetString("id"));
    CopyText(storage.name, document.GetString("name"));
    storage.type = document.GetDataStorageType("type");
}

KyResult OrrDataStorage::GetConfiguration(const JsonObject& device, const ItemSink& make, LogSite site) {
    const std::string configurationLink = device.GetLink(Relation("configuration").link);
    if (configurationLink.empty())
        return KY_LOG(ActionUnavailable, "Unable to get configuration, action unavailable", Warning);
    JsonObject configuration;
    const std::string storageLink =
        Read(configurationLink, configuration) == Ok ? configuration.GetLink(Relation("kys").link) : std::string();
    if (storageLink.empty() || !make) return KY_LOG_AT(site, ActionUnavailable, kStorageConfigurationUnavailable, Warning);
    const KyResult read = PerformAndRead({storageLink, kHttpGet, std::string(), std::string(), std::string()},
                                         "Unable to get storage configuration",
                                         [&](const JsonObject& storageConfiguration) {
                                             make(storageConfiguration);
                                             return Ok;
                                         },
                                         site);
    return read == Ok ? Ok : Failure;
}

KyResult OrrDataStorage::UnassignDevice(const std::string& deviceId) {
    return Perform({GetLink(Relation("unassign").link), kHttpPost,
                    ResourceRefsBody(deviceId, std::string(EnumerationToText(KyResourceType::kDevice))),
                    "Unable to unassign device, action unavailable", "Device has been unassigned."});
}

KyResult OrrDataStorage::Read(const std::string& link, JsonObject& document) {
    return Perform({link, kHttpGet, std::string(), std::string(), std::string()}, [&](const HttpResponse& response) {
        document = response.GetJson();
        return Ok;
    });
}

}  // namespace Orrery
}  // namespace KySdk

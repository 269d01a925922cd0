#include "Recording/OrrDataStorage.h"

#include <vector>

#include "Core/EnumerationTexts.h"
#include "Core/TextField.h"
#include "Json/NewJsonObject.h"
#include "Resource/ArgumentCheck.h"

namespace KySdk {
namespace Orrery {

namespace {

// One member of a new clip: its key, its field's text and the Warning for its absence.
struct ClipMember {
    const char* key;
    std::string text;
    const char* missing;
};

// The order is the one in which AddClip tests the members: a clip that lacks both times is
// reported for its end time alone.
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

// The clip's four texts, each required, in their check order.
ArgumentCheck CheckClip(const std::vector<ClipMember>& members, LogSite site = LogSite()) {
    ArgumentCheck check("Unable to add clip", site);
    for (const ClipMember& member : members) check.HoldsOr(!member.text.empty(), member.missing);
    return check;
}

// A device id, and data source ids wherever they are counted, none of them null.
ArgumentCheck CheckAssignment(const KyNewDeviceAssignment& assignment, LogSite site = LogSite()) {
    const char* const missingSource = "a data source id is missing in the new device assignment";
    ArgumentCheck check("Unable to assign device", site);
    check.Holds(!ReadText(assignment.deviceId).empty(), "no device id present in the new device assignment")
        .Counted(assignment.dataSourceIds, assignment.dataSourceIdSize, missingSource)
        .EntriesGiven(assignment.dataSourceIds, assignment.dataSourceIdSize, missingSource);
    return check;
}

}  // namespace

std::string DeviceAssignmentsBody(const KyNewDeviceAssignment& assignment) {
    NewJsonObject device;
    device.SetString("_type", "NewDeviceAssignment");
    device.SetString("device_id", ReadText(assignment.deviceId));
    // The strings are built straight from the pointer range, so a null array or element would be
    // undefined behavior here; CheckAssignment rules both out. With no sources listed, the member
    // is left out rather than sent as an empty array.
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
    const std::vector<ClipMember> members = ClipMembers(clip);
    const KyResult checked = CheckClip(members).Verdict();
    if (checked != Ok) return checked;
    NewJsonObject body;
    body.SetString("_type", "NewClip");
    for (const ClipMember& member : members) body.SetString(member.key, member.text);
    return Perform({GetLink(Relation("add_clip").link), kHttpPost, body.GetText(),
                    "Unable to add clip, action unavailable", "Successfully added new clip"});
}

KyResult OrrDataStorage::AssignDevices(const KyNewDeviceAssignment& assignment) {
    return CheckAssignment(assignment).Then([&] {
        return Perform({GetLink(Relation("assign").link), kHttpPost, DeviceAssignmentsBody(assignment),
                        "Unable to assign device, action unavailable", "Device has been assigned."});
    });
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

// An absent link arrives at Perform as an empty text, which it turns into ActionUnavailable with
// the Warning given here.
KyResult OrrDataStorage::UnassignDevice(const std::string& deviceId) {
    return Perform({GetLink(Relation("unassign").link), kHttpPost,
                    ResourceRefsBody(deviceId, std::string(EnumerationToText(KyResourceType::kDevice))),
                    "Unable to unassign device, action unavailable", "Device has been unassigned."});
}

// The empty texts mean no body and nothing to log, so callers test the link themselves first.
// `document` is written only after a successful reply.
KyResult OrrDataStorage::Read(const std::string& link, JsonObject& document) {
    return Perform({link, kHttpGet, std::string(), std::string(), std::string()}, [&](const HttpResponse& response) {
        document = response.GetJson();
        return Ok;
    });
}

}  // namespace Orrery
}  // namespace KySdk

#include "Recording/OrrClip.h"

#include <map>

#include "Core/Logger.h"
#include "Core/TextField.h"
#include "Http/HttpClient.h"
#include "Recording/KyDataInterface.h"
#include "Resource/ArgumentCheck.h"

namespace KySdk {
namespace Orrery {

namespace {

// The query parameter of a snapshot filter's key; empty for a key without one.
std::string SnapshotQueryName(KySnapshotFilterKey key) {
    switch (key) {
        case KySnapshotFilterKey::kStartTime: return "start_time";
        case KySnapshotFilterKey::kEndTime: return "end_time";
        case KySnapshotFilterKey::kWidth: return "width";
        case KySnapshotFilterKey::kOffset: return "offset";
        // An unknown key is not an error: the empty name makes SnapshotQuery skip that filter.
        default: return std::string();
    }
}

// "name=value&..." in name order, values percent-encoded (an empty value gives "name=").
std::string SnapshotQuery(const KySnapshotFilter* filters, int32_t filterSize) {
    // The sorted map gives the same query for the same filters in whatever order the caller lists
    // them.
    std::map<std::string, std::string> parameters;
    for (int32_t i = 0; i < filterSize; ++i) {
        const std::string name = SnapshotQueryName(filters[i].key);
        // emplace leaves an existing entry alone, so width filters of 640 and then 320 give
        // "width=640".
        if (!name.empty()) parameters.emplace(name, ReadText(filters[i].value));  // the first one stays
    }
    std::string query;
    for (const auto& parameter : parameters) {
        if (!query.empty()) query += '&';
        query += parameter.first + "=" + PercentEncodeQueryValue(parameter.second);
    }
    return query;
}

}  // namespace

void OrrClip::FillStruct(IKyClip& clip, const JsonObject& document) {
    CopyText(clip.dataSourceId, document.GetString("data_source_id"));
    CopyText(clip.dataSourceName, document.GetString("data_source_name"));
    CopyText(clip.dataStorageId, document.GetString("data_storage_id"));
    CopyText(clip.endTime, document.GetString("end_time"));
    CopyText(clip.sourceDataStorageId, document.GetString("source_data_storage_id"));
    CopyText(clip.startTime, document.GetString("start_time"));
    CopyText(clip.type, document.GetString("type"));
    clip.event = document.GetRecordingEvent("event");
    clip.framerate = document.GetFramerate("framerate");
    MakeDataInterfaces(clip.dataInterfaces, clip.dataInterfaceSize, document.GetObjectArray("data_interfaces"));
}

void OrrClip::FreeArrays(IKyClip& clip) { FreeDataInterfaces(clip.dataInterfaces, clip.dataInterfaceSize); }

KyResult OrrClip::GetSnapshotsEndpoint(const KySnapshotFilter* filters, int32_t filterSize, std::string& endpoint) {
    endpoint.clear();
    const KyResult usable =
        ArgumentCheck("Unable to get snapshots")
            .Counted(filters, filterSize, std::to_string(filterSize) + " filters announced but none given")
            .Verdict();
    if (usable != Ok) return usable;
    const std::string link = GetLink("/tarno/rel/snapshots");
    if (link.empty()) return KY_LOG(ActionUnavailable, "Unable to get snapshots, action unavailable", Warning);
    const std::string query = SnapshotQuery(filters, filterSize);
    const char separator = link.find('?') == std::string::npos ? '?' : '&';
    endpoint = JoinUri(query.empty() ? link : link + separator + query);
    return Ok;
}

}  // namespace Orrery
}  // namespace KySdk

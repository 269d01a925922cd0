#include "Recording/OrrDataSource.h"

#include <algorithm>

#include "Recording/KyDataInterface.h"
#include "Core/Logger.h"
#include "Core/TextField.h"
#include "Resource/ArgumentCheck.h"

namespace KySdk {
namespace Orrery {

namespace {

const char* const kPixelSearchRelation = "/tarno/rel/pixel_search";

// Whether the document can answer without a request, and what it answers.
bool CapabilitiesListPanTilt(const JsonObject& document, bool& listed) {
    // The return value says whether there is an answer, and `listed` holds it. A list of only
    // "audio" returns true with `listed` false; an empty list returns false and leaves `listed`
    // untouched, so the caller must look elsewhere.
    const std::vector<std::string> capabilities = document.GetStringArray("capabilities");
    if (capabilities.empty()) return false;
    listed = std::find(capabilities.begin(), capabilities.end(), "pan_tilt") != capabilities.end();
    return true;
}

NewJsonObject ZoneBody(const KyPixelSearchZone& zone) {
    NewJsonObject body;
    body.SetInt("h", zone.h);
    body.SetInt("l", zone.l);
    body.SetInt("t", zone.t);
    body.SetInt("w", zone.w);
    return body;
}

// The columns, rows and zones that a search needs, in their check order.
ArgumentCheck CheckPixelSearch(const KyNewPixelSearch& pixelSearch, LogSite site = LogSite()) {
    ArgumentCheck check("Unable to create pixel search", site);
    check.Holds(pixelSearch.columns > 0, "no columns are present in the new pixel search")
        .Holds(pixelSearch.rows > 0, "no rows are present in the new pixel search")
        .Holds(pixelSearch.zoneSize > 0 && pixelSearch.zones != nullptr,
               "no zones are present in the new pixel search");
    return check;
}

}  // namespace

// Expects a record that has passed CheckPixelSearch, since the zones are read without further
// tests.
std::string PixelSearchBody(const KyNewPixelSearch& pixelSearch) {
    NewJsonObject body;
    body.SetString("_type", "NewPixelSearch");
    body.SetInt("columns", pixelSearch.columns);
    body.SetInt("rows", pixelSearch.rows);
    const std::string start = ReadText(pixelSearch.searchStartTime);
    const std::string end = ReadText(pixelSearch.searchEndTime);
    // An empty time is left out of the body altogether instead of being sent as an empty string.
    if (!start.empty()) body.SetString("search_start_time", start);
    if (!end.empty()) body.SetString("search_end_time", end);
    std::vector<NewJsonObject> zones;
    for (int32_t i = 0; i < pixelSearch.zoneSize; ++i) zones.push_back(ZoneBody(pixelSearch.zones[i]));
    body.SetObjectArray("zones", zones);
    return body.GetText();
}

KyResult OrrDataSource::HasPixelSearch(bool& capable) {
    // The link's presence is the whole answer, so no request is sent and the result is always Ok.
    capable = !GetLink(kPixelSearchRelation).empty();
    return Ok;
}

KyResult OrrDataSource::IsPtzCapable(bool& capable) {
    // Set first, so a source without a controller link gives Ok with false, and a failed request
    // also leaves false behind.
    capable = false;
    const std::string link = GetLink("/tarno/rel/ptz_controller");
    if (link.empty()) return Ok;
    // The costlier question to the controller is put only when the document lists no capabilities
    // at all.
    if (CapabilitiesListPanTilt(GetDocument(), capable)) return Ok;
    return ControllerHasPanSpeed(link, capable);
}

KyResult OrrDataSource::ControllerHasPanSpeed(const std::string& link, bool& capable) {
    HttpRequest request;
    request.SetPath(link);
    HttpResponse response;
    Send(response, request);
    if (!response.IsSuccess()) return response.GetResult();
    if (!HoldsDocument(response)) return NoDocument("Unable to get ptz capability", LogSite());
    const JsonObject limits = response.GetJson().GetObject("_limits");
    capable = limits.HasContent() && limits.HasField("vx");
    return Ok;
}

void OrrDataSource::FillStruct(IKyDataSource& dataSource, const JsonObject& document) {
    CopyText(dataSource.name, document.GetString("name"));
    CopyText(dataSource.id, document.GetString("id"));
    CopyText(dataSource.ip, document.GetString("ip"));
    CopyText(dataSource.encoding, document.GetString("encoding"));
    const std::string snapshot = document.GetLink("/tarno/rel/snapshot");
    // A missing link empties the field, so a refilled record does not keep the snapshot address of
    // an earlier document.
    CopyText(dataSource.snapshotEndpoint, snapshot.empty() ? std::string() : JoinUri(snapshot));
    dataSource.capturing = document.GetBool("capturing");
    dataSource.enabled = document.GetBool("enabled");
    dataSource.manualRecording = document.GetBool("manual_recording");
    dataSource.live = document.GetBool("live");
    dataSource.recorded = document.GetBool("recorded");
    dataSource.recording = document.GetBool("recording");
    dataSource.index = document.GetInt("index");
    dataSource.number = document.GetInt("number");
    dataSource.retentionLimit = document.GetInt("retention_limit");
    dataSource.state = document.GetDeviceState("state");
    dataSource.type = document.GetDataSourceType("type");
    // Overwrites the record's pointer and size, so an array from an earlier fill must have gone
    // through FreeArrays first.
    MakeDataInterfaces(dataSource.dataInterfaces, dataSource.dataInterfaceSize,
                       document.GetObjectArray("data_interfaces"));
}

KyResult OrrDataSource::CreateMjpegDataSession(const std::string& endpoint, const ItemSink& make) {
    return PerformAndRead({endpoint, kHttpPost, "{\"_type\":\"NewMjpegDataSession\"}",
                           "Unable to create mjpeg data session, action unavailable", std::string()},
                          "Unable to create mjpeg data session", [&](const JsonObject& session) {
                              make(session);
                              return KY_LOG(Ok, "MJPEG data session has been created.", Info);
                          });
}

KyResult OrrDataSource::CreatePixelSearch(const KyNewPixelSearch& pixelSearch, const ItemSink& make) {
    const KyResult check = CheckPixelSearch(pixelSearch).Verdict();
    if (check != Ok) return check;
    const std::string link = GetLink(kPixelSearchRelation);
    if (link.empty() || !make)
        return KY_LOG(ActionUnavailable, "Unable to create pixel search, action unavailable", Warning);

    HttpRequest create;
    create.SetPath(link);
    create.SetMethod(kHttpPost);
    create.SetBody(PixelSearchBody(pixelSearch));
    HttpResponse created;
    Send(created, create);
    if (!created.IsSuccess()) return created.GetResult();

    // The new search is read back from where the server says it now lives.
    const std::string location = created.GetHeader().GetLocation();
    if (location.empty())
        return KY_LOG(Failure, "Pixel search was created, but could not be read back: the reply names no location",
                      Warning);
    HttpRequest read;
    read.SetPath(location);
    HttpResponse search;
    Send(search, read);
    if (!search.IsSuccess()) return Failure;
    if (!HoldsDocument(search))
        return NoDocument("Pixel search was created, but could not be read back", LogSite(), Warning);
    make(search.GetJson());
    return KY_LOG(Ok, "Successfully created pixel search", Info);
}

void OrrDataSource::FreeArrays(IKyDataSource& dataSource) {
    // Takes both pointer and size, the same pair that MakeDataInterfaces filled in FillStruct.
    FreeDataInterfaces(dataSource.dataInterfaces, dataSource.dataInterfaceSize);
}

}  // namespace Orrery
}  // namespace KySdk

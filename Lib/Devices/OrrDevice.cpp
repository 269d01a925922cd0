/*
 * Fills a device record from its JSON document and sends the device's log and silence requests.
 * The status codes are the one part of the record held in a separately allocated array, so
 * FillStruct and FreeArrays work as a pair.
 */
#include "Devices/OrrDevice.h"

#include <string>
#include <vector>

#include "Core/EnumerationTexts.h"
#include "Core/TextField.h"

namespace KySdk {
namespace Orrery {

// The status pointer is overwritten without being freed, so a record that is filled again has to
// go through FreeArrays first.
void OrrDevice::FillStruct(IKyDevice& device, const JsonObject& document) {
    device.commissioned = document.GetBool("commissioned");
    CopyText(device.ddid, document.GetString("ddid"));
    CopyText(device.driverType, document.GetString("driver_type"));
    CopyText(device.id, document.GetString("id"));
    CopyText(device.ip, document.GetString("ip"));
    CopyText(device.model, document.GetString("model"));
    CopyText(device.name, document.GetString("name"));
    CopyText(device.serial, document.GetString("serial"));
    CopyText(device.username, document.GetString("username"));
    CopyText(device.vendor, document.GetString("vendor"));
    CopyText(device.version, document.GetString("version"));
    CopyText(device.vip, document.GetString("vip"));
    device.port = document.GetInt("port");
    device.state = document.GetDeviceState("state");
    device.type = document.GetDeviceType("type");
    const std::vector<std::string> status = document.GetStringArray("status");
    // Reset before the early return, so a document without status texts leaves null and 0, which
    // FreeArrays can take as well.
    device.status = nullptr;
    device.statusSize = 0;
    if (status.empty()) return;
    device.status = new KyDeviceStatus[status.size()];
    device.statusSize = static_cast<int32_t>(status.size());
    for (std::size_t i = 0; i < status.size(); ++i) device.status[i] = EnumerationFromText<KyDeviceStatus>(status[i]);
}

// Clearing both fields after the delete makes a second call harmless, since delete[] on null does
// nothing.
void OrrDevice::FreeArrays(IKyDevice& device) {
    delete[] device.status;
    device.status = nullptr;
    device.statusSize = 0;
}

// The link is worked out while the request is being built, so the logs collection is read before
// the POST is sent.
KyResult OrrDevice::AddLog() {
    return Perform({GetLinkValue("/tarno/rel/logs", "/tarno/rel/add_log"), kHttpPost, R"({"_type":"NewLog"})",
                    "Unable to add log, action unavailable", "Log created."});
}

KyResult OrrDevice::Silence() {
    return Perform({GetLink("/tarno/rel/silence"), kHttpPost, std::string(),
                    "Unable to silence device, action unavailable", "Successfully silenced the device"});
}

}  // namespace Orrery
}  // namespace KySdk

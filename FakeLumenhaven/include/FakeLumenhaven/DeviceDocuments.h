#pragma once
// Documents of devices, device assignments and drivers, with the links of their actions
// and related collections.
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

// A device at /devices/<id> with links to edit, delete and silence it, its logs
// (/devices/<id>/logs, see DeviceLogsDocument), data sources, assignments, monitors,
// alarm inputs, relay outputs and data storage.
struct DeviceSpec {
    DeviceSpec(std::string deviceId, std::string deviceName) : id(std::move(deviceId)), name(std::move(deviceName)) {}
    std::string id;
    std::string name;
    std::string type = "camera";
    std::string state = "online";
    std::string ip = "192.0.2.20";
    int port = 443;
    std::string vendor = "Tarno";
    std::string model = "TC-4200";
    std::string serial = "SN-000420";
    std::string version = "5.2.1";
    std::string driverType = "tarno.onvif";
    std::string username = "service";
    std::string ddid = "ddid-420";
    std::string vip = "198.51.100.20";
    bool commissioned = true;
    std::vector<std::string> status = {"initializing"};
};
Json DeviceDocument(const DeviceSpec& spec, const std::string& linkBase = "");

// The logs collection of a device (empty) with its "/tarno/rel/add_log" link when
// addable: {"collection_header":...,"logs":[],"_links":{"self":..,"/tarno/rel/add_log":..}}.
Json DeviceLogsDocument(const std::string& deviceId, bool addable = true, const std::string& linkBase = "");

// A device assignment at /assignments/<id> linking its device, data storage and data
// sources.
Json DeviceAssignmentDocument(const std::string& id, const std::string& deviceId, const std::string& storageId,
                              const std::string& linkBase = "");

// A driver at /drivers/<id>.
Json DriverDocument(const std::string& id, const std::string& name, const std::string& type,
                    const std::string& vendor, const std::string& version, const std::string& linkBase = "");

}  // namespace Fake

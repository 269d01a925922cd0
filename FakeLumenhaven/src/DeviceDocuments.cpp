/*
 * Builds the documents of devices, their log lists, their storage assignments and drivers. These
 * functions only return JSON and register no routes, so a link in a document answers only if the
 * caller also serves its path. The link base is put in front of link targets and never shows up in
 * the other members; when it is empty, the links are plain paths.
 */
#include "FakeLumenhaven/DeviceDocuments.h"

#include "FakeLumenhaven/FakeDocuments.h"

namespace Fake {

Json DeviceDocument(const DeviceSpec& spec, const std::string& linkBase) {
    // Base of the links below: with an empty link base, "dev-1" gives "/devices/dev-1", and its
    // logs are at "/devices/dev-1/logs".
    const std::string self = linkBase + "/devices/" + spec.id;
    Json status = Json::Array();
    // An empty status list, as the sample server sets for two of its cameras, still yields an
    // array, so the member is not missing or null.
    for (const auto& entry : spec.status) status.Push(entry);
    Json links = Json::Object({{"self", self},
                               {"edit", self},
                               {"/tarno/rel/delete", self},
                               {"/tarno/rel/silence", self + "/silence"},
                               {"/tarno/rel/logs", self + "/logs"},
                               {"/tarno/rel/data_sources", self + "/data_sources"},
                               {"/tarno/rel/assignments", self + "/assignments"},
                               {"/tarno/rel/monitors", self + "/monitors"},
                               {"/tarno/rel/alarm_inputs", self + "/alarm_inputs"},
                               {"/tarno/rel/relay_outputs", self + "/relay_outputs"},
                               {"/tarno/rel/data_storage", self + "/data_storage"}});
    return Json::Object({{"_type", "Device"},
                         {"id", spec.id},
                         {"name", spec.name},
                         {"type", spec.type},
                         {"state", spec.state},
                         {"status", status},
                         {"ip", spec.ip},
                         {"port", spec.port},
                         {"vendor", spec.vendor},
                         {"model", spec.model},
                         {"serial", spec.serial},
                         {"version", spec.version},
                         {"driver_type", spec.driverType},
                         {"username", spec.username},
                         {"ddid", spec.ddid},
                         {"vip", spec.vip},
                         {"commissioned", spec.commissioned},
                         {"_links", links}});
}

Json DeviceLogsDocument(const std::string& deviceId, bool addable, const std::string& linkBase) {
    CollectionPage page;
    page.arrayKey = "logs";
    // Kept without the link base, which the page carries in a field of its own; putting it in here
    // as well would mix the two.
    page.self = "/devices/" + deviceId + "/logs";
    page.linkBase = linkBase;
    Json document = CollectionDocument(page);
    // Added after the collection document is built, so the base has to be prepended by hand. New
    // logs go to the same path as the list: base "/api" and "dev-1" give
    // "/api/devices/dev-1/logs".
    if (addable) document["_links"]["/tarno/rel/add_log"] = linkBase + page.self;
    return document;
}

// The device and the storage appear only as links, not as id members. The ids are all strings, so
// swapping two of them compiles and shows up only as wrong links.
Json DeviceAssignmentDocument(const std::string& id, const std::string& deviceId, const std::string& storageId,
                              const std::string& linkBase) {
    const std::string self = linkBase + "/assignments/" + id;
    return Json::Object({{"_type", "DeviceAssignment"},
                         {"id", id},
                         {"_links", Json::Object({{"self", self},
                                                  {"/tarno/rel/device", linkBase + "/devices/" + deviceId},
                                                  {"/tarno/rel/data_storage", linkBase + "/data_storages/" + storageId},
                                                  {"/tarno/rel/data_sources", self + "/data_sources"}})}});
}

// The string arguments must come in this order, as the compiler cannot tell them apart. A driver
// gets a self link only, so it offers no edit or delete.
Json DriverDocument(const std::string& id, const std::string& name, const std::string& type, const std::string& vendor,
                    const std::string& version, const std::string& linkBase) {
    return Json::Object({{"_type", "Driver"},
                         {"id", id},
                         {"name", name},
                         {"type", type},
                         {"vendor", vendor},
                         {"version", version},
                         {"_links", Json::Object({{"self", linkBase + "/drivers/" + id}})}});
}

}  // namespace Fake

#pragma once
// The REST resource of a data storage: the record's fields, the requests that add a
// clip and assign or unassign a device, and the way to its storage configuration.
#include <string>

#include "Core/Logger.h"
#include "IKyDataStorage.h"
#include "Resource/OrrResource.h"
#include "Resource/ResourceFetch.h"

namespace KySdk {
namespace Orrery {

// The Warning of a storage configuration that cannot be reached.
inline constexpr const char* kStorageConfigurationUnavailable = "Unable to get storage configuration, action unavailable";

class OrrDataStorage : public OrrResource<IKyDataStorage> {
public:
    OrrDataStorage() = default;
    ~OrrDataStorage() override = default;

    // Checks the record (each member in turn, then the link) and POSTs the new clip.
    virtual KyResult AddClip(const KyNewClip& clip);
    // Checks the record and POSTs one assignment of the device, with its data sources
    // when the record lists any.
    virtual KyResult AssignDevices(const KyNewDeviceAssignment& assignment);
    void FillStruct(IKyDataStorage& storage, const JsonObject& document) override;
    // From the host device's document: its configuration, then that configuration's
    // storage configuration, which is handed to `make`. ActionUnavailable when the
    // device has no configuration link, the configuration cannot be read or names no
    // storage configuration; Failure when the storage configuration cannot be read or its
    // reply holds no document (a record that names the caller's site). A
    // null `make` gives ActionUnavailable once the storage configuration is found,
    // without reading it. The records of the storage configuration's absence name the
    // caller's site.
    virtual KyResult GetConfiguration(const JsonObject& device, const ItemSink& make, LogSite site = LogSite());
    // POSTs a reference to the device to the "/tarno/rel/unassign" link.
    virtual KyResult UnassignDevice(const std::string& deviceId);

private:
    // The document behind a link: Ok, or the failed reply's result.
    KyResult Read(const std::string& link, JsonObject& document);
};

// The body of an assignment request made from the caller's record; the record must
// have been checked.
std::string DeviceAssignmentsBody(const KyNewDeviceAssignment& assignment);

}  // namespace Orrery
}  // namespace KySdk

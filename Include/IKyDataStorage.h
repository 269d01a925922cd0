#pragma once
// A data storage: a store of the system's recordings, and the records that add a clip to
// it and assign a device to it.
#include <cstdint>

#include "KyCollection.h"
#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// The caller's record for IKyDataStorage::AddClip. Every member is required. The library
// reads each text field no further than its own size and keeps nothing of the record.
struct KyNewClip {
    char dataSourceId[1024] = {};  // the id of the recorded data source
    char dataStorageId[64] = {};   // the id of the storage that keeps the clip
    char endTime[64] = {};         // UTC time text, as the server expects it
    char startTime[64] = {};       // UTC time text, as the server expects it
};

// The caller's record for IKyDataStorage::AssignDevice. The library reads it during the
// call and keeps nothing of it.
struct KyNewDeviceAssignment {
    char deviceId[64] = {};  // the id of the device to assign; required
    // The device's data sources to assign with it: dataSourceIdSize pointers to
    // NUL-terminated ids, sent in this order. With a size of 0 none are sent (the server
    // then assigns the device as a whole).
    const char** dataSourceIds = nullptr;
    int32_t dataSourceIdSize = 0;
};

// One data storage. Texts are cut to 63 bytes and end with a NUL.
//
// Collection operations follow the two-call protocol of KyCollection; related-object
// getters hand out a new object that the caller owns and return Ok, ActionUnavailable
// when the storage has no link to it, or Failure when its request fails. The caller owns
// the storage and releases it with Delete.
class IKyDataStorage {
public:
    bool failover;           // "failover"
    char id[64];             // "id"
    char name[64];           // "name"
    KyDataStorageType type;  // "type"; kUnknown for a text the library does not know

    // Adds a clip of a data source's recording to the storage. Ok; ActionUnavailable
    // when the storage takes no clips; InvalidParameter when a member of the record is
    // empty (nothing is sent); else the server's result.
    virtual KyResult AddClip(KyNewClip& clip) = 0;
    // Assigns a device, optionally with some of its data sources, to the storage. Ok;
    // ActionUnavailable when the storage takes no assignments; InvalidParameter when the
    // device id is empty or a data source id is missing (nothing is sent); else the
    // server's result.
    virtual KyResult AssignDevice(KyNewDeviceAssignment& assignment) = 0;
    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Lists the data sources recorded on the storage.
    virtual KyResult GetDataSources(KyCollection<IKyDataSource>& collection) = 0;
    // Lists the storage's device assignments.
    virtual KyResult GetDeviceAssignments(KyCollection<IKyDeviceAssignment>& collection) = 0;
    // Hands out the device that hosts the storage.
    virtual KyResult GetHostDevice(IKyDevice*& device) = 0;
    // Hands out the storage configuration of the storage's host device, which the caller
    // owns. Ok; ActionUnavailable when the host device, its configuration or the storage
    // configuration is not offered; Failure when the storage configuration cannot be
    // read. `configuration` is unchanged after any failure.
    virtual KyResult GetStorageConfiguration(IKyConfiguration::Storage*& configuration) = 0;
    // Reads the storage again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Renames the storage, then reads it again. Ok; ActionUnavailable when the storage
    // cannot be edited; InvalidParameter for a null name; else the server's result, with
    // the record unchanged.
    virtual KyResult SetName(const char* name) = 0;
    // Removes the device's assignment to the storage; the device's id is sent as the
    // record holds it, without reading the device first. Ok; ActionUnavailable when the
    // storage offers no unassignment; else the server's result.
    virtual KyResult UnassignDevice(IKyDevice& device) = 0;

protected:
    // Data storages are released with Delete only.
    virtual ~IKyDataStorage() = default;
};

}  // namespace KySdk

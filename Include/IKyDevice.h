#pragma once
// A device of the system (a camera, encoder, decoder, recorder, monitor, server ...): its
// identity, address, credentials' user name, model and state, and what belongs to it.
#include <cstdint>

#include "KyCollection.h"
#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One device. Texts are cut to 63 bytes and end with a NUL.
//
// Collection operations follow the two-call protocol of KyCollection; related-object
// getters hand out a new object that the caller owns and return Ok, ActionUnavailable
// when the device has no link to it, or Failure when its request fails. Setters change
// the value on the server and then read the device again; they return Ok,
// ActionUnavailable when the device cannot be edited, InvalidParameter (nothing sent)
// for a null text, or the server's result, and a failed setter leaves the record as it
// was. The caller owns the device and releases it with Delete.
class IKyDevice {
public:
    bool commissioned;   // "commissioned"
    char ddid[64];       // "ddid"
    char driverType[64]; // "driver_type"
    char id[64];         // "id"
    char ip[64];         // "ip"
    char model[64];      // "model"
    char name[64];       // "name"
    char serial[64];     // "serial"
    char username[64];   // "username": the user name of the device's credentials
    char vendor[64];     // "vendor"
    char version[64];    // "version"
    char vip[64];        // "vip"
    int32_t port;        // "port"
    int32_t statusSize;  // the number of codes in `status`
    KyDeviceState state; // "state"
    // One code per text of "status", in the server's order; null when there is none.
    // Owned by the device and valid until its next Refresh, successful setter or deletion.
    KyDeviceStatus* status;
    KyDeviceType type;   // "type"; KyDeviceType::kUnknown (13) for a text it does not know

    // Writes whether the device can be asked to create a log. Always Ok.
    virtual KyResult CanCreateLog(bool& canCreate) = 0;
    // Asks the device to create a log. Ok; ActionUnavailable when the device offers no
    // log creation (also when its logs cannot be read); else the server's result.
    virtual KyResult CreateLog() = 0;
    // Destroys the object and releases its memory (the device stays on the server).
    // Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the device on the server; the object stays valid. Ok; ActionUnavailable when
    // the device cannot be deleted; else the server's result.
    virtual KyResult DeleteDevice() = 0;
    // Lists the device's alarm inputs.
    virtual KyResult GetAlarmInputs(KyCollection<IKyAlarmInput>& collection) = 0;
    // Lists the device's data sources.
    virtual KyResult GetDataSources(KyCollection<IKyDataSource>& collection) = 0;
    // Hands out the device's data storage.
    virtual KyResult GetDataStorage(IKyDataStorage*& storage) = 0;
    // Lists the device's assignments to data storages.
    virtual KyResult GetDeviceAssignments(KyCollection<IKyDeviceAssignment>& collection) = 0;
    // Lists the device's logs.
    virtual KyResult GetLogs(KyCollection<IKyLog>& collection) = 0;
    // Lists the device's monitors.
    virtual KyResult GetMonitors(KyCollection<IKyMonitor>& collection) = 0;
    // Lists the device's relay outputs.
    virtual KyResult GetRelayOutputs(KyCollection<IKyRelayOutput>& collection) = 0;
    // Reads the device again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Sets the device's port (setter).
    virtual KyResult SetDevicePort(int32_t port) = 0;
    // Sets the driver type (setter).
    virtual KyResult SetDriverType(const char* driverType) = 0;
    // Sets the network address (setter).
    virtual KyResult SetIp(const char* ip) = 0;
    // Renames the device (setter).
    virtual KyResult SetName(const char* name) = 0;
    // Sets the password of the device's credentials (setter). Never logged.
    virtual KyResult SetPassword(const char* password) = 0;
    // Sets the user name of the device's credentials (setter).
    virtual KyResult SetUsername(const char* username) = 0;
    // Sets the version text (setter).
    virtual KyResult SetVersion(const char* version) = 0;
    // Silences the device. The record is not re-read. Ok; ActionUnavailable when the
    // device offers no silencing; else the server's result.
    virtual KyResult Silence() = 0;

protected:
    // Devices are released with Delete only.
    virtual ~IKyDevice() = default;
};

}  // namespace KySdk

#pragma once
// The public object of a device.
#include "Devices/OrrDevice.h"
#include "IKyDevice.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyDevice : public PublicObject<IKyDevice, Orrery::OrrDevice> {
public:
    // A new device's type is the one an unknown text reads as (13), not the kind 0.
    KyDevice() { type = KyDeviceType::kUnknown; }
    ~KyDevice() override = default;

    KyResult CanCreateLog(bool& canCreate) override;
    KyResult CreateLog() override;
    KyResult DeleteDevice() override;
    KyResult GetAlarmInputs(KyCollection<IKyAlarmInput>& collection) override;
    KyResult GetDataSources(KyCollection<IKyDataSource>& collection) override;
    KyResult GetDataStorage(IKyDataStorage*& storage) override;
    KyResult GetDeviceAssignments(KyCollection<IKyDeviceAssignment>& collection) override;
    KyResult GetLogs(KyCollection<IKyLog>& collection) override;
    KyResult GetMonitors(KyCollection<IKyMonitor>& collection) override;
    KyResult GetRelayOutputs(KyCollection<IKyRelayOutput>& collection) override;
    KyResult Refresh() override;
    KyResult SetDevicePort(int32_t port) override;
    KyResult SetDriverType(const char* driverType) override;
    KyResult SetIp(const char* ip) override;
    KyResult SetName(const char* name) override;
    KyResult SetPassword(const char* password) override;
    KyResult SetUsername(const char* username) override;
    KyResult SetVersion(const char* version) override;
    KyResult Silence() override;
};

}  // namespace KySdk

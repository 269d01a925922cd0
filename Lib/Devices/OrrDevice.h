#pragma once
// The REST resource of a device: the record's fill with its status codes, and the
// requests that create a device log and silence the device.
#include "IKyDevice.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrDevice : public OrrResource<IKyDevice> {
public:
    OrrDevice() = default;
    ~OrrDevice() override = default;

    // Copies the document's members into the record, with one new array of the status
    // codes (null for none).
    void FillStruct(IKyDevice& device, const JsonObject& document) override;
    // Frees the record's status codes.
    void FreeArrays(IKyDevice& device) override;
    // Reads the "/tarno/rel/add_log" link of the device's logs collection and POSTs a new
    // log to it; ActionUnavailable when the device has no logs link, the logs cannot be
    // read, or they offer no such link.
    virtual KyResult AddLog();
    // POSTs, without a body, to the "/tarno/rel/silence" link.
    virtual KyResult Silence();
};

}  // namespace Orrery
}  // namespace KySdk

/*
 * Fills a device assignment's record, which takes nothing but the id from the JSON document.
 */
#include "Devices/OrrDeviceAssignment.h"

#include "Core/TextField.h"

namespace KySdk {
namespace Orrery {

void OrrDeviceAssignment::FillStruct(IKyDeviceAssignment& assignment, const JsonObject& document) {
    CopyText(assignment.id, document.GetString("id"));
}

}  // namespace Orrery
}  // namespace KySdk

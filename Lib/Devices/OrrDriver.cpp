/*
 * Fills a driver's record with four texts from its JSON document; no id is read, and no requests
 * are added here.
 */
#include "Devices/OrrDriver.h"

#include "Core/TextField.h"

namespace KySdk {
namespace Orrery {

void OrrDriver::FillStruct(IKyDriver& driver, const JsonObject& document) {
    CopyText(driver.name, document.GetString("name"));
    CopyText(driver.type, document.GetString("type"));
    CopyText(driver.vendor, document.GetString("vendor"));
    CopyText(driver.version, document.GetString("version"));
}

}  // namespace Orrery
}  // namespace KySdk

/*
 * Copies an alarm input's JSON document into the caller's record: three texts through CopyText,
 * and the state as an enumeration value.
 */
#include "Devices/OrrAlarmInput.h"

#include "Core/TextField.h"

namespace KySdk {
namespace Orrery {

void OrrAlarmInput::FillStruct(IKyAlarmInput& input, const JsonObject& document) {
    CopyText(input.description, document.GetString("description"));
    CopyText(input.id, document.GetString("id"));
    CopyText(input.name, document.GetString("name"));
    input.state = document.GetAlarmState("state");
}

}  // namespace Orrery
}  // namespace KySdk

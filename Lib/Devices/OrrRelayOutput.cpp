/*
 * Fills a relay output's record and switches the relay. Switching takes two requests, because the
 * edit link belongs to the trigger resource and not to the output's own document.
 */
#include "Devices/OrrRelayOutput.h"

#include <string>

#include "Core/TextField.h"
#include "Json/NewJsonObject.h"

namespace KySdk {
namespace Orrery {

void OrrRelayOutput::FillStruct(IKyRelayOutput& output, const JsonObject& document) {
    CopyText(output.description, document.GetString("description"));
    CopyText(output.id, document.GetString("id"));
    CopyText(output.name, document.GetString("name"));
    output.enabled = document.GetBool("enabled");
    output.state = document.GetRelayState("state");
}

// Both requests share one failure text, so the message does not tell which step was unavailable.
// The body is built once, outside the lambda, which holds it by reference and so must run before
// this method returns.
KyResult OrrRelayOutput::SetState(bool active) {
    const char* const unavailable = "Unable to trigger relay output, action unavailable";
    NewJsonObject body;
    body.SetString("state", active ? "active" : "inactive");
    // The switch is an edit of the trigger resource, whose document names its own link.
    return Perform({GetLink("/tarno/rel/trigger"), kHttpGet, std::string(), unavailable, std::string()},
                   [&](const HttpResponse& trigger) {
                       return Perform({trigger.GetJson().GetLink("edit"), kHttpPatch, body.GetText(), unavailable,
                                       active ? "Activated relay output" : "Deactivated relay output"});
                   });
}

}  // namespace Orrery
}  // namespace KySdk

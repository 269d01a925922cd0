/*
 * Builds the documents of relay outputs, their triggers and alarm inputs, and puts them on the
 * fake server as editable resources. A relay output is served as two resources, the output and its
 * trigger, which start with the same state; a change hook then carries the trigger's state over to
 * the output. The path functions supply both the routes and the links, so the two agree as long as
 * the link base is empty.
 */
#include "FakeLumenhaven/DeviceContactDocuments.h"

#include "FakeLumenhaven/FakeLumenhaven.h"

namespace Fake {

std::string RelayOutputPath(const std::string& id) { return "/relay_outputs/" + id; }

// Built on RelayOutputPath so that the trigger stays below its output: "ro-1" gives
// "/relay_outputs/ro-1/trigger".
std::string RelayTriggerPath(const std::string& id) { return RelayOutputPath(id) + "/trigger"; }

Json RelayOutputDocument(const RelayOutputSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + RelayOutputPath(spec.id);
    return Json::Object({{"_type", "RelayOutput"},
                         {"id", spec.id},
                         {"name", spec.name},
                         {"description", spec.description},
                         {"enabled", spec.enabled},
                         {"state", spec.state},
                         {"_links", Json::Object({{"self", self},
                                                  {"edit", self},
                                                  {"/tarno/rel/trigger", linkBase + RelayTriggerPath(spec.id)},
                                                  {"/tarno/rel/device", linkBase + "/devices/" + spec.deviceId}})}});
}

Json RelayTriggerDocument(const RelayOutputSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + RelayTriggerPath(spec.id);
    return Json::Object({{"_type", "RelayOutputTrigger"},
                         {"state", spec.state},
                         {"_links", Json::Object({{"self", self}, {"edit", self}})}});
}

ServedRelayOutput ServeRelayOutput(FakeLumenhaven& server, const RelayOutputSpec& spec) {
    ServedRelayOutput served;
    // Both resources must exist before the hook is set, since it is registered on the trigger and
    // refers to the output.
    served.output = EditableResource::Serve(server, RelayOutputPath(spec.id), RelayOutputDocument(spec));
    served.trigger = EditableResource::Serve(server, RelayTriggerPath(spec.id), RelayTriggerDocument(spec));
    // Held weakly so that the hook does not keep the output alive. Once the output is gone, lock()
    // gives null and the trigger's change goes no further.
    std::weak_ptr<EditableResource> output = served.output;
    // Works one way: this hook does not carry a state set directly on the output back to the
    // trigger. A trigger without a "state" member leaves the output as it was.
    served.trigger->OnChange([output](const Json& trigger) {
        const Json* state = trigger.Find("state");
        auto held = output.lock();
        if (held && state != nullptr) held->Set("state", *state);
    });
    return served;
}

std::string AlarmInputPath(const std::string& id) { return "/alarm_inputs/" + id; }

Json AlarmInputDocument(const AlarmInputSpec& spec, const std::string& linkBase) {
    const std::string self = linkBase + AlarmInputPath(spec.id);
    return Json::Object({{"_type", "AlarmInput"},
                         {"id", spec.id},
                         {"name", spec.name},
                         {"description", spec.description},
                         {"state", spec.state},
                         {"_links", Json::Object({{"self", self},
                                                  {"edit", self},
                                                  {"/tarno/rel/device", linkBase + "/devices/" + spec.deviceId}})}});
}

// One resource is enough here: an alarm input has no trigger whose state must be carried over.
std::shared_ptr<EditableResource> ServeAlarmInput(FakeLumenhaven& server, const AlarmInputSpec& spec) {
    return EditableResource::Serve(server, AlarmInputPath(spec.id), AlarmInputDocument(spec));
}

}  // namespace Fake

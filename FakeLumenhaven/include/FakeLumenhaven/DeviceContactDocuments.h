#pragma once
// Documents and routes of a device's contacts: relay outputs, switched through their
// trigger resources, and alarm inputs.
#include <memory>
#include <string>
#include <utility>

#include "FakeLumenhaven/EditableResource.h"
#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

class FakeLumenhaven;

struct RelayOutputSpec {
    RelayOutputSpec(std::string outputId, std::string outputName)
        : id(std::move(outputId)), name(std::move(outputName)) {}
    std::string id;
    std::string name;
    std::string description = "Opens the north gate";
    bool enabled = true;
    std::string state = "inactive";  // "active" or "inactive"
    std::string deviceId = "dev-1";
};
// "/relay_outputs/<id>": the output's self and edit link.
std::string RelayOutputPath(const std::string& id);
// "/relay_outputs/<id>/trigger": its trigger resource.
std::string RelayTriggerPath(const std::string& id);
// A relay output with the links "self", "edit", "/tarno/rel/trigger" and
// "/tarno/rel/device".
Json RelayOutputDocument(const RelayOutputSpec& spec, const std::string& linkBase = "");
// {"_type":"RelayOutputTrigger","state",..."_links":{"self","edit"}}.
Json RelayTriggerDocument(const RelayOutputSpec& spec, const std::string& linkBase = "");

// The output and its trigger served as EditableResources; a change of the trigger's
// "state" shows in the output's.
struct ServedRelayOutput {
    std::shared_ptr<EditableResource> output;
    std::shared_ptr<EditableResource> trigger;
};
ServedRelayOutput ServeRelayOutput(FakeLumenhaven& server, const RelayOutputSpec& spec);

struct AlarmInputSpec {
    AlarmInputSpec(std::string inputId, std::string inputName) : id(std::move(inputId)), name(std::move(inputName)) {}
    std::string id;
    std::string name;
    std::string description = "Door contact, loading bay";
    std::string state = "inactive";  // "active" or "inactive"
    std::string deviceId = "dev-1";
};
// "/alarm_inputs/<id>": the input's self and edit link.
std::string AlarmInputPath(const std::string& id);
// An alarm input with the links "self", "edit" and "/tarno/rel/device".
Json AlarmInputDocument(const AlarmInputSpec& spec, const std::string& linkBase = "");
std::shared_ptr<EditableResource> ServeAlarmInput(FakeLumenhaven& server, const AlarmInputSpec& spec);

}  // namespace Fake

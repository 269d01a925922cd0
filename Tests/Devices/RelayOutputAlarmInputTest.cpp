// Relay outputs and alarm inputs against the fake system: their records, switching a relay
// through its trigger resource, the setters, and the lists of the system object.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Devices/KyAlarmInput.h"
#include "Devices/KyRelayOutput.h"
#include "FakeLumenhaven/DeviceContactDocuments.h"
#include "FakeLumenhaven/DeviceDocuments.h"
#include "IKyAlarmInput.h"
#include "IKyDevice.h"
#include "IKyRelayOutput.h"
#include "Support/Collections.h"
#include "Support/Collections.h"
#include "Support/FakeServerTest.h"
#include "Support/SameJson.h"
#include "Support/FakeSystemTest.h"

using namespace KySdk;
using KySdk::Testing::Owned;
using KySdk::Testing::SameJsonText;

namespace {

// The served documents link to these same paths, so the tests can compare them with the paths the
// objects request.
const std::string kOutput = "/relay_outputs/ro-1";
const std::string kTrigger = "/relay_outputs/ro-1/trigger";

// The tests build a KyRelayOutput from a document, call it, and then look at three things: the
// result, the requests that reached server_, and the public fields of the record.
class RelayOutputTest : public KySdk::Testing::FakeServerTest {
protected:
    // Sets up the output's routes on server_ and makes the object from the same document, so the
    // record and the server start out equal. A second call replaces served_.
    Owned<IKyRelayOutput> Served(const Fake::RelayOutputSpec& spec = Fake::RelayOutputSpec("ro-1", "Gate")) {
        served_ = Fake::ServeRelayOutput(server_, spec);
        return Make<KyRelayOutput, IKyRelayOutput>(served_.output->Document());
    }
    Fake::ServedRelayOutput served_;
};

// Texts longer than their fields are cut, not refused: a name of 70 characters arrives as 63, a
// description of 300 as 254.
TEST_F(RelayOutputTest, FillsEveryField) {
    Fake::RelayOutputSpec spec("ro-1", std::string(70, 'g'));
    spec.description = std::string(300, 'd');
    spec.enabled = false;
    spec.state = "active";
    auto output = Make<KyRelayOutput, IKyRelayOutput>(Fake::RelayOutputDocument(spec));
    EXPECT_FALSE(output->enabled);
    EXPECT_EQ(std::string(output->description), std::string(254, 'd'));
    EXPECT_STREQ(output->id, "ro-1");
    EXPECT_EQ(std::string(output->name), std::string(63, 'g'));
    EXPECT_EQ(output->state, KyActiveState::kActive);
}

// The match is exact and case-sensitive: "active" is known while "Active" is not. A number or an
// absent member also ends as kUnknown instead of failing.
TEST_F(RelayOutputTest, StatesFromTheirTexts) {
    struct Case {
        Fake::Json text;
        KyActiveState state;
    };
    const Case cases[] = {{"active", KyActiveState::kActive},
                          {"inactive", KyActiveState::kInactive},
                          {"Active", KyActiveState::kUnknown},
                          {"on", KyActiveState::kUnknown},
                          {1, KyActiveState::kUnknown},
                          {Fake::Json(), KyActiveState::kUnknown}};
    for (const Case& c : cases) {
        Fake::Json document = Fake::Json::Object({{"id", "x"}});
        // A null text stands for the case without a "state" member, so the key is left out here
        // rather than written as null.
        if (!c.text.IsNull()) document["state"] = c.text;
        auto output = Make<KyRelayOutput, IKyRelayOutput>(document);
        // The alarm input is made from the same document, because both kinds of contact must read
        // "state" alike.
        auto input = Make<KyAlarmInput, IKyAlarmInput>(document);
        EXPECT_EQ(output->state, c.state) << c.text.Dump();
        EXPECT_EQ(input->state, c.state) << c.text.Dump();
    }
}

// Switching takes two steps: a GET of the trigger resource, then a PATCH of the new state to the
// edit link found there. The output itself is not read again, so its record keeps the old state
// until Refresh.
TEST_F(RelayOutputTest, ActivateAndDeactivateEditTheTriggerAndDoNotReadTheOutput) {
    struct Case {
        const char* what;
        std::function<KyResult(IKyRelayOutput&)> call;
        const char* initial;
        const char* body;
        KyActiveState before;
        KyActiveState after;
        const char* record;
    };
    const Case cases[] = {
        {"Activate", [](IKyRelayOutput& o) { return o.Activate(); }, "inactive", R"({"state":"active"})",
         KyActiveState::kInactive, KyActiveState::kActive, "Activated relay output"},
        {"Deactivate", [](IKyRelayOutput& o) { return o.Deactivate(); }, "active", R"({"state":"inactive"})",
         KyActiveState::kActive, KyActiveState::kInactive, "Deactivated relay output"},
    };
    for (const Case& c : cases) {
        Fake::RelayOutputSpec spec("ro-1", "Gate");
        // Each case starts from the opposite state, so that the change after Refresh cannot be
        // mistaken for the starting value.
        spec.state = c.initial;
        auto output = Served(spec);
        // Drops whatever was recorded so far, so the count below covers the one call under test.
        server_.ClearRequests();
        EXPECT_EQ(c.call(*output), Ok) << c.what;
        const auto requests = server_.Requests();
        // An ASSERT, because the lines below index into the list and would read past its end if a
        // request were missing.
        ASSERT_EQ(requests.size(), 2u) << c.what;
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].path, kTrigger);
        EXPECT_EQ(requests[1].method, "PATCH");
        EXPECT_EQ(requests[1].path, kTrigger);
        EXPECT_EQ(requests[1].Header("Content-Type"), "application/vnd.tarno.patch+json");
        EXPECT_EQ(requests[1].body, c.body) << c.what;
        EXPECT_EQ(output->state, c.before) << c.what;  // until the next read
        // The fake server applies the trigger's PATCH to the output's own document, which is how
        // this read brings the new state.
        EXPECT_EQ(output->Refresh(), Ok);
        EXPECT_EQ(output->state, c.after) << c.what;
    }
}

// Each case breaks the chain of output link, trigger read and switch one step later than the case
// before, and the request count shows how far the call got. With no trigger link it is 0; when the
// trigger offers no edit link it is 1, the GET alone. A refused read costs 2, and a refused switch
// costs 3: one good GET and two more requests.
TEST_F(RelayOutputTest, SwitchingStopsWhereALinkIsMissingOrARequestIsRefused) {
    struct Case {
        const char* what;
        bool triggerLink;
        Fake::Reply trigger;  // the trigger's GET
        Fake::Reply edit;     // its PATCH
        KyResult result;
        size_t requests;
    };
    // The edit link leads back to the trigger's own path, so the GET and the PATCH can be answered
    // by two routes on one path.
    const Fake::Json withEdit = Fake::Json::Object({{"state", "inactive"}, {"_links", Fake::Json::Object({{"edit", kTrigger}})}});
    const Fake::Json withoutEdit = Fake::Json::Object({{"state", "inactive"}, {"_links", Fake::Json::Object({{"self", kTrigger}})}});
    const Case cases[] = {
        {"no trigger link", false, Fake::Reply::Document(withEdit), Fake::Reply::NoContent(), ActionUnavailable, 0},
        {"trigger without edit", true, Fake::Reply::Document(withoutEdit), Fake::Reply::NoContent(), ActionUnavailable, 1},
        // A refused read is sent once more with the credentials before it counts.
        {"trigger read refused", true, Fake::Reply::Error(503, "CameraUnavailable", "offline"), Fake::Reply::NoContent(),
         CameraUnavailable, 2},
        {"switch refused", true, Fake::Reply::Document(withEdit), Fake::Reply::Error(409, "ResourceLocked", "held"),
         ResourceLocked, 3},
    };
    for (const Case& c : cases) {
        // Both routes are set again in every pass, also where the call should not get that far; a
        // stray request would then be answered normally and show up in the count.
        server_.On("GET", kTrigger, c.trigger);
        server_.On("PATCH", kTrigger, c.edit);
        server_.ClearRequests();
        Fake::Json links = Fake::Json::Object({{"self", kOutput}});
        // Activate finds the trigger through this link relation, not by building a path from the
        // output's id.
        if (c.triggerLink) links["/tarno/rel/trigger"] = kTrigger;
        auto output = Make<KyRelayOutput, IKyRelayOutput>(Fake::Json::Object({{"id", "ro-1"}, {"_links", links}}));
        EXPECT_EQ(output->Activate(), c.result) << c.what;
        EXPECT_EQ(server_.RequestCount(), c.requests) << c.what;
    }
}

// A setter sends a PATCH with just the one member and then a GET, and the record is filled from
// that GET.
TEST_F(RelayOutputTest, SettersPatchEditAndShowWhatTheServerKeeps) {
    struct Case {
        const char* what;
        std::function<KyResult(IKyRelayOutput&)> call;
        const char* body;
        std::function<bool(const IKyRelayOutput&)> changed;
    };
    const Case cases[] = {
        {"Disable", [](IKyRelayOutput& o) { return o.Disable(); }, R"({"enabled":false})",
         [](const IKyRelayOutput& o) { return !o.enabled; }},
        {"Enable", [](IKyRelayOutput& o) { return o.Enable(); }, R"({"enabled":true})",
         [](const IKyRelayOutput& o) { return o.enabled; }},
        {"SetName", [](IKyRelayOutput& o) { return o.SetName("Barrier"); }, R"({"name":"Barrier"})",
         [](const IKyRelayOutput& o) { return std::string(o.name) == "Barrier"; }},
        {"SetDescription", [](IKyRelayOutput& o) { return o.SetDescription("South barrier"); },
         R"({"description":"South barrier"})",
         [](const IKyRelayOutput& o) { return std::string(o.description) == "South barrier"; }},
    };
    for (const Case& c : cases) {
        Fake::RelayOutputSpec spec("ro-1", "Gate");
        // The Enable case starts disabled and the others start enabled, so both switches have
        // something to change.
        spec.enabled = std::string(c.what) != "Enable";
        auto output = Served(spec);
        server_.ClearRequests();
        EXPECT_EQ(c.call(*output), Ok) << c.what;
        const auto requests = server_.Requests();
        ASSERT_EQ(requests.size(), 2u) << c.what;
        EXPECT_EQ(requests[0].method, "PATCH");
        EXPECT_EQ(requests[0].path, kOutput);
        EXPECT_TRUE(SameJsonText(requests[0].body, c.body)) << c.what;
        EXPECT_EQ(requests[1].method, "GET");
        // There is no Refresh before this check, so the new value must have come from the setter's
        // own read.
        EXPECT_TRUE(c.changed(*output)) << c.what;
    }
}

// Both contacts reach their device through their "device" link.
TEST_F(RelayOutputTest, TheDeviceOfEachContactIsItsRelatedObject) {
    // The two contacts get different device ids, so a mix-up between them would request the wrong
    // path.
    Fake::RelayOutputSpec outputSpec("ro-1", "Gate");
    outputSpec.deviceId = "dev-4";
    Fake::AlarmInputSpec inputSpec("ai-1", "Door");
    inputSpec.deviceId = "dev-5";
    auto output = Make<KyRelayOutput, IKyRelayOutput>(Fake::RelayOutputDocument(outputSpec));
    auto input = Make<KyAlarmInput, IKyAlarmInput>(Fake::AlarmInputDocument(inputSpec));
    // These two documents have no "_links" at all, which makes GetDevice refuse before it sends
    // anything.
    auto bareOutput = Make<KyRelayOutput, IKyRelayOutput>(Fake::Json::Object({{"id", "ro-2"}}));
    auto bareInput = Make<KyAlarmInput, IKyAlarmInput>(Fake::Json::Object({{"id", "ai-2"}}));
    struct Case {
        const char* deviceId;
        std::function<KyResult(IKyDevice*&)> get, getWithoutLink;
    };
    // The lambdas hold the four objects by reference, so the objects have to outlive this table;
    // they are declared before it in the same scope.
    const Case cases[] = {
        {"dev-4", [&](IKyDevice*& d) { return output->GetDevice(d); },
         [&](IKyDevice*& d) { return bareOutput->GetDevice(d); }},
        {"dev-5", [&](IKyDevice*& d) { return input->GetDevice(d); },
         [&](IKyDevice*& d) { return bareInput->GetDevice(d); }},
    };
    for (const Case& c : cases) {
        const std::string path = std::string("/devices/") + c.deviceId;
        server_.On("GET", path, Fake::Reply::Document(Fake::DeviceDocument({c.deviceId, "Gate controller"})));
        server_.ClearRequests();
        IKyDevice* raw = nullptr;
        ASSERT_EQ(c.get(raw), Ok) << c.deviceId;
        // The caller owns the device it was handed. The wrapper takes it over after the ASSERT has
        // shown that there is one.
        Owned<IKyDevice> device(raw);
        EXPECT_STREQ(device->id, c.deviceId);
        EXPECT_STREQ(device->name, "Gate controller");
        const auto requests = server_.Requests();
        ASSERT_EQ(requests.size(), 1u) << c.deviceId;
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].path, path);

        // This replaces the good reply on the same path. The 404 comes back as the general
        // Failure, and the out pointer stays null.
        server_.On("GET", path, Fake::Reply::Error(404, "NotFound", "gone"));
        IKyDevice* untouched = nullptr;
        EXPECT_EQ(c.get(untouched), Failure) << c.deviceId;
        EXPECT_EQ(untouched, nullptr);
        server_.ClearRequests();
        EXPECT_EQ(c.getWithoutLink(untouched), ActionUnavailable) << c.deviceId;
        EXPECT_EQ(untouched, nullptr);
        EXPECT_EQ(server_.RequestCount(), 0u) << c.deviceId;
    }
}

class AlarmInputTest : public KySdk::Testing::FakeServerTest {};

// Follows one input through its life: filled from a document, edited by two setters, changed on
// the server's side, and at last read while the server fails.
TEST_F(AlarmInputTest, FillsEveryFieldAndKeepsItsEdits) {
    Fake::AlarmInputSpec spec("ai-1", "Door");
    spec.description = std::string(300, 'd');
    spec.state = "active";
    // The handle is kept so that the test can change the served document later through Set.
    auto served = Fake::ServeAlarmInput(server_, spec);
    auto input = Make<KyAlarmInput, IKyAlarmInput>(served->Document());
    EXPECT_EQ(std::string(input->description), std::string(254, 'd'));
    EXPECT_STREQ(input->id, "ai-1");
    EXPECT_STREQ(input->name, "Door");
    EXPECT_EQ(input->state, KyActiveState::kActive);

    EXPECT_EQ(input->SetName("Back door"), Ok);
    EXPECT_STREQ(input->name, "Back door");
    EXPECT_EQ(input->SetDescription("Contact 2"), Ok);
    EXPECT_STREQ(input->description, "Contact 2");
    // The patches are listed in the order they were sent, name first, and each carries just the
    // member its setter changes.
    const auto patches = server_.RequestsTo("PATCH", "/alarm_inputs/ai-1");
    ASSERT_EQ(patches.size(), 2u);
    EXPECT_EQ(patches[0].body, R"({"name":"Back door"})");
    EXPECT_EQ(patches[1].body, R"({"description":"Contact 2"})");

    // Changes the state on the server alone, as a real contact would; the object learns of it
    // through Refresh.
    served->Set("state", "inactive");
    EXPECT_EQ(input->Refresh(), Ok);
    EXPECT_EQ(input->state, KyActiveState::kInactive);
    // A Refresh that the server answers with an error still returns Ok and leaves the last good
    // record in place. Callers cannot tell from the result that the data is old.
    server_.On("GET", "/alarm_inputs/ai-1", Fake::Reply::Error(500, "OperationFailed", "down"));
    EXPECT_EQ(input->Refresh(), Ok);
    EXPECT_STREQ(input->name, "Back door");
}

// Without an edit link the setters refuse locally: the record keeps its name and the server sees
// no request.
TEST_F(AlarmInputTest, SetterWithoutEditLinkSendsNothing) {
    auto input = Make<KyAlarmInput, IKyAlarmInput>(Fake::Json::Object({{"id", "ai-2"}, {"name", "Kept"}}));
    EXPECT_EQ(input->SetName("x"), ActionUnavailable);
    EXPECT_EQ(input->SetDescription("y"), ActionUnavailable);
    EXPECT_STREQ(input->name, "Kept");
    EXPECT_EQ(server_.RequestCount(), 0u);
}

// This fixture goes through a real login, unlike the two above, which make their objects directly
// from documents.
class DeviceContactLoginTest : public KySdk::Testing::FakeSystemTest {};

TEST_F(DeviceContactLoginTest, SystemListsRelayOutputsAndAlarmInputs) {
    server_->ServeCollection("/relay_outputs", "relay_outputs",
                             {Fake::RelayOutputDocument(Fake::RelayOutputSpec("ro-1", "Gate")),
                              Fake::RelayOutputDocument(Fake::RelayOutputSpec("ro-2", "Barrier"))});
    server_->ServeCollection("/alarm_inputs", "alarm_inputs",
                             {Fake::AlarmInputDocument(Fake::AlarmInputSpec("ai-1", "Door"))});
    // The collection above serves the list; this adds the routes of ro-2 itself, which Activate
    // and Refresh need further down.
    Fake::ServeRelayOutput(*server_, Fake::RelayOutputSpec("ro-2", "Barrier"));
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    auto outputs = KySdk::Testing::ListAll<IKyRelayOutput>([&](auto& c) { return system->GetRelayOutputs(c); });
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_STREQ(outputs[1]->name, "Barrier");
    auto inputs = KySdk::Testing::ListAll<IKyAlarmInput>([&](auto& c) { return system->GetAlarmInputs(c); });
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_STREQ(inputs[0]->name, "Door");
    // The spec leaves the state alone, and its default comes out as inactive.
    EXPECT_EQ(inputs[0]->state, KyActiveState::kInactive);

    // Index 1 is ro-2, the output whose own routes were served above.
    EXPECT_EQ(outputs[1]->Activate(), Ok);
    EXPECT_EQ(outputs[1]->Refresh(), Ok);
    EXPECT_EQ(outputs[1]->state, KyActiveState::kActive);
    EXPECT_EQ(Count("Activated relay output"), 1u);
    // One record in the log names this source file: Activate writes it, and the Refresh after it
    // adds none.
    EXPECT_EQ(Count("[OrrRelayOutput.cpp:"), 1u);
    // The loop runs over the login and list requests too, so none of them may have gone out in the
    // clear.
    for (const auto& request : server_->Requests()) EXPECT_TRUE(request.tls) << request.target;
}

}  // namespace

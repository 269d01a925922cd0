#include "Events/KyScheduleTrigger.h"

#include <string>

#include "Core/EnumerationTexts.h"
#include "Core/Logger.h"
#include "Json/NewJsonObject.h"
#include "Resource/ArgumentCheck.h"

namespace KySdk {

KyResult KyScheduleTrigger::DeleteScheduleTrigger() { return GetResource().Delete("schedule_trigger"); }

KyResult KyScheduleTrigger::Refresh() { return RefreshRecord(); }

// A count below 1 asks for nothing to be sent and answers InsufficientSize, unlogged.
KyResult KyScheduleTrigger::SetEventProperties(const KyKeyValue* properties, int32_t count) {
    if (count < 1) return InsufficientSize;
    return ArgumentCheck("Unable to set event properties").Given(properties, "no properties given").Then([&] {
        NewJsonObject body;
        body.SetObject("event_properties", Orrery::EventPropertiesObject(properties, count));
        return Change(body);
    });
}

KyResult KyScheduleTrigger::SetEventType(const char* newEvent) { return SetText("event", newEvent); }

// A value that cannot be sent keeps its InvalidParameter; a change that fails is
// reported as Failure, whatever the server said.
KyResult KyScheduleTrigger::SetFramerate(KyFramerate newFramerate) {
    const bool sendable = !EnumerationToText(newFramerate).empty();
    const KyResult result = SetEnumeration("framerate", "framerate", newFramerate);
    if (result == Ok || !sendable) return result;
    return KY_LOG(Failure, "Unable to set framerate", Warning);
}

KyResult KyScheduleTrigger::SetPostTrigger(int32_t value) { return SetInt("post_trigger", value); }

KyResult KyScheduleTrigger::SetPreTrigger(int32_t value) { return SetInt("pre_trigger", value); }

KyResult KyScheduleTrigger::SetTimeout(int32_t value) { return SetInt("timeout", value); }

KyResult KyScheduleTrigger::SetTimeTableId(const char* value) { return SetText("timetable_id", value); }

}  // namespace KySdk

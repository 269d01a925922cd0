#include "Events/KyRule.h"

#include <string>
#include <vector>

#include "Events/KyTimeTable.h"
#include "Json/NewJsonObject.h"
#include "Resource/ArgumentCheck.h"
#include "Resource/OrrTemplates.h"
#include "Resource/TextOut.h"

namespace KySdk {

KyResult KyRule::DeleteRule() { return GetResource().Delete("rule"); }

KyResult KyRule::Disable() { return SetEnabled(false); }

KyResult KyRule::Enable() { return SetEnabled(true); }

// An empty script is handed out like any other text.
KyResult KyRule::GetScript(char* script, int32_t* size) {
    return CopyTextOut(GetResource().Script(), script, size, {"script", std::string()});
}

KyResult KyRule::GetTimeTables(KyCollection<IKyTimeTable>& collection) {
    return GetCollection<KyTimeTable>(GetResource(), "timetables", collection);
}

KyResult KyRule::Halt() { return GetResource().Halt(); }

KyResult KyRule::Refresh() { return RefreshRecord(); }

KyResult KyRule::SetName(const char* newName) { return SetText("name", newName); }

KyResult KyRule::SetScript(const char* script) { return SetText("script", script); }

KyResult KyRule::SetTimeTables(const char* const* ids, int32_t count) {
    NewJsonObject body;
    if (ids == nullptr) {
        body.SetNull("timetable_ids");
        return Change(body);
    }
    return ArgumentCheck("Unable to set time tables").Entries(ids, count, "time table id").Then([&] {
        body.SetStringArray("timetable_ids", std::vector<std::string>(ids, ids + (count > 0 ? count : 0)));
        return Change(body);
    });
}

KyResult KyRule::SetTriggers(const KyRuleTrigger* const* triggers, int32_t count) {
    NewJsonObject body;
    if (triggers == nullptr) {
        body.SetNull("triggers");
        return Change(body);
    }
    ArgumentCheck check("Unable to set triggers");
    std::vector<NewJsonObject> objects;
    for (int32_t i = 0; check.Passed() && i < count; ++i) {
        const std::string trigger = "trigger " + std::to_string(i);
        if (!check.Given(triggers[i], trigger + " is null").Passed()) break;
        NewJsonObject object;
        const std::string fault = Orrery::RuleTriggerObject(*triggers[i], object);
        check.Holds(fault.empty(), trigger + ": " + fault);
        objects.push_back(object);
    }
    return check.Then([&] {
        body.SetObjectArray("triggers", objects);
        return Change(body);
    });
}

}  // namespace KySdk

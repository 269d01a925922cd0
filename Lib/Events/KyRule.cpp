#include "Events/KyRule.h"

#include <string>
#include <vector>

#include "Core/Logger.h"
#include "Events/KyTimeTable.h"
#include "Json/NewJsonObject.h"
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
    std::vector<std::string> texts;
    for (int32_t i = 0; i < count; ++i) {
        if (ids[i] == nullptr)
            return KY_LOG(InvalidParameter,
                          "Unable to set time tables, time table id " + std::to_string(i) + " is null", Warning);
        texts.emplace_back(ids[i]);
    }
    body.SetStringArray("timetable_ids", texts);
    return Change(body);
}

KyResult KyRule::SetTriggers(const KyRuleTrigger* const* triggers, int32_t count) {
    NewJsonObject body;
    if (triggers == nullptr) {
        body.SetNull("triggers");
        return Change(body);
    }
    std::vector<NewJsonObject> objects;
    for (int32_t i = 0; i < count; ++i) {
        const std::string trigger = "Unable to set triggers, trigger " + std::to_string(i);
        if (triggers[i] == nullptr) return KY_LOG(InvalidParameter, trigger + " is null", Warning);
        NewJsonObject object;
        const std::string fault = Orrery::RuleTriggerObject(*triggers[i], object);
        if (!fault.empty()) return KY_LOG(InvalidParameter, trigger + ": " + fault, Warning);
        objects.push_back(object);
    }
    body.SetObjectArray("triggers", objects);
    return Change(body);
}

}  // namespace KySdk

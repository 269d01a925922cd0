/*
 * Converts rules between JSON and the caller's record, and halts a rule's script. A filled rule
 * owns nested memory: a list of triggers, each with its own array of source references, which
 * FreeArrays must take down from the inside out. RuleTriggerObject goes the other way, turning a
 * caller's trigger into a request object and reporting by text why it cannot.
 */
#include "Events/OrrRule.h"

#include <cstring>
#include <vector>

#include "Core/EnumerationTexts.h"
#include "Core/TextField.h"
#include "Resource/OwnedArray.h"

namespace KySdk {
namespace Orrery {

namespace {

const char* const kHaltRelation = "/tarno/rel/halt";

// With no references it returns without touching the trigger, so the trigger must arrive with a
// null array and a zero size.
void FillSourceRefs(KyRuleTrigger& trigger, const JsonObject& document) {
    const std::vector<JsonObject> refs = document.GetObjectArray("source_refs");
    if (refs.empty()) return;
    // The trailing parentheses zero the new elements, so none of their fields starts out
    // undefined.
    trigger.sourceRefs = new KyResourceRef[refs.size()]();
    trigger.sourceRefSize = static_cast<int32_t>(refs.size());
    for (int32_t i = 0; i < trigger.sourceRefSize; ++i) {
        CopyText(trigger.sourceRefs[i].id, refs[i].GetString("id"));
        trigger.sourceRefs[i].type = refs[i].GetResourceType("type");
    }
}

void FreeSourceRefs(KyRuleTrigger& trigger) {
    // The bytes are cleared before the memory is released, and only when there is an array with a
    // positive size to clear. The cast to void pointer marks the byte-wise clearing of a class
    // type as deliberate.
    if (trigger.sourceRefs != nullptr && trigger.sourceRefSize > 0)
        std::memset(static_cast<void*>(trigger.sourceRefs), 0, sizeof(KyResourceRef) * trigger.sourceRefSize);
    delete[] trigger.sourceRefs;
    // Resetting pointer and size makes a second call harmless, since delete[] on null does
    // nothing.
    trigger.sourceRefs = nullptr;
    trigger.sourceRefSize = 0;
}

// Why the reference cannot be sent; empty when it can.
std::string SourceRefFault(const KyResourceRef& ref, int32_t index) {
    // kNone passes as "no type given"; another value must have a text, or the request would
    // silently lose its type.
    if (ref.type == KyResourceType::kNone || !EnumerationToText(ref.type).empty()) return std::string();
    return "source reference " + std::to_string(index) + " has the type " +
           std::to_string(static_cast<int32_t>(ref.type)) + ", which names no resource type";
}

}  // namespace

void OrrRule::FillStruct(IKyRule& rule, const JsonObject& document) {
    rule.enabled = document.GetBool("enabled");
    CopyText(rule.id, document.GetString("id"));
    CopyText(rule.name, document.GetString("name"));
    MakeOwnedTexts(rule.timeTableIds, rule.timeTableIdSize, document.GetStringArray("timetable_ids"));
    const std::vector<JsonObject> triggers = document.GetObjectArray("triggers");
    // Sizes the record's list to the document's triggers, so that one index serves both in the
    // loop below.
    MakeOwnedArray<KyRuleTrigger>(rule.triggers, rule.triggerSize, static_cast<int32_t>(triggers.size()));
    for (int32_t i = 0; i < rule.triggerSize; ++i) {
        CopyText(rule.triggers[i]->situationType, triggers[i].GetString("situation_type"));
        FillSourceRefs(*rule.triggers[i], triggers[i]);
    }
}

void OrrRule::FreeArrays(IKyRule& rule) {
    FreeOwnedTexts(rule.timeTableIds, rule.timeTableIdSize);
    // The source references go first because their pointers are stored in the trigger records,
    // which FreeOwnedRecords then releases. Swapping the steps would read freed memory.
    if (rule.triggers != nullptr)
        for (int32_t i = 0; i < rule.triggerSize; ++i)
            if (rule.triggers[i] != nullptr) FreeSourceRefs(*rule.triggers[i]);
    FreeOwnedRecords<KyRuleTrigger>(rule.triggers, rule.triggerSize);
}

KyResult OrrRule::Halt() {
    return Perform({GetLink(kHaltRelation), kHttpPost, std::string(), "Unable to halt script, action unavailable",
                    "Successfully halted script"});
}

std::string OrrRule::Script() const { return GetDocument().GetString("script"); }

// On a fault the object may already hold "_type" and "situation_type", so the caller must look at
// the returned text before using it.
std::string RuleTriggerObject(const KyRuleTrigger& trigger, NewJsonObject& object) {
    // Starts from a fresh object, so members left from an earlier use cannot leak into this
    // trigger.
    object = NewJsonObject();
    object.SetString("_type", "Rule.Trigger");
    const std::string situationType = ReadText(trigger.situationType);
    if (!situationType.empty()) object.SetString("situation_type", situationType);
    // Without references the "source_refs" member is left out rather than sent as an empty list.
    if (trigger.sourceRefSize <= 0) return std::string();
    if (trigger.sourceRefs == nullptr) return "its source references are null";
    std::vector<NewJsonObject> refs;
    for (int32_t i = 0; i < trigger.sourceRefSize; ++i) {
        const KyResourceRef& ref = trigger.sourceRefs[i];
        const std::string fault = SourceRefFault(ref, i);
        if (!fault.empty()) return fault;
        NewJsonObject refObject;
        const std::string id = ReadText(ref.id);
        // Unset parts are omitted one by one: a reference with id "d1" and type kNone becomes
        // {"id":"d1"}.
        if (!id.empty()) refObject.SetString("id", id);
        const std::string_view type = EnumerationToText(ref.type);
        if (!type.empty()) refObject.SetString("type", std::string(type));
        refs.push_back(refObject);
    }
    object.SetObjectArray("source_refs", refs);
    return std::string();
}

}  // namespace Orrery
}  // namespace KySdk

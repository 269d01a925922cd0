#pragma once
// A rule: a script that the system runs, the triggers on which it acts and the time
// tables it names; and the trigger record that rules hold.
#include <cstdint>

#include "IKyTimeTable.h"
#include "KyCollection.h"
#include "KyCommonTypes.h"
#include "KyResult.h"

namespace KySdk {

// One trigger of a rule: a situation type and, optionally, the resources it refers to.
//
// Plain record without operations. The rule owns the triggers it hands out, with their
// `sourceRefs` arrays. The records a caller builds for SetTriggers stay the caller's;
// the library reads each text only up to its field's size. A new record is all zero.
struct KyRuleTrigger {
    char situationType[128] = {};      // "situation_type"
    int32_t sourceRefSize = 0;         // the number of records in `sourceRefs`
    KyResourceRef* sourceRefs = nullptr;  // "source_refs": an array of sourceRefSize records (not pointers)
};

// One rule. Texts are cut to their field size less one byte and end with a NUL; the
// script, which has no length limit, is read with GetScript.
//
// Setters (Enable and Disable too) send one change to the server and, when it is
// accepted, read the rule again: Ok; ActionUnavailable when the rule cannot be edited;
// InvalidParameter, sending nothing, for a value that cannot be sent; else the server's
// result, with the record unchanged.
//
// The caller owns every rule it receives and releases it with Delete.
class IKyRule {
public:
    bool enabled;              // "enabled"
    char id[64];               // "id"
    char name[64];             // "name"
    // "timetable_ids": the ids of the rule's time tables, each its own NUL-terminated
    // text of any length; null when there are none. Owned by the rule.
    char** timeTableIds;
    int32_t timeTableIdSize;   // the number of entries in `timeTableIds`
    int32_t triggerSize;       // the number of entries in `triggers`
    // "triggers": one record per trigger, with its source references; null when there
    // are none. Owned by the rule.
    KyRuleTrigger** triggers;

    // Destroys the object (and everything the record owns) and releases its memory.
    // Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the rule on the server; the object stays and is still released with Delete.
    // Ok; ActionUnavailable when it cannot be deleted; else the server's result.
    virtual KyResult DeleteRule() = 0;
    // Disables the rule. Results as for every setter.
    virtual KyResult Disable() = 0;
    // Enables the rule. Results as for every setter.
    virtual KyResult Enable() = 0;
    // Copies the script and a NUL into `script` (`*size` bytes). When it does not fit:
    // InsufficientSize with the size needed (length + 1) in `*size`. Otherwise Ok with
    // `*size` unchanged; an empty script is an empty text. InvalidParameter for a null
    // size, or a null buffer with enough room.
    virtual KyResult GetScript(char* script, int32_t* size) = 0;
    // Lists the rule's time tables by the two-call protocol of KyCollection; each one
    // belongs to the caller. ActionUnavailable when the rule offers no such list.
    virtual KyResult GetTimeTables(KyCollection<IKyTimeTable>& collection) = 0;
    // Asks the system to halt the rule's script. Nothing in the record changes. Ok;
    // ActionUnavailable when the rule cannot be halted; else the server's result.
    virtual KyResult Halt() = 0;
    // Reads the rule again and fills the record and the script. Always Ok: when the read
    // fails they are filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Renames the rule. InvalidParameter for a null name.
    virtual KyResult SetName(const char* name) = 0;
    // Replaces the script. InvalidParameter for a null script.
    virtual KyResult SetScript(const char* script) = 0;
    // Replaces the rule's time tables with the `count` ids of `ids`, in order: a null
    // `ids` clears the list (sent as null), a count of 0 or less sends an empty list.
    // InvalidParameter for a null entry. The caller keeps the texts.
    virtual KyResult SetTimeTables(const char* const* ids, int32_t count) = 0;
    // Replaces the rule's triggers with the `count` records of `triggers`, in order: a
    // null `triggers` clears the list (sent as null), a count of 0 or less sends an empty
    // list. Each source reference is sent with its id and its type's text (none for
    // KyResourceType::kNone). InvalidParameter, sending nothing, for a null entry, null
    // `sourceRefs` with a count above 0, or a type outside KyResourceType. The caller
    // keeps the records.
    virtual KyResult SetTriggers(const KyRuleTrigger* const* triggers, int32_t count) = 0;

protected:
    // Rules are released with Delete only.
    virtual ~IKyRule() = default;
};

}  // namespace KySdk

#pragma once
// What an operation can judge from its arguments alone, judged first: before the
// operation looks for its link and before anything is sent or read again. A null text
// or buffer, a counted array that is null, a null entry of one, a number that JSON
// cannot carry (not finite), an enumeration value without a text in its table, or a
// condition of the kind's own: the first fault gives InvalidParameter and one Warning
// record "<operation>, <fault>" that names the operation's source file. Only then come
// the link (ActionUnavailable without it) and the request:
//
//   KyResult KyMonitorCell::SetSpeed(float value) {
//       return ArgumentCheck("Unable to set speed").Finite(value, "the speed is not a finite number").Then([&] {
//           NewJsonObject body;
//           body.SetFloatAsString("speed", value);
//           return Change(body);  // the "edit" link, then the PATCH
//       });
//   }
//
// A null that has a meaning of its own (a null list that clears the list, a null text
// sent as JSON null) is not an argument fault: such an operation does not check it.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "Core/EnumerationTexts.h"
#include "Core/Logger.h"
#include "KyResult.h"

namespace KySdk {

class ArgumentCheck {
public:
    // `operation` opens the record ("Unable to add notification"); records name `site`.
    explicit ArgumentCheck(std::string operation, LogSite site = LogSite())
        : operation_(std::move(operation)), site_(site) {}

    // A condition of the operation's own.
    ArgumentCheck& Holds(bool holds, const std::string& fault) {
        if (!holds && Passed()) Refuse(operation_ + ", " + fault);
        return *this;
    }
    // The same for a condition whose record is a text of its own.
    ArgumentCheck& HoldsOr(bool holds, const std::string& record) {
        if (!holds && Passed()) Refuse(record);
        return *this;
    }
    // A pointer that must be given: a text, a buffer, a record.
    ArgumentCheck& Given(const void* pointer, const std::string& fault) { return Holds(pointer != nullptr, fault); }
    // A counted array: given whenever its count is above 0.
    ArgumentCheck& Counted(const void* array, int32_t count, const std::string& fault) {
        return Holds(count <= 0 || array != nullptr, fault);
    }
    // The entries of a counted array of pointers: none of the first `count` is null
    // ("<entry> <index> <missing>", "role id 1 is null"). A null array is Counted's to judge.
    template <typename Entry>
    ArgumentCheck& Entries(const Entry* const* array, int32_t count, const std::string& entry,
                           const char* missing = "is null") {
        const int32_t index = FirstNullEntry(array, count);
        return index < 0 ? *this : Holds(false, entry + " " + std::to_string(index) + " " + missing);
    }
    // The same with one fault for whichever entry is null.
    template <typename Entry>
    ArgumentCheck& EntriesGiven(const Entry* const* array, int32_t count, const std::string& fault) {
        return Holds(FirstNullEntry(array, count) < 0, fault);
    }
    // A number that JSON can carry.
    ArgumentCheck& Finite(double value, const std::string& fault) { return Holds(std::isfinite(value), fault); }
    // The value of an enumeration setter: one that has a text in the enumeration's
    // table. The table's fallback (kUnknown) gives "<operation> using kUnknown"; any other
    // value without a text "<operation>, <value> is not one of its values".
    template <typename Enumeration>
    ArgumentCheck& Listed(Enumeration value) {
        if (!EnumerationToText(value).empty()) return *this;
        if (value == TableOf(Enumeration{}).fallback) return HoldsOr(false, operation_ + " using kUnknown");
        return Holds(false, std::to_string(static_cast<int32_t>(value)) + " is not one of its values");
    }

    bool Passed() const { return refusal_.empty(); }
    // Ok when every argument passed; otherwise InvalidParameter and the Warning record of
    // the first fault.
    KyResult Verdict() const {
        return Passed() ? Ok : KY_LOG_AT(site_, InvalidParameter, refusal_, Warning);
    }
    // The rest of the operation (its link, then its request) runs only when every
    // argument passed; its result, or the verdict.
    template <typename Next>
    KyResult Then(Next&& next) const {
        return Passed() ? std::forward<Next>(next)() : Verdict();
    }

private:
    // The index of the first null entry of a counted array; -1 for none, or a null array.
    template <typename Entry>
    static int32_t FirstNullEntry(const Entry* const* array, int32_t count) {
        if (array == nullptr) return -1;
        for (int32_t i = 0; i < count; ++i)
            if (array[i] == nullptr) return i;
        return -1;
    }

    ArgumentCheck& Refuse(std::string record) {
        refusal_ = std::move(record);
        return *this;
    }

    std::string operation_;
    LogSite site_;
    std::string refusal_;  // the record of the first fault; empty while every argument passed
};

}  // namespace KySdk

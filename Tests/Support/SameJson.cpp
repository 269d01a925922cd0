/*
 * Compares JSON by value: SameJsonText() parses both texts and SameJson() walks the two trees
 * together, stopping at the first difference.
 */
#include "Support/SameJson.h"

#include <exception>

namespace KySdk {
namespace Testing {

bool SameJson(const web::json::value& a, const web::json::value& b) {
    // Comparing as doubles makes 1 equal to 1.0.
    if (a.is_number() && b.is_number()) return a.as_double() == b.as_double();
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        const auto& left = a.as_object();
        const auto& right = b.as_object();
        // With equal sizes, finding each left member on the right is enough; the right side cannot
        // hold extra ones.
        if (left.size() != right.size()) return false;
        for (const auto& member : left) {
            auto other = right.find(member.first);
            if (other == right.end() || !SameJson(member.second, other->second)) return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        // Unlike object members, array elements must match in order: [1,2] differs from [2,1].
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameJson(a.at(i), b.at(i))) return false;
        return true;
    }
    return a == b;
}

::testing::AssertionResult SameJsonText(const std::string& actual, const std::string& expected) {
    // Malformed text on either side throws while parsing and becomes a failed assertion, not an
    // escaping exception.
    try {
        if (SameJson(web::json::value::parse(actual), web::json::value::parse(expected)))
            return ::testing::AssertionSuccess();
    } catch (const std::exception& error) {
        return ::testing::AssertionFailure() << "not JSON: " << actual << " (" << error.what() << ")";
    }
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

}  // namespace Testing
}  // namespace KySdk

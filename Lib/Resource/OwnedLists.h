#pragma once
// Counted arrays of texts and of numbers that a public record owns (a situation's
// notification ids and snooze intervals, a notification's role ids): made and released
// in one place. A count of 0 goes with a null array.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Resource/OwnedArray.h"  // the owned texts: MakeOwnedTexts, FreeOwnedTexts

namespace KySdk {

// Releases an owned array of numbers; the pointer becomes null and the size 0.
template <typename Number>
void FreeOwnedNumbers(Number*& array, int32_t& size) {
    delete[] array;
    array = nullptr;
    size = 0;
}

// A new owned array holding the numbers in order; null and 0 for none. The array that
// the record held before must have been freed.
template <typename Number>
void MakeOwnedNumbers(Number*& array, int32_t& size, const std::vector<Number>& numbers) {
    array = nullptr;
    size = 0;
    if (numbers.empty() || numbers.size() > static_cast<std::size_t>(INT32_MAX)) return;
    array = new Number[numbers.size()];
    std::memcpy(array, numbers.data(), numbers.size() * sizeof(Number));
    size = static_cast<int32_t>(numbers.size());
}

}  // namespace KySdk

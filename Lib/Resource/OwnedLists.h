#pragma once
// Counted arrays of texts and of numbers that a public record owns (a situation's
// notification ids and snooze intervals, a notification's role ids): made and released
// in one place. A count of 0 goes with a null array.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace KySdk {

// Releases an owned array of texts made by MakeOwnedTexts: every text, then the array;
// the pointer becomes null and the size 0.
inline void FreeOwnedTexts(char**& array, int32_t& size) {
    if (array != nullptr) {
        for (int32_t i = 0; i < size; ++i) delete[] array[i];
        delete[] array;
    }
    array = nullptr;
    size = 0;
}

// A new owned array with one NUL-terminated copy of each text, whole, in order; null and
// 0 for no texts. The array that the record held before must have been freed.
inline void MakeOwnedTexts(char**& array, int32_t& size, const std::vector<std::string>& texts) {
    array = nullptr;
    size = 0;
    if (texts.empty() || texts.size() > static_cast<std::size_t>(INT32_MAX)) return;
    const int32_t count = static_cast<int32_t>(texts.size());
    std::unique_ptr<char*[]> slots(new char*[count]());
    for (int32_t i = 0; i < count; ++i) {
        slots[i] = new char[texts[i].size() + 1];
        std::memcpy(slots[i], texts[i].c_str(), texts[i].size() + 1);
    }
    array = slots.release();
    size = count;
}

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

#pragma once
// Counted arrays of pointers that a public record owns (a data source's data
// interfaces, an event's properties): made and released in one place.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace KySdk {

// The owned array of a record: `size` pointers to objects of class Element, all
// released and the pointer set to null with a size of 0. Element must be the class
// each slot was made as (its destructor is reached through it). A plain record (no
// virtual functions) is put back to its new state before it is freed, so that what
// it held does not stay in freed memory.
template <typename Element, typename Slot>
void FreeOwnedArray(Slot**& array, int32_t& size) {
    if (array != nullptr) {
        for (int32_t i = 0; i < size; ++i) {
            Element* element = static_cast<Element*>(array[i]);
            if constexpr (std::is_trivially_copyable_v<Element>) {
                if (element != nullptr) *element = Element();
            }
            delete element;
        }
        delete[] array;
    }
    array = nullptr;
    size = 0;
}

// The owned array of plain records (records that own no memory of their own): each
// record is zero-filled before it is released, then as FreeOwnedArray.
template <typename Record>
void FreeOwnedRecords(Record**& array, int32_t& size) {
    static_assert(std::is_trivially_destructible<Record>::value, "a plain record owns no memory");
    if (array != nullptr)
        for (int32_t i = 0; i < size; ++i)
            if (array[i] != nullptr) std::memset(static_cast<void*>(array[i]), 0, sizeof(Record));
    FreeOwnedArray<Record>(array, size);
}

// A new owned array of `count` slots, one new Element each, for a record's counted
// array; a count of 0 or less gives a null array and a size of 0. The array that the
// record held before must have been freed.
template <typename Element, typename Slot>
void MakeOwnedArray(Slot**& array, int32_t& size, int32_t count) {
    array = nullptr;
    size = 0;
    if (count <= 0) return;
    std::unique_ptr<Slot*[]> slots(new Slot*[count]());
    for (int32_t i = 0; i < count; ++i) slots[i] = new Element();
    array = slots.release();
    size = count;
}

// A new owned array of texts: one NUL-terminated copy of each text, whole, in order; no
// texts give a null array and a size of 0. The array held before must have been freed.
inline void MakeOwnedTexts(char**& array, int32_t& size, const std::vector<std::string>& texts) {
    array = nullptr;
    size = 0;
    if (texts.empty() || texts.size() > static_cast<std::size_t>(INT32_MAX)) return;
    const int32_t count = static_cast<int32_t>(texts.size());
    std::unique_ptr<char*[]> slots(new char*[count]());
    try {
        for (int32_t i = 0; i < count; ++i) {
            slots[i] = new char[texts[i].size() + 1];
            std::memcpy(slots[i], texts[i].c_str(), texts[i].size() + 1);
        }
    } catch (...) {
        for (int32_t i = 0; i < count; ++i) delete[] slots[i];
        throw;
    }
    array = slots.release();
    size = count;
}

// Releases every text (each zero-filled first) and the array; null and 0 afterwards.
inline void FreeOwnedTexts(char**& array, int32_t& size) {
    if (array != nullptr) {
        for (int32_t i = 0; i < size; ++i) {
            if (array[i] == nullptr) continue;
            std::memset(array[i], 0, std::strlen(array[i]));
            delete[] array[i];
        }
        delete[] array;
    }
    array = nullptr;
    size = 0;
}

}  // namespace KySdk

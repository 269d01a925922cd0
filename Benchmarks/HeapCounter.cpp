// A counting operator new and delete for the whole benchmark process: every block that
// C++ code allocates (the library's, cpprestsdk's, the fake system's) is counted with
// its usable size while it is alive, so that a figure can tell what a set of objects
// holds from the difference of two counts.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "BenchmarkSupport.h"

namespace {

// One pair of counters per thread slot, each on its own cache line, so that threads
// that allocate at the same time do not contend for one counter. A block freed on
// another thread than the one that allocated it counts down there; only the sum over
// all slots means anything.
struct alignas(64) Slot {
    std::atomic<int64_t> blocks{0};
    std::atomic<int64_t> bytes{0};
};
constexpr unsigned kSlots = 64;
Slot slots[kSlots];
std::atomic<unsigned> nextSlot{0};

Slot& ThisThreadsSlot() {
    thread_local Slot* slot = &slots[nextSlot.fetch_add(1, std::memory_order_relaxed) % kSlots];
    return *slot;
}

void Count(void* block, int64_t sign) {
    Slot& slot = ThisThreadsSlot();
    slot.blocks.fetch_add(sign, std::memory_order_relaxed);
    slot.bytes.fetch_add(sign * static_cast<int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
}

void* Counted(void* block) {
    if (block != nullptr) Count(block, 1);
    return block;
}

void* Allocate(std::size_t size) {
    void* block = Counted(std::malloc(size == 0 ? 1 : size));
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    void* block = Counted(std::aligned_alloc(align, rounded == 0 ? align : rounded));
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void Release(void* block) noexcept {
    if (block == nullptr) return;
    Count(block, -1);
    std::free(block);
}

}  // namespace

namespace KySdkBench {

HeapCount LiveHeap() {
    HeapCount count;
    for (const Slot& slot : slots) {
        count.allocations += slot.blocks.load(std::memory_order_relaxed);
        count.bytes += slot.bytes.load(std::memory_order_relaxed);
    }
    return count;
}

HeapCount operator-(const HeapCount& after, const HeapCount& before) {
    return {after.allocations - before.allocations, after.bytes - before.bytes};
}

}  // namespace KySdkBench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
    return operator new(size, alignment, tag);
}

void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { Release(block); }

// An allocator for lists that reach gigabytes within one command and are handed back before it returns, as an
// aborted command hands back what it listed. A block of kLargeBlockBytes or more is mapped on its own and backed by
// huge pages where the system offers them: handing back gigabytes then releases thousands of pages, not millions,
// which with ordinary pages takes half a second. Smaller blocks, and systems without such pages, use operator new.
#pragma once

#include <cstddef>
#include <new>

namespace Orvane {

inline constexpr std::size_t kLargeBlockBytes = std::size_t(64) << 20;

// A block of `bytes` (throws std::bad_alloc); hand it back with the same size.
void* allocateListBlock(std::size_t bytes);
void freeListBlock(void* block, std::size_t bytes) noexcept;

template <typename T>
class LargeListAllocator {
public:
    using value_type = T;

    LargeListAllocator() = default;
    template <typename U>
    LargeListAllocator(const LargeListAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(allocateListBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { freeListBlock(p, n * sizeof(T)); }

    template <typename U>
    bool operator==(const LargeListAllocator<U>&) const noexcept { return true; }
    template <typename U>
    bool operator!=(const LargeListAllocator<U>&) const noexcept { return false; }
};

}  // namespace Orvane

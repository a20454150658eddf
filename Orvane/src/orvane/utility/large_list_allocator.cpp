/*
 * On Linux, blocks of kLargeBlockBytes or more come from an anonymous private mapping with
 * huge-page advice and are unmapped on free, and smaller ones use operator new; on other platforms
 * operator new is always used. freeListBlock picks its path from bytes, so it must get the size
 * that was allocated.
 */
#include "orvane/utility/large_list_allocator.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Orvane {

#if defined(__linux__)

void* allocateListBlock(std::size_t bytes) {
    if (bytes < kLargeBlockBytes) return ::operator new(bytes);
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Advice only: without huge pages the block is ordinary memory.
    madvise(block, bytes, MADV_HUGEPAGE);
#endif
    return block;
}

void freeListBlock(void* block, std::size_t bytes) noexcept {
    if (bytes < kLargeBlockBytes) {
        ::operator delete(block);
    } else {
        munmap(block, bytes);
    }
}

#else

void* allocateListBlock(std::size_t bytes) { return ::operator new(bytes); }

void freeListBlock(void* block, std::size_t) noexcept { ::operator delete(block); }

#endif

}  // namespace Orvane

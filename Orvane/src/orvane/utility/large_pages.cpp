/*
 * Allocates buffers of at least kLargePageBytes aligned to that size and, on Linux, advises the
 * kernel to back them with large pages. freeOnLargePages must get the same size so that it picks
 * the matching aligned or plain delete.
 */
#include "orvane/utility/large_pages.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Orvane {

void adviseLargePages(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
    // Only whole pages inside the buffer are advised: with page size P, begin P + 1 and 3P bytes
    // give first 2P and last 4P, leaving out the partial page at each end.
    const std::uintptr_t first = (begin + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    const std::uintptr_t last = (begin + bytes) / kLargePageBytes * kLargePageBytes;
    // Advice only: memory the kernel cannot back by large pages stays in small ones.
    if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void* allocateOnLargePages(std::size_t bytes) {
    if (bytes < kLargePageBytes) return ::operator new(bytes);
    void* data = ::operator new(bytes, std::align_val_t(kLargePageBytes));
    adviseLargePages(data, bytes);
    return data;
}

void freeOnLargePages(void* data, std::size_t bytes) noexcept {
    if (bytes < kLargePageBytes) ::operator delete(data);
    else ::operator delete(data, std::align_val_t(kLargePageBytes));
}

}  // namespace Orvane

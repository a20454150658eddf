#include "memory_policy.h"

#if defined(__GLIBC__)
#include <malloc.h>

#include <limits>
#endif

namespace Render {

void keepFreedMemory() {
#if defined(__GLIBC__)
    // No block of its own mapping for large allocations, and no returning of the heap's free top to the system.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
#endif
}

}  // namespace Render

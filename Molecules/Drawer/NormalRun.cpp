#include "Drawer/NormalRun.h"

#include "Drawer/NormalRunAvx2.h"

namespace Drawer::detail {

#if defined(__SSE2__)
namespace {

bool hasAvx2() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    static const bool has = avx2Built() && __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

}  // namespace

// The check stays out of the AVX2 translation unit, whose code may use AVX2 anywhere.
int normalRun8Wide(PF_Pixel* dst, int count, const PF_Pixel& shape) {
    return hasAvx2() ? normalRun8Avx2(dst, count, shape) : 0;
}
#endif

}  // namespace Drawer::detail

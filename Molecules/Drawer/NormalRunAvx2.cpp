// Built with AVX2 enabled where the compiler can: includes nothing with inline code but the block loop, so that
// no AVX2 copy of a shared inline function reaches the rest of the program.
#include "Drawer/NormalRunAvx2.h"

#include "Drawer/NormalRunBlocks8.h"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace Drawer::detail {

#if defined(__AVX2__)
namespace {

// Lane set for normalBlocks8 with eight pixels per 256-bit register, so each block covers sixteen
// pixels.
struct Avx2Lanes {
    using Int = __m256i;
    using Float = __m256;
    static constexpr int kPixels = 8;
    // The 256-bit byte mask fills all 32 bits of an int, which reads as -1.
    static constexpr int kAllBytes = -1;
    // Lets normalBlocks8 finish the run with one masked block instead of leaving pixels for a
    // slower loop.
    static constexpr bool kPartialBlocks = true;

    static Int zero() { return _mm256_setzero_si256(); }
    static Int set32(int v) { return _mm256_set1_epi32(v); }
    static Int set16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    static Float setFloat(float v) { return _mm256_set1_ps(v); }
    static Int load(const PF_Pixel* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void store(PF_Pixel* p, const Int& v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    // The lanes below n (none for n <= 0); masked-off lanes are neither read nor written.
    static Int firstLanes(int n) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }
    // Unselected lanes load as zero. normalBlocks8 reads them as pixels with alpha 0, i.e. clear
    // ones. With 11 pixels left, the first register takes all eight lanes and the second takes
    // lanes 0 to 2.
    static Int loadPart(const PF_Pixel* p, const Int& lanes) {
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), lanes);
    }
    // Only selected lanes are written, so pixels past the run's end stay untouched.
    static void storePart(PF_Pixel* p, const Int& lanes, const Int& v) {
        _mm256_maskstore_epi32(reinterpret_cast<int*>(p), lanes, v);
    }
    static Int bitAnd(const Int& a, const Int& b) { return _mm256_and_si256(a, b); }
    static Int bitOr(const Int& a, const Int& b) { return _mm256_or_si256(a, b); }
    // blendv takes its second operand where a mask byte's top bit is set. The 32-bit compare masks
    // set whole lanes, so byte granularity matches the lane choice.
    static Int select(const Int& mask, const Int& yes, const Int& no) { return _mm256_blendv_epi8(no, yes, mask); }
    static Int equal32(const Int& a, const Int& b) { return _mm256_cmpeq_epi32(a, b); }
    // Signed saturation keeps the 0/-1 masks and 0..255 values intact.
    static Int pack32(const Int& a, const Int& b) { return _mm256_packs_epi32(a, b); }
    static int byteMask(const Int& v) { return _mm256_movemask_epi8(v); }
    template <int S>
    static Int shiftRight32(const Int& v) { return _mm256_srli_epi32(v, S); }
    template <int S>
    static Int shiftLeft32(const Int& v) { return _mm256_slli_epi32(v, S); }
    template <int S>
    static Int shiftRight16(const Int& v) { return _mm256_srli_epi16(v, S); }
    static Int add16(const Int& a, const Int& b) { return _mm256_add_epi16(a, b); }
    static Int subtract16(const Int& a, const Int& b) { return _mm256_sub_epi16(a, b); }
    static Int multiply16(const Int& a, const Int& b) { return _mm256_mullo_epi16(a, b); }
    static Int lowWords(const Int& v, const Int& zero) { return _mm256_unpacklo_epi16(v, zero); }
    static Int highWords(const Int& v, const Int& zero) { return _mm256_unpackhi_epi16(v, zero); }
    static Float toFloat(const Int& v) { return _mm256_cvtepi32_ps(v); }
    static Float add(const Float& a, const Float& b) { return _mm256_add_ps(a, b); }
    static Float multiply(const Float& a, const Float& b) { return _mm256_mul_ps(a, b); }
    static Float divide(const Float& a, const Float& b) { return _mm256_div_ps(a, b); }
    // Truncation toward zero is what turns (n + 1/2) r into the integer quotient.
    static Int truncate(const Float& v) { return _mm256_cvttps_epi32(v); }
};

}  // namespace

// hasAvx2 combines this with the processor check before any AVX2 code runs.
bool avx2Built() { return true; }

// Because partial blocks are on, the result is always count.
int normalRun8Avx2(PF_Pixel* dst, int count, const PF_Pixel& shape) {
    return normalBlocks8<Avx2Lanes>(dst, count, shape);
}
#else
bool avx2Built() { return false; }

// Returning 0 sends the whole run to the SSE2 blocks and the scalar loop.
int normalRun8Avx2(PF_Pixel*, int, const PF_Pixel&) { return 0; }
#endif

}  // namespace Drawer::detail

// The fast normal blends against the plain formulas they replace: 8 bits with reciprocal multiplications instead
// of divisions, 16 bits in 32-bit instead of 64-bit arithmetic. Results must be identical, not close.
#include "orvane/blend.h"

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "support/pixel_compare.h"

namespace {

namespace Blend = Orvane::Blend;

// Normal at 8 bits as written: 32-bit signed arithmetic with three divisions.
PF_Pixel dividingNormal8(const PF_Pixel& lower, const PF_Pixel& upper) {
    if (lower.alpha == 0 || upper.alpha == 255) {
        return upper;
    }
    if (upper.alpha == 0) {
        return lower;
    }
    const std::int32_t aU = upper.alpha;
    const std::int32_t k = (255 - aU) * lower.alpha;
    const std::int32_t d = (k + k / 256 + 1) >> 8;
    const std::int32_t alpha = aU + d;
    const auto channel = [&](std::int32_t cL, std::int32_t cU) { return A_u_char((cL * d + cU * aU) / alpha); };
    return {A_u_char(alpha), channel(lower.red, upper.red), channel(lower.green, upper.green),
            channel(lower.blue, upper.blue)};
}

// Normal at 16 bits as written: 64-bit arithmetic, results limited to full scale.
PF_Pixel16 dividingNormal16(const PF_Pixel16& lower, const PF_Pixel16& upper) {
    if (lower.alpha == 0) {
        return upper;
    }
    if (upper.alpha == 0) {
        return lower;
    }
    const std::int64_t aU = upper.alpha;
    const std::int64_t c = (32768 - aU) * lower.alpha / 32768;
    const std::int64_t alpha = c + aU;
    const auto limit = [](std::int64_t v) { return A_u_short(std::min<std::int64_t>(v, 32768)); };
    const auto channel = [&](std::int64_t cL, std::int64_t cU) { return limit((cL * c + cU * aU) / alpha); };
    return {limit(alpha), channel(lower.red, upper.red), channel(lower.green, upper.green),
            channel(lower.blue, upper.blue)};
}

// The whole domain the 8-bit blend can hand to the division: every alpha 1..255 and every sum below 2^16.
TEST(BlendNormalExact, ReciprocalDivisionIsExactOverItsDomain) {
    for (std::uint32_t d = 1; d <= 255; ++d) {
        for (std::uint32_t n = 0; n < 65536; ++n) {
            if (Blend::detail::divide8(n, d) != n / d) {
                FAIL() << n << " / " << d;
            }
        }
    }
}

// Every pair of alphas with channel pairs that include the extremes on both sides.
TEST(BlendNormalExact, EightBitsMatchesDividingFormulaForEveryAlphaPair) {
    const A_u_char channels[] = {0, 1, 2, 127, 128, 200, 254, 255};
    for (int aL = 0; aL <= 255; ++aL) {
        for (int aU = 0; aU <= 255; ++aU) {
            for (A_u_char cL : channels) {
                const PF_Pixel lower{A_u_char(aL), cL, A_u_char(255 - cL), A_u_char(cL / 2)};
                for (A_u_char cU : channels) {
                    const PF_Pixel upper{A_u_char(aU), cU, cU, A_u_char(255 - cU)};
                    const PF_Pixel fast = Blend::normal(lower, upper);
                    if (!(fast == dividingNormal8(lower, upper))) {
                        FAIL() << "lower alpha " << aL << " channel " << +cL << ", upper alpha " << aU
                               << " channel " << +cU;
                    }
                }
            }
        }
    }
}

std::vector<A_u_short> sixteenBitSamples() {
    std::vector<A_u_short> values;
    for (int v = 0; v <= 32768; v += 97) {
        values.push_back(A_u_short(v));
    }
    for (int v : {1, 2, 16383, 16384, 16385, 32766, 32767, 32768}) {
        values.push_back(A_u_short(v));
    }
    return values;
}

TEST(BlendNormalExact, SixteenBitsMatchesWideFormula) {
    const auto samples = sixteenBitSamples();
    const A_u_short channels[] = {0, 1, 16384, 32767, 32768};
    for (A_u_short aL : samples) {
        for (A_u_short aU : samples) {
            for (A_u_short cL : channels) {
                const PF_Pixel16 lower{aL, cL, A_u_short(32768 - cL), A_u_short(cL / 3)};
                const PF_Pixel16 upper{aU, A_u_short(32768 - cL), cL, 12345};
                if (!(Blend::normal(lower, upper) == dividingNormal16(lower, upper))) {
                    FAIL() << "alphas " << aL << ", " << aU << ", channel " << cL;
                }
            }
        }
    }
}

TEST(BlendNormalExact, SixteenBitsMatchesWideFormulaOnRandomPixels) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(0, 32768);
    const auto draw = [&] {
        return PF_Pixel16{A_u_short(value(random)), A_u_short(value(random)), A_u_short(value(random)),
                          A_u_short(value(random))};
    };
    for (int i = 0; i < 200000; ++i) {
        const PF_Pixel16 lower = draw();
        const PF_Pixel16 upper = draw();
        ASSERT_EQ(Blend::normal(lower, upper), dividingNormal16(lower, upper));
    }
}

}  // namespace

// The one rounding rule from a normalised channel to a stored one, clamp(floor(v * full + 0.5), 0, full) with NaN
// as 0, checked against that formula at the edges where a faster form could slip: around every rounding step, at
// 0 and the full scale, below and beyond them, at the infinities and NaN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "sim/internal/pixel_traits.h"

namespace {

template <typename Pixel>
Sim::ChannelOf<Pixel> byTheFormula(double v) {
    if (std::isnan(v)) return 0;
    constexpr double full = Sim::fullScale<Pixel>();
    return static_cast<Sim::ChannelOf<Pixel>>(std::clamp(std::floor(v * full + 0.5), 0.0, full));
}

template <typename Pixel>
std::vector<double> edgeValues() {
    constexpr double full = Sim::fullScale<Pixel>();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values{std::nan(""), inf, -inf, -0.0, 0.0, -1e300, 1e300, -0.5, 2.0, 1.0};
    // Each half step k + 0.5, and the doubles either side of it.
    for (int k = -2; k <= static_cast<int>(full) + 2; ++k) {
        const double step = (k + 0.5) / full;
        values.insert(values.end(), {step, std::nextafter(step, -inf), std::nextafter(step, inf), k / full});
    }
    return values;
}

template <typename Pixel>
void expectTheRule() {
    for (double v : edgeValues<Pixel>()) {
        ASSERT_EQ(Sim::storeChannel<Pixel>(v), byTheFormula<Pixel>(v)) << "v = " << v;
    }
}

TEST(StoreChannel, EightBitsFollowTheRoundingRule) { expectTheRule<PF_Pixel8>(); }
TEST(StoreChannel, SixteenBitsFollowTheRoundingRule) { expectTheRule<PF_Pixel16>(); }

TEST(StoreChannel, FloatKeepsTheValueAndNaNBecomesZero) {
    EXPECT_EQ(Sim::storeChannel<PF_PixelFloat>(std::nan("")), 0.0f);
    EXPECT_EQ(Sim::storeChannel<PF_PixelFloat>(1.5), 1.5f);
    EXPECT_EQ(Sim::storeChannel<PF_PixelFloat>(-0.25), -0.25f);
}

}  // namespace

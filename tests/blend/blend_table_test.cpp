// The blend table and what every function in it (and alpha_add) shares: the transparent-pixel shortcuts and the
// fall-back of unknown indexes to normal.
#include "orvane/blend.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "support/pixel_compare.h"

namespace {

namespace Blend = Orvane::Blend;

// Copies the table entries in table order and appends alpha_add last, so each shared-rule test
// below also covers the one function that is not a table slot.
template <typename Pixel>
std::vector<Blend::Function<Pixel>> everyFunction() {
    std::vector<Blend::Function<Pixel>> functions(Blend::kTable<Pixel>.begin(), Blend::kTable<Pixel>.end());
    functions.push_back(&Blend::alpha_add<Pixel>);
    return functions;
}

// Empty typed fixture; it only lets TYPED_TEST run every test once for each type in PixelTypes.
template <typename Pixel>
class BlendTableTest : public ::testing::Test {};

using PixelTypes = ::testing::Types<PF_Pixel, PF_Pixel16, PF_PixelFloat>;
TYPED_TEST_SUITE(BlendTableTest, PixelTypes);

TYPED_TEST(BlendTableTest, TransparentLowerPixelYieldsTheUpperOne) {
    using Pixel = TypeParam;
    // The first member is alpha. One lower pixel keeps colour under zero alpha and one is all
    // zero, so a function cannot pass by blending colour against zero. Among the uppers, {0, 7, 6,
    // 5} is itself transparent, so a transparent lower takes precedence over a transparent upper.
    const Pixel transparentLowers[] = {{0, 9, 9, 9}, {0, 0, 0, 0}};
    const Pixel uppers[] = {{1, 2, 3, 4}, {0, 7, 6, 5}, {3, 0, 1, 1}};
    for (const auto& blend : everyFunction<Pixel>()) {
        for (const auto& lower : transparentLowers) {
            for (const auto& upper : uppers) {
                EXPECT_TRUE(sameBits(blend(lower, upper), upper));
            }
        }
    }
}

// The transparent upper still carries colour, and one lower pixel has very low alpha, so the
// shortcut must hand back the lower pixel untouched rather than blend it.
TYPED_TEST(BlendTableTest, TransparentUpperPixelLeavesTheLowerOne) {
    using Pixel = TypeParam;
    const Pixel lowers[] = {{1, 2, 3, 4}, {3, 0, 1, 1}};
    const Pixel transparentUpper{0, 7, 6, 5};
    for (const auto& blend : everyFunction<Pixel>()) {
        for (const auto& lower : lowers) {
            EXPECT_TRUE(sameBits(blend(lower, transparentUpper), lower));
        }
    }
}

TYPED_TEST(BlendTableTest, IndexesOutsideTheTableBlendAsNormal) {
    using Pixel = TypeParam;
    // Negative values, INT_MIN, the first index past the table, 18 and INT_MAX all map to normal.
    for (int index : {-1, -17, INT_MIN, Blend::kTableSize, 18, INT_MAX}) {
        EXPECT_EQ(Blend::lookup<Pixel>(index), &Blend::normal<Pixel>) << index;
    }
    // Dissolve is inside the range yet still maps to normal, while luminosity, in range, keeps its
    // own function; the brace-built Function picks the Pixel form for comparison.
    EXPECT_EQ(Blend::lookup<Pixel>(Blend::kDissolve), &Blend::normal<Pixel>);
    EXPECT_EQ(Blend::lookup<Pixel>(Blend::kLuminosity), Blend::Function<Pixel>{Blend::luminosity});
}

TEST(BlendTableTest, SlotsAreUnsignedTested) {
    // static_assert makes these compile-time checks, so tableSlot must stay constexpr; 16 is kept,
    // while -1, 17 and INT_MIN become kNormal.
    static_assert(Blend::tableSlot(16) == 16);
    static_assert(Blend::tableSlot(-1) == Blend::kNormal);
    static_assert(Blend::tableSlot(17) == Blend::kNormal);
    static_assert(Blend::tableSlot(INT_MIN) == Blend::kNormal);
}

TEST(BlendTableTest, NegativeZeroAlphaCountsAsTransparent) {
    // -0.0f compares equal to zero, so this lower pixel must take the transparent-lower shortcut
    // in every function.
    const PF_PixelFloat lower{-0.0f, 0.5f, 0.5f, 0.5f};
    const PF_PixelFloat upper{0.5f, 1.0f, 0.0f, 0.0f};
    for (const auto& blend : everyFunction<PF_PixelFloat>()) {
        EXPECT_TRUE(sameBits(blend(lower, upper), upper));
    }
}

}  // namespace

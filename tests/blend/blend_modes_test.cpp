// Every table mode and alpha_add at each depth on one opaque and one half-covered pair of pixels. The channels
// are chosen to take both branches of overlay, hard light, dodge and burn.
#include "orvane/blend.h"

#include <vector>

#include <gtest/gtest.h>

#include "support/pixel_compare.h"

namespace {

using namespace Orvane::Blend;

// One expected result, keyed by the table index of the mode that must produce it.
template <typename Pixel>
struct ModeResult {
    Index index;
    Pixel expected;
};

// A named pixel pair with the expected output of every table mode plus alpha_add, which is not a
// table slot and is checked on its own.
template <typename Pixel>
struct PairCase {
    const char* name;
    Pixel lower;
    Pixel upper;
    std::vector<ModeResult<Pixel>> results;  // the 17 table slots
    Pixel alphaAdd;
};

// Every listed mode is fetched through lookup and run on the same pair; the trace name and the
// index in each message tell failures apart.
template <typename Pixel>
void expectTable(const PairCase<Pixel>& pair) {
    SCOPED_TRACE(pair.name);
    // ASSERT stops a case that lists fewer or more rows than the table holds, so a missing mode
    // cannot pass unseen.
    ASSERT_EQ(pair.results.size(), static_cast<size_t>(kTableSize));
    for (const auto& result : pair.results) {
        EXPECT_EQ(lookup<Pixel>(result.index)(pair.lower, pair.upper), result.expected) << "blend index " << result.index;
    }
    EXPECT_EQ(alpha_add(pair.lower, pair.upper), pair.alphaAdd) << "alpha_add";
}

// Both alphas are full, so normal and dissolve return the upper pixel. alpha_add returns it too,
// because the lower pixel keeps no weight (255 − 255 = 0). Add's blue (30 + 250) clamps to 255,
// while its red and green expect 239 and 219, one below the plain sums 240 and 220.
TEST(BlendModes8, OpaquePair) {
    expectTable<PF_Pixel>({"opaque",
                           {255, 200, 100, 30},
                           {255, 40, 120, 250},
                           {{kNormal, {255, 40, 120, 250}},
                            {kDissolve, {255, 40, 120, 250}},
                            {kAdd, {255, 239, 219, 255}},
                            {kMultiply, {255, 30, 45, 28}},
                            {kScreen, {255, 208, 173, 250}},
                            {kOverlay, {255, 162, 92, 57}},
                            {kSoftLight, {255, 169, 95, 86}},
                            {kHardLight, {255, 61, 92, 246}},
                            {kDodge, {255, 236, 187, 254}},
                            {kBurn, {255, 0, 0, 25}},
                            {kDarken, {255, 39, 99, 29}},
                            {kLighten, {255, 199, 119, 249}},
                            {kDifference, {255, 159, 19, 219}},
                            {kExclusion, {255, 177, 126, 221}},
                            {kHue, {255, 30, 95, 200}},
                            {kSaturation, {255, 225, 96, 5}},
                            {kLuminosity, {255, 226, 131, 64}}},
                           {255, 40, 120, 250}});
}

// normal: upper alpha 100 gives k = 155·200 = 31000 and d = (31000 + 121 + 1) >> 8 = 121, so alpha
// is 221, red is (200·121 + 40·100)/221 = 127 and blue is (30·121 + 250·100)/221 = 129. alpha_add:
// 200 + 100 passes 255, so the upper pixel keeps 100 and the lower gets 155, making red (200·155 +
// 40·100)/255 = 137.
TEST(BlendModes8, PartlyCoveredPair) {
    // Soft light, hue, saturation and luminosity expect alpha 222, one above the 221 of every
    // other row.
    expectTable<PF_Pixel>({"alphas 200 under 100",
                           {200, 200, 100, 30},
                           {100, 40, 120, 250},
                           {{kNormal, {221, 127, 109, 129}},
                            {kDissolve, {221, 127, 109, 129}},
                            {kAdd, {221, 198, 144, 139}},
                            {kMultiply, {221, 124, 82, 50}},
                            {kScreen, {221, 187, 127, 129}},
                            {kOverlay, {221, 171, 99, 61}},
                            {kSoftLight, {222, 174, 100, 71}},
                            {kHardLight, {221, 135, 99, 128}},
                            {kDodge, {221, 197, 132, 130}},
                            {kBurn, {221, 113, 66, 49}},
                            {kDarken, {221, 127, 101, 51}},
                            {kLighten, {221, 184, 108, 129}},
                            {kDifference, {221, 170, 73, 118}},
                            {kExclusion, {221, 176, 111, 119}},
                            {kHue, {222, 124, 100, 112}},
                            {kSaturation, {222, 193, 100, 43}},
                            {kLuminosity, {222, 194, 113, 63}}},
                           {255, 137, 107, 116}});
}

// Full scale is 32768. Multiply red is 25600·5120/32768 = 4000. Add blue (3840 + 32000) clamps to
// 32768, and add red is the plain sum 25600 + 5120 = 30720. Darken and lighten pick the
// channelwise minimum and maximum exactly. normal, dissolve and alpha_add return the upper pixel,
// because the upper alpha is full.
TEST(BlendModes16, OpaquePair) {
    expectTable<PF_Pixel16>({"opaque",
                             {32768, 25600, 12800, 3840},
                             {32768, 5120, 15360, 32000},
                             {{kNormal, {32768, 5120, 15360, 32000}},
                              {kDissolve, {32768, 5120, 15360, 32000}},
                              {kAdd, {32768, 30720, 28160, 32768}},
                              {kMultiply, {32768, 4000, 6000, 3750}},
                              {kScreen, {32768, 26720, 22160, 32090}},
                              {kOverlay, {32768, 20672, 12000, 7500}},
                              {kSoftLight, {32768, 21604, 12070, 10932}},
                              {kHardLight, {32768, 8000, 12000, 31412}},
                              {kDodge, {32768, 30340, 24094, 32768}},
                              {kBurn, {32768, 0, 0, 3146}},
                              {kDarken, {32768, 5120, 12800, 3840}},
                              {kLighten, {32768, 25600, 15360, 32000}},
                              {kDifference, {32768, 20480, 2560, 28160}},
                              {kExclusion, {32768, 22720, 16160, 28340}},
                              {kHue, {32768, 3840, 12130, 25600}},
                              {kSaturation, {32768, 28644, 12263, 796}},
                              {kLuminosity, {32768, 29062, 16707, 8058}}},
                             {32768, 5120, 15360, 32000}});
}

// normal: the lower weight is (32768 − 12000)·25000/32768 = 15844, so alpha is 27844 and red is
// (25600·15844 + 5120·12000)/27844 = 16773. alpha_add: 37000 passes full scale, so the upper pixel
// keeps 12000 and the lower gets 20768, making red (25600·20768 + 5120·12000)/32768 = 18100. Soft
// light and the HLS rows expect alpha 27845, one above the rest.
TEST(BlendModes16, PartlyCoveredPair) {
    expectTable<PF_Pixel16>({"alphas 25000 under 12000",
                             {25000, 25600, 12800, 3840},
                             {12000, 5120, 15360, 32000},
                             {{kNormal, {27844, 16773, 13903, 15976}},
                              {kDissolve, {27844, 16773, 13903, 15976}},
                              {kAdd, {27844, 25191, 18112, 17238}},
                              {kMultiply, {27844, 16406, 10825, 6687}},
                              {kScreen, {27844, 23876, 16139, 16005}},
                              {kOverlay, {27844, 21887, 12798, 7920}},
                              {kSoftLight, {27845, 22194, 12821, 9049}},
                              {kHardLight, {27844, 17721, 12798, 15782}},
                              {kDodge, {27844, 25066, 16775, 16228}},
                              {kBurn, {27844, 15090, 8853, 6488}},
                              {kDarken, {27844, 16774, 13061, 6717}},
                              {kLighten, {27844, 23508, 13903, 15976}},
                              {kDifference, {27844, 21824, 9694, 14713}},
                              {kExclusion, {27844, 22561, 14166, 14772}},
                              {kHue, {27845, 16353, 12841, 13872}},
                              {kSaturation, {27845, 24509, 12885, 5716}},
                              {kLuminosity, {27845, 24646, 14346, 8104}}},
                             {32768, 18100, 13737, 14152}});
}

TEST(BlendModesFloat, OpaquePair) {
    // Dodge red is 0.8/0.85 ≈ 0.941; dodge blue is 0.1/0.05 = 2, clamped to 1. Burn red is 1 −
    // 0.2/0.15, below 0, so it becomes 0; burn blue is 1 − 0.9/0.95 ≈ 0.0526. Soft light red is
    // 0.8^(2·0.85) ≈ 0.684, and soft light blue is 0.1^(1/1.9) ≈ 0.298.
    expectTable<PF_PixelFloat>({"opaque",
                                {1.0f, 0.8f, 0.4f, 0.1f},
                                {1.0f, 0.15f, 0.45f, 0.95f},
                                {{kNormal, {1.0f, 0.15f, 0.45f, 0.95f}},
                                 {kDissolve, {1.0f, 0.15f, 0.45f, 0.95f}},
                                 {kAdd, {1.0f, 0.950000048f, 0.850000024f, 1.04999995f}},
                                 {kMultiply, {1.0f, 0.120000005f, 0.179999992f, 0.0949999988f}},
                                 {kScreen, {1.0f, 0.829999983f, 0.669999957f, 0.954999983f}},
                                 {kOverlay, {1.0f, 0.659999967f, 0.359999985f, 0.189999998f}},
                                 {kSoftLight, {1.0f, 0.684310138f, 0.364977419f, 0.297635138f}},
                                 {kHardLight, {1.0f, 0.24000001f, 0.359999985f, 0.909999967f}},
                                 {kDodge, {1.0f, 0.941176474f, 0.727272749f, 1.0f}},
                                 {kBurn, {1.0f, 0.0f, 0.0f, 0.0526316166f}},
                                 {kDarken, {1.0f, 0.15f, 0.4f, 0.1f}},
                                 {kLighten, {1.0f, 0.8f, 0.45f, 0.95f}},
                                 {kDifference, {1.0f, 0.649999976f, 0.0499999821f, 0.849999964f}},
                                 {kExclusion, {1.0f, 0.710000038f, 0.490000039f, 0.859999955f}},
                                 {kHue, {1.0f, 0.100000024f, 0.362500012f, 0.8f}},
                                 {kSaturation, {1.0f, 0.850000024f, 0.392857194f, 0.0500000119f}},
                                 {kLuminosity, {1.0f, 0.899999976f, 0.5f, 0.200000048f}}},
                                {1.0f, 0.15f, 0.45f, 0.95f}});
}

TEST(BlendModesFloat, PartlyCoveredPair) {
    expectTable<PF_PixelFloat>({"alphas 0.75 under 0.5",
                                {0.75f, 0.8f, 0.4f, 0.1f},
                                {0.5f, 0.15f, 0.45f, 0.95f},
                                {{kNormal, {0.875f, 0.428571433f, 0.428571433f, 0.585714281f}},
                                 {kDissolve, {0.875f, 0.428571433f, 0.428571433f, 0.585714281f}},
                                 {kAdd, {0.875f, 0.771428645f, 0.600000024f, 0.628571391f}},
                                 {kMultiply, {0.875f, 0.415714324f, 0.312857151f, 0.219285712f}},
                                 {kScreen, {0.875f, 0.719999969f, 0.52285713f, 0.587857127f}},
                                 {kOverlay, {0.875f, 0.647142887f, 0.390000015f, 0.25999999f}},
                                 {kSoftLight, {0.875f, 0.657561481f, 0.392133206f, 0.306129366f}},
                                 {kHardLight, {0.875f, 0.46714288f, 0.390000015f, 0.568571448f}},
                                 {kDodge, {0.875f, 0.767647088f, 0.54740262f, 0.607142866f}},
                                 {kBurn, {0.875f, 0.364285737f, 0.235714301f, 0.201127842f}},
                                 {kDarken, {0.875f, 0.428571463f, 0.407142878f, 0.221428558f}},
                                 {kLighten, {0.875f, 0.707142889f, 0.428571433f, 0.585714281f}},
                                 {kDifference, {0.875f, 0.642857134f, 0.257142872f, 0.542857111f}},
                                 {kExclusion, {0.875f, 0.668571472f, 0.445714325f, 0.547142863f}},
                                 {kHue, {0.875f, 0.407142907f, 0.391071469f, 0.521428585f}},
                                 {kSaturation, {0.875f, 0.728571475f, 0.404081672f, 0.200000018f}},
                                 {kLuminosity, {0.875f, 0.75f, 0.450000018f, 0.264285743f}}},
                                {1.0f, 0.475000024f, 0.425000012f, 0.524999976f}});
}

}  // namespace

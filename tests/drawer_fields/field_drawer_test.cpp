// The field drawers: the coverage each leaf gives a cell's value, and how the perspective drawers read the field
// at a sample's local point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Drawer/AlphaTextureDrawer.h"
#include "Drawer/DistanceTextureDrawer.h"
#include "field_fixture.h"

namespace {

using Drawer::FieldCells;
using Drawer::kUntouched;
using Drawer::Vector;
using FieldTesting::fieldOf;

// Marks cases whose pixel must stay clear: the test then checks that all four channels are zero,
// not just the alpha against the colour channels of `fill8` or `stroke8`.
constexpr A_u_char kNothing = 0;

// One leaf case: the draw mode and stroke width sent to the drawer, the value `D` stored in the
// single cell, and the 8-bit pixel it must produce.
struct DistanceCase {
    std::string name;
    int drawMode;
    double strokeWidth;
    double D;
    PF_Pixel expected;
};


class DistanceDrawerTest : public FieldTesting::FieldTest, public testing::WithParamInterface<DistanceCase> {};

TEST_P(DistanceDrawerTest, OnePixelOfTheCellsValue) {
    const DistanceCase& c = GetParam();
    // A one-cell area at pixel (1, 1) inside a 3 x 3 world, so the cell's value decides exactly
    // one pixel and its neighbours show any spill.
    const Orvane::Rect<int> area(1, 1, 2, 2);
    const FieldCells field = fieldOf(area, {c.D});
    // A default wipe, held here because the parameters keep only its address and `execute` reads
    // it through that pointer.
    const Common::WipeParameters wipe;
    Drawer::DistanceDrawerParameters params;
    params.drawMode = c.drawMode;
    params.strokeWidth = c.strokeWidth;
    // Alpha first, then red, green, blue. At 8 bits this is {255, 255, 128, 64}, which `fill8`
    // repeats: 0.5 x 255 = 127.5 rounds to 128 and 0.25 x 255 = 63.75 rounds to 64.
    params.fillColor = Orvane::Color<float>(1, 1.0f, 0.5f, 0.25f);
    params.strokeColor = Orvane::Color<float>(1, 0.0f, 0.0f, 1.0f);
    params.wipe = &wipe;
    params.field = &field;
    params.area = area;
    Sim::World world(3, 3, Sim::BitDepth::Eight);
    ASSERT_EQ(Drawer::DistanceDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &params),
              PF_Err_NONE);
    const PF_Pixel got = world.at<PF_Pixel>(1, 1);
    // An empty expectation covers colour as well: an untouched or uncovered pixel keeps zero
    // colour, not the fill colour at zero alpha.
    if (c.expected.alpha == kNothing) {
        EXPECT_EQ(got, (PF_Pixel{0, 0, 0, 0}));
    } else {
        EXPECT_EQ(got, c.expected);
    }
}

// Expected 8-bit pixels built from the fill and stroke colours set above, differing only in alpha.
constexpr PF_Pixel fill8(A_u_char alpha) { return {alpha, 255, 128, 64}; }
constexpr PF_Pixel stroke8(A_u_char alpha) { return {alpha, 0, 0, 255}; }

// The fill cases fit coverage 0.5 - D clamped to [0, 1], times 255 and truncated: D = 0.25 gives
// 63.75, so 63; D = -0.4999995 gives 254.9999, so 254. A width-3 band is solid at D = 1.5 and half
// at D = 0 and D = 3. Untouched cells and draw mode 0 give nothing.
INSTANTIATE_TEST_SUITE_P(
    Leaves, DistanceDrawerTest,
    testing::Values(DistanceCase{"FillOnTheOutline", 1, 0, -0.5, fill8(255)},
                    DistanceCase{"FillHalfAPixelIn", 1, 0, 0.0, fill8(127)},
                    DistanceCase{"FillQuarterOut", 1, 0, 0.25, fill8(63)},
                    DistanceCase{"FillHalfOut", 1, 0, 0.5, fill8(kNothing)},
                    DistanceCase{"FillJustInsideTheSolidThreshold", 1, 0, -0.4999995, fill8(254)},
                    DistanceCase{"FillUntouched", 1, 0, kUntouched, fill8(kNothing)},
                    DistanceCase{"ThinStrokeIsFainter", 2, 0.5, 0.25, stroke8(71)},
                    DistanceCase{"NoStrokeWidthNoStroke", 2, 0, 0.25, stroke8(kNothing)},
                    DistanceCase{"StrokeOnTheOutline", 2, 3, 0.0, stroke8(127)},
                    DistanceCase{"StrokeInside", 2, 3, 1.5, stroke8(255)},
                    DistanceCase{"StrokeOuterEdge", 2, 3, 3.0, stroke8(127)},
                    DistanceCase{"StrokeBeyond", 2, 3, 3.6, stroke8(kNothing)},
                    DistanceCase{"StrokeUntouched", 2, 3, kUntouched, stroke8(kNothing)},
                    DistanceCase{"FillStrokeInsideIsTheFill", 3, 3, -1.0, fill8(255)},
                    DistanceCase{"FillStrokeInTheBandIsTheStroke", 3, 3, 1.0, stroke8(255)},
                    DistanceCase{"FillStrokeUntouched", 3, 3, kUntouched, fill8(kNothing)},
                    DistanceCase{"DrawModeZero", 0, 3, -1.0, fill8(kNothing)}),
    [](const testing::TestParamInfo<DistanceCase>& info) { return info.param.name; });

// One profile case: whether the fade is inverted, its power, the value `v` in the single cell and
// the alpha it must give.
struct AlphaCase {
    std::string name;
    bool invert;
    double power;
    double v;
    A_u_char alpha;
};

// The block of a stroke of radius 10 whose core is half of it.
Drawer::AlphaDrawerParameters profileBlock(double power, bool invert, const FieldCells& field,
                                           const Orvane::Rect<int>& area) {
    Drawer::AlphaDrawerParameters params;
    params.fillColor = Orvane::Color<float>(1, 1.0f, 0.5f, 0.25f);
    params.field = &field;
    params.area = area;
    // With `innerRatio` 0.5 the solid core ends at 5. Value 7.875 sits where both linear and
    // squared fades give 127, and the texture test expects exactly half opacity there for every
    // power.
    params.radius = 10;
    params.innerRatio = 0.5;
    params.fadePower = power;
    params.invert = invert;
    return params;
}

class AlphaDrawerTest : public FieldTesting::FieldTest, public testing::WithParamInterface<AlphaCase> {};

// Runs the drawer through `drawShape` on a 1 x 1 world, so the one cell maps to pixel (0, 0).
TEST_P(AlphaDrawerTest, OnePixelOfTheCellsValue) {
    const AlphaCase& c = GetParam();
    const Orvane::Rect<int> area(0, 0, 1, 1);
    const FieldCells field = fieldOf(area, {c.v});
    Drawer::AlphaDrawerParameters params = profileBlock(c.power, c.invert, field, area);
    Sim::World world(1, 1, Sim::BitDepth::Eight);
    ASSERT_EQ(Drawer::drawShape<Drawer::AlphaDrawer>(inData(), *suites, bpc(world), nullptr, world.def(), &params),
              PF_Err_NONE);
    EXPECT_EQ(world.at<PF_Pixel>(0, 0).alpha, c.alpha);
}

// Inverting turns the core clear and the rim partly opaque; untouched cells stay clear either way.
INSTANTIATE_TEST_SUITE_P(
    Profiles, AlphaDrawerTest,
    testing::Values(AlphaCase{"MiddleOfTheFadeLinear", false, 1, 7.875, 127},
                    AlphaCase{"MiddleOfTheFadeSquared", false, 2, 7.875, 127},
                    AlphaCase{"RimSquared", false, 2, 10, 2}, AlphaCase{"CoreIsSolid", false, 2, 3, 255},
                    AlphaCase{"BeyondTheRim", false, 1, 10.5, 0}, AlphaCase{"Untouched", false, 1, kUntouched, 0},
                    AlphaCase{"InvertedRimLinear", true, 1, 10, 115},
                    AlphaCase{"InvertedRimSquared", true, 2, 10, 125},
                    AlphaCase{"InvertedCoreIsClear", true, 1, 4.75, 0},
                    AlphaCase{"InvertedUntouched", true, 1, kUntouched, 0}),
    [](const testing::TestParamInfo<AlphaCase>& info) { return info.param.name; });

// ---- perspective: how a sample reads the field ----

// The output world as the local plane: the identity maps over a w x h quad.
Drawer::TextureParameters identityTexture(int w, int h) {
    // The local and screen quads coincide and both maps return their input, so local point (x, y)
    // is pixel (x, y).
    Drawer::TextureParameters texture;
    texture.localQuad = {Vector(0, 0), Vector(w, 0), Vector(w, h), Vector(0, h)};
    texture.screenQuad = texture.localQuad;
    texture.forwardMap = [](double x, double y) { return Vector(x, y); };
    // The inverse is a copy of the identity forward map.
    texture.inverseMap = texture.forwardMap;
    return texture;
}

class FieldTextureTest : public FieldTesting::FieldTest {};

// Cell centres sit on whole local units: a sample reads the cell it is nearest to, so the stroke lies where the
// flat drawer puts it. Reading the truncated position would give pixel (3, 2) half of cell (2, 2).
TEST_F(FieldTextureTest, DistanceSamplesReadTheNearestCell) {
    // Three cells on row 2 over x 2 to 4: only (2, 2) is inside the fill at D = -1; (3, 2) is in
    // the area but untouched, and (1, 2), (2, 1) and (2, 3) lie outside it.
    const Orvane::Rect<int> area(2, 2, 5, 3);
    const FieldCells field = fieldOf(area, {-1.0, kUntouched, kUntouched});
    const Common::WipeParameters wipe;
    Drawer::DistanceDrawerParameters params;
    params.fillColor = Orvane::Color<float>(1, 1.0f, 0.5f, 0.25f);
    params.wipe = &wipe;
    params.field = &field;
    params.area = area;
    const Drawer::TextureParameters texture = identityTexture(6, 4);
    Sim::World world(6, 4, Sim::BitDepth::Eight);
    ASSERT_EQ(Drawer::DistanceTextureDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &params,
                                                     &texture),
              PF_Err_NONE);
    EXPECT_EQ(world.at<PF_Pixel>(2, 2), (PF_Pixel{255, 255, 128, 64}));
    for (const Vector p : {Vector(1, 2), Vector(3, 2), Vector(2, 1), Vector(2, 3)}) {
        EXPECT_EQ(world.at<PF_Pixel>(int(p.x), int(p.y)).alpha, 0) << p.x << ", " << p.y;
    }
}

// Builds the drawer directly, not through `execute`, to read `interpolatedCell` at a local point.
// An empty result means no cell contributes.
class AlphaTextureTest : public FieldTesting::FieldTest {
protected:
    // A stroke of radius 10 over the field; the drawer's interpolation at local points.
    std::optional<double> valueAt(const Orvane::Rect<int>& area, const std::vector<double>& cells, Vector local) {
        // The field is local, and the drawer refers to it only through `params`, so both stay
        // within this call.
        const FieldCells field = fieldOf(area, cells);
        Drawer::AlphaDrawerParameters params;
        params.field = &field;
        params.area = area;
        params.radius = 10;
        const Drawer::TextureParameters texture = identityTexture(4, 4);
        Sim::World world(4, 4, Sim::BitDepth::Float);
        const Drawer::AlphaTextureDrawer drawer(inData(), *suites, bpc(world), nullptr, world.def(), &params, &texture);
        return drawer.interpolatedCell(local.x, local.y);
    }
};

TEST_F(AlphaTextureTest, OnlyCellsBelowTheRimAreInterpolated) {
    const double U = kUntouched;
    struct Case {
        std::string name;
        Orvane::Rect<int> area;
        std::vector<double> cells;
        Vector local;
        std::optional<double> expected;
    };
    // Cell centres sit on whole local units. Between cells 2 and 4 at x = 0.25 the value is 2 +
    // 0.25 x 2 = 2.5. A value of 10.5 or 11 is past radius 10 and is left out. Past the last
    // centre the last cell stands alone, and an area starting at x = 3 still answers at 2.5 but
    // not at 2.0.
    const Case cases[] = {
        {"beside untouched cells", {0, 0, 2, 2}, {2, U, U, U}, Vector(0.3, 0.6), 2.0},
        {"between two stroke cells", {0, 0, 2, 2}, {2, 4, U, U}, Vector(0.25, 0.0), 2.5},
        {"a cell on the rim does not enter", {0, 0, 2, 2}, {2, 10.5, U, U}, Vector(0.75, 0.0), 2.0},
        {"last column: the cell alone", {0, 0, 2, 1}, {2, 4}, Vector(1.5, 0.5), 4.0},
        {"less than a unit before the area: first column", {3, 0, 5, 1}, {6, 8}, Vector(2.5, 0.0), 6.0},
        {"a unit before the area", {3, 0, 5, 1}, {6, 8}, Vector(2.0, 0.0), std::nullopt},
        {"no stroke cell around", {0, 0, 2, 2}, {U, 11, U, U}, Vector(0.5, 0.5), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(valueAt(c.area, c.cells, c.local), c.expected) << c.name;
}

TEST_F(AlphaTextureTest, MiddleOfTheFadeIsHalfTheOpacityForEveryPower) {
    const Orvane::Rect<int> area(0, 0, 4, 4);
    // Every cell is 7.875, so any interpolation gives 7.875 and only the power can change the
    // result.
    const FieldCells field = fieldOf(area, std::vector<double>(16, 7.875));
    for (double power : {0.5, 1.0, 3.0}) {
        Drawer::AlphaDrawerParameters params = profileBlock(power, false, field, area);
        const Drawer::TextureParameters texture = identityTexture(4, 4);
        Sim::World world(4, 4, Sim::BitDepth::Float);
        ASSERT_EQ(Drawer::drawTextureShape<Drawer::AlphaTextureDrawer>(inData(), *suites, bpc(world), nullptr,
                                                                       world.def(), &params, &texture),
                  PF_Err_NONE);
        // The float world keeps 0.5 exactly, where 8 bits would truncate to 127.
        EXPECT_EQ(world.at<PF_PixelFloat>(1, 1).alpha, 0.5f) << power;
    }
}

// The depth colour is read at the sample's output position, not at its local point.
TEST_F(FieldTextureTest, DepthColourIsTakenAtTheOutputPosition) {
    // The 30 x 8 area is filled solid at D = -1, wide enough to hold every local x from 20 to 28
    // that the inverse map gives.
    const Orvane::Rect<int> area(0, 0, 30, 8);
    const FieldCells field = fieldOf(area, std::vector<double>(240, -1.0));
    const Common::WipeParameters wipe;
    Drawer::DistanceDrawerParameters params;
    params.fillColor = Orvane::Color<float>(1, 1.0f, 1.0f, 1.0f);
    params.wipe = &wipe;
    params.field = &field;
    params.area = area;
    Drawer::TextureParameters texture = identityTexture(8, 8);
    // The forward map moves local x left by 20 and the inverse moves it right by 20, so output
    // pixel x reads local point x + 20.
    texture.forwardMap = [](double x, double y) { return Vector(x - 20, y); };
    texture.inverseMap = [](double x, double y) { return Vector(x + 20, y); };
    // Red encodes the x it is given (x / 100), while alpha passes through unchanged.
    texture.depthColor = [](double x, double, float alpha) { return Orvane::Color<float>(alpha, float(x / 100), 0, 0); };
    Sim::World world(8, 8, Sim::BitDepth::Float);
    ASSERT_EQ(Drawer::DistanceTextureDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &params,
                                                     &texture),
              PF_Err_NONE);
    // Pixels 1, 4 and 6 must be red 0.01, 0.04 and 0.06; reading at the local point would give
    // 0.21, 0.24 and 0.26.
    for (int x : {1, 4, 6}) EXPECT_NEAR(world.at<PF_PixelFloat>(x, 3).red, x / 100.0, 1e-6) << x;
}

}  // namespace

// The Line atom: the drawn part of a polyline (trimming), and the block it hands each of its
// drawers, seen through recording drawers: placement about the bound points' mean, the
// circle's mirrored start angle and alignment, what draws nothing, and the faded colour.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Atom/LineAtom.h"
#include "Atom/LineAtomParams.h"
#include "atom_fixture.h"
#include "block_recorder.h"
#include "support/test_numbers.h"

namespace {

using namespace AtomTesting;
using LineParam = LineAtom::Param;
using V = Orvane::Vector2<double>;

using TestSupport::kDegree;

// Placed points pass through the rescale about the centroid, which may round in the last bit.
void expectNear(const V& actual, const V& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
}

// length and alignment are fractions of the polyline's total length; drawn is what trimPolyline
// must return, and expected the points it writes when it does.
struct TrimCase {
    const char* name;
    std::vector<V> points;
    double length, alignment;
    bool drawn;
    std::vector<V> expected;
};
void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

class PolylineTrimTest : public testing::TestWithParam<TrimCase> {};

TEST_P(PolylineTrimTest, DrawnPart) {
    const TrimCase& c = GetParam();
    // The point arrays have a fixed size; only the first c.points.size() entries are filled and
    // that count is passed.
    LineAtom::PolylinePoints in{};
    for (std::size_t i = 0; i < c.points.size(); ++i) in[i] = c.points[i];
    LineAtom::PolylinePoints out{};
    // Starting at -1 shows whether trimPolyline wrote a count.
    int count = -1;
    ASSERT_EQ(LineAtom::trimPolyline(in, static_cast<int>(c.points.size()), c.length, c.alignment, out, count),
              c.drawn);
    // On a false return the output is not checked.
    if (!c.drawn) return;
    ASSERT_EQ(count, static_cast<int>(c.expected.size()));
    for (int i = 0; i < count; ++i) {
        EXPECT_NEAR(out[i].x, c.expected[i].x, 1e-9) << i;
        EXPECT_NEAR(out[i].y, c.expected[i].y, 1e-9) << i;
    }
}

const std::vector<V> kTwo = {{0, 0}, {100, 0}};
const std::vector<V> kBent = {{0, 0}, {100, 0}, {100, 100}};

// On kTwo (100 units) HalfCentred keeps 25 to 75; on kBent (200 units) AcrossTheCorner keeps 50 to
// 150, so the corner (100, 0) comes through as an interior point. Alignment outside 0 to 1 pushes
// the part past an end, where it is cut, a part wholly before the start gives false, and
// coincident points still draw.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolylineTrimTest,
    testing::Values(TrimCase{"HalfCentred", kTwo, 0.5, 0.5, true, {{25, 0}, {75, 0}}},
                    TrimCase{"RunsOffTheEnd", kTwo, 0.8, 1.5, true, {{70, 0}, {100, 0}}},
                    TrimCase{"RunsOffTheStartEntirely", kTwo, 0.3, -0.5, false, {}},
                    TrimCase{"RunsOffTheStart", kTwo, 0.3, -0.2, true, {{0, 0}, {10, 0}}},
                    TrimCase{"LastThirtyPercent", kTwo, 0.3, 1.0, true, {{70, 0}, {100, 0}}},
                    TrimCase{"Whole", kBent, 1.0, 0.0, true, {{0, 0}, {100, 0}, {100, 100}}},
                    TrimCase{"AcrossTheCorner", kBent, 0.5, 0.5, true, {{50, 0}, {100, 0}, {100, 50}}},
                    // s equals the first segment's length: the part starts at its end, on segment 0,
                    // and the corner follows as the next point.
                    TrimCase{"StartOnAVertex", kBent, 0.5, 1.0, true, {{100, 0}, {100, 0}, {100, 100}}},
                    TrimCase{"CoincidentPoints", {{7, 7}, {7, 7}}, 1.0, 0.0, true, {{7, 7}, {7, 7}}}),
    [](const testing::TestParamInfo<TrimCase>& info) { return info.param.name; });

// Parameters are set before initLine; sp is adjusted after it and before the draw.
class LineBlockTest : public AtomTest {
protected:
    void SetUp() override {
        AtomTest::SetUp();
        plainRender(sp);
        effect = &applyStandIn(layer, "OrvaneLineAtom", TestSupport::lineAtomParams());
    }

    // Each of the six shapes gets a flat drawer under its own name and a texture drawer under that
    // name plus "Texture", so the returned name tells shape, faded or not, and form.
    std::unique_ptr<LineAtom::Atom> initLine() {
        handleFor(*effect);
        LineAtom::Drawers d;
        for (auto [pair, name] : {std::pair{&d.polyline, "polyline"}, std::pair{&d.fadedPolyline, "fadedPolyline"},
                                  std::pair{&d.circle, "circle"}, std::pair{&d.fadedCircle, "fadedCircle"},
                                  std::pair{&d.polygon, "polygon"}, std::pair{&d.fadedPolygon, "fadedPolygon"}}) {
            pair->flat = drawers.flat(name);
            pair->texture = drawers.texture(std::string(name) + "Texture");
        }
        auto atom = std::make_unique<LineAtom::Atom>(kPluginId, inData(), suites, handle, d);
        EXPECT_EQ(atom->init(), PF_Err_NONE);
        return atom;
    }
    std::string drawOnce(LineAtom::Atom& atom, const Common::TransformParameters& tp,
                         const Common::DynamicParameters& dp = neutralColours()) {
        const std::size_t before = drawers.calls.size();
        EXPECT_EQ(atom.draw(0.0, {}, tp, dp, sp), PF_Err_NONE);
        return drawers.calledSince(before);
    }
    void useTexture() { sp.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>(); }

    Sim::EffectInstance* effect = nullptr;
    BlockRecorder<LineAtom::Block> drawers;
    Common::StaticParameters sp;
};

TEST_F(LineBlockTest, DefaultPolylineCarriesItsFivePlacedPoints) {
    const auto atom = initLine();
    // The downsample differs per axis: points scale by 0.5 in x and 0.25 in y, while both widths
    // take the x factor, 4 × 0.5 and 20 × 0.5.
    sp.downsample = {0.5, 0.25};
    ASSERT_EQ(drawOnce(*atom, unitTransform()), "polyline");
    const LineAtom::Block& b = drawers.last();
    ASSERT_EQ(b.pointCount, 5);
    expectNear(b.points[0], V(10 * 0.5, 30 * 0.25));
    expectNear(b.points[4], V(50 * 0.5, 30 * 0.25));
    EXPECT_EQ(b.width, 4 * 0.5);
    EXPECT_EQ(b.strokeWidth, 20 * 0.5);
    EXPECT_EQ(b.drawMode, 1);
}

// Only the points "Point Number" names are bound, and the rest are never read.
TEST_F(LineBlockTest, PointNumberBindsItsPointsOnly) {
    set(*effect, LineParam::kPointNumber, {1});
    const auto atom = initLine();
    // A point number of 1 gives two bound points; the third point and the centre are never read.
    EXPECT_EQ(atom->pointCount, 2);
    EXPECT_EQ(readsOf(*effect, LineParam::kPoint1 + 2), 0);
    EXPECT_EQ(readsOf(*effect, LineParam::kCenter), 0);
    ASSERT_EQ(drawOnce(*atom, unitTransform()), "polyline");
    EXPECT_EQ(drawers.last().pointCount, 2);
}

// Graphic scale 2 over x scale 1 spreads the trimmed points about the mean of all five bound
// points (30, 22) before the matrix places them.
TEST_F(LineBlockTest, PolylineSpreadsAboutTheMeanOfItsBoundPoints) {
    set(*effect, LineParam::kLength, {50});
    // Length 50 trims to half; graphic scale 2 over |-1| spreads by 2 about (30, 22), so the first
    // point (10, 30) lands at (-10, 38).
    const auto atom = initLine();
    Common::TransformParameters tp = unitTransform();
    tp.graphicScale = 2.0;
    tp.scaleX = -1.0;  // the factor takes the magnitude
    ASSERT_EQ(drawOnce(*atom, tp), "polyline");
    const LineAtom::Block& b = drawers.last();
    expectNear(b.points[0], V((10 - 30) * 2 + 30, (30 - 22) * 2 + 22));
    // The negative x scale leaves the spread alone but sets flipX.
    EXPECT_TRUE(b.flipX);
    EXPECT_EQ(b.width, 4 * 2.0);
}

TEST_F(LineBlockTest, TexturePolylineIsPlacedAboutTheLayerCentre) {
    const auto atom = initLine();
    useTexture();
    sp.downsample = {0.5, 0.5};
    // The downsampled centre (16, 12) at half resolution is the full-size (32, 24), subtracted
    // from each point.
    sp.downsampledCentre = {16, 12};
    ASSERT_EQ(drawOnce(*atom, unitTransform()), "polylineTexture");
    const LineAtom::Block& b = drawers.last();
    expectNear(b.points[0], V(10 - 32, 30 - 24));
    EXPECT_EQ(b.width, 4.0);  // no render scale on the plane
    // The block carries the length as a fraction, here 1.0.
    EXPECT_EQ(b.length, 1.0);
}

// scaleX and scaleY set the mirroring, phase is the phase setting in degrees, and degrees and
// alignment are the expected start angle before the 0.25 rotation and the expected alignment.
struct LineMirrorCase {
    const char* name;
    double scaleX, scaleY, phase;
    bool texture;
    double degrees, alignment;
};
void PrintTo(const LineMirrorCase& c, std::ostream* os) { *os << c.name; }

class LineMirrorTest : public LineBlockTest, public testing::WithParamInterface<LineMirrorCase> {};

// A circle with "Alignment" 20 % and rotation 0.25.
TEST_P(LineMirrorTest, CircleStartAngleAndAlignment) {
    const LineMirrorCase& c = GetParam();
    set(*effect, LineParam::kShape, {LineAtom::kCircle});
    set(*effect, LineParam::kPhase, {c.phase});
    set(*effect, LineParam::kAlignment, {20});
    const auto atom = initLine();
    if (c.texture) useTexture();
    Common::TransformParameters tp = unitTransform();
    tp.scaleX = c.scaleX;
    tp.scaleY = c.scaleY;
    tp.rotation = 0.25;
    ASSERT_EQ(drawOnce(*atom, tp), c.texture ? "circleTexture" : "circle");
    const LineAtom::Block& b = drawers.last();
    // The expected start angle is converted with kDegree and adds the instance rotation 0.25.
    EXPECT_NEAR(b.startAngle, c.degrees * kDegree + 0.25, 1e-12);
    EXPECT_NEAR(b.alignment, c.alignment, 1e-12);
    EXPECT_EQ(b.radius, 15.0);
    EXPECT_EQ(b.center, V(32, 24));
}

// Mirroring in x negates the phase, 30 to -30; in y it gives 180 - phase, so 30 becomes 150 and
// 200 becomes -20, expected as 340; in both it adds 180. A single mirror turns alignment 0.2 into
// 1 - 0.2 = 0.8, and the texture form mirrors neither.
INSTANTIATE_TEST_SUITE_P(Signs, LineMirrorTest,
                         testing::Values(LineMirrorCase{"Unmirrored", 1, 1, 30, false, 30, 0.2},
                                         LineMirrorCase{"MirroredInX", -1, 1, 30, false, -30, 0.8},
                                         LineMirrorCase{"MirroredInY", 1, -1, 30, false, 150, 0.8},
                                         LineMirrorCase{"MirroredInYPast180", 1, -1, 200, false, 340, 0.8},
                                         LineMirrorCase{"MirroredInBoth", -1, -1, 30, false, 210, 0.2},
                                         LineMirrorCase{"TextureMirroredInX", -1, 1, 30, true, 30, 0.2}),
                         [](const testing::TestParamInfo<LineMirrorCase>& info) { return info.param.name; });

// values are (parameter index, value) pairs set before init, and opacity goes into the transform
// record.
struct LineNothingCase {
    const char* name;
    std::vector<std::pair<int, double>> values;
    double opacity;
    const char* drawer;  // "" when nothing is drawn
};
void PrintTo(const LineNothingCase& c, std::ostream* os) { *os << c.name; }

class LineNothingTest : public LineBlockTest, public testing::WithParamInterface<LineNothingCase> {};

TEST_P(LineNothingTest, WhatReachesTheDrawer) {
    const LineNothingCase& c = GetParam();
    for (const auto& [index, value] : c.values) set(*effect, index, {value});
    const auto atom = initLine();
    Common::TransformParameters tp = unitTransform();
    tp.opacity = c.opacity;
    EXPECT_EQ(drawOnce(*atom, tp), c.drawer);
}

// Zero thickness, length or radius draw nothing, as do shape 4 and instance opacity 0; TrimmedAway
// is the 0.3 length at -0.5 alignment that trimPolyline rejects. Type 3 picks the faded polyline,
// and instance opacity 2 with the opacity setting 80 still draws.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineNothingTest,
    testing::Values(LineNothingCase{"ZeroThickness", {{LineParam::kThickness, 0}}, 1, ""},
                    LineNothingCase{"ZeroLength", {{LineParam::kLength, 0}}, 1, ""},
                    LineNothingCase{"TrimmedAway", {{LineParam::kLength, 30}, {LineParam::kAlignment, -50}}, 1, ""},
                    LineNothingCase{"ZeroRadius", {{LineParam::kShape, 2}, {LineParam::kRadius, 0}}, 1, ""},
                    LineNothingCase{"ZeroLengthCircle", {{LineParam::kShape, 2}, {LineParam::kLength, 0}}, 1, ""},
                    LineNothingCase{"UnknownShape", {{LineParam::kShape, 4}}, 1, ""},
                    LineNothingCase{"OpacityClampedAndDrawn", {{LineParam::kOpacity, 80}}, 2, "polyline"},
                    LineNothingCase{"ZeroOpacity", {}, 0, ""},
                    LineNothingCase{"TypeThreeIsFaded", {{LineParam::kType, 3}}, 1, "fadedPolyline"},
                    LineNothingCase{"Polygon", {{LineParam::kShape, 3}}, 1, "polygon"},
                    LineNothingCase{
                        "FadedPolygon", {{LineParam::kShape, 3}, {LineParam::kType, 2}}, 1, "fadedPolygon"}),
    [](const testing::TestParamInfo<LineNothingCase>& info) { return info.param.name; });

// The faded forms take the fill half of the colour settings and leave the normal fields.
TEST_F(LineBlockTest, FadedLineTakesTheFillAloneAndLeavesTheNormalFields) {
    set(*effect, LineParam::kShape, {LineAtom::kPolygon});
    set(*effect, LineParam::kSides, {7});
    const auto normal = initLine();
    // The normal polygon with 7 sides goes to the flat polygon drawer.
    ASSERT_EQ(drawOnce(*normal, unitTransform()), "polygon");

    set(*effect, LineParam::kType, {2});
    set(*effect, LineParam::kInnerThickness, {25});
    set(*effect, LineParam::kPower, {3});
    set(*effect, LineParam::kFillStroke, {3});
    const auto faded = initLine();
    // Replaces the parameters faded read at init with normal's; the block still carries inner
    // thickness 25 % as 0.25 and power 3, while drawMode stays at normal's 1 rather than the value
    // 3 set before faded's init.
    faded->parameters = normal->parameters;
    Common::DynamicParameters dp = neutralColours();
    dp.color = Orvane::Color<float>(0.5f, 0.0f, 0.0f, 1.0f);  // half-weighted blue over red
    ASSERT_EQ(drawOnce(*faded, unitTransform(), dp), "fadedPolygon");
    const LineAtom::Block& b = drawers.last();
    EXPECT_EQ(b.sides, 7);
    EXPECT_EQ(b.innerThickness, 0.25);
    EXPECT_EQ(b.power, 3.0);
    EXPECT_EQ(b.drawMode, 1);  // from the normal draw
    // From the instance colour with alpha 0.5 and blue 1, the fill becomes alpha 1, red 0.5, green
    // 0 and blue 0.5.
    EXPECT_EQ(b.fillColor, Orvane::Color<float>(1.0f, 0.5f, 0.0f, 0.5f));
}

}  // namespace

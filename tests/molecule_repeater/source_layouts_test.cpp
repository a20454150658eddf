// The Path and Text Layer layouts in the stand-alone form: instances at equal steps of arc length
// along masks of the effect's layer or glyph outlines of a text layer, relative to the layer
// centre, spread over Depth.
#include <gtest/gtest.h>

#include <cmath>

#include "OrvaneAllMasks.h"
#include "OrvaneMask.h"
#include "OrvaneTextLayer.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "generator_fixture.h"
#include "sim/masks.h"
#include "support/project_support.h"

namespace {

using namespace MoleculeRepeaterTest;
using Common::SpriteRepeaterType::Value;
using Point = Orvane::Vector3<double>;

Sim::BezierPath square(double x, double y, double side) {
    return Sim::polygonPath({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

class SourceLayoutsTest : public GeneratorFixture {
protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        set(kPathAnchorPoint, {kCentre, kCentre});
        set(kPathPosition, {kCentre, kCentre});
    }
    // The sources hold host paths of the command: they go before it.
    void TearDown() override {
        releaseSources();
        GeneratorFixture::TearDown();
    }
    void releaseSources() {
        for (auto& path : sp.paths) path.reset();
        for (auto& text : sp.textLayers) text.reset();
        sp.allMasks.reset();
    }
    void begin() {
        releaseSources();
        startCommand();
    }
    void useMask(int slot, std::size_t mask) {
        ASSERT_EQ(Common::Mask::create(kPluginId, scope->inData(), *suites, layer.masks[mask].id,
                                       sp.paths[std::size_t(slot)]),
                  PF_Err_NONE);
    }
    void useAllMasks() {
        ASSERT_EQ(Common::AllMasks::create(kPluginId, scope->inData(), *suites, TestSupport::handleOf(layer),
                                           sp.allMasks),
                  PF_Err_NONE);
        ASSERT_EQ(sp.allMasks->init(), PF_Err_NONE);
    }
    void useText() {
        sp.textLayers[0] =
            std::make_unique<Common::TextLayer>(kPluginId, scope->inData(), *suites, TestSupport::handleOf(text));
        ASSERT_EQ(sp.textLayers[0]->init(A_Time{30, 30}), PF_Err_NONE);
    }
    // The repeater of the type run once at time 1 on the sources the command holds.
    std::vector<Point> run(double type) {
        set(kType, {type});
        Common::SpriteRepeater* r = standAlone();
        Common::GeneratedSprites sprites;
        if (r) {
            EXPECT_EQ(r->generate(1.0, {}, sp, {}, sprites), 0);
        }
        return offsets(sprites);
    }
    // Layer pixels made relative to the layer centre, at depth z.
    static Point centred(double x, double y, double z = 0.0) { return {x - kCentre, y - kCentre, z}; }
    static void expectPlaces(const std::vector<Point>& got, const std::vector<Point>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << "instance " << i;
            EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << "instance " << i;
            EXPECT_NEAR(got[i].z, want[i].z, 1e-6) << "instance " << i;
        }
    }

    Sim::Layer& text = comp.addSolidLayer("Text", Sim::Color{});
};

// A closed mask of length 100: four instances a quarter apart, from its first vertex.
TEST_F(SourceLayoutsTest, PathInstancesShareTheLength) {
    Sim::addMask(layer, square(10, 10, 25));
    set(kNumberX, {4});
    set(kDepth, {0});
    begin();
    useMask(0, 0);
    expectPlaces(run(Value::kPath), {centred(10, 10), centred(35, 10), centred(35, 35), centred(10, 35)});
}

TEST_F(SourceLayoutsTest, PathDepthSpreadsAboutTheAlignment) {
    Sim::addMask(layer, square(10, 10, 25));
    set(kNumberX, {2});  // Depth 300, Alignment Z 50 % by default
    begin();
    useMask(0, 0);
    expectPlaces(run(Value::kPath), {centred(10, 10, -150), centred(35, 35, 150)});
}

// Offset X 25 % and Central Angle 180: two instances over the second and third quarters; the
// Path Transform scales by 2 about the anchor.
TEST_F(SourceLayoutsTest, PathOffsetShareAndTransform) {
    Sim::addMask(layer, square(10, 10, 25));
    set(kNumberX, {2});
    set(kDepth, {0});
    set(kOffsetX, {25});
    set(kCentralAngle, {180});
    set(kPathScale, {200});
    begin();
    useMask(0, 0);
    expectPlaces(run(Value::kPath), {Point(6, -44, 0), Point(6, 6, 0)});
}

TEST_F(SourceLayoutsTest, AllPathsJoinTheMasksInOrder) {
    Sim::addMask(layer, Sim::polygonPath({{0, 0}, {100, 0}}, false));
    Sim::addMask(layer, Sim::polygonPath({{0, 50}, {300, 50}}, false));
    set(kAllPaths, {1});
    set(kNumberX, {4});
    set(kDepth, {0});
    begin();
    useAllMasks();
    expectPlaces(run(Value::kPath), {centred(0, 0), centred(100, 0), centred(100, 50), centred(200, 50)});
}

// An outline of no length gives its start point for every instance.
TEST_F(SourceLayoutsTest, AZeroLengthMaskGivesItsStartPoint) {
    Sim::addMask(layer, Sim::polygonPath({{20, 12}, {20, 12}, {20, 12}}));
    set(kNumberX, {3});
    set(kDepth, {0});
    begin();
    useMask(0, 0);
    expectPlaces(run(Value::kPath), {centred(20, 12), centred(20, 12), centred(20, 12)});
}

TEST_F(SourceLayoutsTest, MissingSourcesPlaceNothing) {
    set(kNumberX, {3});
    begin();
    for (double all : {0.0, 1.0}) {
        set(kAllPaths, {all});
        EXPECT_TRUE(run(Value::kPath).empty());
    }
    EXPECT_TRUE(run(Value::kTextLayer).empty());
    EXPECT_TRUE(child->calls.empty());
}

// Left to right: a quarter turn, plus the Path Rotation and the Repeater Z Axis.
TEST_F(SourceLayoutsTest, AutoRotateFollowsTheRawDirection) {
    Sim::addMask(layer, Sim::polygonPath({{0, 10}, {60, 10}}, false));
    set(kNumberX, {2});
    set(kOffsetX, {25});
    set(kAutoRotate, {1});
    set(kPathRotation, {30});
    set(kZAxis, {10});
    begin();
    useMask(0, 0);
    run(Value::kPath);
    ASSERT_EQ(child->calls.size(), 2u);
    EXPECT_NEAR(child->calls[0].seed.rotation, (90 + 30 + 10) * 0.017453292519943295, 1e-9);
}

// Two glyph outlines: squares of 40 at (0, 0) and of 60 at (20, 0).
class TextLayoutTest : public SourceLayoutsTest {
protected:
    void SetUp() override {
        SourceLayoutsTest::SetUp();
        text.objectType = AEGP_ObjectType_TEXT;
        text.textOutlines = {square(0, 0, 10), square(20, 0, 15)};
        set(kDepth, {0});
    }
};

TEST_F(TextLayoutTest, AllOutlinesRunOneAfterTheOther) {
    set(kNumberX, {4});  // 100 in all, 25 apart
    begin();
    useText();
    expectPlaces(run(Value::kTextLayer), {centred(0, 0), centred(5, 10), centred(30, 0), centred(30, 15)});
}

// Any index names an outline: the count picks the first, one more the second.
TEST_F(TextLayoutTest, OutlineIndexIsTakenModuloTheCount) {
    set(kAllOutlines, {0});
    set(kNumberX, {2});
    for (const auto& [index, want] : {std::pair{2.0, std::vector<Point>{centred(0, 0), centred(10, 10)}},
                                      std::pair{3.0, std::vector<Point>{centred(20, 0), centred(35, 15)}}}) {
        SCOPED_TRACE(index);
        set(kOutlineIndex, {index});
        begin();
        useText();
        expectPlaces(run(Value::kTextLayer), want);
    }
}

}  // namespace

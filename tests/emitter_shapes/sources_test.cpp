// The shapes that read a source of the render: a mask path of the effect's layer, the glyph
// outlines of a text layer, another layer's pixels. Missing sources place nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "OrvaneHashRandom.h"
#include "OrvaneMask.h"
#include "OrvaneTextLayer.h"
#include "Sprite/LayerEmitter.h"
#include "emitter_fixture.h"
#include "sim/masks.h"
#include "support/project_support.h"
#include "support/test_numbers.h"

namespace {

using namespace EmitterShapesTest;

using TestSupport::kPi;

Sim::BezierPath square(double x, double y, double side) {
    return Sim::polygonPath({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

// Layer pixels made relative to the layer centre.
Vector3 centred(double x, double y) { return {x - kCentre, y - kCentre, 0.0}; }

class OutlineShapesTest : public EmitterFixture {
protected:
    // The sources hold host paths of the command: they go before it.
    void TearDown() override {
        releaseSources();
        EmitterFixture::TearDown();
    }
    void releaseSources() {
        for (auto& path : sp.paths) path.reset();
        for (auto& t : sp.textLayers) t.reset();
    }
    // A command holding the first mask in path slot 0, and its shape.
    Common::Emitter& onMask(int type = Type::kPath) {
        releaseSources();
        setBlock(Offset::kType, {double(type)});
        startCommand();
        EXPECT_EQ(Common::Mask::create(kPluginId, scope->inData(), *suites, layer.masks[0].id, sp.paths[0]),
                  PF_Err_NONE);
        return shapeOfCommand();
    }
    Common::Emitter& onText() {
        releaseSources();
        setBlock(Offset::kType, {double(Type::kTextLayer)});
        text.objectType = AEGP_ObjectType_TEXT;
        text.textOutlines = {square(0, 0, 10), square(20, 0, 15)};
        startCommand();
        sp.textLayers[0] =
            std::make_unique<Common::TextLayer>(kPluginId, scope->inData(), *suites, TestSupport::handleOf(text));
        EXPECT_EQ(sp.textLayers[0]->init(A_Time{0, 30}), PF_Err_NONE);
        return shapeOfCommand();
    }
    // The distinct places of the records.
    std::vector<Vector3> distinct(const Records& out) {
        std::vector<Vector3> points;
        for (const auto& o : out) {
            const Vector3 p = at(o);
            bool known = false;
            for (const Vector3& q : points) known = known || std::hypot(p.x - q.x, p.y - q.y) < 1e-9;
            if (!known) points.push_back(p);
        }
        return points;
    }
    static bool contains(const std::vector<Vector3>& points, const Vector3& p) {
        for (const Vector3& q : points) {
            if (std::hypot(p.x - q.x, p.y - q.y) < 1e-9 && std::fabs(p.z - q.z) < 1e-9) return true;
        }
        return false;
    }
    void expectSet(const std::vector<Vector3>& got, const std::vector<Vector3>& want) {
        EXPECT_EQ(got.size(), want.size());
        for (const Vector3& p : want) EXPECT_TRUE(contains(got, p)) << p.x << ", " << p.y;
    }

    Sim::Layer& text = comp.addSolidLayer("Text", Sim::Color{});
};

// A closed mask of length 100 takes four positions a quarter apart, not its start twice.
TEST_F(OutlineShapesTest, ClosedMaskTakesNumberPositionsWithoutRepeatingItsStart) {
    Sim::addMask(layer, square(10, 10, 25));
    setBlock(Offset::kUseNumber, {1});
    setBlock(Offset::kNumberX, {4});
    expectSet(distinct(step(onMask(), 200)), {centred(10, 10), centred(35, 10), centred(35, 35), centred(10, 35)});
}

// An open mask takes both ends.
TEST_F(OutlineShapesTest, OpenMaskTakesBothEnds) {
    Sim::addMask(layer, Sim::polygonPath({{0, 0}, {100, 0}}, false));
    setBlock(Offset::kUseNumber, {1});
    setBlock(Offset::kNumberX, {3});
    expectSet(distinct(step(onMask(), 200)), {centred(0, 0), centred(50, 0), centred(100, 0)});
    setBlock(Offset::kNumberX, {1});
    expectSet(distinct(step(onMask(), 50)), {centred(0, 0)});
}

// Without "Use Number" a birth sits at the fraction r(i, seed) of the length.
TEST_F(OutlineShapesTest, RandomFractionOfTheLength) {
    Sim::addMask(layer, Sim::polygonPath({{0, 0}, {100, 0}}, false));
    const Records out = step(onMask(), 5, 40, 3);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(at(out[std::size_t(k)]).x, 100 * Common::hashRandom(40 + k, 3) - kCentre, 1e-9) << k;
    }
}

// The mask is brought to each step's time: a birth sits where the mask was at its step.
TEST_F(OutlineShapesTest, MaskFollowsTheStepTime) {
    Sim::addMask(layer, {{0.0, Sim::polygonPath({{0, 0}, {10, 0}}, false)},
                         {1.0, Sim::polygonPath({{0, 20}, {10, 20}}, false)}});
    setBlock(Offset::kUseNumber, {1});
    setBlock(Offset::kNumberX, {1});
    Common::Emitter& e = onMask();
    EXPECT_EQ(at(step(e, 1, 0, 0, 0.0)[0]), centred(0, 0));
    EXPECT_EQ(at(step(e, 1, 0, 0, 1.0)[0]), centred(0, 20));
}

// A colour-transition error completes the birth in hand and ends an outline shape's step at
// the next living birth; the error is returned.
TEST_F(OutlineShapesTest, ColourErrorEndsTheOutlineStepAtTheNextBirth) {
    Sim::addMask(layer, Sim::polygonPath({{0, 0}, {100, 0}}, false));
    animateBlock(Offset::kColorTransitionColor, {{0.0, {1, 0, 0, 0}}, {1.0, {1, 1, 1, 1}}});
    setBlock(Offset::kColorTransitionOpacity, {100});
    Common::Emitter& e = onMask();
    // Birth 0 samples the In Point, as read at binding; the read for birth 1 fails.
    host.faults().failCall(Sim::Call::GetNewStreamValue, 1, PF_Err_OUT_OF_MEMORY);
    const Records out = step(e, 4, 0, 0, 0.0, {true, true, false, true}, PF_Err_OUT_OF_MEMORY);
    EXPECT_NE(at(out[1]), Vector3()) << "the failing birth is still placed";
    EXPECT_EQ(out[3].matrix, Orvane::Matrix4<double>()) << "the next living birth is not";
}

// "Path Scale" 200 % about the anchor at the centre, then "Path Rotation" 90 degrees.
TEST_F(OutlineShapesTest, PathTransformMovesTheOutline) {
    Sim::addMask(layer, Sim::polygonPath({{kCentre, kCentre}, {kCentre + 10, kCentre}}, false));
    setBlock(Offset::kUseNumber, {1});
    setBlock(Offset::kNumberX, {2});
    setBlock(Offset::kPathScale, {200});
    setBlock(Offset::kPathRotation, {90});
    expectSet(distinct(step(onMask(), 50)), {Vector3(0, 0, 0), Vector3(0, 20, 0)});
}

// Auto Rotate: a tangent running left to right adds a quarter turn, plus the Z axis angle;
// Auto Orient faces along the tangent.
TEST_F(OutlineShapesTest, AutoRotateAndOrientFollowTheTangent) {
    Sim::addMask(layer, Sim::polygonPath({{0, 0}, {100, 0}}, false));
    setBlock(Offset::kAutoRotate, {1});
    setBlock(Offset::kZAxis, {30});
    setBlock(Offset::kAutoOrient, {1});
    for (const auto& o : step(onMask(), 4)) {
        EXPECT_NEAR(o.seed.rotation, kPi / 2 + kPi / 6, 1e-9);
        EXPECT_FALSE(shape->useDefaultR());
        const Vector3 z = Orvane::transformDirection(o.orientationMatrix, Vector3(0, 0, 1));
        EXPECT_NEAR(std::hypot(z.x - o.direction.x, z.y - o.direction.y), 0, 1e-9);
        EXPECT_NEAR(std::hypot(o.direction.x, o.direction.y), 1, 1e-9);
    }
}

// All outlines of the text as one closed path of length 40 + 60: four positions a quarter apart.
TEST_F(OutlineShapesTest, TextTakesAllOutlinesAsOneClosedPath) {
    setBlock(Offset::kUseNumber, {1});
    setBlock(Offset::kNumberX, {4});
    expectSet(distinct(step(onText(), 200)), {centred(0, 0), centred(5, 10), centred(30, 0), centred(30, 15)});
}

TEST_F(OutlineShapesTest, MissingSourcesPlaceNothing) {
    for (int type : {Type::kPath, Type::kTextLayer}) {
        SCOPED_TRACE(type);
        setBlock(Offset::kType, {double(type)});
        EXPECT_TRUE(step(emitter(), 3).empty());
    }
    // A text-layer slot holding a layer without outlines.
    setBlock(Offset::kType, {double(Type::kTextLayer)});
    startCommand();
    sp.textLayers[0] =
        std::make_unique<Common::TextLayer>(kPluginId, scope->inData(), *suites, TestSupport::handleOf(layer));
    EXPECT_TRUE(step(shapeOfCommand(), 3).empty());
}

// A 5 x 3 image: column 0 dark red, columns 1 to 3 green, column 4 blue, all opaque.
std::shared_ptr<const Sim::World> columnsImage() {
    auto image = std::make_shared<Sim::World>(5, 3, Sim::BitDepth::Eight);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            image->at<PF_Pixel8>(x, y) = x == 0   ? PF_Pixel8{255, 51, 0, 0}
                                         : x == 4 ? PF_Pixel8{255, 0, 0, 255}
                                                  : PF_Pixel8{255, 0, 255, 0};
        }
    }
    return image;
}

class LayerShapeTest : public EmitterFixture {
protected:
    void SetUp() override {
        EmitterFixture::SetUp();
        // A layer parameter after the effect's own stands for the Molecules effect's "Layer 1".
        PF_ParamDef def{};
        def.param_type = PF_Param_LAYER;
        ASSERT_TRUE(element->addParam(def));
        layerParam = int(element->params().size()) - 1;
        element->param(layerParam).value.setConstant({2.0});
        setBlock(Offset::kType, {double(Type::kLayer)});
    }
    // A command with the static record the render would fill for the source.
    Common::LayerEmitter& begin() {
        startCommand();
        sp.layer = TestSupport::handleOf(layer);
        sp.layerParamBase = layerParam;
        sp.layers[0] = {true, source.inPoint, 4.0, source.width(), source.height()};
        sp.bpc = Orvane::Bpc::Bits8;
        return dynamic_cast<Common::LayerEmitter&>(shapeOfCommand());
    }

    Sim::Layer& source = comp.addImageLayer("Source", columnsImage());
    int layerParam = 0;
};

// Two by two: the layer's four corners, each coloured by its pixel column.
TEST_F(LayerShapeTest, NumberTwoByTwoGivesTheCorners) {
    setBlock(Offset::kUseNumber, {1});
    setBlock(Offset::kNumberX, {2});
    setBlock(Offset::kNumberY, {2});
    const Records out = step(begin(), 100);
    int left = 0;
    for (const auto& o : out) {
        const Vector3 p = at(o);
        EXPECT_EQ(std::fabs(p.x), 2.5);
        EXPECT_EQ(std::fabs(p.y), 1.5);
        const Orvane::Color<float> want = p.x < 0 ? Orvane::Color<float>{1, 0.2f, 0, 0} : Orvane::Color<float>{1, 0, 0, 1};
        EXPECT_NEAR(o.seed.color.red, want.red, 1e-6);
        EXPECT_NEAR(o.seed.color.blue, want.blue, 1e-6);
        EXPECT_EQ(o.seed.color.alpha, 1.0f);
        left += p.x < 0 ? 1 : 0;
    }
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 100);
}

// Without "Use Number" the pixel is (r(i, seed), r(i + 0.25, seed)): the salt is on the index.
TEST_F(LayerShapeTest, DrawsSaltTheIndex) {
    const long long first = 3000000000LL;
    const Records out = step(begin(), 4, first, 5);
    for (long long k = 0; k < 4; ++k) {
        const double u = Common::hashRandom(double(first + k), 5);
        const double v = Common::hashRandom(double(first + k) + 0.25, 5);
        EXPECT_EQ(at(out[std::size_t(k)]), Vector3((u - 0.5) * 5, (v - 0.5) * 3, 0)) << k;
    }
}

// "Layer Scale" -100 % mirrors the places through the origin; the pixels stay.
TEST_F(LayerShapeTest, NegativeLayerScaleMirrors) {
    setBlock(Offset::kUseNumber, {1});
    setBlock(Offset::kNumberX, {1});
    setBlock(Offset::kNumberY, {1});
    setBlock(Offset::kLayerScale, {-100});
    for (const auto& o : step(begin(), 5)) {
        EXPECT_EQ(at(o), Vector3(2.5, 1.5, 0));
        EXPECT_NEAR(o.seed.color.red, 0.2f, 1e-6) << "the left column's pixel";
    }
}

TEST_F(LayerShapeTest, AnEmptyLayerParameterPlacesNothing) {
    Common::LayerEmitter& e = begin();
    sp.layers[0].valid = false;
    EXPECT_TRUE(step(e, 3).empty());
}

// A running source is checked out once per step time; a frozen one once per command.
TEST_F(LayerShapeTest, CheckoutsFollowTheStepTimes) {
    Common::LayerEmitter& running = begin();
    for (double t : {0.0, 0.04, 0.04, 0.08}) step(running, 2, 0, 0, t);
    EXPECT_EQ(running.checkouts(), 3);
    setBlock(Offset::kFreezeFrame, {1});
    Common::LayerEmitter& frozen = begin();
    for (double t : {0.0, 0.04, 0.08}) step(frozen, 2, 0, 0, t);
    EXPECT_EQ(frozen.checkouts(), 1);
}

// The scatter is keyed by the layer time, not the step's: a frozen source has one layer time,
// so a birth keeps the scatter first drawn for it while the animated amount moves on.
TEST_F(LayerShapeTest, ScatterIsKeyedByTheLayerTime) {
    setBlock(Offset::kFreezeFrame, {1});
    animateBlock(Offset::kScatterZ, {{0.0, {0.0}}, {1.0, {100.0}}});
    Common::LayerEmitter& e = begin();
    const double drawn = at(step(e, 1, 6, 0, 1.0)[0]).z;
    EXPECT_NE(drawn, 0.0);
    EXPECT_EQ(at(step(e, 1, 6, 0, 0.0)[0]).z, drawn);
}

}  // namespace

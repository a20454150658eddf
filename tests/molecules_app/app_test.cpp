// The application object: the class "On" and "Mode" choose, the process-wide time
// resolution over its life, the molecule time, and the records prepareParameters fills.
#include <gtest/gtest.h>

#include <cmath>

#include "App/NullApp.h"
#include "App/SpriteAppBase.h"
#include "App/TextureApp.h"
#include "OrvaneTime.h"
#include "molecules_app/app_test_support.h"

namespace {

using namespace MoleculesAppTest;
using namespace Molecules;
using Orvane::Plugin::ParameterUnionValue;

// Adds nothing to the project fixture; each test below builds its application objects from the
// fixture's values, global data and command scope.
class AppTest : public MoleculesAppFixture {};

TEST_F(AppTest, OnAndModeChooseTheClass) {
    enum class Kind { Preview, Sprite, SpriteZ, TextureZ, PassThrough, Other };
    // The casts run in order and the first that succeeds decides, so a class that passes more than
    // one of them is reported as the earliest.
    const auto kindOf = [](const Common::App* app) {
        if (dynamic_cast<const Common::NormalApp*>(app)) return Kind::Preview;
        if (dynamic_cast<const Common::SpriteZApp*>(app)) return Kind::SpriteZ;
        if (dynamic_cast<const Common::SpriteApp*>(app)) return Kind::Sprite;
        if (dynamic_cast<const Common::TextureApp*>(app)) return Kind::TextureZ;
        return dynamic_cast<const Common::NullApp*>(app) ? Kind::PassThrough : Kind::Other;
    };
    struct Case {
        bool on;
        int mode;
        Kind kind;
    };
    // Any mode outside the four known ones (0 and 5 here) gives the pass-through object, and so
    // does every mode once "On" is false.
    const Case cases[] = {{true, kModePreview, Kind::Preview},   {true, kModeSprite, Kind::Sprite},
                          {true, kModeSpriteZ, Kind::SpriteZ},   {true, kModeTextureZ, Kind::TextureZ},
                          {true, 0, Kind::PassThrough},          {true, 5, Kind::PassThrough},
                          {false, kModePreview, Kind::PassThrough}, {false, kModeSpriteZ, Kind::PassThrough}};
    // One pre-rendered command serves all cases: only the values vector changes between them, and
    // create reads it each time.
    smartRender();
    for (const Case& c : cases) {
        setValue(kValueOn, ParameterUnionValue::fromBool(c.on));
        setValue(kValueMode, ParameterUnionValue::fromInteger(c.mode));
        auto app = Common::App::create(&global, inData(), scope->outData(), scope->smartRenderExtra(), values.data(),
                                       false);
        EXPECT_TRUE(kindOf(app.get()) == c.kind) << c.on << " " << c.mode;
    }
    // With no values at all, create still returns an object, and it is the pass-through one.
    auto app = Common::App::create(&global, inData(), scope->outData(), scope->smartRenderExtra(), nullptr, false);
    EXPECT_NE(dynamic_cast<Common::NullApp*>(app.get()), nullptr);
}

// The resolution is the time step over the time scale, divided by the samples per frame. Step 1 at
// scale 30 with 2 per frame gives 1/30/2 = 1/60 s, and step 2 with 1 per frame gives 2/30. A step
// of zero or less, a divisor of zero or the "infinite" value switches the grid off, and the
// resolution falls back to one frame, 1/30.
TEST_F(AppTest, TheTimeResolutionHoldsWhileTheObjectLivesAndIsResetAfter) {
    struct Case {
        A_long timeStep;
        double perFrame;
        bool infiniteParam;
        bool infinite;
        double resolution;
    };
    const Case cases[] = {
        {1, 2.0, false, false, 1.0 / 30.0 / 2.0},
        {2, 1.0, false, false, 2.0 / 30.0},
        {1, 2.0, true, true, 1.0 / 30.0 / 2.0},
        {0, 1.0, false, true, 1.0 / 30.0},   // no step: no grid
        {-1, 1.0, false, true, 1.0 / 30.0},  // a backwards step is no grid either
        {1, 0.0, false, true, 1.0 / 30.0},   // nor a zero divisor
    };
    for (const Case& c : cases) {
        Sim::CommandSetup setup;
        setup.effect = molecules;
        setup.layer = &layer;
        setup.timeScale = 30;
        setup.timeStep = c.timeStep;
        // A fresh scope for each case, so the case's time step reaches the in data the object
        // reads.
        scope = std::make_unique<Sim::CommandScope>(host, setup);
        setValue(kValueTimeResolution, ParameterUnionValue::fromDouble(c.perFrame));
        setValue(kValueInfiniteTimeResolution, ParameterUnionValue::fromBool(c.infiniteParam));
        {
            // The inner braces end the object's life before the checks below, which expect the
            // process-wide values back at infinite and one frame of 1/30.
            ProbeApp app(&global, inData(), scope->outData(), scope->smartRenderExtra(), values.data(), false);
            EXPECT_EQ(Common::Time::INFINITE_TIME_RESOLUTION, c.infinite) << c.timeStep << " " << c.perFrame;
            EXPECT_DOUBLE_EQ(Common::Time::TIME_RESOLUTION, c.resolution) << c.timeStep << " " << c.perFrame;
        }
        EXPECT_TRUE(Common::Time::INFINITE_TIME_RESOLUTION);
        EXPECT_EQ(Common::Time::TIME_RESOLUTION, 1.0 / 30.0);
    }
}

// With the "Time" value at 2.0 and the layer at 1.5 s, relative mode gives 1.5 + 2.0 = 3.5, and
// absolute mode gives 2.0 alone.
TEST_F(AppTest, MoleculeTimeAddsTheLayerTimeOnlyInRelativeMode) {
    struct Case {
        int timeMode;
        double moleculeTime;
    };
    setValue(kValueTime, ParameterUnionValue::fromDouble(2.0));
    for (const Case& c : {Case{kTimeRelative, 3.5}, Case{kTimeAbsolute, 2.0}}) {
        smartRender(1.5);
        setValue(kValueTimeMode, ParameterUnionValue::fromInteger(c.timeMode));
        EXPECT_DOUBLE_EQ(probe()->moleculeTime_, c.moleculeTime) << c.timeMode;
    }
}

// Percent values become factors: 200 gives a scale of 2, 50 gives an opacity or perspective of
// 0.5, lightness 150 gives 1.5 and saturation 40 gives 0.4. Degrees become radians.
TEST_F(AppTest, PrepareParametersFillsTheRecordsFromTheValues) {
    setValue(kValueAnchorPoint, ParameterUnionValue::fromPoint(10, 20));
    setValue(kValuePosition, ParameterUnionValue::fromPoint(60, 30));
    setValue(kValueScale, ParameterUnionValue::fromDouble(200));
    setValue(kValueRotation, ParameterUnionValue::fromDouble(90));
    setValue(kValuePerspectiveAmount, ParameterUnionValue::fromDouble(50));
    setValue(kValueColor, ParameterUnionValue::fromColor(0.2f, 0.4f, 0.6f));
    setValue(kValueColorOpacity, ParameterUnionValue::fromDouble(50));
    setValue(kValueHue, ParameterUnionValue::fromDouble(30));
    setValue(kValueLightness, ParameterUnionValue::fromDouble(150));
    setValue(kValueSaturation, ParameterUnionValue::fromDouble(40));
    setValue(kValueSeed, ParameterUnionValue::fromInteger(9));
    setValue(kValueOrder, ParameterUnionValue::fromInteger(kOrderDescending));
    setValue(kValueBlendingMode, ParameterUnionValue::fromInteger(4));  // Multiply
    // 16-bit with the x axis downsampled by 1/2, which halves the x of the downsampled centre and
    // of the centre matrix's offset while y stays whole.
    smartRender(0.0, Sim::BitDepth::Sixteen, {1, 2});
    auto app = probe();
    ASSERT_EQ(app->execute(), PF_Err_NONE);

    // q = 2 R(90°) (point - anchor) + position.
    const auto at = [&](double x, double y) { return Orvane::transformPoint(app->matrix_, {x, y}); };
    // The anchor (10, 20) lands on the position (60, 30). One pixel to its right, (1, 0), is
    // scaled to (2, 0) and turned a quarter to (0, 2), so it lands on (60, 32).
    EXPECT_NEAR(at(10, 20).x, 60, 1e-12);
    EXPECT_NEAR(at(10, 20).y, 30, 1e-12);
    EXPECT_NEAR(at(11, 20).x, 60, 1e-12);
    EXPECT_NEAR(at(11, 20).y, 32, 1e-12);

    const Common::TransformParameters& tp = app->transformParameters_;
    EXPECT_EQ(tp.scaleX, 2.0);
    EXPECT_EQ(tp.scaleY, 2.0);
    EXPECT_EQ(tp.graphicScale, 1.0);
    // Compared exactly, so the conversion must multiply by this same constant.
    EXPECT_EQ(tp.rotation, 90 * 0.017453292519943295);
    EXPECT_EQ(tp.opacity, 1.0);

    const Common::DynamicParameters& dp = app->dynamicParameters_;
    EXPECT_EQ(dp.color.alpha, 0.5f);
    EXPECT_EQ(dp.color.red, 0.2f);
    EXPECT_EQ(dp.color.green, 0.4f);
    EXPECT_EQ(dp.color.blue, 0.6f);
    EXPECT_EQ(dp.hls.alpha, 0.0f);
    EXPECT_EQ(dp.hls.red, 30.0f);
    EXPECT_EQ(dp.hls.green, 1.5f);
    EXPECT_EQ(dp.hls.blue, float(40 * 0.01));
    EXPECT_EQ(dp.seed, 9);

    const Common::StaticParameters& sp = app->staticParameters_;
    EXPECT_FALSE(sp.shading);
    EXPECT_FALSE(sp.zDepth);
    EXPECT_EQ(sp.scale, 2.0);
    EXPECT_EQ(sp.perspective, 0.5);
    EXPECT_EQ(sp.downsample.x, 0.5);
    EXPECT_EQ(sp.downsample.y, 1.0);
    EXPECT_EQ(sp.threadCount, host.settings().threadCount);
    EXPECT_EQ(sp.layerCentre.x, inData()->width * 0.5);
    EXPECT_EQ(sp.layerCentre.y, inData()->height * 0.5);
    EXPECT_EQ(sp.downsampledCentre.x, inData()->width * 0.25);
    EXPECT_EQ(sp.downsampledCentre.y, inData()->height * 0.5);
    EXPECT_EQ(sp.centreMatrix[2][0], -inData()->width * 0.25);
    EXPECT_EQ(sp.centreMatrix[2][1], -inData()->height * 0.5);
    EXPECT_EQ(sp.centreMatrix[0][0], 1.0);
    // The popup value 4 is one-based; the stored index is 3.
    EXPECT_EQ(sp.blendIndex, 3);
    EXPECT_EQ(sp.order, kOrderDescending);
    EXPECT_EQ(sp.layer, TestSupport::handleOf(layer));
    EXPECT_EQ(sp.comp, reinterpret_cast<AEGP_CompH>(&comp));
    EXPECT_EQ(sp.layerParamBase, kParamLayer1);
    EXPECT_EQ(sp.bpc, Orvane::Bpc::Bits16);
    EXPECT_EQ(sp.origin.x, 0.0);
    EXPECT_EQ(sp.origin.y, 0.0);
    // Read after execute has returned, so the field no longer points at the frame's world.
    EXPECT_EQ(sp.output, nullptr);  // the temporary world is gone with the frame
}

// Elements carry molecule ids 2 and 10, and presence is indexed by id minus one, so only slots 1
// and 9 are set.
TEST_F(AppTest, MoleculePresenceFollowsTheSlotsAfterTheScan) {
    addElement(layer, kCircle, 2, 1);
    addElement(layer, kCircle, 10, 2);
    smartRender();
    auto app = probe();
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    const std::array<bool, 10> expected{false, true, false, false, false, false, false, false, false, true};
    EXPECT_EQ(app->staticParameters_.moleculePresent, expected);
}

}  // namespace

// Sprite Z: the composition camera's projection, vanishing and fading, depth scale, roll and
// mirror, depth colours, depth order and the camera's time.
#include <gtest/gtest.h>

#include <cmath>

#include "Light/Light.h"
#include "sprite_modes/sprite_modes_support.h"

namespace {

using namespace SpriteModesTest;
using Vec3 = Orvane::Vector3<double>;

// The composition's default camera: at (50, 40, -D) looking along +z, so a sprite at depth z
// has camera depth z + D.
constexpr double kD = 100 * 50.0 / 36.0;

class SpriteZModeTest : public SpriteModesFixture {
protected:
    void SetUp() override {
        SpriteModesFixture::SetUp();
        placeAtOrigin();
        addElement(layer, kCircle, 1, 1);
    }
    std::unique_ptr<Probe<Common::SpriteZApp>> spriteZApp(double seconds = 0.0) {
        return probeAt<Common::SpriteZApp>(Molecules::kModeSpriteZ, seconds);
    }
    // A camera layer at a position looking along +z (or turned by an orientation).
    Sim::Layer& addCamera(Vec3 at, A_long type = AEGP_CameraType_PERSPECTIVE) {
        Sim::Layer& camera = comp.addSolidLayer("Camera", {1, 1, 1, 1});
        camera.objectType = AEGP_ObjectType_CAMERA;
        camera.cameraType = type;
        set(camera, AEGP_LayerStream_ZOOM, {kD});
        set(camera, AEGP_LayerStream_POSITION, {at.x, at.y, at.z});
        return camera;
    }
    static void set(Sim::Layer& on, A_long stream, std::vector<double> value) {
        on.property(stream)->value.setConstant(std::move(value));
    }
};

struct DepthCase {
    const char* name;
    double cameraDepth;
    bool drawn;
    double opacity;
    double scale;
};

class SpriteZDepthTest : public SpriteZModeTest, public ::testing::WithParamInterface<DepthCase> {};

// Defaults: Near Vanish 10, Near Fade Distance 200, Far Fade Distance 5000, Far Vanish 30000,
// Perspective Amount 100 %.
TEST_P(SpriteZDepthTest, VanishFadeAndScale) {
    const DepthCase& c = GetParam();
    auto app = spriteZApp();
    addGenerator(*app, {60, 40, c.cameraDepth - kD}, 0);
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(app->log->size(), c.drawn ? 1u : 0u);
    if (!c.drawn) return;
    const MoleculesAppTest::Draw& d = app->log->front();
    EXPECT_NEAR(d.tp.opacity, c.opacity, 1e-12);
    EXPECT_NEAR(d.tp.scaleX, c.scale, 1e-12);
    EXPECT_NEAR(d.tp.graphicScale, c.scale, 1e-12);
    // 10 pixels right of the camera's axis, seen at the depth's scale.
    const auto at = placedCentre(d, {50, 40});
    EXPECT_NEAR(at.x, 50 + 10 * kD / c.cameraDepth, 1e-9);
    EXPECT_NEAR(at.y, 40, 1e-9);
}

const DepthCase kDepthCases[] = {
    {"BehindTheCamera", -50, false, 0, 0},
    {"BeforeNearVanish", 5, false, 0, 0},
    {"AtNearVanish", 10, false, 0, 0},
    {"HalfFadedNear", 110, true, 0.5, kD / 110},
    {"AtTheImagePlaneKeepsItsSize", kD, true, (kD - 10) / 200, 1},
    {"TwiceAsFarIsHalved", 2 * kD, true, 1, 0.5},
    {"HalfFadedFar", 27500, true, 0.5, kD / 27500},
    {"AtFarVanish", 30000, false, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpriteZDepthTest, ::testing::ValuesIn(kDepthCases),
                         [](const ::testing::TestParamInfo<DepthCase>& info) { return info.param.name; });

TEST_F(SpriteZModeTest, OrthographicCameraTurnsDepthScalingOff) {
    addCamera({50, 40, -kD}, AEGP_CameraType_ORTHOGRAPHIC);
    auto app = spriteZApp();
    addGenerator(*app, {60, 40, kD}, 0);
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(app->log->size(), 1u);
    EXPECT_DOUBLE_EQ(app->log->front().tp.scaleX, 1);
    EXPECT_EQ(app->staticParameters_.perspective, 0);
}

TEST_F(SpriteZModeTest, DepthColourReplacesShadingAndTint) {
    setBool(Molecules::kValueZDepth, true);
    setBool(Molecules::kValueEnableShading, true);
    setReal(Molecules::kValueZDistance1, kD);
    setReal(Molecules::kValueZDistance2, 3 * kD);
    setValue(Molecules::kValueZColor1, Orvane::Plugin::ParameterUnionValue::fromColor(1, 0, 0));
    setValue(Molecules::kValueZColor2, Orvane::Plugin::ParameterUnionValue::fromColor(0, 0, 1));
    comp.addLightLayer("Light", AEGP_LightType_AMBIENT);
    auto app = spriteZApp();
    addGenerator(*app, {50, 40, kD}, 0);  // camera depth 2D: halfway
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(app->log->size(), 1u);
    const Common::DynamicParameters& dp = app->log->front().dp;
    EXPECT_EQ(dp.color, Orvane::Color<float>(1, 0.5f, 0, 0.5f));
    EXPECT_EQ(dp.light, Orvane::Color<float>());
}

TEST_F(SpriteZModeTest, AmbientLightShadesTheSprite) {
    setBool(Molecules::kValueEnableShading, true);
    setReal(Molecules::kValueAmbient, 50);
    Sim::Layer& light = comp.addLightLayer("Light", AEGP_LightType_AMBIENT);
    set(light, AEGP_LayerStream_INTENSITY, {100});
    set(light, AEGP_LayerStream_COLOR, {1, 1, 0.5, 0});
    auto app = spriteZApp();
    addGenerator(*app, {50, 40, 0}, 0);
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(app->log->size(), 1u);
    const Orvane::Color<float> lit = app->log->front().dp.light;
    EXPECT_GT(lit.red, 0);
    EXPECT_FLOAT_EQ(lit.green, lit.red * 0.5f);
    EXPECT_FLOAT_EQ(lit.blue, 0);
}

TEST_F(SpriteZModeTest, PointLightsShadeThePlaceBeforeProjection) {
    // A falloff makes the light depend on the distance to the lit place.
    setBool(Molecules::kValueEnableShading, true);
    setBool(Molecules::kValueOverrideFalloff, true);
    setReal(Molecules::kValueFalloffRadius, 100);
    setReal(Molecules::kValueFalloffDistance, 500);
    Sim::Layer& light = comp.addLightLayer("Light", AEGP_LightType_POINT);
    set(light, AEGP_LayerStream_POSITION, {90, 40, -50});
    auto app = spriteZApp();
    const Vec3 at(60, 40, 2 * kD);  // drawn at x 55, depth 2D
    addGenerator(*app, at, 0);
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(app->log->size(), 1u);
    std::vector<std::unique_ptr<Common::Light>> lights;
    ASSERT_EQ(Common::Light::create(1, inData(), suites, A_Time{0, 1}, true, 100, 500, lights), PF_Err_NONE);
    Orvane::Color<float> expected;
    for (const auto& l : lights) {
        l->shade(at, float(values[Molecules::kValueAmbient].value.real * 0.01),
                 float(values[Molecules::kValueDiffuse].value.real * 0.01), expected);
    }
    EXPECT_GT(expected.red, 0);
    EXPECT_LT(expected.red, 1);
    EXPECT_EQ(app->log->front().dp.light, expected);
}

TEST_F(SpriteZModeTest, ALightInAParentCycleIsShadedAsIfTheCycleEndedTheChain) {
    // Light -> Null -> Light: the walk stops where it meets the light again, so the light sits
    // where the Null alone would put it, as with the cycle broken.
    setBool(Molecules::kValueEnableShading, true);
    setBool(Molecules::kValueOverrideFalloff, true);
    setReal(Molecules::kValueFalloffRadius, 100);
    setReal(Molecules::kValueFalloffDistance, 500);
    Sim::Layer& light = comp.addLightLayer("Light", AEGP_LightType_POINT);
    Sim::Layer& null = comp.addSolidLayer("Null", {1, 1, 1, 1});
    set(light, AEGP_LayerStream_POSITION, {90, 40, -50});
    set(null, AEGP_LayerStream_ANCHORPOINT, {0, 0, 0});
    set(null, AEGP_LayerStream_POSITION, {-20, 0, 0});
    light.parent = &null;
    const auto shadedLight = [&] {
        auto app = spriteZApp();
        addGenerator(*app, Vec3(60, 40, 2 * kD), 0);
        EXPECT_EQ(app->execute(), PF_Err_NONE);
        EXPECT_EQ(app->log->size(), 1u);
        return app->log->empty() ? Orvane::Color<float>() : app->log->front().dp.light;
    };
    const Orvane::Color<float> brokenCycle = shadedLight();
    null.parent = &light;
    EXPECT_EQ(shadedLight(), brokenCycle);
    light.parent = nullptr;
    null.parent = nullptr;
    EXPECT_NE(shadedLight(), brokenCycle) << "the Null must move the light";
}

TEST_F(SpriteZModeTest, AutoRotateFollowsTheCameraRoll) {
    Sim::Layer& camera = addCamera({50, 40, -kD});
    set(camera, AEGP_LayerStream_ROTATION, {30});
    for (int autoRotate : {1, 2}) {
        SCOPED_TRACE(autoRotate);
        setInt(Molecules::kValueAutoRotate, autoRotate);
        auto app = spriteZApp();
        addGenerator(*app, {50, 40, 0}, 0);
        ASSERT_EQ(app->execute(), PF_Err_NONE);
        ASSERT_EQ(app->log->size(), 1u);
        EXPECT_NEAR(std::fabs(app->log->front().tp.rotation), autoRotate == 1 ? 0 : M_PI / 6, 1e-9);
        EXPECT_GT(app->log->front().tp.scaleX, 0);
    }
}

TEST_F(SpriteZModeTest, FlipMirrorsOnlyTheHorizontalScale) {
    // Turned half way round about y: the view is seen from behind.
    Sim::Layer& camera = addCamera({50, 40, kD});
    set(camera, AEGP_LayerStream_ORIENTATION, {0, 180, 0});
    setInt(Molecules::kValueAutoRotate, 3);
    auto app = spriteZApp();
    addGenerator(*app, {50, 40, 0}, 0);
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(app->log->size(), 1u);
    EXPECT_NEAR(app->log->front().tp.scaleX, -1, 1e-9);
    EXPECT_NEAR(app->log->front().tp.scaleY, 1, 1e-9);
}

TEST_F(SpriteZModeTest, DepthOrderAfterProjection) {
    setInt(Molecules::kValueOrder, 2);
    addElement(layer, kCircle, 2, 2);
    auto app = spriteZApp();
    addGenerator(*app, {50, 40, 0}, 0);
    addGenerator(*app, {50, 40, 100}, 1);
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    EXPECT_EQ(MoleculesAppTest::labelsOf(*app->log), (std::vector<std::string>{"2", "1"}));
}

TEST_F(SpriteZModeTest, ALayerStartingLaterReadsTheCameraAtTheSampleTime) {
    layer.inPoint = 2.0;
    Sim::Layer& camera = addCamera({50, 40, -kD});
    camera.property(AEGP_LayerStream_POSITION)->value.setKeyframes({{0.0, {50, 40, -kD}}, {4.0, {450, 40, -kD}}});
    auto app = spriteZApp(0.5);  // composition time 2.5: the camera stands at x = 300
    addGenerator(*app, {50, 40, 0}, 0);
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(app->log->size(), 1u);
    EXPECT_NEAR(placedCentre(app->log->front(), {50, 40}).x, 50 + (50 - 300), 1e-9);
}

// The Molecules effect on the second layer (40 x 30 in the 100 x 80 composition): sprites
// are moved into composition pixels for the camera and back into layer pixels after.
TEST_F(SpriteZModeTest, ALayerSmallerThanItsCompositionIsCentredForTheCamera) {
    Sim::EffectInstance& own = applyStandIn(other, "OrvaneMolecules", MoleculesAppTest::moleculesParams());
    addElement(other, kCircle, 1, 1);
    setInt(Molecules::kValueMode, Molecules::kModeSpriteZ);
    commandFor(own, 0.0, &other);
    ASSERT_EQ(Orvane::Default::PreRender(inData(), scope->outData(), scope->preRenderExtra()), PF_Err_NONE);
    auto app = std::make_unique<Probe<Common::SpriteZApp>>(&global, inData(), scope->outData(),
                                                           scope->smartRenderExtra(), values.data(), false);
    addGenerator(*app, {20, 15, 0}, 0);   // the composition's centre, on the camera's axis
    addGenerator(*app, {30, 15, kD}, 0);  // 10 to the right at twice the distance
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    // "Order" Ascending draws the deepest-first list from its end: the nearer sprite first.
    ASSERT_EQ(app->log->size(), 2u);
    const Orvane::Vector2<double> centre(20, 15);
    EXPECT_NEAR(placedCentre((*app->log)[0], centre).x, 20, 1e-9);
    EXPECT_NEAR(placedCentre((*app->log)[1], centre).x, 25, 1e-9);
    EXPECT_NEAR(placedCentre((*app->log)[1], centre).y, 15, 1e-9);
}

}  // namespace

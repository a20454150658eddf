// Texture Z: sprites keep their layer position, carry their camera depth and perspective
// ratio to the texture drawers, and replace the effect's rotation with their own; and the
// projection's visibility rule.
#include <gtest/gtest.h>

#include <cmath>

#include "App/DepthView.h"
#include "sprite_modes/sprite_modes_support.h"
#include "support/test_numbers.h"

namespace {

using namespace SpriteModesTest;
using Vec3 = Orvane::Vector3<double>;

// A sprite generated at z = kPlaneDistance stands twice this distance from the default camera, so
// its perspective ratio is kPlaneDistance / (2 × kPlaneDistance) = 0.5, as the placement test
// expects; a sprite at z = -kPlaneDistance sits on the camera itself.
constexpr double kPlaneDistance = 100 * 50.0 / 36.0;  // the default camera's image-plane distance

// Each test gets the layer at the origin with two circle elements, so the depth-order test can
// tell its sprites apart by label.
class TextureZModeTest : public SpriteModesFixture {
protected:
    void SetUp() override {
        SpriteModesFixture::SetUp();
        placeAtOrigin();
        addElement(layer, kCircle, 1, 1);
        addElement(layer, kCircle, 2, 2);
    }
    std::unique_ptr<Probe<Common::TextureApp>> textureApp() {
        return probeAt<Common::TextureApp>(Molecules::kModeTextureZ);
    }
};

// The effect's own rotation and scale go into the drawers' matrix, while the sprite's rotation and
// scale from the effector decide how the sprite is drawn.
TEST_F(TextureZModeTest, SpritesCarryTheirPlacementToTheDrawers) {
    setReal(Molecules::kValueRotation, 30);
    setReal(Molecules::kValueScale, 300);
    auto app = textureApp();
    auto& generator = addGenerator(*app, {60, 30, kPlaneDistance}, 0);
    struct Turn : TestSupport::TestEffector {
        using TestEffector::TestEffector;
        int effect(double, const Common::StaticParameters&, std::vector<Common::Sprite>& s) override {
            // A turn this small still replaces the effect's 30 degrees: the draw's rotation must
            // come out exactly 1e-7.
            s[0].rotation = 1e-7;  // still turned
            s[0].scale = {2, 1};
            return 0;
        }
    };
    // The effector runs inside execute() on the generated sprites, before projection and drawing.
    app->spriteEffectors_.push_back(std::make_unique<Turn>(1, inData(), suites, "turn", effectorLog));
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(app->log->size(), 1u);
    ASSERT_EQ(app->textureDraws.size(), 1u);
    const MoleculesAppTest::Draw& d = app->log->front();
    EXPECT_DOUBLE_EQ(d.tp.rotation, 1e-7);
    // The effect's Scale 300 % (factor 3) times the sprite's x scale 2 gives 6.
    EXPECT_DOUBLE_EQ(d.tp.scaleX, 6);
    EXPECT_DOUBLE_EQ(d.tp.graphicScale, 1);  // the root seed keeps the size in this mode
    EXPECT_DOUBLE_EQ(generator.calls.at(0).seed.graphicScale, 1);
    // Turned and scaled about the layer centre, which stays put.
    const auto centre = placedCentre(d, {50, 40});
    EXPECT_NEAR(centre.x, 50, 1e-9);
    EXPECT_NEAR(centre.y, 40, 1e-9);
    // The looser tolerance leaves room for the 1e-7 turn, which moves this point slightly off the
    // x axis.
    EXPECT_NEAR(placedCentre(d, {51, 40}).x, 52, 1e-6);
    const Common::SpriteStaticParameters& record = app->textureDraws.front().record;
    // The record keeps the sprite's unprojected layer position; the ratio is 0.5 because the
    // sprite stands at twice the image-plane distance.
    EXPECT_EQ(record.position, Vec3(60, 30, kPlaneDistance));
    EXPECT_NEAR(record.perspectiveRatio, 0.5, 1e-12);
    // The effect's own matrix goes to the drawers: scale 3, turned 30 degrees.
    EXPECT_NEAR(record.matrix[0][0], 3 * std::cos(M_PI / 6), 1e-12);
}

// Order 2 is the depth order: the sprite at z 100 is deeper and its label "2" comes first, and the
// sprite at camera depth 0 is dropped, leaving two labels.
TEST_F(TextureZModeTest, DepthOrderByCameraDepthAndVanishing) {
    setInt(Molecules::kValueOrder, 2);
    auto app = textureApp();
    addGenerator(*app, {50, 40, 0}, 0);
    addGenerator(*app, {50, 40, 100}, 1);
    addGenerator(*app, {50, 40, -kPlaneDistance}, 0);  // on the camera: removed
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    EXPECT_EQ(MoleculesAppTest::labelsOf(*app->log), (std::vector<std::string>{"2", "1"}));
}

TEST_F(TextureZModeTest, ASpriteFacingAwayIsLitAsIfFacingTheCamera) {
    setBool(Molecules::kValueEnableShading, true);
    Sim::Layer& light = comp.addLightLayer("Light", AEGP_LightType_POINT);
    light.property(AEGP_LayerStream_POSITION)->value.setConstant({70, 40, -100});
    auto app = textureApp();
    addGenerator(*app, {50, 40, 0}, 0);
    addGenerator(*app, {50, 40, 0}, 1);
    struct TurnAway : TestSupport::TestEffector {
        using TestEffector::TestEffector;
        int effect(double, const Common::StaticParameters&, std::vector<Common::Sprite>& s) override {
            // Only the second sprite has its facing axis reversed; both share one position and one
            // light, so any difference in their light would come from facing.
            s[1].frame.z = Vec3(0, 0, -1);
            return 0;
        }
    };
    app->spriteEffectors_.push_back(std::make_unique<TurnAway>(1, inData(), suites, "turn", effectorLog));
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(app->log->size(), 2u);
    const Orvane::Color<float> first = (*app->log)[0].dp.light;
    EXPECT_GT(first.red, 0);
    EXPECT_EQ(first, (*app->log)[1].dp.light);
}

// A camera at the origin looking along +z with the projection of the default camera.
Common::Projector projectorFor(int cameraType) {
    Common::Projector p;
    p.width = 100;
    p.height = 80;
    if (cameraType == 0) {
        // Half the 80-pixel height over the image-plane distance, so a point on the image plane at
        // y = 40 reaches the top edge; 1.25 is the 100 : 80 aspect.
        const double t = 40 / kPlaneDistance;
        p.projection[0][0] = 1 / (1.25 * t);
        p.projection[1][1] = 1 / t;
        // Near plane 10 and far plane 1e6 in the usual perspective depth terms; w takes the
        // negated depth.
        p.projection[2][2] = -(10.0 + 1e6) / (1e6 - 10);
        p.projection[2][3] = -1;
        p.projection[3][2] = -2 * 1e6 * 10 / (1e6 - 10);
        p.projection[3][3] = 0;
    } else {
        // The orthographic branch only scales x and y by the screen size and has no depth terms.
        p.projection[0][0] = -2.0 / 100;
        p.projection[1][1] = -2.0 / 80;
    }
    return p;
}

struct VisibilityCase {
    const char* name;
    int cameraType;
    Vec3 point;
    bool visible;
};

class ProjectionVisibilityTest : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(ProjectionVisibilityTest, Visibility) {
    const VisibilityCase& c = GetParam();
    // The projector returns the screen point and a visibility flag; only the flag is checked here.
    EXPECT_EQ(projectorFor(c.cameraType)(c.point).second, c.visible);
}

using TestSupport::kInf;

// A perspective camera needs a point strictly in front and at a finite place, while an
// orthographic one also accepts the camera plane and rejects only points behind it.
const VisibilityCase kVisibilityCases[] = {
    {"PerspectiveInFront", 0, {10, 0, 50}, true},
    {"PerspectiveOnTheCameraPlane", 0, {10, 0, 0}, false},
    {"PerspectiveBehind", 0, {10, 0, -1}, false},
    {"PerspectiveInfinitelyFarAside", 0, {kInf, 0, 50}, false},
    {"OrthographicOnTheCameraPlane", 1, {10, 0, 0}, true},
    {"OrthographicBehind", 1, {10, 0, -1}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProjectionVisibilityTest, ::testing::ValuesIn(kVisibilityCases),
                         [](const ::testing::TestParamInfo<VisibilityCase>& info) { return info.param.name; });

TEST(ProjectionTest, PerspectivePointsLandAtTheirScreenPlace) {
    // Worked: x = 10 at depth 2D gives 10 × (D / 50) / 2D = 0.1 in normalised units, so 50 + 0.1 ×
    // 50 = 55; y = -5 gives -1/16, so 40 - 2.5.
    const auto [screen, visible] = projectorFor(0)({10, -5, 2 * kPlaneDistance});
    ASSERT_TRUE(visible);
    EXPECT_NEAR(screen.x, 50 + 5, 1e-9);
    EXPECT_NEAR(screen.y, 40 - 2.5, 1e-9);
    // The screen point's z keeps the camera depth rather than a normalised depth.
    EXPECT_DOUBLE_EQ(screen.z, 2 * kPlaneDistance);
}

}  // namespace

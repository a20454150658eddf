// Lights collected from the composition and their shading, on both sides of the
// host generation that brought the layers' own falloff settings.
#include <gtest/gtest.h>

#include <cmath>

#include "Light/Light.h"
#include "camera_fixture.h"

namespace {

using Orvane::Color;
using Orvane::Vector3;
using Lights = std::vector<std::unique_ptr<Common::Light>>;

class LightTest : public CameraTests::CameraFixture {
protected:
    // Sets the host spec version before collecting lights, because falloff handling depends on it;
    // the last two numbers are the falloff radius and distance, both 10.
    PF_Err create(PF_SpecVersion version, bool overrideFalloff, Lights& lights) {
        inData()->version = version;
        return Common::Light::create(1, inData(), suites, {0, 30}, overrideFalloff, 10, 10, lights);
    }
};

TEST_F(LightTest, OnlyActiveLightLayersMakeLightsInLayerOrder) {
    addLight(AEGP_LightType_AMBIENT, {0, 0, 0});
    Sim::Layer& late = addLight(AEGP_LightType_POINT, {0, 0, 0});
    // An in point of 5 makes this light inactive at time 0, so of three light layers only the
    // ambient light and the last point light remain, in layer order.
    late.inPoint = 5;
    addLight(AEGP_LightType_POINT, {0, 0, 0});
    Lights lights;
    ASSERT_EQ(create({13, 9}, false, lights), PF_Err_NONE);
    ASSERT_EQ(lights.size(), 2u);
    Color<float> ambient;
    lights[0]->shade({0, 0, 0}, 0.5f, 0.25f, ambient);
    EXPECT_EQ(ambient.alpha, 0.5f);
    EXPECT_EQ(ambient.red, 0.5f);
    // Two solids and the camera-less composition never reach the light-type query.
    EXPECT_EQ(host.faults().callCount("AEGP_GetLightType"), 2);
}

TEST_F(LightTest, PointLightFalloffFollowsTheHostGeneration) {
    addLight(AEGP_LightType_POINT, {50, 40, -100});
    struct Case {
        PF_SpecVersion version;
        bool overrideFalloff;
        float expected;  // at distance 100 with the given radius 10 and distance 10
    };
    // At distance 100, with radius 10 and distance 10: generation 13.0 gives 0; 13.9 without the
    // override gives 0.5 from the layer's own falloff settings; 13.9 with the override returns to
    // the given values and gives 0.
    for (const Case& c : {Case{{13, 0}, false, 0.0f}, Case{{13, 9}, false, 0.5f}, Case{{13, 9}, true, 0.0f}}) {
        Lights lights;
        ASSERT_EQ(create(c.version, c.overrideFalloff, lights), PF_Err_NONE);
        ASSERT_EQ(lights.size(), 1u);
        Color<float> sum;
        lights[0]->shade({50, 40, 0}, {0, 0, -1}, 1.0f, 0.5f, sum);
        EXPECT_EQ(sum.red, c.expected) << c.version.minor << " " << c.overrideFalloff;
        EXPECT_EQ(sum.alpha, c.expected);
    }
}

TEST_F(LightTest, ParallelLightShadesByDirectionAndDepth) {
    // The light sits at z -10 and points at its anchor (0, 0, 0), so it shines toward +z;
    // intensity 50 gives 0.5 at full strength.
    Sim::Layer& light = addLight(AEGP_LightType_PARALLEL, {0, 0, -10});
    set(light, AEGP_LayerStream_ANCHORPOINT, {0, 0, 0});
    set(light, AEGP_LayerStream_INTENSITY, {50});
    set(light, 40, {2});  // smooth falloff, radius 500 and distance 500
    Lights lights;
    ASSERT_EQ(create({13, 9}, false, lights), PF_Err_NONE);
    Color<float> facing, behind, far;
    lights[0]->shade({0, 0, 0}, {0, 0, -1}, 1.0f, 1.0f, facing);
    // z -20 is behind the light along its direction, so it gets nothing.
    lights[0]->shade({0, 0, -20}, 1.0f, 1.0f, behind);
    lights[0]->shade({0, 0, 740}, 1.0f, 1.0f, far);
    EXPECT_EQ(facing.red, 0.5f);
    EXPECT_EQ(facing.alpha, 1.0f);
    EXPECT_EQ(behind.red, 0.0f);
    EXPECT_EQ(far.red, 0.5f * 0.5f);  // depth 750: half-way through the falloff
}

TEST_F(LightTest, SpotConeWithoutFeatherIsFullInsideAndFiniteOnTheEdge) {
    Sim::Layer& light = addLight(AEGP_LightType_SPOT, {0, 0, -100});
    set(light, AEGP_LayerStream_ANCHORPOINT, {0, 0, 0});
    set(light, AEGP_LayerStream_CONE_ANGLE, {90});
    set(light, AEGP_LayerStream_CONE_FEATHER, {0});
    Lights lights;
    ASSERT_EQ(create({13, 9}, false, lights), PF_Err_NONE);
    Color<float> inside, outside;
    // A 90 degree cone has a half-angle of 45 degrees. (10, 0, 0) lies about 5.7 degrees off the
    // axis, so it gets full light; (200, 0, 0) lies about 63 degrees off, so it gets none.
    lights[0]->shade({10, 0, 0}, 1.0f, 1.0f, inside);
    lights[0]->shade({200, 0, 0}, 1.0f, 1.0f, outside);
    EXPECT_EQ(inside.red, 1.0f);
    EXPECT_EQ(outside.red, 0.0f);

    set(light, AEGP_LayerStream_CONE_ANGLE, {0});
    Lights zeroCone;
    ASSERT_EQ(create({13, 9}, false, zeroCone), PF_Err_NONE);
    Color<float> onAxis;
    // With a zero cone the point on the axis lies exactly on the cone edge; the result must be a
    // finite number rather than NaN.
    zeroCone[0]->shade({0, 0, 0}, {0, 0, -1}, 1.0f, 1.0f, onAxis);
    EXPECT_TRUE(std::isfinite(onAxis.red));
}

TEST_F(LightTest, AFailedInitKeepsTheLightAndStopsTheScan) {
    addLight(AEGP_LightType_POINT, {0, 0, 0});
    addLight(AEGP_LightType_POINT, {0, 0, 0});
    // The parent query made during light init fails with 44. The light being built is still kept,
    // and the second light layer is never reached.
    host.faults().failCall("AEGP_GetLayerParent", 1, 44);
    Lights lights;
    EXPECT_EQ(create({13, 9}, false, lights), 44);
    EXPECT_EQ(lights.size(), 1u);
}

}  // namespace

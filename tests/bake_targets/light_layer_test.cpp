// The light bake target: a named point light whose position, colour (shifted by the
// HLS modifier) and intensity are keyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "OrvaneCommonParams.h"
#include "bake_fixture.h"

namespace {

using namespace BakeTests;

// init makes the light already named and of point type, so no rename or flag call follows. The
// start of 0.5 in source time becomes 1.5 s in the composition through the 1 s in point.
TEST_F(BakeFixture, LightIsAPointLightNamedWhenItIsMade) {
    ASSERT_EQ(make(kBakeLight), PF_Err_NONE);
    ASSERT_EQ(target->init(u"Pr\u00fcfung 2", 0.5, 1.0), PF_Err_NONE);
    Sim::Layer& light = baked();
    EXPECT_EQ(light.objectType, AEGP_ObjectType_LIGHT);
    EXPECT_EQ(light.lightType, AEGP_LightType_POINT);
    EXPECT_EQ(light.name(), "Pr\xc3\xbc" "fung 2");
    EXPECT_EQ(calls("AEGP_SetLayerName"), 0);
    EXPECT_EQ(calls("AEGP_SetLayerFlag"), 0);
    EXPECT_TRUE(light.effects().empty());
    EXPECT_EQ(light.inPoint, 1.5);
    EXPECT_EQ(light.duration, 1.0);
}

TEST_F(BakeFixture, LightKeysPositionShiftedColourAndIntensity) {
    struct Case {
        double time;  // source seconds; the light starts at source time 0
        Orvane::Vector3<double> position;
        double opacity;
        Orvane::Color<float> color, hls;
    };
    // Colour keys are the colour shifted by applyHls with only alpha clamped to [0, 1]. Intensity
    // keys are opacity times 100, so 1.25 gives 125.
    const Case cases[] = {
        {0.0, {1, 2, 3}, 0.5, {2.0f, 0.5f, -0.25f, 1.5f}, {0.0f, 0.0f, 1.0f, 1.0f}},  // no shift
        {0.5, {-7, 0.25, 1e4}, 1.25, {0.5f, 1.0f, 0.0f, 0.0f}, {0.0f, 120.0f, 1.0f, 1.0f}},
        {1.0, {0, 0, 0}, 0.0, {-1.0f, 0.2f, 0.4f, 0.6f}, {0.0f, -30.0f, 0.5f, 2.0f}},
    };
    ASSERT_EQ(make(kBakeLight), PF_Err_NONE);
    ASSERT_EQ(target->init(u"Lit", 0.0, 2.0), PF_Err_NONE);
    for (const Case& c : cases) {
        Common::NullLayer::KeyValue value;
        value.position = c.position;
        value.opacity = c.opacity;
        value.color = c.color;
        value.hls = c.hls;
        ASSERT_EQ(target->key(c.time, value), PF_Err_NONE) << c.time;
    }
    // Keys reach the layer only when dispose commits them.
    ASSERT_EQ(target->dispose(), PF_Err_NONE);

    Sim::Layer& light = baked();
    const Sim::ParamValue& position = light.property(AEGP_LayerStream_POSITION)->value;
    const Sim::ParamValue& color = light.property(AEGP_LayerStream_COLOR)->value;
    const Sim::ParamValue& intensity = light.property(AEGP_LayerStream_INTENSITY)->value;
    // Key times are in layer seconds and match the times passed to key.
    const std::vector<double> times{0.0, 0.5, 1.0};
    EXPECT_EQ(keyTimes(position), times);
    EXPECT_EQ(keyTimes(color), times);
    EXPECT_EQ(keyTimes(intensity), times);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Orvane::Color<float> shifted = Common::applyHls(c.color, c.hls);
        const double alpha = std::min(std::max(double(shifted.alpha), 0.0), 1.0);
        EXPECT_EQ(position.keyframes()[i].value, (std::vector<double>{c.position.x, c.position.y, c.position.z}));
        EXPECT_EQ(color.keyframes()[i].value,
                  (std::vector<double>{alpha, shifted.red, shifted.green, shifted.blue}))
            << i;
        EXPECT_EQ(intensity.keyframes()[i].value, std::vector<double>{c.opacity * 100.0}) << i;
    }
    // HLS {0, 0, 1, 1} is no shift: alpha 2 is clamped to 1, while -0.25 and 1.5 stay outside [0,
    // 1].
    EXPECT_EQ(color.keyframes()[0].value, (std::vector<double>{1.0, 0.5, -0.25, 1.5})) << "unshifted";
}

}  // namespace

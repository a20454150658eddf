// A composition's motion-blur settings and a layer's in point, duration and stretch
// through the Comp and Layer suites.
#include <gtest/gtest.h>

#include "support/project_support.h"

namespace {

using TestSupport::handleOf;

// Fixture over the shared project; the composition handle is the address of its Sim composition.
class LayerTimingTest : public TestSupport::ProjectTest {
protected:
    AEGP_CompH compHandle() { return reinterpret_cast<AEGP_CompH>(&comp); }
};

TEST_F(LayerTimingTest, CompositionFlagsAndShutterInDegrees) {
    // -1 sets every bit, so a zero result shows that the default composition has no flags and not
    // an unwritten output.
    AEGP_CompFlags flags = -1;
    ASSERT_EQ(suites.CompSuite15()->AEGP_GetCompFlags(compHandle(), &flags), A_Err_NONE);
    EXPECT_EQ(flags, 0);
    // Motion blur and shutter values are set on the Sim composition directly and read back through
    // the Comp suite.
    comp.flags = AEGP_CompFlag_ENABLE_MOTION_BLUR;
    comp.shutterAngle = 90.5;
    comp.shutterPhase = -45.0;
    ASSERT_EQ(suites.CompSuite15()->AEGP_GetCompFlags(compHandle(), &flags), A_Err_NONE);
    EXPECT_EQ(flags, AEGP_CompFlag_ENABLE_MOTION_BLUR);
    A_Ratio angle{}, phase{};
    ASSERT_EQ(suites.CompSuite15()->AEGP_GetCompShutterAnglePhase(compHandle(), &angle, &phase), A_Err_NONE);
    // The ratio must reproduce 90.5 exactly, so the half degree survives the conversion to a
    // fraction, and the negative phase keeps its sign.
    EXPECT_EQ(double(angle.num) / angle.den, 90.5);
    EXPECT_EQ(double(phase.num) / phase.den, -45.0);
    // Both outputs are required; a null phase pointer is refused.
    EXPECT_EQ(suites.CompSuite15()->AEGP_GetCompShutterAnglePhase(compHandle(), &angle, nullptr), A_Err_PARAMETER);
}

TEST_F(LayerTimingTest, InPointDurationAndStretchInBothTimeModes) {
    // Expected results per stretch factor: the comp fields give the layer's span in composition
    // time, the layer fields the span in layer time, and percent the stretch as reported.
    struct Case {
        double stretch;
        double compIn, compDuration;    // seconds
        double layerIn, layerDuration;  // seconds
        double percent;
    };
    layer.inPoint = 2.0;
    layer.duration = 3.0;
    // With in point 2 s and duration 3 s: stretch 2 halves the layer time covered to 1.5 s, and
    // stretch -1 gives a composition in point at the far end, 5 s, a duration of -3 s and a layer
    // in point of -3 s.
    for (const Case& c : {Case{1.0, 2.0, 3.0, 0.0, 3.0, 100.0}, Case{2.0, 2.0, 3.0, 0.0, 1.5, 200.0},
                          Case{-1.0, 5.0, -3.0, -3.0, 3.0, -100.0}}) {
        layer.setStretch(c.stretch);
        // Exact comparison is sound here because the expected times are whole or half seconds,
        // which the quotient gives exactly.
        const auto seconds = [](const A_Time& t) { return double(t.value) / t.scale; };
        A_Time in{}, duration{};
        ASSERT_EQ(suites.LayerSuite13()->AEGP_GetLayerInPoint(handleOf(layer), AEGP_LTimeMode_CompTime, &in),
                  A_Err_NONE);
        ASSERT_EQ(suites.LayerSuite13()->AEGP_GetLayerDuration(handleOf(layer), AEGP_LTimeMode_CompTime, &duration),
                  A_Err_NONE);
        // Times come back in thirtieths of a second.
        EXPECT_EQ(in.scale, 30u);
        EXPECT_EQ(seconds(in), c.compIn) << c.stretch;
        EXPECT_EQ(seconds(duration), c.compDuration) << c.stretch;
        ASSERT_EQ(suites.LayerSuite13()->AEGP_GetLayerInPoint(handleOf(layer), AEGP_LTimeMode_LayerTime, &in),
                  A_Err_NONE);
        ASSERT_EQ(suites.LayerSuite13()->AEGP_GetLayerDuration(handleOf(layer), AEGP_LTimeMode_LayerTime, &duration),
                  A_Err_NONE);
        EXPECT_EQ(seconds(in), c.layerIn) << c.stretch;
        EXPECT_EQ(seconds(duration), c.layerDuration) << c.stretch;
        A_Ratio stretch{};
        ASSERT_EQ(suites.LayerSuite13()->AEGP_GetLayerStretch(handleOf(layer), &stretch), A_Err_NONE);
        // The stretch is a percentage: a factor of 2 reads as 200 and -1 reads as -100.
        EXPECT_EQ(double(stretch.num) / stretch.den, c.percent) << c.stretch;
    }
    A_Time in{};
    // 7 is not a time mode and is refused.
    EXPECT_EQ(suites.LayerSuite13()->AEGP_GetLayerInPoint(handleOf(layer), 7, &in), A_Err_PARAMETER);
}

TEST_F(LayerTimingTest, TheMotionBlurSwitchIsALayerFlag) {
    // The flag set through the suite is reported back by GetLayerFlags; the mask lets other flags
    // be on as well.
    ASSERT_EQ(suites.LayerSuite13()->AEGP_SetLayerFlag(handleOf(layer), AEGP_LayerFlag_MOTION_BLUR, true), A_Err_NONE);
    AEGP_LayerFlags flags = 0;
    ASSERT_EQ(suites.LayerSuite13()->AEGP_GetLayerFlags(handleOf(layer), &flags), A_Err_NONE);
    EXPECT_EQ(flags & AEGP_LayerFlag_MOTION_BLUR, AEGP_LayerFlag_MOTION_BLUR);
}

}  // namespace

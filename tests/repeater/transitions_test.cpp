#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/repeater_fixture.h"

namespace {

using namespace RepeaterTest;

class RepeaterTransitions : public RepeaterFixture {
protected:
    void SetUp() override {
        addAtomElement();
        set(kNumberX, {4});
        set(kTransition + Transition::kInPoint, {2.0});
        set(kTransition + Transition::kDuration, {1.0});
    }
    // Creates the repeater, then forgets the binding reads so only the draw's reads remain.
    Common::Repeater* repeaterAfterBinding() {
        startCommand();
        auto repeater = atomForm();
        host.projectServices().clearLogs();
        return repeater;
    }
};

// Copy k samples the group at inPoint + (order position / n) x duration: never at the range end.
TEST_F(RepeaterTransitions, SampledAlongTheMainOrder) {
    animate(kTransition + Transition::kOpacity, {{2.0, {100.0}}, {3.0, {0.0}}});
    const struct {
        int order;
        std::vector<double> times;
        std::vector<double> opacities;
    } cases[] = {{1, {2.0, 2.25, 2.5, 2.75}, {1.0, 0.75, 0.5, 0.25}},
                 {2, {2.75, 2.5, 2.25, 2.0}, {0.25, 0.5, 0.75, 1.0}}};
    for (const auto& c : cases) {
        set(kOrder, {double(c.order)});
        log.clear();
        auto repeater = repeaterAfterBinding();
        ASSERT_EQ(draw(*repeater), 0);
        EXPECT_EQ(readTimes(kTransition + Transition::kOpacity), c.times) << c.order;
        ASSERT_EQ(log.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(log[k].tp.opacity, c.opacities[k]) << c.order << k;
    }
}

// The X group follows "Order X" on its own range; the main group keeps "Order".
TEST_F(RepeaterTransitions, XGroupFollowsOrderX) {
    set(kOrderX, {2.0});
    set(kTransitionX + Transition::kInPoint, {0.0});
    set(kTransitionX + Transition::kDuration, {1.0});
    animate(kTransitionX + Transition::kPosition, {{0.0, {kCentre, kCentre}}, {1.0, {kCentre + 40.0, kCentre}}});
    auto repeater = repeaterAfterBinding();
    ASSERT_EQ(draw(*repeater), 0);
    EXPECT_EQ(readTimes(kTransitionX + Transition::kPosition), (std::vector<double>{0.75, 0.5, 0.25, 0.0}));
    ASSERT_EQ(log.size(), 4u);
    const double expectedX[] = {30.0, 20.0, 10.0, 0.0};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(log[k].m[2][0], expectedX[k]) << k;
}

// Unanimated groups add no host reads per copy.
TEST_F(RepeaterTransitions, ConstantGroupsAreNotReadPerCopy) {
    set(kTransition + Transition::kOpacity, {50.0});
    auto repeater = repeaterAfterBinding();
    ASSERT_EQ(draw(*repeater), 0);
    EXPECT_TRUE(host.projectServices().streamReads().empty());
    for (const Draw& d : log) EXPECT_EQ(d.tp.opacity, 0.5);
}

// The scale reaches the copy's geometry unless "Graphic Scaling Only"; the graphic scale always.
TEST_F(RepeaterTransitions, ScaleAndRotationShapeTheCopyMatrix) {
    set(kNumberX, {1});
    set(kTransition + Transition::kScale, {200.0});
    set(kTransition + Transition::kRotation, {90.0});
    for (bool graphicOnly : {false, true}) {
        set(kTransition + Transition::kGraphicScalingOnly, {graphicOnly ? 1.0 : 0.0});
        log.clear();
        auto repeater = repeaterAfterBinding();
        ASSERT_EQ(draw(*repeater), 0);
        ASSERT_EQ(log.size(), 1u);
        const Draw& d = log[0];
        const double rot = 90.0 * 0.017453292519943295;
        const double s = graphicOnly ? 1.0 : 2.0;
        EXPECT_EQ(d.tp.graphicScale, 2.0);
        EXPECT_EQ(d.tp.rotation, rot);
        EXPECT_EQ(d.m[0][0], std::cos(rot) * s);
        EXPECT_EQ(d.m[0][1], std::sin(rot) * s);
        EXPECT_EQ(d.m[1][0], -std::sin(rot) * s);
        // The layer centre stays the pivot: it maps onto itself.
        const Orvane::Vector2<double> c = Orvane::transformPoint(d.m, Orvane::Vector2<double>(kCentre, kCentre));
        EXPECT_NEAR(c.x, kCentre, 1e-12);
        EXPECT_NEAR(c.y, kCentre, 1e-12);
    }
}

// The scatter draw of copy i for the channel of offset k, in row 0 with seeds 0.
double scatterDraw(int i, int k) {
    const double c = 0.5 * 78.233;
    const double v = std::sin(c + (i + k + 0.5) * 12.9898) * 43758.5453;
    return 2.0 * ((v - std::floor(v)) - 0.5);
}

// Hue shifts add up and lightness and saturation factors multiply, scatter first, then the main
// group, then the X group, before they reach the copy's incoming HLS.
TEST_F(RepeaterTransitions, HlsShiftsFoldIntoTheCopy) {
    set(kNumberX, {2});
    set(kScatterHue, {20.0});
    set(kScatterLightness, {50.0});
    set(kTransition + Transition::kHue, {30.0});
    set(kTransition + Transition::kLightness, {50.0});
    set(kTransition + Transition::kSaturation, {200.0});
    set(kTransitionX + Transition::kHue, {10.0});
    set(kTransitionX + Transition::kSaturation, {25.0});
    auto repeater = repeaterAfterBinding();
    dp.hls = {0.0f, 12.0f, 0.5f, 2.0f};
    ASSERT_EQ(draw(*repeater), 0);
    ASSERT_EQ(log.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const float hue = float(20.0 * scatterDraw(k, 104)) + 30.0f + 10.0f;
        const float lightness = float(std::max(1.0 + 0.5 * scatterDraw(k, 105), 0.0)) * 0.5f * 1.0f;
        const float saturation = 1.0f * 2.0f * 0.25f;
        EXPECT_EQ(log[std::size_t(k)].dp.hls, Orvane::Color<float>(0.0f, 12.0f + hue, 0.5f * lightness, 2.0f * saturation))
            << k;
    }
}

}  // namespace

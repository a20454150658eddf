// Plane and disk copies through the repeater's own binding: "Random Mode" read once, sides held
// at 0 and above, a degenerate "Distance" area giving one copy.
#include <gtest/gtest.h>

#include "support/repeater_fixture.h"

namespace {

using namespace RepeaterTest;

constexpr int kPlaneRepeater = 13;
constexpr int kDiskRepeater = 14;

class SampledCopies : public RepeaterFixture {
protected:
    void SetUp() override {
        addAtomElement();
        set(kNumberX, {5});
        set(kRandomSeed, {4});
    }
    std::vector<Orvane::Vector2<double>> places() const {
        std::vector<Orvane::Vector2<double>> out;
        for (const Draw& d : log) out.push_back(Orvane::transformPoint(d.m, {kCentre, kCentre}));
        return out;
    }
};

TEST_F(SampledCopies, NegativePlaneSidesCountAsZero) {
    set(kRandomMode, {1});
    set(kWidth, {-100});
    set(kHeight, {-1000000});
    startCommand();
    auto repeater = atomForm(kPlaneRepeater);
    ASSERT_EQ(draw(*repeater), 0);
    ASSERT_EQ(log.size(), 5u);
    for (const auto& p : places()) EXPECT_EQ(p, Orvane::Vector2<double>(kCentre, kCentre));
}

// In "Distance" mode "Number X" plays no part; an area without extent is one copy at the centre.
TEST_F(SampledCopies, DegenerateDistanceAreasGiveOneCopy) {
    set(kRandomMode, {2});
    set(kWidth, {0});
    set(kRadius, {0});
    for (int type : {kPlaneRepeater, kDiskRepeater}) {
        startCommand();
        log.clear();
        auto repeater = atomForm(type);
        ASSERT_EQ(draw(*repeater), 0) << type;
        ASSERT_EQ(log.size(), 1u) << type;
        EXPECT_EQ(places()[0], Orvane::Vector2<double>(kCentre, kCentre)) << type;
    }
}

// The mode is the one read when the repeater was built; it cannot vary in time.
TEST_F(SampledCopies, RandomModeIsReadOnceAtInit) {
    set(kRandomMode, {1});
    startCommand();
    auto repeater = atomForm(kPlaneRepeater);
    EXPECT_EQ(readTimes(kRandomMode).size(), 1u);
    set(kRandomMode, {3});
    ASSERT_EQ(draw(*repeater), 0);
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(readTimes(kRandomMode).size(), 1u);
}

}  // namespace

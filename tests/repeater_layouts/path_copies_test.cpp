// Path and text-layer layouts over masks and glyph outlines of the simulated host, at full and
// half resolution: the masks' lengths come in downsampled units and their points in layer
// pixels, the glyph outlines in layer pixels throughout.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "OrvaneAllMasks.h"
#include "OrvaneMask.h"
#include "OrvaneTextLayer.h"
#include "sim/masks.h"
#include "support/project_support.h"
#include "support/repeater_fixture.h"

namespace {

using namespace RepeaterTest;

constexpr int kPathType = 8;
constexpr int kTextLayerType = 9;

Sim::BezierPath openLine(double fromX, double toX, double y) {
    return Sim::polygonPath({{fromX, y}, {toX, y}}, false);
}

Sim::BezierPath square(double x, double y, double side) {
    return Sim::polygonPath({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

class PathCopies : public RepeaterFixture {
protected:
    void SetUp() override {
        addAtomElement();
        set(kPathTransform + 1, {kCentre, kCentre});
        set(kPathTransform + 2, {kCentre, kCentre});
        set(kAutoRotate, {0});
        set(kNumberX, {4});
    }

    // The path sources hold host paths of the command: they go before it.
    void TearDown() override {
        releaseSources();
        RepeaterFixture::TearDown();
    }
    void releaseSources() {
        for (auto& path : sp.paths) path.reset();
        for (auto& text : sp.textLayers) text.reset();
        sp.allMasks.reset();
    }

    // A command at full (1) or half (2) resolution, with the static record's centre to match.
    void start(int downsample) {
        repeaters.clear();
        releaseSources();
        startCommand(1.0, downsample == 1 ? 2 : 1);
        const double ds = 1.0 / downsample;
        sp.downsample = {ds, ds};
        sp.layerCentre = {kCentre, kCentre};
        sp.downsampledCentre = {kCentre * ds, kCentre * ds};
    }

    // Copy places in output pixels, in drawing order.
    std::vector<Orvane::Vector2<double>> places() const {
        std::vector<Orvane::Vector2<double>> out;
        for (const Draw& d : log) out.push_back(Orvane::transformPoint(d.m, sp.downsampledCentre));
        return out;
    }

    void expectPlaces(const std::vector<Orvane::Vector2<double>>& want, double ds) const {
        const auto got = places();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x * ds, 1e-6) << "copy " << i;
            EXPECT_NEAR(got[i].y, want[i].y * ds, 1e-6) << "copy " << i;
        }
    }
};

struct OneMaskCase {
    const char* name;
    bool open;
    double offset;  // fraction
    std::vector<Orvane::Vector2<double>> places;  // layer pixels
    std::vector<double> delayIndices;             // per copy, "Delay(sec)" 1 and a normal order
    friend void PrintTo(const OneMaskCase& c, std::ostream* os) { *os << c.name; }
};

class OneMask : public PathCopies, public testing::WithParamInterface<std::tuple<OneMaskCase, int>> {};

// An open line of 60 pixels at y = 10, or the closed square (0, 10)..(15, 25) of 60 pixels.
TEST_P(OneMask, CopiesAlongTheMask) {
    const auto& [c, downsample] = GetParam();
    Sim::addMask(layer, c.open ? openLine(0.0, 60.0, 10.0) : square(0.0, 10.0, 15.0));
    set(kOffsetX, {c.offset * 100.0});
    set(kDelay, {1.0});
    start(downsample);
    ASSERT_EQ(Common::Mask::create(kPluginId, inData(), *suites, layer.masks[0].id, sp.paths[0]), PF_Err_NONE);
    auto repeater = atomForm(kPathType);
    ASSERT_EQ(draw(*repeater, 5.0), 0);
    expectPlaces(c.places, 1.0 / downsample);
    std::vector<double> delays;
    for (double t : drawTimes()) delays.push_back(5.0 - t);
    EXPECT_EQ(delays, c.delayIndices);
}

INSTANTIATE_TEST_SUITE_P(
    RepeaterLayouts, OneMask,
    testing::Combine(
        testing::Values(
            OneMaskCase{"OpenBothEnds", true, 0.0, {{0, 10}, {20, 10}, {40, 10}, {60, 10}}, {0, 1, 2, 3}},
            OneMaskCase{"OpenFractionDrawsThree", true, 0.1, {{8, 10}, {28, 10}, {48, 10}}, {0, 1, 2}},
            // Identities -1..2, lookup indices 3, 0, 1, 2, delay indices o - 1.
            OneMaskCase{"OpenWholeSlideRelabels", true, 0.25, {{0, 10}, {20, 10}, {40, 10}, {60, 10}}, {2, -1, 0, 1}},
            OneMaskCase{"ClosedEqualGaps", false, 0.0, {{0, 10}, {15, 10}, {15, 25}, {0, 25}}, {0, 1, 2, 3}},
            OneMaskCase{"ClosedOffsetWraps", false, 0.25, {{15, 10}, {15, 25}, {0, 25}, {0, 10}}, {0, 1, 2, 3}}),
        testing::Values(1, 2)),
    [](const testing::TestParamInfo<std::tuple<OneMaskCase, int>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == 1 ? "Full" : "Half");
    });

// Masks of 100 and 300 joined: copies at joined lengths 0, 100, 200 and 300; half the length
// further on, the last two wrap onto the first mask.
TEST_F(PathCopies, AllPathsJoinTheMasksInOrder) {
    Sim::addMask(layer, openLine(0.0, 100.0, 0.0));
    Sim::addMask(layer, openLine(0.0, 300.0, 50.0));
    set(kAllPaths, {1});
    for (int downsample : {1, 2}) {
        for (const auto& [offset, want] :
             {std::pair{0.0, std::vector<Orvane::Vector2<double>>{{0, 0}, {100, 0}, {100, 50}, {200, 50}}},
              std::pair{50.0, std::vector<Orvane::Vector2<double>>{{100, 50}, {200, 50}, {0, 0}, {100, 0}}}}) {
            set(kOffsetX, {offset});
            start(downsample);
            log.clear();
            ASSERT_EQ(Common::AllMasks::create(kPluginId, inData(), *suites, TestSupport::handleOf(layer), sp.allMasks),
                      PF_Err_NONE);
            ASSERT_EQ(sp.allMasks->init(), PF_Err_NONE);
            auto repeater = atomForm(kPathType);
            ASSERT_EQ(draw(*repeater), 0);
            expectPlaces(want, 1.0 / downsample);
        }
    }
}

// A mask slot without a mask, or a layer without masks, draws nothing.
TEST_F(PathCopies, MissingMasksDrawNothing) {
    start(1);
    for (double all : {0.0, 1.0}) {
        set(kAllPaths, {all});
        auto repeater = atomForm(kPathType);
        EXPECT_EQ(draw(*repeater), 0);
    }
    EXPECT_TRUE(log.empty());
}

// Auto Rotate on a left-to-right path turns the copy a quarter turn plus the path rotation (in
// the middle of the segment: a straight mask segment's derivative vanishes at its vertices).
TEST_F(PathCopies, AutoRotateFollowsThePath) {
    Sim::addMask(layer, openLine(0.0, 60.0, 10.0));
    set(kAutoRotate, {1});
    set(kNumberX, {3});
    set(kPathTransform + 4, {30.0});
    start(1);
    ASSERT_EQ(Common::Mask::create(kPluginId, inData(), *suites, layer.masks[0].id, sp.paths[0]), PF_Err_NONE);
    auto repeater = atomForm(kPathType);
    ASSERT_EQ(draw(*repeater), 0);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NEAR(log[1].tp.rotation, 1.5707963267948966 + 30.0 * 0.017453292519943295, 1e-9);
}

// Two glyph outlines: a square of 40 at the origin and one of 60 at (20, 0).
class TextCopies : public PathCopies {
protected:
    void SetUp() override {
        PathCopies::SetUp();
        text.objectType = AEGP_ObjectType_TEXT;
        text.textOutlines = {square(0.0, 0.0, 10.0), square(20.0, 0.0, 15.0)};
    }
    void startWithText(int downsample) {
        start(downsample);
        sp.textLayers[0] = std::make_unique<Common::TextLayer>(kPluginId, inData(), *suites, TestSupport::handleOf(text));
        ASSERT_EQ(sp.textLayers[0]->init(A_Time{30, 30}), PF_Err_NONE);
    }
    Sim::Layer& text = comp.addSolidLayer("Text", Sim::Color{});
};

struct TextCase {
    const char* name;
    bool all;
    int outline;
    int number;
    double offset;  // percent
    std::vector<Orvane::Vector2<double>> places;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class TextOutlines : public TextCopies, public testing::WithParamInterface<std::tuple<TextCase, int>> {};

TEST_P(TextOutlines, CopiesRoundTheOutlines) {
    const auto& [c, downsample] = GetParam();
    set(kAllOutlines, {c.all ? 1.0 : 0.0});
    set(kOutlineIndex, {double(c.outline)});
    set(kNumberX, {double(c.number)});
    set(kOffsetX, {c.offset});
    startWithText(downsample);
    auto repeater = atomForm(kTextLayerType);
    ASSERT_EQ(draw(*repeater), 0);
    expectPlaces(c.places, 1.0 / downsample);
}

INSTANTIATE_TEST_SUITE_P(
    RepeaterLayouts, TextOutlines,
    testing::Combine(testing::Values(TextCase{"AllOutlines", true, 0, 4, 0, {{0, 0}, {5, 10}, {30, 0}, {30, 15}}},
                                     TextCase{"AllOutlinesOffsetWraps", true, 0, 4, 25, {{5, 10}, {30, 0}, {30, 15}, {0, 0}}},
                                     // Index 3 of two outlines wraps to the second.
                                     TextCase{"OneOutlineNeverAtItsClose", false, 3, 5, 0, {{20, 0}, {32, 0}, {35, 9}, {29, 15}, {20, 12}}}),
                     testing::Values(1, 2)),
    [](const testing::TestParamInfo<std::tuple<TextCase, int>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == 1 ? "Full" : "Half");
    });

TEST_F(TextCopies, LayerWithoutOutlinesDrawsNothing) {
    text.textOutlines.clear();
    start(1);
    sp.textLayers[0] = std::make_unique<Common::TextLayer>(kPluginId, inData(), *suites, TestSupport::handleOf(text));
    sp.textLayers[0]->init(A_Time{30, 30});
    auto repeater = atomForm(kTextLayerType);
    EXPECT_EQ(draw(*repeater), 0);
    EXPECT_TRUE(log.empty());
}

}  // namespace

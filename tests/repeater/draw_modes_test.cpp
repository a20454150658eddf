#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "support/repeater_fixture.h"

namespace {

using namespace RepeaterTest;

// The Random mode's pick for copy i, row j: the hash's second argument carries the draw seed.
int randomChild(int i, int j, int seed, int count) {
    const double v = std::sin((i + 0.5) * 12.9898 + (j + seed + 0.5) * 78.233) * 43758.5453;
    return std::min(int((v - std::floor(v)) * count), count - 1);
}

class RepeaterDrawModes : public RepeaterFixture {
protected:
    void SetUp() override {
        addRepeaterElement();
        set(kNumberX, {5});
        set(kDelay, {1.0});
    }
    Common::Repeater* repeaterWith(int mode, int children, int seed = 0) {
        set(kDrawMode, {double(mode)});
        set(kDrawSeed, {double(seed)});
        startCommand();
        log.clear();
        auto repeater = effectorForm();
        repeater->children = recorders(children);
        return repeater;
    }
    // (child, copy) of every draw; the copy is told by its time.
    std::vector<std::pair<int, int>> drawn() const {
        std::vector<std::pair<int, int>> out;
        for (const Draw& d : log) out.emplace_back(d.child, int(std::lround(10.0 - d.t)));
        return out;
    }
};

TEST_F(RepeaterDrawModes, SimultaneouslyDrawsEveryChildPerCopy) {
    auto repeater = repeaterWith(1, 3);
    ASSERT_EQ(draw(*repeater, 10.0), 0);
    std::vector<std::pair<int, int>> expected;
    for (int k = 0; k < 5; ++k)
        for (int c = 0; c < 3; ++c) expected.emplace_back(c, k);
    EXPECT_EQ(drawn(), expected);

    log.clear();
    sp.order = 1;  // copies and children both in reverse
    ASSERT_EQ(draw(*repeater, 10.0), 0);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(drawn(), expected);
}

TEST_F(RepeaterDrawModes, SequentiallyAndRandomPickOneChildPerCopy) {
    for (int seed : {0, 4}) {
        auto sequential = repeaterWith(2, 3, seed);
        ASSERT_EQ(draw(*sequential, 10.0), 0);
        EXPECT_EQ(drawn(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {0, 3}, {1, 4}}));

        auto random = repeaterWith(3, 3, seed);
        ASSERT_EQ(draw(*random, 10.0), 0);
        std::vector<std::pair<int, int>> expected;
        for (int k = 0; k < 5; ++k) expected.emplace_back(randomChild(k, 0, seed, 3), k);
        EXPECT_EQ(drawn(), expected) << seed;
    }
}

// Without children or with an unknown mode no copy draws anything, and that is no error; the
// draw still refreshes its animated parameters.
TEST_F(RepeaterDrawModes, NoChildToDrawIsNotAnError) {
    const struct {
        int mode;
        int children;
    } cases[] = {{1, 0}, {2, 0}, {3, 0}, {0, 3}, {4, 3}};
    animate(kDrawSeed, {{0.0, {0.0}}, {20.0, {20.0}}});
    for (const auto& c : cases) {
        set(kDrawMode, {double(c.mode)});
        startCommand();
        auto repeater = effectorForm();
        repeater->children = recorders(c.children);
        host.projectServices().clearLogs();
        EXPECT_EQ(draw(*repeater, 10.0), 0) << c.mode;
        EXPECT_TRUE(log.empty()) << c.mode;
        EXPECT_EQ(readTimes(kDrawSeed), std::vector<double>{10.0}) << c.mode;
    }
}

// The first child error ends the draw: no further child or copy is drawn.
TEST_F(RepeaterDrawModes, ChildErrorStopsTheCopies) {
    auto repeater = repeaterWith(1, 2);
    auto& second = static_cast<RecordingAtom&>(*repeater->children[1]);
    second.failWith = PF_Err_OUT_OF_MEMORY;
    second.failFromDraw = 4;  // the fourth draw overall: copy 1, child 1
    EXPECT_EQ(draw(*repeater, 10.0), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
}

}  // namespace

// The stages after generation (the move into the list, the projection of the Z modes, the sorts and the drawing)
// spend the command's shared abort budget per sprite, so a frame of millions of sprites hears the user's abort all
// along: the abort polls of one sample of a grid of sprites from a test generator that never polls, counted by the
// simulated host. Each stage that handles the sprites adds at least one poll per kUnitsPerPoll sprites, and drawing
// one per 64 sprites drawn.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "orvane/utility/abort_budget.h"
#include "sprite_modes/sprite_modes_support.h"

namespace {

using namespace SpriteModesTest;
using Molecules::kValueZSorting;

constexpr int kColumns = 128, kRows = 64;
constexpr int kAbortSprites = kColumns * kRows;
constexpr int kSpritesDrawnPerPoll = 64;
// The default camera stands at z = -100 x 50 / 36 looking along +z: a sprite further back vanishes.
constexpr double kBehindTheCamera = -1000;

struct StageCase {
    const char* name;
    int mode;
    bool zSorting;
    double z;    // of every sprite
    int stages;  // stages before drawing that handle every sprite
    bool drawn;
};

void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

class StageAbortTest : public SpriteModesFixture, public testing::WithParamInterface<StageCase> {
protected:
    void SetUp() override {
        SpriteModesFixture::SetUp();
        placeAtOrigin();
        addElement(layer, kCircle, 1, 1);
    }

    // The polls of one sample of the grid, after the generator's.
    int pollsOfOneSample(Common::App& app, TestSupport::TestGenerator& grid) {
        grid.columns = kColumns;
        grid.rows = kRows;
        grid.step = {0.01, 0.01};
        const int before = host.faults().abortPolls();
        EXPECT_EQ(app.execute(), PF_Err_NONE);
        return host.faults().abortPolls() - before;
    }

    template <typename Mode>
    int polls(const StageCase& c) {
        setBool(kValueZSorting, c.zSorting);
        auto app = probeAt<Mode>(c.mode);
        const int n = pollsOfOneSample(*app, addGenerator(*app, {60, 40, c.z}, 0));
        EXPECT_EQ(app->log->size(), c.drawn ? std::size_t(kAbortSprites) : 0u);
        return n;
    }
};

TEST_P(StageAbortTest, EveryStageSpendsTheBudget) {
    const StageCase& c = GetParam();
    const int n = c.mode == Molecules::kModeSprite    ? polls<Common::SpriteApp>(c)
                  : c.mode == Molecules::kModeSpriteZ ? polls<Common::SpriteZApp>(c)
                                                      : polls<Common::TextureApp>(c);
    const int expected = c.stages * kAbortSprites / Orvane::AbortBudget::kUnitsPerPoll +
                         (c.drawn ? kAbortSprites / kSpritesDrawnPerPoll : 0);
    EXPECT_GE(n, expected);
}

const StageCase kStageCases[] = {
    // Move, sort by birth, draw.
    {"SpriteByBirth", Molecules::kModeSprite, false, 0, 2, true},
    // Move, sort by depth, draw.
    {"SpriteByDepth", Molecules::kModeSprite, true, 0, 2, true},
    // Move, sort by depth, projection; nothing is left to draw.
    {"SpriteZSortedBeforeProjection", Molecules::kModeSpriteZ, false, kBehindTheCamera, 3, false},
    // Move, projection, sort by depth, draw.
    {"SpriteZSortedAfterProjection", Molecules::kModeSpriteZ, true, 0, 3, true},
    {"TextureZSortedBeforeProjection", Molecules::kModeTextureZ, false, kBehindTheCamera, 3, false},
    {"TextureZSortedAfterProjection", Molecules::kModeTextureZ, true, 0, 3, true},
};

INSTANTIATE_TEST_SUITE_P(Stages, StageAbortTest, testing::ValuesIn(kStageCases),
                         [](const testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

}  // namespace

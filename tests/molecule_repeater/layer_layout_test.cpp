// The Layer layout in the stand-alone form: a lattice over another layer's image, checked out
// through the simulated host at the source's layer time, whose pixels drive the instances' scale,
// opacity and colour.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Sprite/SpriteLayerRepeater.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "generator_fixture.h"
#include "support/project_support.h"

namespace {

using namespace MoleculeRepeaterTest;
using Point = Orvane::Vector3<double>;

// A 5 x 3 image: column 0 dark red, columns 1 to 3 green, column 4 blue, all opaque.
std::shared_ptr<const Sim::World> columnsImage() {
    auto image = std::make_shared<Sim::World>(5, 3, Sim::BitDepth::Eight);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            image->at<PF_Pixel8>(x, y) = x == 0 ? PF_Pixel8{255, 51, 0, 0}
                                         : x == 4 ? PF_Pixel8{255, 0, 0, 255}
                                                  : PF_Pixel8{255, 0, 255, 0};
        }
    }
    return image;
}

Orvane::Bpc bpcOf(Sim::BitDepth depth) {
    return depth == Sim::BitDepth::Eight ? Orvane::Bpc::Bits8
           : depth == Sim::BitDepth::Sixteen ? Orvane::Bpc::Bits16
                                             : Orvane::Bpc::Float32;
}

class LayerLayoutTest : public GeneratorFixture {
protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        // A layer parameter after the group stands for the Molecules effect's "Layer 1".
        PF_ParamDef def{};
        def.param_type = PF_Param_LAYER;
        ASSERT_TRUE(element->addParam(def));
        layerParam = int(element->params().size()) - 1;
        element->param(layerParam).value.setConstant({2.0});
        set(kType, {Common::SpriteRepeaterType::kLayer});
        set(kDepth, {0});
    }

    // A command at the time with the static record the render would fill for the source.
    void begin(double time = 1.0) {
        startCommand(time);
        sp.layer = TestSupport::handleOf(layer);
        sp.layerParamBase = layerParam;
        sp.layers[0] = {true, source.inPoint, 4.0, source.width(), source.height()};
        sp.bpc = bpcOf(depth);
    }
    Common::GeneratedSprites run(Common::SpriteRepeater& r, double time = 1.0, int expected = 0) {
        Common::GeneratedSprites sprites;
        EXPECT_EQ(r.generate(time, {}, sp, {}, sprites), expected);
        return sprites;
    }
    Common::GeneratedSprites runOnce(double time = 1.0, int expected = 0) {
        begin(time);
        Common::SpriteRepeater* r = standAlone();
        return r ? run(*r, time, expected) : Common::GeneratedSprites{};
    }
    int checkoutsOfTheSource() {
        int n = 0;
        for (const auto& c : host.records().checkouts) n += c.index == layerParam ? 1 : 0;
        return n;
    }

    Sim::Layer& source = comp.addImageLayer("Source", columnsImage());
    int layerParam = 0;
};

class LayerDepths : public LayerLayoutTest, public testing::WithParamInterface<Sim::BitDepth> {};

// Three columns at 50 %: -W'/2, 0 and +W'/2, sampling the first, middle and last pixel columns.
TEST_P(LayerDepths, ColumnsSpanTheLayerAndTakeItsColours) {
    depth = GetParam();
    set(kNumberX, {3});
    const Common::GeneratedSprites sprites = runOnce();
    const std::vector<Point> at = offsets(sprites);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0].x, -2.5, 1e-12);
    EXPECT_NEAR(at[1].x, 0.0, 1e-12);
    EXPECT_NEAR(at[2].x, 2.5, 1e-12);
    const Orvane::Color<float> want[] = {{1, 0.2f, 0, 0}, {1, 0, 1, 0}, {1, 0, 0, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        const Orvane::Color<float>& c = child->calls[i].seed.color;
        EXPECT_NEAR(c.alpha, want[i].alpha, 1e-3) << i;
        EXPECT_NEAR(c.red, want[i].red, 1e-3) << i;
        EXPECT_NEAR(c.green, want[i].green, 1e-3) << i;
        EXPECT_NEAR(c.blue, want[i].blue, 1e-3) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayerDepths,
                         testing::Values(Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float),
                         [](const testing::TestParamInfo<Sim::BitDepth>& info) {
                             return "Bits" + std::to_string(int(info.param));
                         });

// Rows and depths nest outside the columns; one column or row samples the first.
TEST_F(LayerLayoutTest, LatticeRunsDepthRowsColumns) {
    set(kNumberX, {2});
    set(kNumberY, {2});
    set(kNumberZ, {2});
    set(kDepth, {10});
    const std::vector<Point> at = offsets(runOnce());
    ASSERT_EQ(at.size(), 8u);
    EXPECT_NEAR(at[1].x - at[0].x, 5.0, 1e-12);
    EXPECT_NEAR(at[2].y - at[0].y, 3.0, 1e-12);
    EXPECT_NEAR(at[4].z - at[0].z, 10.0, 1e-12);
    set(kNumberX, {1});
    set(kNumberY, {1});
    set(kNumberZ, {1});
    const Common::GeneratedSprites one = runOnce();
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(child->calls[0].seed.color.red, 0.2, 1e-3);  // the first column
}

// Two calls at one layer time check the source out once; another time checks it out again.
TEST_F(LayerLayoutTest, TheSourceIsCheckedOutOncePerLayerTime) {
    begin();
    Common::SpriteRepeater* r = standAlone();
    ASSERT_TRUE(r);
    run(*r, 1.0);
    run(*r, 1.0);
    EXPECT_EQ(checkoutsOfTheSource(), 1);
    run(*r, 1.5);
    EXPECT_EQ(checkoutsOfTheSource(), 2);
    EXPECT_EQ(dynamic_cast<Common::SpriteLayerRepeater*>(r)->source().checkouts(), 2);
}

// At half resolution the world is half as large; the lattice keeps its full-resolution size.
TEST_F(LayerLayoutTest, HalfResolutionKeepsTheFullSize) {
    set(kNumberX, {2});
    downsample = {1, 2};
    const std::vector<Point> at = offsets(runOnce());
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[1].x - at[0].x, 6.0, 1e-12);  // the half world's 3 pixels, twice
}

// Children run at the source's layer time less their delays: frozen at Time(%) of the
// duration, or running at 1 / Stretch from the time offset.
TEST_F(LayerLayoutTest, ChildrenRunAtTheLayerTime) {
    set(kNumberX, {2});
    set(kDelay, {0.1});
    const struct {
        bool freeze;
        double stretch, offset, fraction;
        double layerTime;
    } cases[] = {{true, 100, 0, 50, 2.0}, {false, 200, 0, 0, 1.5}, {false, 100, 0.25, 0, 3.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layerTime);
        set(kFreezeFrame, {c.freeze ? 1.0 : 0.0});
        set(kStretch, {c.stretch});
        set(kTimeOffset, {c.offset});
        set(kLayerTime, {c.fraction});
        runOnce(3.0);
        const std::vector<double> times = childTimes();
        ASSERT_EQ(times.size(), 2u);
        EXPECT_NEAR(times[0], c.layerTime, 1e-4);
        EXPECT_NEAR(times[1], c.layerTime - 0.1, 1e-4);
    }
}

// A source that changes over time is read at the layer time: a solid turning from black to white.
TEST_F(LayerLayoutTest, AChangingSourceIsReadAtItsTime) {
    source.setSolidKeyframes({{0.0, {1.0, 0.0, 0.0, 0.0}}, {2.0, {1.0, 1.0, 1.0, 1.0}}});
    for (const auto& [time, red] : {std::pair{0.0, 0.0}, std::pair{1.0, 0.5}, std::pair{2.0, 1.0}}) {
        SCOPED_TRACE(time);
        runOnce(time);
        ASSERT_EQ(child->calls.size(), 1u);
        EXPECT_NEAR(child->calls[0].seed.color.red, red, 1.0 / 255);  // one 8-bit step
    }
}

// A transparent pixel gives opacity 0 and black; the instance is still placed.
TEST_F(LayerLayoutTest, ATransparentPixelGivesAnInvisibleBlackInstance) {
    source.setSolid({0.0, 1.0, 1.0, 1.0});
    ASSERT_EQ(runOnce().size(), 1u);
    const Common::SpriteSeed& seed = child->calls[0].seed;
    EXPECT_EQ(seed.opacity, 0.0);
    EXPECT_EQ(seed.color.alpha, 1.0f);
    EXPECT_EQ(seed.color.red, 0.0f);
    EXPECT_EQ(seed.color.green, 0.0f);
}

TEST_F(LayerLayoutTest, NothingToPlace) {
    set(kNumberX, {0});
    set(kNumberY, {3});
    EXPECT_TRUE(runOnce().empty());
    set(kNumberX, {2});
    set(kStretch, {0});  // below the valid range, as an expression may give it
    EXPECT_TRUE(runOnce().empty());
    set(kStretch, {100});
    element->param(layerParam).value.setConstant({0.0});  // an empty layer parameter
    EXPECT_TRUE(runOnce().empty());
    element->param(layerParam).value.setConstant({2.0});
    set(kLayer, {2});  // a slot whose layer parameter names no layer
    EXPECT_TRUE(runOnce().empty());
    EXPECT_TRUE(child->calls.empty());
}

// A lattice past INT_MAX instances is refused unwalked; huge times are clamped, never wrapped.
TEST_F(LayerLayoutTest, HugeCountsAndTimes) {
    set(kNumberX, {10000000});
    set(kNumberY, {10000000});
    EXPECT_TRUE(runOnce(1.0, PF_Err_OUT_OF_MEMORY).empty());
    set(kNumberX, {1});
    set(kNumberY, {1});
    set(kStretch, {0.001});
    EXPECT_EQ(runOnce(100000.0).size(), 1u);
}

}  // namespace

// Mask-path strokes through the simulated host's masks: exact pixels, the perspective drawers against their flat
// twins, paths scaled up by pointScale, failing mask queries, the perspective length scale, and the abort heard
// within a bounded amount of field work.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Drawer/FieldRuns.h"
#include "Drawer/PathDrawer.h"
#include "Drawer/PathTextureDrawer.h"
#include "drawer/drawer_fixture.h"
#include "drawer_texture/texture_fixture.h"
#include "orvane/utility/abort_budget.h"
#include "paths/paths_fixture.h"

namespace {

using Drawer::PathDrawerParameters;
using Drawer::Vector;

class PathStrokeTest : public PathsTest::PathsFixture {
protected:
    void TearDown() override {
        slot.reset();  // checks its path in before the host looks for leaks
        PathsTest::PathsFixture::TearDown();
    }

    void useMask(const Sim::BezierPath& path) {
        const AEGP_MaskIDVal id = Sim::addMask(layer, path);
        PF_InData* in = command();
        ASSERT_EQ(Common::Mask::create(PathsTest::kPluginId, in, suites, id, slot), PF_Err_NONE);
        ASSERT_EQ(slot->update(0.0), PF_Err_NONE);
    }

    PathDrawerParameters block(double width) {
        PathDrawerParameters p;
        p.mask = &slot;
        p.width = width;
        p.fillColor = Orvane::Color<float>(1, 1.0f, 0.5f, 0.25f);
        p.strokeColor = Orvane::Color<float>(1, 0.0f, 0.0f, 1.0f);
        return p;
    }

    PF_Err drawFlat(Sim::World& world, PathDrawerParameters p) {
        return Drawer::PathDrawer::execute(inData(), suites, DrawerTesting::bpcOf(world.depth()), nullptr,
                                           world.def(), &p, statics);
    }
    PF_Err drawTexture(Sim::World& world, PathDrawerParameters& p, bool faded = false) {
        const Orvane::Bpc bpc = DrawerTesting::bpcOf(world.depth());
        return faded ? Drawer::FadedPathTextureDrawer::execute(inData(), suites, bpc, nullptr, world.def(), &p,
                                                               statics)
                     : Drawer::PathTextureDrawer::execute(inData(), suites, bpc, nullptr, world.def(), &p, statics);
    }

    std::unique_ptr<Common::Mask> slot;
    Common::StaticParameters statics = TextureTesting::identityStatics();
};

// The first sample sits on the first vertex (10, 20.25); beside it no other sample is nearer.
TEST_F(PathStrokeTest, GoldenPixelsBesideTheStartOfAnOpenMask) {
    useMask(Sim::polygonPath({{10.0, 20.25}, {90.0, 20.25}}, false));
    const TextureTesting::Golden golden[] = {
        {10, 25, 1.0f, 255, 32768}, {10, 15, 0.75f, 191, 24576}, {10, 26, 0.0f, 0, 0}, {10, 14, 0.0f, 0, 0}};
    for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
        Sim::World world(40, 40, depth);
        ASSERT_EQ(drawFlat(world, block(10)), PF_Err_NONE);
        for (const auto& g : golden) TextureTesting::expectGolden(world, g);
    }
}

struct PathVariant {
    std::string name;
    int drawMode;
};

template <typename Pixel>
class PathTextureMatchTest : public PathStrokeTest {};

using PixelTypes = testing::Types<PF_Pixel, PF_Pixel16, PF_PixelFloat>;
TYPED_TEST_SUITE(PathTextureMatchTest, PixelTypes);

TYPED_TEST(PathTextureMatchTest, MatchesTheFlatDrawerAtTheIdentityRecord) {
    constexpr Sim::BitDepth kDepth = DrawerTesting::depthOf<TypeParam>();
    Sim::BezierPath path = Sim::polygonPath({{12.0, 10.5}, {48.3, 14.0}, {40.0, 44.7}, {15.2, 38.0}});
    path.vertices[1].outX = 9.0;  // one curved side
    path.vertices[2].inY = -12.0;
    this->useMask(path);
    for (const PathVariant& v : {PathVariant{"FillStroke", 3}, PathVariant{"Stroke", 2}, PathVariant{"Fill", 1}}) {
        SCOPED_TRACE(v.name);
        PathDrawerParameters p = this->block(5);
        p.drawMode = v.drawMode;
        p.strokeWidth = 2;
        p.segmentNumber = 3;
        p.segmentLength = 0.8;
        PathDrawerParameters texture = p;
        Sim::World world(60, 56, kDepth);
        ASSERT_EQ(this->drawTexture(world, texture), PF_Err_NONE);
        TextureTesting::expectMatchesFlatTwin<TypeParam>(
            world,
            [&](Vector shift) {
                PathDrawerParameters moved = p;
                moved.transform = Orvane::translation(shift);
                Sim::World flat(60, 56, kDepth);
                EXPECT_EQ(this->drawFlat(flat, moved), PF_Err_NONE);
                return flat;
            },
            {}, TextureTesting::Excluding::EdgePixels);
    }
}

// A path left of the output, scaled up by pointScale about its samples' centre, reaches into it.
TEST_F(PathStrokeTest, PathsScaledUpReachTheOutputFromOffScreen) {
    useMask(Sim::polygonPath({{-60.0, 20.0}, {-10.0, 20.0}}, false));
    for (bool perspective : {false, true}) {
        for (double pointScale : {1.0, 4.0}) {
            SCOPED_TRACE(std::string(perspective ? "perspective " : "flat ") + std::to_string(pointScale));
            PathDrawerParameters p = block(6);
            p.pointScale = pointScale;
            Sim::World world(40, 40, Sim::BitDepth::Eight);
            ASSERT_EQ(perspective ? drawTexture(world, p) : drawFlat(world, p), PF_Err_NONE);
            EXPECT_EQ(world.at<PF_Pixel>(30, 20).alpha, pointScale > 1 ? 255 : 0);  // -35 + 4 x 16.25 = 30
        }
    }
}

TEST_F(PathStrokeTest, FailedMaskQueriesAreReturnedEvenOffScreen) {
    useMask(Sim::polygonPath({{-60.0, 20.0}, {-10.0, 20.0}}, false));
    for (bool perspective : {false, true}) {
        host.faults().failCall("PF_PathVertexInfo", 1, 7);
        PathDrawerParameters p = block(6);
        Sim::World world(40, 40, Sim::BitDepth::Eight);
        EXPECT_EQ(perspective ? drawTexture(world, p) : drawFlat(world, p), 7) << perspective;
    }
}

// Mask lengths are downsampled while positions are not: a local pixel is |Scale| x m units of mask length at
// every downsampling, so the length scale is not divided by the downsample factor.
TEST_F(PathStrokeTest, PerspectiveLengthScaleIgnoresTheDownsampling) {
    useMask(Sim::polygonPath({{10.0, 20.0}, {30.0, 20.0}}, false));
    statics.downsample = Orvane::Vector2<double>(2, 2);
    statics.scale = 1.5;
    for (bool faded : {false, true}) {
        PathDrawerParameters p = block(4);
        p.lengthScale = 3;
        p.strokeWidth = 1;
        p.drawMode = 3;
        Sim::World world(100, 80, Sim::BitDepth::Eight);
        ASSERT_EQ(drawTexture(world, p, faded), PF_Err_NONE);
        EXPECT_EQ(p.lengthScale, 4.5);
        EXPECT_EQ(p.width, 12);  // times |Scale| x m x the downsample factor
        EXPECT_EQ(p.strokeWidth, faded ? 1 : 3);
    }
}

// An open path 20,000 long and a stroke 100,000 wide over a 128 x 128 world, as "Path Scale" or a sprite scaled up
// a thousand times makes it: 2,000 discs (one per 10 of length) that each cover the whole field. The path drawers
// ask the host whether the user cancelled at least once per poll's worth of that work.
TEST_F(PathStrokeTest, HugeDiscsAreFoldedBetweenAbortPolls) {
    constexpr int kSide = 128;
    constexpr std::int64_t kDiscs = 2000;
    constexpr std::int64_t kPolls =
        kDiscs * kSide * kSide / Drawer::kFieldCellsPerAbortUnit / Orvane::AbortBudget::kUnitsPerPoll;
    useMask(Sim::polygonPath({{-10000.0, kSide / 2.0}, {10000.0, kSide / 2.0}}, false));
    for (int variant = 0; variant < 3; ++variant) {
        const bool texture = variant > 0;
        const bool faded = variant == 2;
        SCOPED_TRACE(testing::Message() << (texture ? "texture " : "flat ") << (faded ? "faded" : "normal"));
        PathDrawerParameters p = block(100000);
        Sim::World world(kSide, kSide, Sim::BitDepth::Eight);
        const int before = host.faults().abortPolls();
        ASSERT_EQ(texture ? drawTexture(world, p, faded) : drawFlat(world, p), PF_Err_NONE);
        EXPECT_GE(host.faults().abortPolls() - before, kPolls);
        EXPECT_GT(world.at<PF_Pixel>(kSide / 2, kSide / 2).alpha, 0);  // drawn
    }
}

}  // namespace

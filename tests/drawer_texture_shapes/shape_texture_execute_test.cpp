// What the polygon, cross and line texture executes do before and around drawing: how far they scale the caller's
// block when a corner cannot be seen or the draw mode draws nothing, which leaf a completion takes, the box bound
// of a stroked polygon, where the depth colour is read, bad blocks, and the same pixels on any number of threads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Drawer/PolygonShape.h"
#include "shape_texture_fixture.h"
#include "support/test_numbers.h"

namespace {

using namespace ShapeTextureTesting;

const Orvane::Color<float> kRed(1, 1.0f, 0.0f, 0.0f);
using TestSupport::kNaN;

// The identity record at a global scale of 2: the local frame measures the plane geometry twice.
Common::StaticParameters scaledStatics() {
    Common::StaticParameters statics = TextureTesting::identityStatics();
    statics.scale = -2.0;  // its size counts
    return statics;
}

// The same, with the camera unable to see the bottom right of the output.
Common::StaticParameters hidingStatics() {
    Common::StaticParameters statics = scaledStatics();
    statics.spriteStaticParameters->project = [](const Orvane::Vector3<double>& p) {
        return std::make_pair(p, !(p.x > 25 && p.y > 25));
    };
    return statics;
}

// The block's first length, which every execute scales.
double lengthOf(const Shape& shape) {
    return std::visit(
        [](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, PolygonDrawerParameters>) {
                return s.size;
            } else if constexpr (std::is_same_v<S, CrossDrawerParameters>) {
                return s.length;
            } else if constexpr (std::is_same_v<S, Polyline>) {
                return s.params.points[1].x;
            } else {
                return s.params.radius;
            }
        },
        shape);
}

double strokeOf(const Shape& shape) {
    return std::visit(
        [](const auto& s) {
            if constexpr (std::is_base_of_v<LineShape, std::decay_t<decltype(s)>>) {
                return s.params.strokeWidth;
            } else {
                return s.strokeWidth;
            }
        },
        shape);
}

enum class Situation { Drawn, CornerHidden, ModeZero };

struct ScaleCase {
    std::string name;
    Shape shape;
    Situation situation;
    bool scaled;
};

std::vector<ScaleCase> scaleCases() {
    const Shape shapes[] = {polygon({20, 20}, 8, 6), cross({20, 20}, 16, 4),
                            polyline({Vector(12, 20), Vector(28, 20)}, 6), lineCircle({20, 20}, 8, 2),
                            linePolygon({20, 20}, 8, 5, 2)};
    const char* names[] = {"Polygon", "Cross", "Polyline", "LineCircle", "LinePolygon"};
    // Whether the block is scaled though a corner is hidden: the polygon, line circle and line polygon scale
    // before they project, the cross and the polyline only once the box is known to show.
    const bool scaledBeforeProjecting[] = {true, false, false, true, true};
    std::vector<ScaleCase> cases;
    for (int i = 0; i < 5; ++i) {
        const Shape stroked = with(shapes[i], [](auto& p) {
            p.drawMode = 2;
            p.strokeWidth = 1.5;
            p.strokeColor = kRed;
        });
        const std::string name = names[i];
        cases.push_back({name + "Drawn", stroked, Situation::Drawn, true});
        cases.push_back({name + "CornerHidden", stroked, Situation::CornerHidden, scaledBeforeProjecting[i]});
        cases.push_back({name + "ModeZero", with(stroked, [](auto& p) { p.drawMode = 0; }), Situation::ModeZero, true});
    }
    return cases;
}

class ShapeTextureScaleTest : public ShapeTextureTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ShapeTextureScaleTest, BlockIsScaledAtItsOwnStep) {
    const ScaleCase& c = GetParam();
    Shape shape = c.shape;
    Sim::World world(40, 40, Sim::BitDepth::Eight);
    const Sim::World untouched = world;
    const Common::StaticParameters statics = c.situation == Situation::CornerHidden ? hidingStatics() : scaledStatics();
    ASSERT_EQ(drawTexture(world, shape, statics), PF_Err_NONE);
    const double factor = c.scaled ? 2.0 : 1.0;
    EXPECT_DOUBLE_EQ(lengthOf(shape), lengthOf(c.shape) * factor);
    EXPECT_DOUBLE_EQ(strokeOf(shape), strokeOf(c.shape) * factor);
    EXPECT_EQ(TestSupport::samePixels(*untouched.def(), *world.def()), c.situation != Situation::Drawn);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTextureScaleTest, ::testing::ValuesIn(scaleCases()),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

class ShapeTextureExecuteTest : public ShapeTextureTest {
protected:
    Sim::World drawn(Shape shape, const Common::StaticParameters& statics, Sim::BitDepth depth = Sim::BitDepth::Eight) {
        Sim::World world(40, 40, depth);
        EXPECT_EQ(drawTexture(world, shape, statics), PF_Err_NONE);
        return world;
    }
};

// Up to 0.9999 the sector's leaf draws, whose cut lines close the stroke along the ray through vertex 0 from the
// centre out; above it the whole shape's.
TEST_F(ShapeTextureExecuteTest, CompletionChoosesTheLeaf) {
    const PolygonDrawerParameters whole = with(polygon({20, 20}, 12, 6), [](PolygonDrawerParameters& p) {
        p.drawMode = 2;
        p.strokeWidth = 2;
    });
    const Common::StaticParameters statics = TextureTesting::identityStatics();
    const Sim::World reference = drawn(whole, statics);
    const Sim::World almost = drawn(with(whole, [](PolygonDrawerParameters& p) { p.completion = 0.99995; }), statics);
    EXPECT_TRUE(TestSupport::samePixels(*reference.def(), *almost.def()));
    const Sim::World sector = drawn(with(whole, [](PolygonDrawerParameters& p) { p.completion = 0.9999; }), statics);
    EXPECT_EQ(reference.at<PF_Pixel>(20, 15).alpha, 0);
    EXPECT_GT(sector.at<PF_Pixel>(20, 15).alpha, 0);  // the cut line's band, straight up from the centre
}

// The box of a stroked regular polygon reaches the stroke's mitre, r + w / sin 60 degrees for a hexagon; a full
// star's spikes are bounded by ten stroke widths; a fill by the outline alone.
TEST_F(ShapeTextureExecuteTest, BoundOfTheBox) {
    PolygonDrawerParameters p = polygon({0, 0}, 10, 6);
    p.strokeWidth = 2;
    p.drawMode = 2;
    EXPECT_NEAR(Drawer::PolygonShape::boundRadius(p), 10 + 1.1547005383792517 * 2, 1e-12);
    p.starDepth = 1;
    EXPECT_DOUBLE_EQ(Drawer::PolygonShape::boundRadius(p), 30);
    p.drawMode = 1;
    EXPECT_DOUBLE_EQ(Drawer::PolygonShape::boundRadius(p), 10);
}

// A record whose depth grows along the plane's x: 0.25 at the polygon box's left corners, 0.75 at its right ones.
// Leaves reading the depth colour at the local point see the middle depth 0.5 at the centre; the polygon's fill
// reads it at the output position (20, 20), beyond the local box's right side, clamped to 0.75.
TEST_F(ShapeTextureExecuteTest, DepthColourIsReadWhereEachLeafReadsIt) {
    Common::StaticParameters statics = TextureTesting::identityStatics();
    statics.zDepth = true;
    Common::SpriteStaticParameters& sprite = *statics.spriteStaticParameters;
    sprite.project = [](const Orvane::Vector3<double>& p) {
        return std::make_pair(Orvane::Vector3<double>(p.x, p.y, p.x), true);
    };
    sprite.depthFactor = [](double depth) { return static_cast<float>(depth / 40); };
    struct Reading {
        const char* name;
        Shape shape;
        double depth;
    };
    const PolygonDrawerParameters disc = polygon({20, 20}, 10, 40);
    const Reading readings[] = {
        {"PolygonFill", with(disc, [](auto& p) { p.drawMode = 1; }), 0.75},
        {"PolygonFillStroke", with(disc, [](auto& p) { p.drawMode = 3; }), 0.5},
        {"LinePolygonFill", with(linePolygon({20, 20}, 2, 5, 6), [](auto& p) { p.drawMode = 1; }), 0.5},
    };
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.name);
        const Sim::World world = drawn(r.shape, statics, Sim::BitDepth::Float);
        const PF_PixelFloat& p = world.at<PF_PixelFloat>(20, 20);
        EXPECT_EQ(p.alpha, 1.0f);
        // From the first depth colour, red, to the second, blue.
        EXPECT_NEAR(p.red, 1 - r.depth, 1e-5);
        EXPECT_NEAR(p.blue, r.depth, 1e-5);
    }
}

// Nothing a block can hold makes an execute fail or write beyond the world; the blocks here draw nothing.
TEST_F(ShapeTextureExecuteTest, BadBlocksDrawNothing) {
    const Shape bad[] = {
        polygon({20, 20}, 8, 2),
        polygon({20, 20}, 8, 1 << 30),
        with(polygon({20, 20}, 8, 6), [](auto& p) { p.completion = kNaN; }),
        polygon({20, 20}, kNaN, 6),
        polygon({kNaN, 20}, 8, 6),
        cross({20, 20}, kNaN, 4),
        polyline({Vector(12, 20), Vector(kNaN, 20)}, 6),
        with(polyline({Vector(12, 20), Vector(28, 20)}, 6), [](auto& p) { p.pointCount = 0; }),
        lineCircle({20, 20}, std::numeric_limits<double>::infinity(), 2),
        linePolygon({20, 20}, 8, -3, 2),
    };
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(i);
        Sim::World world(40, 40, Sim::BitDepth::Eight);
        const Sim::World untouched = world;
        Shape shape = bad[i];
        EXPECT_EQ(drawTexture(world, shape, TextureTesting::tiltedStatics(true)), PF_Err_NONE);
        EXPECT_TRUE(TestSupport::samePixels(*untouched.def(), *world.def()));
    }
}

// Every drawer, wiped, blended and depth-coloured, overlapping on a busy background, on the tilted sprite.
class ShapeTextureThreadsTest : public ShapeTextureTest {
protected:
    Sim::World render(Sim::BitDepth depth, int threadCount) {
        Sim::World world = TextureTesting::busyBackground(depth);
        int n = 0;
        for (bool zDepth : {false, true}) {
            const Common::StaticParameters statics = TextureTesting::tiltedStatics(zDepth);
            const Vector at(-20.0, -18.0 + 14 * zDepth);
            PolygonDrawerParameters sector = polygon(at + Vector(4, 6), 9, 5);
            sector.completion = 0.7;
            sector.starDepth = 0.3;
            sector.holeRatio = 0.3;
            const Shape shapes[] = {polygon(at + Vector(10, 4), 8, 6),
                                    sector,
                                    cross(at + Vector(22, 8), 16, 5),
                                    polyline({at + Vector(26, 0), at + Vector(38, 10), at + Vector(30, 16)}, 4),
                                    lineCircle(at + Vector(30, 4), 6, 2),
                                    linePolygon(at + Vector(14, 12), 7, 4, 2)};
            for (const Shape& shape : shapes) {
                Shape block = with(shape, [&](auto& p) { TextureTesting::busyStyle(p, n, threadCount); });
                ++n;
                EXPECT_EQ(drawTexture(world, block, statics), PF_Err_NONE);
            }
        }
        return world;
    }
};

TEST_F(ShapeTextureThreadsTest, IdenticalPixelsWithOneAndEightThreads) {
    TextureTesting::expectSamePixelsOnAnyThreads(host,
                                                 [&](Sim::BitDepth depth, int threads) { return render(depth, threads); });
}

}  // namespace

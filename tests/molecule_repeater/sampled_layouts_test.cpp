// The sampled layouts in the stand-alone form: Plane, Disk, Cuboid, Sphere and Sphere(Surface)
// place the child at random points ("Number") or at Poisson-disk points ("Distance") of their
// shape, in the sampler's order, with the per-instance delays and orders.
#include <gtest/gtest.h>

#include <cmath>

#include "Sprite/SpriteRepeaterParams.h"
#include "Sprite/SpriteSampledRepeater.h"
#include "generator_fixture.h"

namespace {

using namespace MoleculeRepeaterTest;
using Common::SpriteRepeaterType::Value;
using Point = Orvane::Vector3<double>;

constexpr double kNumberMode = 1, kDistanceMode = 2;

class SampledLayoutsTest : public GeneratorFixture {
protected:
    std::vector<Point> places(double type, double time = 1.0) {
        set(kType, {type});
        return offsets(generate(time));
    }
};

// The points follow the Xorshift stream of the seed: (u - 0.5) x Width, (v - 0.5) x Height.
TEST_F(SampledLayoutsTest, PlaneNumberModeDrawsTheSeedsStream) {
    set(kNumberX, {2});
    const std::vector<Point> p = places(Value::kPlane);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p[0].x, 144.7465, 1e-4);
    EXPECT_NEAR(p[0].y, -117.9882, 1e-4);
    EXPECT_NEAR(p[1].x, 32.9119, 1e-4);
    EXPECT_NEAR(p[1].y, 103.7705, 1e-4);
    EXPECT_EQ(p[0].z, 0.0);
    set(kRandomSeed, {1});
    const std::vector<Point> other = places(Value::kPlane);
    ASSERT_EQ(other.size(), 2u);
    EXPECT_NE(other[0].x, p[0].x);
    // Stand-alone, a negative width mirrors the points.
    set(kRandomSeed, {0});
    set(kWidth, {-400});
    const std::vector<Point> mirrored = places(Value::kPlane);
    ASSERT_EQ(mirrored.size(), 2u);
    EXPECT_NEAR(mirrored[0].x, -p[0].x, 1e-9);
    EXPECT_NEAR(mirrored[0].y, p[0].y, 1e-9);
}

TEST_F(SampledLayoutsTest, NumberModeBelowOneGivesNothingAndDistanceModeIgnoresIt) {
    set(kNumberX, {0});
    EXPECT_TRUE(places(Value::kDisk).empty());
    EXPECT_TRUE(child->calls.empty());
    set(kRandomMode, {kDistanceMode});
    EXPECT_FALSE(places(Value::kDisk).empty());
}

// Order Normal and Order X Inverse: instance i runs at t - i x Delay - (N - 1 - i) x Delay X.
TEST_F(SampledLayoutsTest, DelaysFollowBothOrders) {
    set(kNumberX, {3});
    set(kDelay, {0.1});
    set(kDelayX, {0.05});
    set(kOrderX, {2});
    places(Value::kSphere, 1.0);
    const std::vector<double> times = childTimes();
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.9, 1e-12);
    EXPECT_NEAR(times[1], 0.85, 1e-12);
    EXPECT_NEAR(times[2], 0.8, 1e-12);
}

struct ShapeCase {
    const char* name;
    double type;
    // Whether a point lies in the shape (Width 400, Height 300, Depth 300, Radius 250).
    bool (*inside)(const Point&);
    bool flat;
};

bool inRectangle(const Point& p) { return std::fabs(p.x) <= 200 && std::fabs(p.y) <= 150; }
bool inBox(const Point& p) { return inRectangle(p) && std::fabs(p.z) <= 150; }
bool inBall(const Point& p) { return p.length() <= 250 + 1e-9; }
bool onSphere(const Point& p) { return std::fabs(p.length() - 250) <= 1e-6; }

class SampledShapes : public SampledLayoutsTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(SampledShapes, NumberModePointsLieInTheShape) {
    const ShapeCase& c = GetParam();
    set(kNumberX, {200});
    set(kRandomSeed, {7});
    const std::vector<Point> points = places(c.type);
    ASSERT_EQ(points.size(), 200u);
    for (const Point& p : points) {
        EXPECT_TRUE(c.inside(p)) << p.x << ", " << p.y << ", " << p.z;
        if (c.flat) {
            EXPECT_EQ(p.z, 0.0);
        }
    }
    EXPECT_EQ(places(c.type).front().x, points.front().x);  // the same on every call
}

TEST_P(SampledShapes, DistanceModePointsKeepTheDistanceInTheShape) {
    const ShapeCase& c = GetParam();
    set(kRandomMode, {kDistanceMode});
    set(kRandomDistance, {60});
    const std::vector<Point> points = places(c.type);
    ASSERT_GT(points.size(), 5u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(c.inside(points[i])) << i;
        for (std::size_t j = 0; j < i; ++j) ASSERT_GE((points[i] - points[j]).length(), 60 - 1e-9) << i << ", " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SampledShapes,
    testing::Values(ShapeCase{"Plane", Value::kPlane, inRectangle, true},
                    ShapeCase{"Disk", Value::kDisk, inBall, true}, ShapeCase{"Cuboid", Value::kCuboid, inBox, false},
                    ShapeCase{"Sphere", Value::kSphere, inBall, false},
                    ShapeCase{"SphereSurface", Value::kSphereSurface, onSphere, false}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// A shape without extent never reaches the Poisson-disk sampler: it holds one point, at the
// centre but for the smallest extent (the sphere surface of radius 0 exactly there).
TEST_F(SampledLayoutsTest, DistanceModeWithoutExtentGivesOneCentralInstance) {
    set(kRandomMode, {kDistanceMode});
    const struct {
        double type;
        int offset;
        double value;
    } cases[] = {{Value::kPlane, kWidth, 0},    {Value::kPlane, kHeight, -50}, {Value::kCuboid, kDepth, -1},
                 {Value::kDisk, kRadius, 0},    {Value::kSphere, kRadius, 0},  {Value::kSphereSurface, kRadius, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", parameter " << c.offset);
        set(kWidth, {400});
        set(kHeight, {300});
        set(kDepth, {300});
        set(kRadius, {250});
        set(c.offset, {c.value});
        const std::vector<Point> points = places(c.type);
        ASSERT_EQ(points.size(), 1u);
        const bool flatCut = c.offset == kWidth || c.offset == kHeight || c.offset == kDepth;
        if (!flatCut) {
            EXPECT_LE(points[0].length(), 0.000001);
        }
    }
}

// The sampler polls the host's abort; its code ends the call before any instance.
TEST_F(SampledLayoutsTest, AnAbortStopsTheSamplerWithItsCode) {
    set(kType, {Value::kDisk});
    set(kRandomMode, {kDistanceMode});
    set(kRandomDistance, {2});
    startCommand();
    Common::SpriteRepeater* r = standAlone();
    ASSERT_TRUE(r);
    host.faults().triggerAbort(3);
    Common::GeneratedSprites sprites;
    EXPECT_EQ(r->generate(1.0, {}, sp, {}, sprites), PF_Interrupt_CANCEL);
    EXPECT_TRUE(sprites.empty());
    host.faults().cancelAbort();
}

// Many instances poll too, every so many; an abort ends the walk with its code.
TEST_F(SampledLayoutsTest, AnAbortStopsALongInstanceLoop) {
    set(kType, {Value::kPlane});
    set(kNumberX, {5000});
    startCommand();
    Common::SpriteRepeater* r = standAlone();
    ASSERT_TRUE(r);
    host.faults().triggerAbort(1);
    Common::GeneratedSprites sprites;
    EXPECT_EQ(r->generate(1.0, {}, sp, {}, sprites), PF_Interrupt_CANCEL);
    EXPECT_LT(sprites.size(), 5000u);
    EXPECT_GT(sprites.size(), 0u);
    host.faults().cancelAbort();
}

}  // namespace

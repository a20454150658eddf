// Where each shape puts a birth without "Use Number": the hash of its global index (past 2^31
// here) and the "Emitter Seed", salted as each shape does, and which way it faces.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "OrvaneHashRandom.h"
#include "emitter_fixture.h"
#include "support/test_numbers.h"

namespace {

using namespace EmitterShapesTest;
using Common::hashRandom;

using TestSupport::kPi;
constexpr long long kFirst = 3000000000LL;  // beyond 2^31 births
constexpr int kSeed = 7;

struct DrawCase {
    std::string name;
    int type;
    std::function<Vector3(double i, double s)> point;  // the birth's point for index i and seed s
};

class ShapeDraws : public EmitterFixture, public testing::WithParamInterface<DrawCase> {};

TEST_P(ShapeDraws, PlaceBirthsByTheirIndexAndSeed) {
    setBlock(Offset::kType, {double(GetParam().type)});
    setBlock(Offset::kWidth, {400});
    setBlock(Offset::kHeight, {300});
    setBlock(Offset::kDepth, {200});
    const std::vector<Vector3> got = placements(5, kFirst, kSeed);
    for (long long k = 0; k < 5; ++k) {
        const Vector3 want = GetParam().point(double(kFirst + k), kSeed);
        const Vector3& p = got[std::size_t(k)];
        EXPECT_NEAR(p.x, want.x, 1e-9) << "birth " << k;
        EXPECT_NEAR(p.y, want.y, 1e-9) << "birth " << k;
        EXPECT_NEAR(p.z, want.z, 1e-9) << "birth " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EmitterShapes, ShapeDraws,
    testing::Values(
        DrawCase{"PointAtTheOrigin", Type::kPoint, [](double, double) { return Vector3(); }},
        DrawCase{"LineAlongTheWholeVector", Type::kLine,
                 [](double i, double s) {
                     const double f = hashRandom(i, s);
                     return Vector3(400 * f - 200, 300 * f - 150, 200 * f - 100);
                 }},
        // The second draw salts the index.
        DrawCase{"PlaneRectangle", Type::kPlane,
                 [](double i, double s) {
                     return Vector3(400 * (hashRandom(i, s) - 0.5), 300 * (hashRandom(i + 0.25, s) - 0.5), 0);
                 }},
        // Area-uniform radius, the angle salted on the seed.
        DrawCase{"DiskArea", Type::kDisk,
                 [](double i, double s) {
                     const double rho = std::sqrt(hashRandom(i, s));
                     const double phi = hashRandom(i, s + 0.25) * 2 * kPi;
                     return Vector3(rho * std::cos(phi) * 200, rho * std::sin(phi) * 150, 0);
                 }},
        DrawCase{"RingRim", Type::kRing,
                 [](double i, double s) {
                     const double phi = hashRandom(i, s) * 2 * kPi;
                     return Vector3(std::cos(phi) * 200, std::sin(phi) * 150, 0);
                 }},
        DrawCase{"CuboidBox", Type::kCuboid,
                 [](double i, double s) {
                     return Vector3((hashRandom(i, s) - 0.5) * 400, (hashRandom(i, s + 0.25) - 0.5) * 300,
                                    (hashRandom(i, s + 0.33) - 0.5) * 200);
                 }},
        DrawCase{"SphereVolume", Type::kSphere,
                 [](double i, double s) {
                     const double rho = std::pow(hashRandom(i, s), 0.3333333333333333);
                     const double phi = hashRandom(i, s + 0.25) * 2 * kPi;
                     const double c = hashRandom(i, s + 0.5);
                     const double cz = (c - 0.5) + (c - 0.5), sz = std::sqrt(1 - cz * cz);
                     return Vector3(std::cos(phi) * sz * 200, std::sin(phi) * sz * 150, cz * 100) * rho;
                 }},
        DrawCase{"SphereSurface", Type::kSphereSurface,
                 [](double i, double s) {
                     const double phi = hashRandom(i, s + 0.25) * 2 * kPi;
                     const double c = hashRandom(i, s + 0.5);
                     const double cz = (c - 0.5) + (c - 0.5), sz = std::sqrt(1 - cz * cz);
                     return Vector3(std::cos(phi) * sz * 200, std::sin(phi) * sz * 150, cz * 100);
                 }}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

class DrawsTest : public EmitterFixture {};

// A dead record is left as it was, by every shape, and its index still counts for the births
// after it.
TEST_F(DrawsTest, DeadRecordsKeepTheirIndex) {
    for (int type : {Type::kPoint, Type::kLine, Type::kPlane, Type::kDisk, Type::kRing, Type::kCuboid,
                     Type::kSphere, Type::kSphereSurface}) {
        SCOPED_TRACE(type);
        setBlock(Offset::kType, {double(type)});
        const Records all = step(emitter(), 3, 10);
        const Records some = step(emitter(), 3, 10, 0, 0.0, {true, false, true});
        EXPECT_EQ(some[1].matrix, Orvane::Matrix4<double>());
        EXPECT_EQ(some[1].direction, Vector3());
        EXPECT_EQ(some[1].seed.opacity, 1.0);
        EXPECT_EQ(at(some[2]), at(all[2]));
    }
}

// A new seed moves every birth; the same index and seed place it alike in any step.
TEST_F(DrawsTest, SameIndexSamePlaceAnotherSeedMovesIt) {
    setBlock(Offset::kType, {double(Type::kCuboid)});
    const std::vector<Vector3> a = placements(4, 100, 1);
    Common::Emitter& e = emitter();
    const Records later = step(e, 2, 102, 1, 3.5);
    EXPECT_EQ(at(later[0]), a[2]);
    EXPECT_EQ(at(later[1]), a[3]);
    const std::vector<Vector3> b = placements(4, 100, 2);
    for (int k = 0; k < 4; ++k) EXPECT_NE(a[std::size_t(k)], b[std::size_t(k)]) << k;
}

TEST_F(DrawsTest, PointFacesAgainstTheFrameZ) {
    setBlock(Offset::kType, {double(Type::kPoint)});
    for (const auto& o : step(emitter(), 3)) {
        EXPECT_EQ(o.direction, Vector3(0, 0, -1));
        EXPECT_EQ(o.orientationMatrix, Orvane::Matrix4<double>());
    }
    EXPECT_TRUE(shape->useDefaultR());
}

// "Emitter Y Axis" 90 degrees turns the frame: the segment runs along z, and the default
// direction (the turned z axis read in the turned frame, negated) is +z.
TEST_F(DrawsTest, EmitterAxesTurnTheFrame) {
    setBlock(Offset::kType, {double(Type::kLine)});
    setBlock(Offset::kYAxis, {90});
    setBlock(Offset::kHeight, {0});
    setBlock(Offset::kDepth, {0});
    for (const auto& o : step(emitter(), 3)) {
        EXPECT_NEAR(o.direction.x, 0, 1e-12);
        EXPECT_NEAR(o.direction.z, 1, 1e-12);
        EXPECT_NEAR(at(o).x, 0, 1e-9);
        EXPECT_NEAR(at(o).y, 0, 1e-9);
    }
}

// Auto Orient faces every birth of the Line along the segment, all alike.
TEST_F(DrawsTest, LineAutoOrientFollowsTheSegment) {
    setBlock(Offset::kType, {double(Type::kLine)});
    setBlock(Offset::kHeight, {0});
    setBlock(Offset::kAutoOrient, {1});
    const Records out = step(emitter(), 3);
    EXPECT_FALSE(shape->useDefaultR());
    for (const auto& o : out) {
        EXPECT_NEAR(o.direction.x, 1 / std::sqrt(2.0), 1e-12);
        EXPECT_NEAR(o.direction.y, 0, 1e-12);
        EXPECT_NEAR(o.direction.z, 1 / std::sqrt(2.0), 1e-12);
        // The local z axis turns onto the direction.
        const Vector3 z = Orvane::transformDirection(o.orientationMatrix, Vector3(0, 0, 1));
        EXPECT_NEAR(z.x, o.direction.x, 1e-12);
        EXPECT_NEAR(z.z, o.direction.z, 1e-12);
    }
}

TEST_F(DrawsTest, ZeroSegmentFacesNowhere) {
    setBlock(Offset::kType, {double(Type::kLine)});
    for (int offset : {Offset::kWidth, Offset::kHeight, Offset::kDepth}) setBlock(offset, {0});
    setBlock(Offset::kAutoOrient, {1});
    for (const auto& o : step(emitter(), 2)) {
        EXPECT_EQ(o.direction, Vector3());
        EXPECT_EQ(o.orientationMatrix, Orvane::Matrix4<double>());
        EXPECT_EQ(at(o), Vector3());
    }
}

// The Plane and the Cuboid face out through the nearest edge or face; the Disk, Ring and
// Sphere shapes toward the rim or surface point of the birth's angles.
struct FacingCase {
    std::string name;
    int type;
    std::function<Vector3(const Vector3& point)> outward;  // for the default 500-sized shapes
};

class Facing : public EmitterFixture, public testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, AutoOrientFacesOutward) {
    setBlock(Offset::kType, {double(GetParam().type)});
    setBlock(Offset::kAutoOrient, {1});
    const Records out = step(emitter(), 60);
    EXPECT_FALSE(shape->useDefaultR());
    for (const auto& o : out) {
        const Vector3 p = at(o);
        Vector3 want = GetParam().outward(p);
        want = want / std::sqrt(want.x * want.x + want.y * want.y + want.z * want.z);
        EXPECT_NEAR(o.direction.x, want.x, 1e-9) << p.x << ", " << p.y << ", " << p.z;
        EXPECT_NEAR(o.direction.y, want.y, 1e-9);
        EXPECT_NEAR(o.direction.z, want.z, 1e-9);
    }
}

Vector3 nearestOf(const Vector3& p) {
    const double ax = std::fabs(p.x), ay = std::fabs(p.y), az = std::fabs(p.z);
    if (ax >= ay && ax >= az) return {p.x < 0 ? -1.0 : 1.0, 0, 0};
    if (ay >= az) return {0, p.y < 0 ? -1.0 : 1.0, 0};
    return {0, 0, p.z < 0 ? -1.0 : 1.0};
}

INSTANTIATE_TEST_SUITE_P(
    EmitterShapes, Facing,
    testing::Values(FacingCase{"PlaneNearestEdge", Type::kPlane, nearestOf},
                    FacingCase{"CuboidNearestFace", Type::kCuboid, nearestOf},
                    FacingCase{"RingRim", Type::kRing, [](const Vector3& p) { return p; }},
                    FacingCase{"SphereSurfaceOutward", Type::kSphereSurface,
                               [](const Vector3& p) { return p; }}),
    [](const testing::TestParamInfo<FacingCase>& info) { return info.param.name; });

// Auto Rotate adds the birth's polar angle, 0 to 2 pi ...
TEST_F(DrawsTest, RingAutoRotateAddsThePolarAngle) {
    setBlock(Offset::kType, {double(Type::kRing)});
    setBlock(Offset::kAutoRotate, {1});
    for (const auto& o : step(emitter(), 20)) {
        const Vector3 p = at(o);
        EXPECT_NEAR(std::remainder(o.seed.rotation - std::atan2(p.y, p.x), 2 * kPi), 0, 1e-9);
        EXPECT_GE(o.seed.rotation, 0.0);
        EXPECT_LT(o.seed.rotation, 2 * kPi);
    }
}

// ... and the "Emitter Z Axis" angle: four steps from 10 degrees.
TEST_F(DrawsTest, RingAutoRotateAddsTheZAxis) {
    numbered(Type::kRing, 4, 1, 1);
    setBlock(Offset::kAutoRotate, {1});
    setBlock(Offset::kZAxis, {10});
    std::set<long> quarters;
    for (const auto& o : step(emitter(), 40)) {
        const double q = (o.seed.rotation - 10 * kPi / 180) / (kPi / 2);
        EXPECT_NEAR(q, std::round(q), 1e-9);
        quarters.insert(std::lround(q));
    }
    EXPECT_EQ(quarters, (std::set<long>{0, 1, 2, 3}));
}

TEST_F(DrawsTest, DiskWithoutAutoRotateKeepsTheRotation) {
    setBlock(Offset::kType, {double(Type::kDisk)});
    for (const auto& o : step(emitter(), 5)) EXPECT_EQ(o.seed.rotation, 0.0);
}

}  // namespace

// Where the transporter shapes put their points, as offsets from the block's centre ("Width",
// "Height" and "Depth" at their default 500 unless a case says otherwise).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "transporter_fixture.h"

namespace {

using namespace TransporterTest;

constexpr int kMany = 400;
using Points = std::set<std::vector<double>>;

// Rounds to 1e-6 so that points computed through trigonometry compare equal inside a set, and
// adding 0.0 turns a -0.0 into +0.0 so that failure output shows 0 rather than -0.
double rounded(double v) { return std::round(v * 1e6) / 1e6 + 0.0; }

// The shape hash as the block defines it: index term i + di, seed term s + S + ds.
double hash(double i, double seedTerm) {
    // Both terms are moved by 0.5 before they are weighted, so index 0 with seed term 0 still
    // feeds a nonzero argument to sin.
    const double v = std::sin((i + 0.5) * 12.9898 + (seedTerm + 0.5) * 78.233) * 43758.5453;
    // Keeps only the fractional part, so the draw lies in [0, 1) even when v is negative.
    return v - std::floor(v);
}

class ShapesTest : public TransporterFixture {
protected:
    // Sets the type, switches " Use Number" on and sets the counts per axis; the values are read
    // when the next points() or transporter() call creates the shape in a fresh command.
    void numbered(int type, int nx, int ny, int nz) {
        setBlock(Block::kType, {double(type)});
        setBlock(Block::kUseNumber, {1.0});
        setBlock(Block::kNumberX, {double(nx)});
        setBlock(Block::kNumberY, {double(ny)});
        setBlock(Block::kNumberZ, {double(nz)});
    }
    void sizes(double w, double h, double d) {
        setBlock(Block::kWidth, {w});
        setBlock(Block::kHeight, {h});
        setBlock(Block::kDepth, {d});
    }
    // The distinct points, rounded to 1e-6.
    Points distinct(int n = kMany) {
        // With kMany indices, a numbered shape whose cells repeat collapses to its set of cells,
        // which is what the point-set cases compare against.
        Points result;
        for (const Vector3& p : points(n)) result.insert({rounded(p.x), rounded(p.y), rounded(p.z)});
        return result;
    }
};

struct PointSetCase {
    const char* name;
    int type;
    int nx, ny, nz;
    Points want;
};

// Types 6 and 14 are given as raw numbers and must fall back to a single point at the centre;
// LineOfThree runs along the diagonal because all three sizes are 500, and
// DiskRingsFromTheCentreToTheRim has 3 rings x 4 spokes, where ring 0 collapses to the centre,
// giving 1 + 4 + 4 = 9 points.
const PointSetCase kPointSets[] = {
    {"Point", Type::kPoint, 3, 3, 3, {{0, 0, 0}}},
    {"SeparatorIsAPoint", 6, 3, 3, 3, {{0, 0, 0}}},
    {"TypeBeyondTheItemsIsAPoint", 14, 3, 3, 3, {{0, 0, 0}}},
    {"LineOfThree", Type::kLine, 3, 1, 1, {{-250, -250, -250}, {0, 0, 0}, {250, 250, 250}}},
    {"LineOfOneAtItsStart", Type::kLine, 1, 1, 1, {{-250, -250, -250}}},
    {"PlaneOfOneColumnOnItsLeftEdge", Type::kPlane, 1, 2, 1, {{-250, -250, 0}, {-250, 250, 0}}},
    {"CuboidCorners",
     Type::kCuboid,
     2, 2, 2,
     {{-250, -250, -250}, {250, -250, -250}, {-250, 250, -250}, {250, 250, -250},
      {-250, -250, 250}, {250, -250, 250}, {-250, 250, 250}, {250, 250, 250}}},
    {"DiskRingsFromTheCentreToTheRim",
     Type::kDisk,
     3, 4, 1,
     {{0, 0, 0}, {125, 0, 0}, {0, 125, 0}, {-125, 0, 0}, {0, -125, 0},
      {250, 0, 0}, {0, 250, 0}, {-250, 0, 0}, {0, -250, 0}}},
    {"DiskOfOneRingOnItsRim", Type::kDisk, 1, 2, 1, {{250, 0, 0}, {-250, 0, 0}}},
    {"RingOfFourQuarterTurns", Type::kRing, 4, 1, 1, {{250, 0, 0}, {0, 250, 0}, {-250, 0, 0}, {0, -250, 0}}},
    {"SphereOfOneShellPolesAndEquator",
     Type::kSphere,
     1, 4, 3,
     {{0, 0, 250}, {0, 0, -250}, {250, 0, 0}, {0, 250, 0}, {-250, 0, 0}, {0, -250, 0}}},
    {"SphereOfTwoShellsOneBandAtThePole", Type::kSphere, 2, 4, 1, {{0, 0, 0}, {0, 0, 250}}},
    {"SphereSurfacePolesAndEquator",
     Type::kSphereSurface,
     7, 4, 3,
     {{0, 0, 250}, {0, 0, -250}, {250, 0, 0}, {0, 250, 0}, {-250, 0, 0}, {0, -250, 0}}},
    {"SphereSurfaceOfOneBandAtThePole", Type::kSphereSurface, 1, 5, 1, {{0, 0, 250}}},
};

class PointSetTest : public ShapesTest, public ::testing::WithParamInterface<PointSetCase> {};

TEST_P(PointSetTest, NumberedPointsHitTheirSet) {
    const PointSetCase& c = GetParam();
    numbered(c.type, c.nx, c.ny, c.nz);
    EXPECT_EQ(distinct(), c.want);
}

// The case names become the test names, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Shapes, PointSetTest, ::testing::ValuesIn(kPointSets),
                         [](const auto& info) { return std::string(info.param.name); });

// Odd rows of a 3 x 2 plane shifted by half a column: 0.25, 0.75 and 1.25 of the width.
TEST_F(ShapesTest, PlaneOddRowsShiftByTheOffset) {
    // Columns sit at -250, 0 and 250; an offset of 50 moves row 1 by half the spacing of 250, to
    // -125, 125 and 375, the last past the right edge.
    numbered(Type::kPlane, 3, 2, 1);
    setBlock(Block::kEvenRowOffset, {50.0});
    EXPECT_EQ(distinct(), (Points{{-250, -250, 0}, {0, -250, 0}, {250, -250, 0},
                                  {-125, 250, 0}, {125, 250, 0}, {375, 250, 0}}));
}

// Ring 1 of a disk turned by a quarter of a spoke: 45 degrees more on that ring.
TEST_F(ShapesTest, DiskOddRingsTurnByTheOffset) {
    // Ring 1 of radius 250 has two spokes at 0 and 180 degrees; offset 25 turns them by 45 degrees
    // to (d, d) and (-d, -d), with d = 250 * sqrt(0.5), about 176.776695.
    numbered(Type::kDisk, 2, 2, 1);
    setBlock(Block::kEvenRowOffset, {25.0});
    sizes(500, 500, 0);
    const double d = rounded(250 * std::sqrt(0.5));
    EXPECT_EQ(distinct(), (Points{{0, 0, 0}, {d, d, 0}, {-d, -d, 0}}));
}

struct InsideCase {
    const char* name;
    int type;
    std::function<bool(const Vector3&)> holds;
};

// Sizes W 500, H 300, D 100 without numbers; alignments at their default 50 %.
const InsideCase kInside[] = {
    {"LineOnItsSegment", Type::kLine,
     [](const Vector3& p) { return std::fabs(p.y - 0.6 * p.x) < 1e-9 && std::fabs(p.z - 0.2 * p.x) < 1e-9 && std::fabs(p.x) <= 250; }},
    {"PlaneInItsRectangle", Type::kPlane,
     [](const Vector3& p) { return std::fabs(p.x) <= 250 && std::fabs(p.y) <= 150 && p.z == 0; }},
    {"DiskInItsEllipse", Type::kDisk,
     [](const Vector3& p) { return p.x * p.x / 62500 + p.y * p.y / 22500 <= 1 + 1e-12 && p.z == 0; }},
    {"RingOnItsEllipse", Type::kRing,
     [](const Vector3& p) { return std::fabs(p.x * p.x / 62500 + p.y * p.y / 22500 - 1) < 1e-9 && p.z == 0; }},
    {"CuboidInItsBox", Type::kCuboid,
     [](const Vector3& p) { return std::fabs(p.x) <= 250 && std::fabs(p.y) <= 150 && std::fabs(p.z) <= 50; }},
    {"SphereInItsEllipsoid", Type::kSphere,
     [](const Vector3& p) { return p.x * p.x / 62500 + p.y * p.y / 22500 + p.z * p.z / 2500 <= 1 + 1e-12; }},
    {"SphereSurfaceOnItsEllipsoid", Type::kSphereSurface,
     [](const Vector3& p) { return std::fabs(p.x * p.x / 62500 + p.y * p.y / 22500 + p.z * p.z / 2500 - 1) < 1e-9; }},
};

class InsideTest : public ShapesTest, public ::testing::WithParamInterface<InsideCase> {};

// Without " Use Number" the shape draws random points; each must satisfy the case's predicate, and
// more than 360 of 400 (90 %) must be distinct.
TEST_P(InsideTest, RandomPointsStayOnTheShapeAndDiffer) {
    setBlock(Block::kType, {double(GetParam().type)});
    sizes(500, 300, 100);
    const std::vector<Vector3> all = points(kMany);
    for (const Vector3& p : all) EXPECT_TRUE(GetParam().holds(p)) << p.x << " " << p.y << " " << p.z;
    EXPECT_GT(distinct().size(), std::size_t(kMany * 9 / 10));
}

INSTANTIATE_TEST_SUITE_P(Shapes, InsideTest, ::testing::ValuesIn(kInside),
                         [](const auto& info) { return std::string(info.param.name); });

// The draws of each shape, read through sizes of 1 with the alignment at 0 or the middle.
class DrawsTest : public ShapesTest {
protected:
    // Sizes of 1 with alignment 0 make a coordinate equal to the raw draw (Line x is hash(...)),
    // while a centred draw reads as hash(...) - 0.5.
    void SetUp() override {
        ShapesTest::SetUp();
        sizes(1, 1, 1);
        setBlock(Block::kAlignmentX, {0});
        setBlock(Block::kAlignmentY, {0});
        setBlock(Block::kAlignmentZ, {0});
        setBlock(Block::kSeed, {7});
    }
};

TEST_F(DrawsTest, LineDrawsOnTheSeedPlusTheBlockSeed) {
    setBlock(Block::kType, {double(Type::kLine)});
    const std::vector<Vector3> got = points(5, 3);
    // Seed argument 3 plus block seed 7 gives the seed term 10.
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(got[std::size_t(i)].x, hash(i, 3 + 7)) << i;
}

// The second draw of the Plane is salted on the index, the Cuboid's on the seed.
TEST_F(DrawsTest, PlaneSaltsTheIndexCuboidTheSeed) {
    setBlock(Block::kType, {double(Type::kPlane)});
    std::vector<Vector3> got = points(5, 3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(got[std::size_t(i)].x, hash(i, 10) - 0.5) << i;
        // The Plane salts its y draw by adding 0.25 to the index term.
        EXPECT_DOUBLE_EQ(got[std::size_t(i)].y, hash(i + 0.25, 10) - 0.5) << i;
    }
    setBlock(Block::kType, {double(Type::kCuboid)});
    got = points(5, 3);
    for (int i = 0; i < 5; ++i) {
        // The Cuboid salts its draws on the seed term instead, by 0.25 for y and 0.33 for z.
        EXPECT_DOUBLE_EQ(got[std::size_t(i)].y, hash(i, 10.25) - 0.5) << i;
        EXPECT_DOUBLE_EQ(got[std::size_t(i)].z, hash(i, 10.33) - 0.5) << i;
    }
}

// For each of the seven drawn types, block seed 8 with argument 0 must match block seed 0 with
// argument 8, and argument 9 must differ.
TEST_F(DrawsTest, BlockSeedAndSeedArgumentAreInterchangeable) {
    for (int type : {Type::kLine, Type::kPlane, Type::kDisk, Type::kRing, Type::kCuboid, Type::kSphere,
                     Type::kSphereSurface}) {
        SCOPED_TRACE(type);
        setBlock(Block::kType, {double(type)});
        setBlock(Block::kSeed, {8});
        const std::vector<Vector3> a = points(20, 0);
        setBlock(Block::kSeed, {0});
        EXPECT_EQ(points(20, 8), a);
        EXPECT_NE(points(20, 9), a);
    }
}

// Indices past 2^31 keep distinct points: the index term is the 64-bit index itself.
TEST_F(DrawsTest, IndicesBeyondIntKeepTheirOwnDraws) {
    setBlock(Block::kType, {double(Type::kLine)});
    Common::Transporter& t = transporter();
    // 3000000000 still fits in 32 unsigned bits but becomes negative as an int, so all three
    // indices would map to different draws if they were truncated.
    for (long long index : {(1LL << 32) + 5, (1LL << 40) + 3, 3000000000LL}) {
        Vector3 p;
        ASSERT_EQ(t.generate(index, 0, p), 0);
        EXPECT_DOUBLE_EQ(p.x, hash(double(index), 7)) << index;
        EXPECT_NE(p.x, hash(double(static_cast<int>(index & 0xffffffff)), 7)) << index;
    }
}

// The seed sum is taken in double: no int overflow at the ends of the range.
TEST_F(DrawsTest, ExtremeSeedsSumWithoutOverflow) {
    setBlock(Block::kType, {double(Type::kLine)});
    setBlock(Block::kSeed, {1000000});
    Common::Transporter& t = transporter();
    Vector3 p;
    // 2147483647 + 1000000 would overflow int; the expected value is summed in double.
    ASSERT_EQ(t.generate(1, 2147483647, p), 0);
    EXPECT_DOUBLE_EQ(p.x, hash(1, 2147483647.0 + 1000000.0));
}

// Axes (0, 0, 90 degrees) turn e.x onto (0, 1, 0) and e.y onto (-1, 0, 0).
TEST_F(ShapesTest, AxesTurnTheFrame) {
    setBlock(Block::kZAxis, {90});
    // With alignment X at 0 the line runs from 0 to 500 along e.x, which the 90-degree turn places
    // on the y axis.
    numbered(Type::kLine, 2, 1, 1);
    sizes(500, 0, 0);
    setBlock(Block::kAlignmentX, {0});
    const Points line = distinct();
    EXPECT_EQ(line, (Points{{0, 0, 0}, {0, 500, 0}}));

    // The Z axis stays at 90; the column of height 500 at y = -250 and 250 turns onto x = 250 and
    // -250.
    numbered(Type::kPlane, 1, 2, 1);
    sizes(0, 500, 0);
    EXPECT_EQ(distinct(), (Points{{250, 0, 0}, {-250, 0, 0}}));
}

TEST_F(ShapesTest, UpdateFollowsAnimatedParameters) {
    numbered(Type::kLine, 2, 1, 1);
    sizes(500, 0, 0);
    setBlock(Block::kAlignmentX, {0});
    animate(kEmitter + Block::kZAxis, {{0.0, {0.0}}, {1.0, {90.0}}});
    animate(kEmitter + Block::kWidth, {{0.0, {500.0}}, {1.0, {100.0}}});
    Common::Transporter& t = transporter();
    // One transporter is updated to both times, so update must re-read the animated axis and
    // width; the point with the largest x + y among 50 is the line's far end: (500, 0, 0) at 0,
    // then width 100 turned 90 degrees to (0, 100, 0) at 1.
    for (const auto& [time, want] : {std::pair{0.0, Vector3(500, 0, 0)}, std::pair{1.0, Vector3(0, 100, 0)}}) {
        ASSERT_EQ(t.update(time, sp), 0);
        Vector3 far;
        for (long long i = 0; i < 50; ++i) {
            Vector3 p;
            ASSERT_EQ(t.generate(i, 0, p), 0);
            if (p.x + p.y > far.x + far.y) far = p;
        }
        EXPECT_NEAR(far.x, want.x, 1e-9) << time;
        EXPECT_NEAR(far.y, want.y, 1e-9) << time;
    }
}

TEST_F(ShapesTest, UnreadableTypeLeavesAnUninitialisedPoint) {
    setBlock(Block::kType, {double(Type::kRing)});
    startCommand();
    // Fails the first stream lookup, the one that reads " Type".
    host.faults().failCall(Sim::Call::GetNewEffectStreamByIndex, 1, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(Common::Transporter::create(kPluginId, scope->inData(), *suites, handle, kEmitter, shape),
              PF_Err_OUT_OF_MEMORY);
    // create still hands back a shape even though it returns the error, and the type check below
    // shows that shape is a PointTransporter.
    ASSERT_TRUE(shape);
    EXPECT_NE(dynamic_cast<Common::PointTransporter*>(shape.get()), nullptr);
}

TEST_F(ShapesTest, FailedBindingIsReturned) {
    setBlock(Block::kType, {double(Type::kSphere)});
    startCommand();
    // The type, the three axes, the seed and " Use Number" bind first.
    host.faults().failCall(Sim::Call::GetNewEffectStreamByIndex, 7, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(Common::Transporter::create(kPluginId, scope->inData(), *suites, handle, kEmitter, shape),
              PF_Err_OUT_OF_MEMORY);
}

}  // namespace

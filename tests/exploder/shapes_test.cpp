// Where the exploder's source shapes release the sprites of one explosion ("Width",
// "Height" and "Depth" at their default 500 unless a case says otherwise).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "exploder_fixture.h"

namespace {

using namespace ExploderTest;
namespace Type = Common::ExploderType;

constexpr int kMany = 400;

class ShapesTest : public ExploderFixture {
protected:
    void numbered(int type, int nx, int ny, int nz) {
        setBlock(Block::kType, {double(type)});
        setBlock(Block::kUseNumber, {1.0});
        setBlock(Block::kNumberX, {double(nx)});
        setBlock(Block::kNumberY, {double(ny)});
        setBlock(Block::kNumberZ, {double(nz)});
    }
    // The distinct placements, rounded to 1e-6.
    std::set<std::vector<double>> distinct(int n = kMany) {
        std::set<std::vector<double>> result;
        for (const Vector3& p : placements(n)) result.insert({round(p.x), round(p.y), round(p.z)});
        return result;
    }
    static double round(double v) { return std::round(v * 1e6) / 1e6 + 0.0; }
};

using Points = std::set<std::vector<double>>;

// Row 1 of a 3 x 2 plane shifted by half a column: 0.25, 0.75 and 1.25 of the width.
TEST_F(ShapesTest, PlaneOddRowsShiftByTheOffset) {
    numbered(Type::kPlane, 3, 2, 1);
    setBlock(Block::kEvenRowOffset, {50.0});
    EXPECT_EQ(distinct(), (Points{{-250, -250, 0}, {0, -250, 0}, {250, -250, 0},
                                  {-125, 250, 0}, {125, 250, 0}, {375, 250, 0}}));
}

TEST_F(ShapesTest, CuboidCornersAndTheMinusFaceOfOne) {
    numbered(Type::kCuboid, 2, 2, 2);
    EXPECT_EQ(distinct().size(), 8u);
    for (const auto& p : distinct()) {
        for (double v : p) EXPECT_EQ(std::fabs(v), 250.0);
    }
    numbered(Type::kCuboid, 1, 1, 1);
    EXPECT_EQ(distinct(), (Points{{-250, -250, -250}}));
}

TEST_F(ShapesTest, LineOfThreeNumberedPoints) {
    numbered(Type::kLine, 3, 1, 1);
    EXPECT_EQ(distinct(), (Points{{-250, -250, -250}, {0, 0, 0}, {250, 250, 250}}));
}

TEST_F(ShapesTest, RingOfOneAtAngleZero) {
    numbered(Type::kRing, 1, 1, 1);
    EXPECT_EQ(distinct(), (Points{{250, 0, 0}}));
}

// Rings at q = 0, 0.5 and 1, chosen 1 : 3 : 5 by area.
TEST_F(ShapesTest, DiskRingsChosenByArea) {
    numbered(Type::kDisk, 3, 4, 1);
    std::map<double, int> byRadius;
    const int n = 9000;
    for (const Vector3& p : placements(n)) ++byRadius[round(std::hypot(p.x, p.y))];
    ASSERT_EQ(byRadius.size(), 3u);
    EXPECT_NEAR(byRadius[0.0] / double(n), 1.0 / 9, 0.02);
    EXPECT_NEAR(byRadius[125.0] / double(n), 3.0 / 9, 0.02);
    EXPECT_NEAR(byRadius[250.0] / double(n), 5.0 / 9, 0.02);
}

// Three bands: the poles and the equator, a quarter, a half and a quarter of the sprites.
TEST_F(ShapesTest, SphereBandsAtPolesAndEquator) {
    numbered(Type::kSphereSurface, 1, 4, 3);
    std::map<double, int> byHeight;
    const int n = 4000;
    for (const Vector3& p : placements(n)) ++byHeight[round(p.z)];
    ASSERT_EQ(byHeight.size(), 3u);
    EXPECT_NEAR(byHeight[250.0] / double(n), 0.25, 0.03);
    EXPECT_NEAR(byHeight[0.0] / double(n), 0.5, 0.03);
    EXPECT_NEAR(byHeight[-250.0] / double(n), 0.25, 0.03);
}

TEST_F(ShapesTest, SphereOfOneShellLiesOnItsSurface) {
    numbered(Type::kSphere, 1, 10, 10);
    for (const Vector3& p : placements(kMany)) {
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 250.0, 1e-9);
    }
}

TEST_F(ShapesTest, PointFacesDownTheZAxis) {
    setBlock(Block::kType, {double(Type::kPoint)});
    Common::Exploder& e = exploder();
    std::vector<Common::SpriteSeedWithM> out(3);
    ASSERT_EQ(e.generate(0.0, 3, 0, {}, sp, {}, out), 0);
    for (const auto& o : out) {
        EXPECT_EQ(Orvane::transformPoint(o.matrix, Vector3()), Vector3());
        EXPECT_EQ(o.direction, Vector3(0, 0, -1));
    }
}

// A corner at the fractions (0, 0, 0) faces -x: every distance is 0.5 and x wins the tie.
TEST_F(ShapesTest, CuboidAutoOrientFacesTheDominantFace) {
    numbered(Type::kCuboid, 2, 2, 2);
    setBlock(Block::kAutoOrient, {1.0});
    Common::Exploder& e = exploder();
    std::vector<Common::SpriteSeedWithM> out(kMany);
    ASSERT_EQ(e.generate(0.0, kMany, 0, {}, sp, {}, out), 0);
    for (const auto& o : out) {
        const Vector3 p = Orvane::transformPoint(o.matrix, Vector3());
        EXPECT_EQ(o.direction, Vector3(p.x < 0 ? -1.0 : 1.0, 0, 0));
    }
}

TEST_F(ShapesTest, ScaleZeroKeepsAFiniteTransform) {
    numbered(Type::kPlane, 3, 3, 1);
    setBlock(Block::kScale, {0.0});
    // The anchor and position sit at the centre: the shape shrinks onto it.
    for (const Vector3& p : placements(20)) EXPECT_NEAR(p.x, kCentre, 1e-3);
}

TEST_F(ShapesTest, MissingSourcesMakeNoSprites) {
    for (int type : {Type::kPath, Type::kTextLayer, Type::kLayer}) {
        SCOPED_TRACE(type);
        setBlock(Block::kType, {double(type)});
        Common::Exploder& e = exploder();
        std::vector<Common::SpriteSeedWithM> out(3);
        EXPECT_EQ(e.generate(0.0, 3, 0, {}, sp, {}, out), 0);
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace

// The factories: which layout each "Repeater Type" builds, with which axes.
#include <gtest/gtest.h>

#include <typeinfo>

#include "Sprite/SpriteCircleRepeater.h"
#include "Sprite/SpriteCurveRepeater.h"
#include "Sprite/SpriteGridRepeater.h"
#include "Sprite/SpriteLayerRepeater.h"
#include "Sprite/SpriteLineRepeater.h"
#include "Sprite/SpritePathRepeater.h"
#include "Sprite/SpritePointRepeater.h"
#include "Sprite/SpritePolygonRepeater.h"
#include "Sprite/SpriteRectangleRepeater.h"
#include "Sprite/SpriteSampledRepeater.h"
#include "Sprite/SpriteSpiralRepeater.h"
#include "Sprite/SpriteTextLayerRepeater.h"
#include "generator_fixture.h"

namespace {

using namespace MoleculeRepeaterTest;

// The layouts a factory can build. The first eleven are matched by cast in kindOf. The last five
// are matched by exact type.
enum class Built {
    Point, Line, Curve, Circle, Polygon, Rectangle, Spiral, Grid, Path, TextLayer, Layer,
    Plane, Disk, Cuboid, Sphere, SphereSurface
};

// One factory case. name becomes the test name, type is the value written to "Repeater Type",
// built is the layout expected and axes is the expected axisCount().
struct FactoryTypeCase {
    const char* name;
    double type;
    Built built;
    int axes;
};

class FactoryTest : public GeneratorFixture, public testing::WithParamInterface<FactoryTypeCase> {};

// Tries each layout in a fixed order and returns the first match. A layout derived from another
// must therefore be asked before its base.
Built kindOf(const Common::SpriteRepeater& r) {
    if (dynamic_cast<const Common::SpritePointRepeater*>(&r)) return Built::Point;
    if (dynamic_cast<const Common::SpriteLineRepeater*>(&r)) return Built::Line;
    if (dynamic_cast<const Common::SpriteCurveRepeater*>(&r)) return Built::Curve;
    if (dynamic_cast<const Common::SpriteCircleRepeater*>(&r)) return Built::Circle;
    if (dynamic_cast<const Common::SpritePolygonRepeater*>(&r)) return Built::Polygon;
    if (dynamic_cast<const Common::SpriteRectangleRepeater*>(&r)) return Built::Rectangle;
    if (dynamic_cast<const Common::SpriteSpiralRepeater*>(&r)) return Built::Spiral;
    // The Layer layout is a Grid: asked first.
    if (dynamic_cast<const Common::SpriteLayerRepeater*>(&r)) return Built::Layer;
    if (dynamic_cast<const Common::SpriteGridRepeater*>(&r)) return Built::Grid;
    if (dynamic_cast<const Common::SpritePathRepeater*>(&r)) return Built::Path;
    if (dynamic_cast<const Common::SpriteTextLayerRepeater*>(&r)) return Built::TextLayer;
    // These five compare exact types with typeid, so a class derived from one of them would not
    // match here.
    if (typeid(r) == typeid(Common::SpritePlaneRepeater)) return Built::Plane;
    if (typeid(r) == typeid(Common::SpriteDiskRepeater)) return Built::Disk;
    if (typeid(r) == typeid(Common::SpriteCuboidRepeater)) return Built::Cuboid;
    if (typeid(r) == typeid(Common::SpriteSphereRepeater)) return Built::Sphere;
    // Anything left unmatched fails this check and is still reported as SphereSurface. The
    // caller's comparison then fails too, naming the case.
    EXPECT_EQ(typeid(r), typeid(Common::SpriteSphereSurfaceRepeater));
    return Built::SphereSurface;
}

// Two X instances let every layout with its own positions produce output, so an empty result
// singles out the source-driven layouts.
TEST_P(FactoryTest, BuildsTheLayoutOfTheType) {
    const FactoryTypeCase& c = GetParam();
    set(kType, {c.type});
    set(kNumberX, {2});
    const Common::GeneratedSprites sprites = generate();
    // Fatal, because the checks below dereference the repeater.
    ASSERT_TRUE(repeater);
    EXPECT_EQ(kindOf(*repeater), c.built);
    EXPECT_EQ(repeater->axisCount(), c.axes);
    EXPECT_TRUE(repeater->hasChild());
    // Layouts over the render's sources have none here; the others place their instances.
    const bool sourceless = c.built == Built::Path || c.built == Built::TextLayer || c.built == Built::Layer;
    EXPECT_EQ(sprites.empty(), sourceless);
}

// The per-axis parameters are bound by axis count: Y from 2, Z from 3.
TEST_P(FactoryTest, BindsThePerAxisParametersOfItsAxes) {
    // Only the type is set, so each layout binds with its default counts.
    const FactoryTypeCase& c = GetParam();
    set(kType, {c.type});
    startCommand();
    // Logs are cleared after the command starts, so readTimes sees only the reads made while
    // create binds the group.
    host.projectServices().clearLogs();
    standAlone();
    for (int offset : std::initializer_list<int>{kDelay, kDelayX, kOrderX, kTransitionX + Transition::kScale}) {
        EXPECT_FALSE(readTimes(offset).empty()) << offset;
    }
    // Y parameters are read only by layouts with at least two axes (Circle, Grid, Layer). Z
    // parameters, below, are read only by the three-axis Grid and Layer.
    for (int offset : std::initializer_list<int>{kDelayY, kOrderY, kTransitionY + Transition::kScale}) {
        EXPECT_EQ(readTimes(offset).empty(), c.axes < 2) << offset;
    }
    for (int offset : std::initializer_list<int>{kDelayZ, kOrderZ, kTransitionZ + Transition::kScale}) {
        EXPECT_EQ(readTimes(offset).empty(), c.axes < 3) << offset;
    }
    // The stand-alone form always has a child, so orientation X stays unread for every type.
    EXPECT_TRUE(readTimes(kScatterOrientationX).empty());
}

// gtest prints a case by its name instead of dumping its bytes.
void PrintTo(const FactoryTypeCase& c, std::ostream* os) { *os << c.name; }

// Values 1 to 20 select the layouts. The separators 2, 11, 14 and 17, and the out-of-range 0, 21,
// -3 and 1e30, all fall back to a one-axis Point.
INSTANTIATE_TEST_SUITE_P(
    Types, FactoryTest,
    testing::Values(FactoryTypeCase{"Point", 1, Built::Point, 1}, FactoryTypeCase{"Separator2", 2, Built::Point, 1},
                    FactoryTypeCase{"Line", 3, Built::Line, 1}, FactoryTypeCase{"Curve", 4, Built::Curve, 1},
                    FactoryTypeCase{"Circle", 5, Built::Circle, 2}, FactoryTypeCase{"Spiral", 6, Built::Spiral, 1},
                    FactoryTypeCase{"Polygon", 7, Built::Polygon, 1},
                    FactoryTypeCase{"Rectangle", 8, Built::Rectangle, 1}, FactoryTypeCase{"Path", 9, Built::Path, 1},
                    FactoryTypeCase{"TextLayer", 10, Built::TextLayer, 1},
                    FactoryTypeCase{"Separator11", 11, Built::Point, 1}, FactoryTypeCase{"Grid", 12, Built::Grid, 3},
                    FactoryTypeCase{"Layer", 13, Built::Layer, 3}, FactoryTypeCase{"Separator14", 14, Built::Point, 1},
                    FactoryTypeCase{"Plane", 15, Built::Plane, 1}, FactoryTypeCase{"Disk", 16, Built::Disk, 1},
                    FactoryTypeCase{"Separator17", 17, Built::Point, 1},
                    FactoryTypeCase{"Cuboid", 18, Built::Cuboid, 1}, FactoryTypeCase{"Sphere", 19, Built::Sphere, 1},
                    FactoryTypeCase{"SphereSurface", 20, Built::SphereSurface, 1},
                    FactoryTypeCase{"Zero", 0, Built::Point, 1}, FactoryTypeCase{"Beyond", 21, Built::Point, 1},
                    FactoryTypeCase{"Negative", -3, Built::Point, 1}, FactoryTypeCase{"Huge", 1e30, Built::Point, 1}),
    [](const testing::TestParamInfo<FactoryTypeCase>& info) { return std::string(info.param.name); });

// Without an effect the type cannot be read: a Point, never initialised, and the host's error.
TEST_F(GeneratorFixture, UnreadableTypeGivesAnUninitialisedPoint) {
    startCommand();
    std::shared_ptr<Common::SpriteGenerator> out;
    // A null effect handle is passed where standAlone passes the fixture's handle. The factory
    // reports an error yet still hands back a Point repeater.
    const int err = Common::SpriteRepeater::create(kPluginId, scope->inData(), *suites, {kCentre, kCentre}, nullptr,
                                                   child, out);
    EXPECT_NE(err, 0);
    EXPECT_NE(dynamic_cast<Common::SpritePointRepeater*>(out.get()), nullptr);
}

}  // namespace

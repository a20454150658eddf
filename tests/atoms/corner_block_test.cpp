// The drawer blocks the Quadrangle and Triangle atoms fill, flat and in Texture Z, seen
// through recording drawers: corners spread about their mean, the stroke width, and what
// draws nothing.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "Atom/QuadrangleAtom.h"
#include "Atom/QuadrangleAtomParams.h"
#include "Atom/TriangleAtom.h"
#include "Atom/TriangleAtomParams.h"
#include "atom_fixture.h"
#include "block_recorder.h"

namespace {

using namespace AtomTesting;
using Point = Orvane::Vector2<double>;

struct Quadrangle {
    using Atom = QuadrangleAtom::Atom;
    using Param = QuadrangleAtom::Param;
    static constexpr const char* kMatchName = "OrvaneQuadrangleAtom";
    static std::vector<Sim::Param> params() { return TestSupport::quadrangleAtomParams(); }
    // The stand-in's corners, layer pixels: mean (40, 30).
    static constexpr std::array<Point, 4> kCorners = {Point(20, 20), Point(60, 20), Point(60, 40), Point(20, 40)};
};

struct Triangle {
    using Atom = TriangleAtom::Atom;
    using Param = TriangleAtom::Param;
    static constexpr const char* kMatchName = "OrvaneTriangleAtom";
    static std::vector<Sim::Param> params() { return TestSupport::triangleAtomParams(); }
    // Mean (40, 100 / 3).
    static constexpr std::array<Point, 3> kCorners = {Point(40, 20), Point(20, 40), Point(60, 40)};
};

// Typed on a shape; the block type is taken from the atom's `parameters` member, so the recorder
// logs exactly what the atom fills.
template <typename Shape>
class CornerBlockTest : public AtomTest {
protected:
    using Block = std::remove_reference_t<decltype(std::declval<typename Shape::Atom>().parameters)>;
    using P = typename Shape::Param;
    // The corner count: 4 or 3.
    static constexpr int N = static_cast<int>(Shape::kCorners.size());

    void SetUp() override {
        AtomTest::SetUp();
        plainRender(sp);
        // The effect stays applied for the whole test, so parameters set on it carry over between
        // cases.
        effect = &applyStandIn(layer, Shape::kMatchName, Shape::params());
    }

    // The handle is bound again here, so parameters set before this call are the ones init reads.
    std::unique_ptr<typename Shape::Atom> initAtom() {
        handleFor(*effect);
        auto atom = std::make_unique<typename Shape::Atom>(
            kPluginId, inData(), suites, handle,
            typename Shape::Atom::Drawers{drawers.flat("flat"), drawers.texture("texture")});
        EXPECT_EQ(atom->init(), PF_Err_NONE);
        return atom;
    }
    // Returns the name of the drawer called since `before`; the tests read an empty name as
    // nothing drawn.
    std::string drawOnce(typename Shape::Atom& atom, const Common::TransformParameters& tp) {
        const std::size_t before = drawers.calls.size();
        EXPECT_EQ(atom.draw(0.0, {}, tp, neutralColours(), sp), PF_Err_NONE);
        return drawers.calledSince(before);
    }
    // (40, 30) for the quadrangle and (40, 100/3) for the triangle.
    static Point mean() {
        Point sum;
        for (const Point& p : Shape::kCorners) sum += p;
        return sum / static_cast<double>(N);
    }
    // The stand-in's corners spread about their mean by k, then shifted by offset.
    void expectCorners(const Block& b, double k, Point offset = {}) {
        const Point c = mean();
        for (int i = 0; i < N; ++i) {
            SCOPED_TRACE("corner " + std::to_string(i));
            // For example, quadrangle corner (20, 20) with k 2 gives (−20, −10) · 2 + (40, 30) =
            // (0, 10).
            const Point expected = (Shape::kCorners[i] - c) * k + c + offset;
            EXPECT_NEAR(b.points[i].x, expected.x, 1e-9);
            EXPECT_NEAR(b.points[i].y, expected.y, 1e-9);
        }
    }

    Sim::EffectInstance* effect = nullptr;
    BlockRecorder<Block> drawers;
    Common::StaticParameters sp;
};

using Shapes = testing::Types<Quadrangle, Triangle>;
class ShapeNames {
public:
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, Quadrangle> ? "Quadrangle" : "Triangle";
    }
};
TYPED_TEST_SUITE(CornerBlockTest, Shapes, ShapeNames);

// A Scale of 200% spreads the corners by 2 at the half resolution. The stroke width is only
// halved, and rotation is handed on unchanged.
TYPED_TEST(CornerBlockTest, ScaleSpreadsTheCornersAboutTheirMeanAndKeepsTheStroke) {
    using P = typename TestFixture::P;
    this->set(*this->effect, P::kScale, {200});
    this->set(*this->effect, P::kStrokeWidth, {10});
    const auto atom = this->initAtom();
    this->sp.downsample = {0.5, 0.5};
    Common::TransformParameters tp = unitTransform();
    tp.rotation = 0.25;
    ASSERT_EQ(this->drawOnce(*atom, tp), "flat");
    const auto& b = this->drawers.last();
    // At half resolution the placed corners are the stand-in's halved.
    const Point c = this->mean() * 0.5;
    for (int i = 0; i < TestFixture::N; ++i) {
        // For example, quadrangle corner (60, 40) halves to (30, 20); about the halved mean (20,
        // 15) it spreads to (40, 25).
        const Point expected = (TypeParam::kCorners[i] * 0.5 - c) * 2.0 + c;
        EXPECT_NEAR(b.points[i].x, expected.x, 1e-9);
        EXPECT_NEAR(b.points[i].y, expected.y, 1e-9);
    }
    // The stroke is halved by the downsample but not widened by the 200% Scale.
    EXPECT_EQ(b.strokeWidth, 10 * 0.5);
    EXPECT_EQ(b.rotation, 0.25);
}

// The graphic scale spreads the corners by its size over |scaleX| (the matrix carries the
// scale itself), and the stroke widens by its size: a mirrored instance keeps a positive
// width.
TYPED_TEST(CornerBlockTest, TheGraphicScaleSpreadsByItsSize) {
    // k is |graphicScale| / |scaleX|: for example, 2 / 4 = 0.5. The flips follow only the signs of
    // scaleX and scaleY, never that of the graphic scale.
    const struct {
        double graphicScale, scaleX, scaleY;
        double k;
        bool flipX, flipY;
    } cases[] = {
        {1, -1, 1, 1, true, false},
        {-2, 1, 1, 2, false, false},
        {-2, 4, -1, 0.5, false, true},
    };
    // One atom serves every case, since only the transform changes.
    const auto atom = this->initAtom();
    for (const auto& c : cases) {
        SCOPED_TRACE("graphic scale " + std::to_string(c.graphicScale) + " scale x " + std::to_string(c.scaleX));
        Common::TransformParameters tp = unitTransform();
        tp.graphicScale = c.graphicScale;
        tp.scaleX = c.scaleX;
        tp.scaleY = c.scaleY;
        ASSERT_EQ(this->drawOnce(*atom, tp), "flat");
        this->expectCorners(this->drawers.last(), c.k);
        // The stroke width of 20 as read is widened by |graphicScale| alone.
        EXPECT_EQ(this->drawers.last().strokeWidth, 20 * std::abs(c.graphicScale));
        EXPECT_EQ(this->drawers.last().flipX, c.flipX);
        EXPECT_EQ(this->drawers.last().flipY, c.flipY);
    }
}

TYPED_TEST(CornerBlockTest, TextureCornersAreLayerPixelsAroundTheCentreAndKeepTheFlips) {
    const auto atom = this->initAtom();
    Common::TransformParameters tp = unitTransform();
    tp.scaleX = -1.0;
    // This flat draw leaves flipX set in the block, so the texture draw below shows whether it
    // writes the flag.
    ASSERT_EQ(this->drawOnce(*atom, tp), "flat");
    ASSERT_TRUE(this->drawers.last().flipX);

    this->sp.downsample = {0.5, 0.25};
    // The offset checked below is minus this centre over the downsample: (−20 / 0.5, −5 / 0.25) =
    // (−40, −20).
    this->sp.downsampledCentre = {20.0, 5.0};
    this->sp.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>();
    tp = unitTransform();
    tp.graphicScale = -2.0;
    // Sprite statics being present is what sends this draw to the texture drawer.
    ASSERT_EQ(this->drawOnce(*atom, tp), "texture");
    const auto& b = this->drawers.last();
    // The texture drawer is handed this very statics object.
    EXPECT_EQ(this->drawers.calls.back().statics, &this->sp);
    this->expectCorners(b, 2.0, Point(-40.0, -20.0));
    EXPECT_EQ(b.strokeWidth, 20 * 2.0);
    EXPECT_TRUE(b.flipX);  // not written on this path
}

// Scale 0, graphic scale 0 or corners all on one point each leave no extent, so no drawer is
// called.
TYPED_TEST(CornerBlockTest, NothingIsDrawnWithoutExtent) {
    using P = typename TestFixture::P;
    const struct {
        const char* name;
        double scale, graphicScale;
        bool together;  // every corner at "Point 1"
    } cases[] = {
        {"scale 0", 0, 1, false},
        {"graphic scale 0", 100, 0, false},
        {"corners together", 100, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        this->set(*this->effect, P::kScale, {c.scale});
        // Point 1 is never moved, and the others are set onto it or back to their own corners.
        for (int i = 1; i < TestFixture::N; ++i) {
            // Corners are put back for the cases not together, because the effect and its earlier
            // settings persist from case to case.
            const Point p = c.together ? TypeParam::kCorners[0] : TypeParam::kCorners[i];
            this->set(*this->effect, P::kFirstPoint + i, {p.x, p.y});
        }
        const auto atom = this->initAtom();
        Common::TransformParameters tp = unitTransform();
        tp.graphicScale = c.graphicScale;
        EXPECT_EQ(this->drawOnce(*atom, tp), "");
    }
}

// Only the largest distance between two corners decides: all but the last together, or
// all on one line, still reach the drawer.
TYPED_TEST(CornerBlockTest, DegenerateCornersWithExtentAreDrawn) {
    using P = typename TestFixture::P;
    for (const bool line : {false, true}) {
        SCOPED_TRACE(line ? "on one line" : "all but the last together");
        for (int i = 0; i < TestFixture::N; ++i) {
            // On a line the corners run along a diagonal 10 pixels apart per step; otherwise all
            // sit at (5, 5) but the last at (9, 5), 4 pixels away.
            const Point p = line ? Point(10.0 * i, 10.0 * i) : i + 1 < TestFixture::N ? Point(5, 5) : Point(9, 5);
            this->set(*this->effect, P::kFirstPoint + i, {p.x, p.y});
        }
        const auto atom = this->initAtom();
        // Any nonzero largest distance is enough for the flat drawer to be called.
        EXPECT_EQ(this->drawOnce(*atom, unitTransform()), "flat");
    }
}

}  // namespace

// The drawer block a Cross atom fills, seen through recording drawers: the cap as read, the
// bars placed like a rectangle's sides, the mirror rule and what draws nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Atom/CrossAtom.h"
#include "atom_fixture.h"
#include "block_recorder.h"
#include "support/test_numbers.h"

namespace {

using namespace AtomTesting;
using CrossParam = CrossAtom::Param;

using TestSupport::kDegree;

class CrossBlockTest : public AtomTest {
protected:
    void SetUp() override {
        AtomTest::SetUp();
        plainRender(sp);
        effect = &applyStandIn(layer, "OrvaneCrossAtom", TestSupport::crossAtomParams());
    }

    // Binds the handle afresh so init reads the current parameter values.
    std::unique_ptr<CrossAtom::Atom> initCross() {
        handleFor(*effect);
        auto atom = std::make_unique<CrossAtom::Atom>(
            kPluginId, inData(), suites, handle, CrossAtom::Drawers{drawers.flat("flat"), drawers.texture("texture")});
        EXPECT_EQ(atom->init(), PF_Err_NONE);
        return atom;
    }
    // Returns the drawer name called during this draw, or an empty name if none.
    std::string drawOnce(CrossAtom::Atom& atom, const Common::TransformParameters& tp) {
        const std::size_t before = drawers.calls.size();
        EXPECT_EQ(atom.draw(0.0, {}, tp, neutralColours(), sp), PF_Err_NONE);
        return drawers.calledSince(before);
    }

    Sim::EffectInstance* effect = nullptr;
    BlockRecorder<CrossAtom::Block> drawers;
    Common::StaticParameters sp;
};

TEST_F(CrossBlockTest, BarsArePlacedAndSizedLikeARectanglesSides) {
    set(*effect, CrossParam::kCap, {2});
    set(*effect, CrossParam::kScale, {50});
    set(*effect, CrossParam::kPhase, {30});
    const auto atom = initCross();
    // The downsample differs per axis, so the block shows which axis each value uses.
    sp.downsample = {0.5, 0.25};
    Common::TransformParameters tp = unitTransform();
    tp.graphicScale = 2.0;
    tp.rotation = 0.25;
    ASSERT_EQ(drawOnce(*atom, tp), "flat");
    const CrossAtom::Block& b = drawers.last();
    EXPECT_EQ(b.capStyle, 2);
    // The Position of (50, 40) is scaled per axis to (25, 10).
    EXPECT_EQ(b.center, Orvane::Vector2<double>(50 * 0.5, 40 * 0.25));
    // Sizes use the x downsample 0.5 times Scale 0.5 times graphic scale 2, so length 100 becomes
    // 50.
    EXPECT_EQ(b.length, 100 * 0.5 * (0.5 * 2.0));
    EXPECT_EQ(b.thickness, 30 * 0.5 * (0.5 * 2.0));
    EXPECT_EQ(b.strokeWidth, 20 * 0.5 * (0.5 * 2.0));
    // Phase 30 in radians plus the rotation handed in.
    EXPECT_EQ(b.angle, 30 * kDegree + 0.25);

    sp.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>();
    ASSERT_EQ(drawOnce(*atom, tp), "texture");
    // On the texture path the downsample drops out, leaving length 100 × 1 = 100.
    EXPECT_EQ(drawers.last().length, 100 * (0.5 * 2.0));
    EXPECT_EQ(drawers.last().thickness, 30 * (0.5 * 2.0));
}

// The cap is handed on as read: the drawer takes 2 as round and anything else as butt.
TEST_F(CrossBlockTest, CapIsHandedOnAsRead) {
    for (const int cap : {1, 2, 3}) {
        SCOPED_TRACE("cap " + std::to_string(cap));
        set(*effect, CrossParam::kCap, {double(cap)});
        const auto atom = initCross();
        ASSERT_EQ(drawOnce(*atom, unitTransform()), "flat");
        EXPECT_EQ(drawers.last().capStyle, cap);
    }
}

// Mirroring in x negates the phase (−30), mirroring in y takes it from 180 (150), and both add 180
// (210).
TEST_F(CrossBlockTest, PhaseIsMirroredWithTheInstance) {
    set(*effect, CrossParam::kPhase, {30});
    const auto atom = initCross();
    const struct { double scaleX, scaleY, degrees; } cases[] = {{-1, 1, -30}, {-1, -1, 210}, {1, -1, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scaleX) + " " + std::to_string(c.scaleY));
        Common::TransformParameters tp = unitTransform();
        tp.scaleX = c.scaleX;
        tp.scaleY = c.scaleY;
        ASSERT_EQ(drawOnce(*atom, tp), "flat");
        EXPECT_NEAR(drawers.last().angle, c.degrees * kDegree, 1e-12);
    }
}

// A negative graphic scale draws nothing here, whereas the corner atoms still draw with one.
TEST_F(CrossBlockTest, NothingIsDrawnWithoutBothLengths) {
    const struct {
        const char* name;
        int index;
        double value, graphicScale;
    } cases[] = {
        {"length 0", CrossParam::kLength, 0, 1},
        {"thickness 0", CrossParam::kThickness, 0, 1},
        {"negative graphic scale", CrossParam::kScale, 100, -1},
    };
    // Length and Thickness are reset first, since an earlier case on the same effect zeroed one of
    // them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(*effect, CrossParam::kLength, {100});
        set(*effect, CrossParam::kThickness, {30});
        set(*effect, c.index, {c.value});
        const auto atom = initCross();
        Common::TransformParameters tp = unitTransform();
        tp.graphicScale = c.graphicScale;
        // An empty name means neither drawer was called.
        EXPECT_EQ(drawOnce(*atom, tp), "");
    }
}

}  // namespace

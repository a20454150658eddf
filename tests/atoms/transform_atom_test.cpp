// The Transform atom on a stand-in "OrvaneTransformAtom" effect: what its children are drawn
// with (time, matrix, instance records) and what it reads once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Atom/TransformAtom.h"
#include "Atom/TransformAtomParams.h"
#include "atom_fixture.h"
#include "sim/faults.h"

namespace {

using namespace AtomTesting;

using Color = Orvane::Color<float>;
using Vector = Orvane::Vector2<double>;

namespace Transform = TransformAtom::Param;

// Each test builds a fresh Transform effect through applyTransform and draws with the fixture's
// sp, while the recording children append one DrawRecord each to log.
class TransformTest : public AtomTest {
protected:
    // The transform on its effect with two recording children, a and b.
    std::unique_ptr<TransformAtom::Atom> initTransform(Sim::EffectInstance& effect, A_Err expected = A_Err_NONE) {
        // handleFor is called for this effect before the constructor takes the fixture's handle.
        handleFor(effect);
        auto atom = std::make_unique<TransformAtom::Atom>(kPluginId, inData(), suites, handle);
        // The atom is returned even when init gives the expected error. The children are attached
        // only after init, so init never sees them.
        EXPECT_EQ(atom->init(), expected);
        // Both children append to the same log, a before b, so a test can read the drawing order
        // from it.
        atom->children = {std::make_shared<RecordingAtom>(suites, "a", log),
                          std::make_shared<RecordingAtom>(suites, "b", log)};
        return atom;
    }
    // The one record of child a after drawing at t with m and the instance records.
    DrawRecord drawnA(TransformAtom::Atom& atom, double t, const Orvane::Matrix3<double>& m,
                      const Common::TransformParameters& tp, const Common::DynamicParameters& dp) {
        // log is emptied first so that only this draw's records count, and one draw must give
        // exactly one record per child.
        log.clear();
        EXPECT_EQ(atom.draw(t, m, tp, dp, sp), PF_Err_NONE);
        EXPECT_EQ(log.size(), 2u);
        // An empty record is returned when nothing was drawn, so a failed size check does not lead
        // to indexing an empty log.
        return log.empty() ? DrawRecord{} : log[0];
    }

    std::vector<DrawRecord> log;
    Common::StaticParameters sp;

    void SetUp() override {
        AtomTest::SetUp();
        // sp starts from plainRender, and single tests then change downsample, zDepth or order on
        // it.
        plainRender(sp);
    }
};

TEST_F(TransformTest, InitReadsMoleculeAndTargetOnce) {
    // Molecule ID is one-based: ID 10 gives moleculeIndex 9 and ID 1 gives 0, while the target is
    // kept as given.
    const struct {
        double moleculeId, target;
        int moleculeIndex, expectedTarget;
    } cases[] = {{1, 2, 0, 2}, {10, 4, 9, 4}, {3, 1, 2, 1}};
    for (const auto& c : cases) {
        Sim::EffectInstance& effect = applyTransform();
        set(effect, Transform::kMoleculeId, {c.moleculeId});
        set(effect, Transform::kTarget, {c.target});
        const auto atom = initTransform(effect);
        EXPECT_EQ(atom->moleculeIndex, c.moleculeIndex);
        EXPECT_EQ(atom->target, c.expectedTarget);
        EXPECT_FALSE(atom->isPure());
        EXPECT_TRUE(atom->streams.empty());
        // The target stream is read exactly once during init, and the empty streams list shows
        // that nothing is kept for later reads.
        EXPECT_EQ(readsOf(effect, Transform::kTarget), 1);
    }
}

TEST_F(TransformTest, FailedReadsEndInit) {
    // Init reads in a fixed order and stops at the first failure, so fields read later keep their
    // starting values. Failing read 1 leaves moleculeIndex -1 and target 0. Read 2 fails after the
    // default ID has given index 0. Reads 3 and 16 fail after the default target 2 is stored.
    const struct {
        int failingRead;  // 1 "Molecule ID", 2 "Target", 3 "Time Mode", 16 "Seed"
        int moleculeIndex, target;
    } cases[] = {{1, -1, 0}, {2, 0, 0}, {3, 0, 2}, {16, 0, 2}};
    for (const auto& c : cases) {
        Sim::EffectInstance& effect = applyTransform();
        handleFor(effect);
        // Only the Nth GetNewStreamValue call fails, and the fault is cleared at the end of the
        // loop so the next case starts without it.
        host.faults().failCall(Sim::Call::GetNewStreamValue, c.failingRead, PF_Err_OUT_OF_MEMORY);
        // The atom is built directly because init is expected to fail and no children are needed.
        TransformAtom::Atom atom(kPluginId, inData(), suites, handle);
        EXPECT_EQ(atom.init(), PF_Err_OUT_OF_MEMORY) << c.failingRead;
        EXPECT_EQ(atom.moleculeIndex, c.moleculeIndex);
        EXPECT_EQ(atom.target, c.target);
        host.faults().clearCallFaults(Sim::Call::GetNewStreamValue);
    }
}

TEST_F(TransformTest, DefaultsLeaveTheChildrenUnchanged) {
    Sim::EffectInstance& effect = applyTransform();
    const auto atom = initTransform(effect);
    // A rotated, offset matrix and non-unit instance values make any change by the atom visible.
    const Orvane::Matrix3<double> m = Orvane::translation(Vector(3.0, -4.0)) * Orvane::rotation(0.5);
    const Common::TransformParameters tp{1.5, -2.0, 0.75, 0.3, 0.6};
    Common::DynamicParameters dp = neutralColours();
    dp.color = Color(0.5f, 0.25f, 0.5f, 0.75f);
    dp.seed = 9;
    const DrawRecord r = drawnA(*atom, 1.25, m, tp, dp);
    EXPECT_EQ(r.t, 1.25);
    EXPECT_EQ(r.m, m);
    EXPECT_EQ(r.tp.scaleX, 1.5);
    EXPECT_EQ(r.tp.graphicScale, 0.75);
    EXPECT_EQ(r.tp.rotation, 0.3);
    EXPECT_EQ(r.tp.opacity, 0.6);
    EXPECT_EQ(r.dp.color, dp.color);
    EXPECT_EQ(r.dp.hls, dp.hls);
    EXPECT_EQ(r.dp.seed, 9);
}

TEST_F(TransformTest, TimeModesShiftOrFixTheChildTime) {
    // Mode 1 adds the Time value to the draw time (2 + 0.5 = 2.5, -0.25 + 1 = 0.75). Mode 2 fixes
    // the child time at the Time value whatever t is. Mode 3 passes t through.
    const struct {
        double mode, time, t, childTime;
    } cases[] = {{1, 2, 0.5, 2.5}, {2, 2, 0.5, 2}, {2, 2, 7.25, 2}, {1, -0.25, 1, 0.75}, {3, 2, 0.5, 0.5}};
    for (const auto& c : cases) {
        Sim::EffectInstance& effect = applyTransform();
        set(effect, Transform::kTimeMode, {c.mode});
        set(effect, Transform::kTime, {c.time});
        const auto atom = initTransform(effect);
        EXPECT_EQ(drawnA(*atom, c.t, {}, unitTransform(), neutralColours()).t, c.childTime) << c.mode;
    }
}

TEST_F(TransformTest, AnchorRotationScaleThenPositionBeforeTheIncomingMatrix) {
    // With GraphicScalingOnly the 200% scale leaves the geometry unscaled (factor 1), but
    // graphicScale is still doubled.
    const struct {
        const char* name;
        bool graphicScalingOnly;
        double geometricScale;
    } cases[] = {{"Scaled", false, 2.0}, {"GraphicScalingOnly", true, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sim::EffectInstance& effect = applyTransform();
        set(effect, Transform::kAnchorPoint, {10, 20});
        set(effect, Transform::kPosition, {60, 40});
        set(effect, Transform::kRotation, {90});
        set(effect, Transform::kScale, {200});
        set(effect, Transform::kGraphicScalingOnly, {c.graphicScalingOnly ? 1.0 : 0.0});
        const auto atom = initTransform(effect);
        // Unequal downsample factors show that anchor and position are scaled per axis into render
        // pixels.
        sp.downsample = {0.5, 0.25};
        const Orvane::Matrix3<double> m = Orvane::translation(Vector(3.0, 4.0));
        Common::TransformParameters tp = unitTransform();
        tp.rotation = 0.5;
        tp.graphicScale = 1.5;
        const DrawRecord r = drawnA(*atom, 0.0, m, tp, neutralColours());

        // A child point p: minus the anchor (render pixels), turned a quarter clockwise on
        // screen, scaled, plus the position (render pixels), then the incoming translation.
        for (const Vector p : {Vector(0, 0), Vector(7, -3), Vector(-12.5, 30)}) {
            // Scaled case with p = (7, -3): q = (2, -8), turned = (16, 4), expected = (16 + 30 +
            // 3, 4 + 10 + 4) = (49, 18).
            const Vector q(p.x - 10 * 0.5, p.y - 20 * 0.25);
            const Vector turned(-q.y * c.geometricScale, q.x * c.geometricScale);
            const Vector expected(turned.x + 60 * 0.5 + 3.0, turned.y + 40 * 0.25 + 4.0);
            const Vector actual = Orvane::transformPoint(r.m, p);
            EXPECT_NEAR(actual.x, expected.x, 1e-12);
            EXPECT_NEAR(actual.y, expected.y, 1e-12);
        }
        // The 90 degree parameter is added in radians to the incoming rotation, and exact equality
        // requires the same degrees-to-radians product.
        EXPECT_EQ(r.tp.rotation, 0.5 + 90 * 0.017453292519943295);
        EXPECT_EQ(r.tp.graphicScale, 1.5 * 2.0);
        // scaleX stays at the unit value, so the Scale parameter reaches the children only through
        // the matrix and graphicScale.
        EXPECT_EQ(r.tp.scaleX, 1.0);
    }
}

TEST_F(TransformTest, OpacityFadesAndHidesTheChildren) {
    // Child opacity is the parameter as a fraction times the instance opacity, so 50% of 0.5 gives
    // 0.25. At 0, and already at a product of 1e-7, neither child is drawn.
    const struct {
        double opacity, instanceOpacity;
        bool drawn;
        double childOpacity;
    } cases[] = {{0, 1, false, 0}, {50, 0.5, true, 0.25}, {100, 1e-7, false, 0}, {100, 1, true, 1}};
    for (const auto& c : cases) {
        Sim::EffectInstance& effect = applyTransform();
        set(effect, Transform::kOpacity, {c.opacity});
        const auto atom = initTransform(effect);
        Common::TransformParameters tp = unitTransform();
        tp.opacity = c.instanceOpacity;
        log.clear();
        EXPECT_EQ(atom->draw(0.0, {}, tp, neutralColours(), sp), PF_Err_NONE);
        ASSERT_EQ(log.size(), c.drawn ? 2u : 0u) << c.opacity;
        if (c.drawn) {
            EXPECT_EQ(log[0].tp.opacity, c.childOpacity);
        }
    }
}

TEST_F(TransformTest, TintLiesUnderTheInstanceColour) {
    // Colours are alpha first: the tint is alpha 1 with RGB (0.2, 0.4, 0.6), faded by Color
    // Opacity, and the instance colour is laid over it. In FullTintUnderHalfColour, alpha is 0.5 +
    // 1 × 0.5 = 1 and red is 0.5 × 1 + 0.5 × 0.2 = 0.6. An opaque instance colour hides the tint,
    // and over alpha 0 the tint shows alone at alpha 0.5.
    const struct {
        const char* name;
        double colorOpacity;
        Color instance, expected;
    } cases[] = {
        {"NoTint", 0, Color(0.5f, 1, 0, 0), Color(0.5f, 1, 0, 0)},
        {"HalfTintOverNothing", 50, Color(0, 1, 1, 1), Color(0.5f, 0.2f, 0.4f, 0.6f)},
        {"HalfTintUnderOpaqueColour", 50, Color(1, 1, 0, 0), Color(1, 1, 0, 0)},
        {"FullTintUnderHalfColour", 100, Color(0.5f, 1, 0, 0), Color(1, 0.6f, 0.2f, 0.3f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sim::EffectInstance& effect = applyTransform();
        set(effect, Transform::kColor, {1, 0.2, 0.4, 0.6});
        set(effect, Transform::kColorOpacity, {c.colorOpacity});
        const auto atom = initTransform(effect);
        Common::DynamicParameters dp = neutralColours();
        dp.color = c.instance;
        const Color actual = drawnA(*atom, 0.0, {}, unitTransform(), dp).dp.color;
        EXPECT_FLOAT_EQ(actual.alpha, c.expected.alpha);
        EXPECT_FLOAT_EQ(actual.red, c.expected.red);
        EXPECT_FLOAT_EQ(actual.green, c.expected.green);
        EXPECT_FLOAT_EQ(actual.blue, c.expected.blue);
    }
}

TEST_F(TransformTest, HlsAndSeedUnlessZDepthKeepsTheColours) {
    // Hue adds 30 (10 to 40), Lightness 50% halves 0.5 to 0.25 and Saturation 200% doubles 0.75 to
    // 1.5. The Seed gives 10 - 4 = 6 in both modes, while under zDepth colour and HLS pass
    // through.
    for (const bool zDepth : {false, true}) {
        SCOPED_TRACE(zDepth ? "ZDepth" : "Plain");
        Sim::EffectInstance& effect = applyTransform();
        set(effect, Transform::kHue, {30});
        set(effect, Transform::kLightness, {50});
        set(effect, Transform::kSaturation, {200});
        set(effect, Transform::kSeed, {-4});
        set(effect, Transform::kColorOpacity, {100});
        const auto atom = initTransform(effect);
        sp.zDepth = zDepth;
        Common::DynamicParameters dp = neutralColours();
        dp.hls = Color(0, 10, 0.5f, 0.75f);
        dp.seed = 10;
        const DrawRecord r = drawnA(*atom, 0.0, {}, unitTransform(), dp);
        EXPECT_EQ(r.dp.seed, 6);
        EXPECT_EQ(r.dp.hls, zDepth ? dp.hls : Color(0, 40, 0.25f, 1.5f));
        EXPECT_EQ(r.dp.color, zDepth ? dp.color : Color(1, 1, 1, 1));
    }
}

TEST_F(TransformTest, ChildrenOrderAndErrors) {
    Sim::EffectInstance& effect = applyTransform();
    // Keyframing Time from 0 to 1 shows it is read at draw time: at t = 0.5 it is 0.5, and with
    // these settings it is added to give 1.0.
    effect.param(Transform::kTime).value.setKeyframes({{0.0, {0}}, {1.0, {1}}});
    auto atom = initTransform(effect);
    // With order 1 the children are drawn last to first, so b's record comes first.
    sp.order = 1;
    ASSERT_EQ(atom->draw(0.5, {}, unitTransform(), neutralColours(), sp), PF_Err_NONE);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].name, "b");
    EXPECT_EQ(log[0].t, 0.5 + 0.5);

    log.clear();
    // A failing child is put first. Its error is returned and drawing stops there, which leaves
    // one record and a and b undrawn.
    atom->children.insert(atom->children.begin(),
                          std::make_shared<RecordingAtom>(suites, "failing", log, PF_Err_OUT_OF_MEMORY));
    sp.order = 0;
    EXPECT_EQ(atom->draw(0.5, {}, unitTransform(), neutralColours(), sp), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(log.size(), 1u);

    log.clear();
    // The first stream read of this draw fails, and the error comes back before any child is
    // drawn.
    host.faults().failCall(Sim::Call::GetNewStreamValue, 1, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(atom->draw(0.75, {}, unitTransform(), neutralColours(), sp), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_TRUE(log.empty());
}

}  // namespace

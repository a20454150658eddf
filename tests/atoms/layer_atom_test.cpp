// The Layer atom through the simulated host: the source time its settings choose (as the
// host logs the check-out), one check-out per slot and time, culling before the fetch with
// the drawn size, the visible region, and the block its drawers are handed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Atom/LayerAtom.h"
#include "Atom/LayerAtomParams.h"
#include "atom_fixture.h"
#include "block_recorder.h"
#include "sim/faults.h"
#include "sim/world.h"

namespace {

using namespace AtomTesting;
namespace Layer = LayerAtom::Param;
using V = Orvane::Vector2<double>;
using Color = Orvane::Color<float>;

// The stand-in carries the source slot after its own list, as the Molecules effect carries
// its "Layer 1": the comp's second layer, 40 x 30.
constexpr int kSourceSlot = Layer::kParamCount;

class LayerAtomTest : public AtomTest {
protected:
    void SetUp() override {
        AtomTest::SetUp();
        std::vector<Sim::Param> params = TestSupport::layerAtomParams();
        params.push_back(TestSupport::layerParam("Layer 1", 2));
        effect = &applyStandIn(layer, "OrvaneLayerAtom", std::move(params));
        plainRender(sp, output.def());
        sp.layer = TestSupport::handleOf(layer);
        // With the base at kSourceSlot the atom's source check-outs land on that index, which
        // sourceCheckouts filters for.
        sp.layerParamBase = kSourceSlot;
        sp.layers[0] = {true, 1.0, 2.0, 40, 30};
    }

    // Tests set parameters before initLayer; FreezeFrameIsFixedAtInit shows the freeze setting is
    // not read again after init.
    std::unique_ptr<LayerAtom::Atom> initLayer() {
        handleFor(*effect);
        auto atom = std::make_unique<LayerAtom::Atom>(
            kPluginId, inData(), suites, handle, LayerAtom::Drawers{drawers.flat("flat"), drawers.texture("texture")});
        EXPECT_EQ(atom->init(), PF_Err_NONE);
        return atom;
    }
    // Returns the names of the drawers called during one draw at time t; an empty string means the
    // copy was culled or the slot drew nothing.
    std::string drawAt(LayerAtom::Atom& atom, double t, const Common::TransformParameters& tp,
                       const Common::DynamicParameters& dp = neutralColours()) {
        const std::size_t before = drawers.calls.size();
        EXPECT_EQ(atom.draw(t, {}, tp, dp, sp), PF_Err_NONE);
        return drawers.calledSince(before);
    }
    // The source check-outs so far.
    std::vector<Sim::CheckoutRecord> sourceCheckouts() {
        // Check-outs of other indices are left out.
        std::vector<Sim::CheckoutRecord> found;
        for (const Sim::CheckoutRecord& r : host.records().checkouts) {
            if (r.index == kSourceSlot) found.push_back(r);
        }
        return found;
    }

    Sim::EffectInstance* effect = nullptr;
    Sim::World output{100, 80, Sim::BitDepth::Eight};
    BlockRecorder<LayerAtom::Block> drawers;
    Common::StaticParameters sp;
};

// The expected source time is given in 50000ths of a second: 75000 is 1.5 s.
struct TimeCase {
    const char* name;
    std::vector<std::pair<int, double>> values;
    bool texture;
    double t;
    A_long value;  // of the check-out time over 50000
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class LayerTimeTest : public LayerAtomTest, public testing::WithParamInterface<TimeCase> {};

// The slot starts at 1 s and lasts 2 s; the atom's own layer starts at 0.
TEST_P(LayerTimeTest, SourceTimeOfTheCheckOut) {
    const TimeCase& c = GetParam();
    for (const auto& [index, value] : c.values) set(*effect, index, {value});
    const auto atom = initLayer();
    if (c.texture) sp.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>();
    drawAt(*atom, c.t, unitTransform());
    const auto checkouts = sourceCheckouts();
    ASSERT_EQ(checkouts.size(), 1u);
    // Compares in seconds, host time over time scale, within 1e-4.
    EXPECT_NEAR(double(checkouts[0].time) / checkouts[0].timeScale, double(c.value) / 50000, 1e-4);
    EXPECT_FALSE(checkouts[0].checkedIn);  // held for later copies
}

// Against the slot's 1 s start: t 0.5 plays 1.5 s; a 200 % stretch halves the pace so t 1 also
// gives 1.5 s; an offset of 1 s gives 2.5 s; frozen at the start shows the in point 1.0 s, and
// frozen at 100 % the end, 1 + 2 = 3.0 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerTimeTest,
    testing::Values(
        TimeCase{"PlaysFromTheInPoint", {}, false, 0.5, 75000},
        TimeCase{"StretchedTwice", {{Layer::kStretch, 200}}, false, 1.0, 75000},
        TimeCase{"OffsetOneSecond", {{Layer::kTimeOffset, 1}}, false, 0.5, 125000},
        TimeCase{"StretchedInTexture", {{Layer::kStretch, 200}}, true, 1.0, 75000},
        TimeCase{"FrozenAtTheStart", {{Layer::kFreezeFrame, 1}, {Layer::kStretch, 50}}, false, 1.5, 50000},
        TimeCase{"FrozenAtTheEnd", {{Layer::kFreezeFrame, 1}, {Layer::kTimePercent, 100}}, false, 0.7, 150000},
        // 100,000 s past the in point lies beyond the host's 32-bit time: clamped.
        TimeCase{"TinyStretchIsClamped", {{Layer::kStretch, 0.001}}, false, 10.0, std::numeric_limits<A_long>::max()}),
    [](const testing::TestParamInfo<TimeCase>& info) { return info.param.name; });

// Two draws at 0.5 share the one held check-out; moving to 0.75 checks out again and returns the
// first.
TEST_F(LayerAtomTest, CopiesAtOneTimeShareOneCheckOut) {
    const auto atom = initLayer();
    EXPECT_EQ(drawAt(*atom, 0.5, unitTransform()), "flat");
    EXPECT_EQ(drawAt(*atom, 0.5, unitTransform()), "flat");
    EXPECT_EQ(sourceCheckouts().size(), 1u);
    EXPECT_EQ(drawAt(*atom, 0.75, unitTransform()), "flat");
    const auto checkouts = sourceCheckouts();
    ASSERT_EQ(checkouts.size(), 2u);
    EXPECT_TRUE(checkouts[0].checkedIn);  // returned when replaced
}

// "Freeze Frame" is read once: turning it on after init changes nothing for this atom.
TEST_F(LayerAtomTest, FreezeFrameIsFixedAtInit) {
    const auto atom = initLayer();
    set(*effect, Layer::kFreezeFrame, {1});
    drawAt(*atom, 0.5, unitTransform());
    ASSERT_EQ(sourceCheckouts().size(), 1u);
    // 1.5 s is the playing time for t 0.5 rather than a frozen in point, and Layer::kTimePercent
    // is never read.
    EXPECT_EQ(double(sourceCheckouts()[0].time) / sourceCheckouts()[0].timeScale, 1.5);
    EXPECT_EQ(readsOf(*effect, Layer::kTimePercent), 0);
}

TEST_F(LayerAtomTest, FlatBlockPlacesAndMirrorsTheImage) {
    set(*effect, Layer::kRotation, {90});
    const auto atom = initLayer();
    sp.downsample = {0.5, 0.5};
    Common::TransformParameters tp = unitTransform();
    tp.scaleX = -1.0;
    tp.graphicScale = 2.0;
    tp.rotation = 0.25;
    ASSERT_EQ(drawAt(*atom, 0.5, tp), "flat");
    const LayerAtom::Block& b = drawers.last();
    // With these numbers k = 16 × 2 × 0.5 / 40 = 0.4, so the mirrored scale is (-0.4, 0.4) and the
    // sample radius 0.5 / 0.4 = 1.25.
    const double k = 16 * 2.0 * 0.5 / 40;  // size x graphic scale x render scale over the image width
    EXPECT_EQ(b.scale, V(-k, k));
    EXPECT_EQ(b.sampleRadius, 0.5 / k);
    EXPECT_EQ(b.position, V(16, 12));
    // The 90 degree setting is taken in radians and the instance rotation 0.25 is added to it.
    EXPECT_NEAR(b.rotation, 90 * 0.017453292519943295 + 0.25, 1e-12);
    EXPECT_EQ(b.region, Orvane::Rect<int>(0, 0, 40, 30));
}

// On the texture path the negative x scale does not mirror the scale, and a position far off the
// output is still drawn.
TEST_F(LayerAtomTest, TextureBlockNeitherMirrorsNorCulls) {
    set(*effect, Layer::kPosition, {-500, -500});
    const auto atom = initLayer();
    sp.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>();
    sp.downsample = {0.5, 0.5};
    sp.downsampledCentre = {25, 20};
    Common::TransformParameters tp = unitTransform();
    tp.scaleX = -1.0;
    ASSERT_EQ(drawAt(*atom, 0.5, tp), "texture");
    const LayerAtom::Block& b = drawers.last();
    EXPECT_EQ(b.scale, V(16.0 / 40, 16.0 / 40));
    // The full-size centre, the downsampled (25, 20) over 0.5 = (50, 40), is subtracted from the
    // position.
    EXPECT_EQ(b.position, V(-500 - 50, -500 - 40));
}

// position goes into the Position setting, and slotWidth replaces the source width in sp.layers[0]
// before init.
struct CullCase {
    const char* name;
    V position;
    double graphicScale;
    int slotWidth;
    bool drawn;
};
void PrintTo(const CullCase& c, std::ostream* os) { *os << c.name; }

class LayerCullTest : public LayerAtomTest, public testing::WithParamInterface<CullCase> {};

// A copy that cannot reach the output fetches nothing.
TEST_P(LayerCullTest, CullingBeforeTheFetch) {
    const CullCase& c = GetParam();
    set(*effect, Layer::kPosition, {c.position.x, c.position.y});
    sp.layers[0].width = c.slotWidth;
    const auto atom = initLayer();
    Common::TransformParameters tp = unitTransform();
    tp.graphicScale = c.graphicScale;
    EXPECT_EQ(drawAt(*atom, 0.5, tp), c.drawn ? "flat" : "");
    EXPECT_EQ(sourceCheckouts().size(), c.drawn ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerCullTest,
    testing::Values(CullCase{"Inside", {50, 40}, 1, 40, true}, CullCase{"FarLeft", {-30, 40}, 1, 40, false},
                    // Ten times the graphic scale reaches into the output from the same place.
                    CullCase{"GraphicScaleReachesIn", {-30, 40}, 10, 40, true},
                    CullCase{"GraphicScaleShrinksAway", {-3, 40}, 0.1, 40, false},
                    CullCase{"ZeroWidthSlot", {50, 40}, 1, 0, false}),
    [](const testing::TestParamInfo<CullCase>& info) { return info.param.name; });

TEST_F(LayerAtomTest, EmptyOrInvalidSlotsDrawNothing) {
    set(*effect, Layer::kLayer, {2});  // slot 1 is not valid
    const auto atom = initLayer();
    EXPECT_EQ(drawAt(*atom, 0.5, unitTransform()), "");
    EXPECT_TRUE(sourceCheckouts().empty());
}

// A fully transparent source still reports its whole 40 by 30 image as the region rather than an
// empty one.
TEST_F(LayerAtomTest, FullyTransparentSourceGivesTheWholeImage) {
    other.setSolid({0, 0, 0, 0});
    const auto atom = initLayer();
    ASSERT_EQ(drawAt(*atom, 0.5, unitTransform()), "flat");
    EXPECT_EQ(drawers.last().region, Orvane::Rect<int>(0, 0, 40, 30));
}

TEST_F(LayerAtomTest, HlsModePacksTheShiftIntoTheColour) {
    set(*effect, Layer::kHue, {30});
    set(*effect, Layer::kLightness, {80});
    set(*effect, Layer::kSaturation, {50});
    const auto atom = initLayer();
    sp.shading = true;
    Common::DynamicParameters dp = neutralColours();
    dp.hls = Color(0.0f, 10.0f, 0.5f, 2.0f);
    dp.light = Color(1.0f, 0.5f, 0.25f, 1.0f);
    ASSERT_EQ(drawAt(*atom, 0.5, unitTransform(), dp), "flat");
    const LayerAtom::Block& b = drawers.last();
    EXPECT_EQ(b.mode, Layer::kHls);
    // The shift packs per channel: hue 30 plus the instance's 10 gives red 40, lightness 80 %
    // times 0.5 gives green 0.4, and saturation 50 % times 2 gives blue 1.0, with dp.hls holding
    // red 10, green 0.5 and blue 2.
    EXPECT_EQ(b.color.red, 40.0f);
    EXPECT_EQ(b.color.green, 0.4f);
    EXPECT_EQ(b.color.blue, 1.0f);
    EXPECT_TRUE(b.shading);
    EXPECT_EQ(b.lightColor, dp.light);

    // Turning z depth on switches the same atom to fill mode with the instance colour and shading
    // off.
    sp.zDepth = true;
    dp.color = Color(1.0f, 0.2f, 0.4f, 0.6f);
    ASSERT_EQ(drawAt(*atom, 0.5, unitTransform(), dp), "flat");
    EXPECT_EQ(drawers.last().mode, Layer::kFill);
    EXPECT_EQ(drawers.last().color, dp.color);
    EXPECT_FALSE(drawers.last().shading);
}

TEST_F(LayerAtomTest, AFailedTimeConversionIsReturnedAndDrawsNothing) {
    const auto atom = initLayer();
    // The first layer-time conversion fails; its code is returned, and neither a drawer nor a
    // source check-out runs.
    host.faults().failCall("AEGP_ConvertCompToLayerTime", 1, A_Err_PARAMETER);
    EXPECT_EQ(atom->draw(0.5, {}, unitTransform(), neutralColours(), sp), A_Err_PARAMETER);
    EXPECT_TRUE(drawers.calls.empty());
    EXPECT_TRUE(sourceCheckouts().empty());
}

}  // namespace

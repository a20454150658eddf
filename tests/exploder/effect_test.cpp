// The Molecule Exploder effect through the simulated host: its parameter list, what the
// parameter-UI update shows, hides and greys, and its guide.
#include <gtest/gtest.h>

#include <string>

#include "Sprite/ExploderParams.h"
#include "Sprite/MoleculeExploderParams.h"
#include "atom_effects/atom_effect_fixture.h"
#include "sim/events.h"

namespace {

using namespace SpriteExploder::Param;
namespace Block = Common::ExploderBlock;
namespace Type = Common::ExploderType;

// Match name under which the fixture's apply() creates the effect instance.
constexpr const char* kMatchName = "OrvaneMoleculeExploder";

// Slot members sit at a fixed stride after kFirstSlot, so slotParam(2, 4) is kFirstSlot + 2 *
// kSlotStride + 4, which the table below expects to be "Molecule In Point 3(sec)": slot numbers
// count from zero, names from one.
int slotParam(int slot, int member) { return kFirstSlot + slot * kSlotStride + member; }

class ExploderEffectTest : public AtomEffectTest::AtomEffectTest {
protected:
    // Applies the effect on first use and hands back the same instance afterwards, so every helper
    // and test step works on one instance.
    Sim::EffectInstance& effect() {
        if (!instance) instance = apply(kMatchName);
        return *instance;
    }
    // All values are set before a single UI update runs, so hidden and greyed states read
    // afterwards reflect the combination, not each value alone.
    void setAll(std::initializer_list<std::pair<int, double>> values) {
        for (const auto& [index, value] : values) set(effect(), index, {value});
        ASSERT_EQ(updateUi(effect()), PF_Err_NONE);
    }
    // Read straight from the instance; they show the state as of the last updateUi, so calling
    // them after a bare set() would see stale state.
    bool shown(int index) { return !hidden(effect(), index); }
    bool grey(int index) { return greyed(effect(), index); }
    const PF_ParamDef& def(int index) { return effect().param(index).def; }

    // Draw events of the window; the effect's answer, the DRAWBOT calls and the handled flag.
    PF_Err draw(PF_WindowType window, bool* handled = nullptr) {
        // Cleared first so drawn() counts only the calls made by this one event.
        host.records().drawbot.clear();
        Sim::EventSetup setup;
        setup.window = window;
        const auto answers = Sim::sendEvent(host, layer, effect(), PF_Event_DRAW, setup);
        // Only the first answer is read; the handled flag is the PF_EO_HANDLED_EVENT bit of its
        // out flags.
        if (handled) *handled = answers.at(0).outFlags & PF_EO_HANDLED_EVENT;
        return answers.at(0).result;
    }
    int drawn(const std::string& function) {
        // Each matching call adds one, as the comparison's bool converts to 0 or 1.
        int n = 0;
        for (const Sim::DrawbotCall& call : host.records().drawbot) n += call.function == function;
        return n;
    }

    // Null until effect() is first called.
    Sim::EffectInstance* instance = nullptr;
};

// Every parameter from 1 to 435 must carry its own index as its id; index 0 is not checked.
TEST_F(ExploderEffectTest, IdentifiersEqualPositions) {
    ASSERT_EQ(effect().params().size(), 436u);
    for (int index = 1; index < 436; ++index) EXPECT_EQ(def(index).uu.id, index);
}

struct ParamFacts {
    int index;
    const char* name;
    PF_ParamType type;
    PF_ParamFlags flags;
};

// Flags are compared as whole raw values, so any extra or missing bit fails the row.
TEST_F(ExploderEffectTest, NamesKindsAndFlags) {
    const ParamFacts facts[] = {
        {kExplode, "Explode", PF_Param_CHECKBOX, 0},
        {kNumber, "Number", PF_Param_SLIDER, 0x20},
        {kMoleculeMode, "Molecule Mode", PF_Param_POPUP, 0},
        {kMoleculeNumber, "Molecule Number", PF_Param_SLIDER, 0x22},
        {slotParam(0, 0), "Molecule 1", PF_Param_GROUP_START, 0x20},
        {slotParam(0, 1), "Molecule ID 1", PF_Param_POPUP, 0x22},
        {slotParam(2, 4), "Molecule In Point 3(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {slotParam(0, 16), "", PF_Param_GROUP_END, 0},
        {slotParam(0, 22), "", PF_Param_GROUP_END, 0x20},
        {slotParam(9, 20), "Molecule Randomize Start Time10", PF_Param_CHECKBOX, 0},
        {slotParam(9, 21), "Molecule Start Time Seed 10", PF_Param_SLIDER, 0x20},
        {247, "", PF_Param_GROUP_END, 0x20},
        {kBlock, "Exploder Type", PF_Param_POPUP, 0x22},
        {kBlock + Block::kFreezeFrame, "Freeze Frame", PF_Param_CHECKBOX, 0x02},
        {334, "In Point 2(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {338, "Transition Position 2 Z", PF_Param_FLOAT_SLIDER, 0x20},
        {345, "Transition Saturation 2", PF_Param_FLOAT_SLIDER, 0x20},
        {kBlock + 108, "", PF_Param_GROUP_END, 0x20},
        {kBlock + 115, "", PF_Param_GROUP_END, 0},
        {kResistOrientation, "Resist Orientation", PF_Param_CHECKBOX, 0},
        {kReverse, "Reverse", PF_Param_CHECKBOX, 0x20},
        {kScatterOmnidirectionalVelocity, "Scatter Omni. Velocity", PF_Param_FLOAT_SLIDER, 0x20},
        {kOn, "On", PF_Param_CHECKBOX, 0x20},
        {kGuide, "Color", PF_Param_COLOR, 0x22},
        {435, "", PF_Param_GROUP_END, 0x20},
    };
    for (const ParamFacts& f : facts) {
        SCOPED_TRACE(f.index);
        EXPECT_STREQ(def(f.index).name, f.name);
        EXPECT_EQ(def(f.index).param_type, f.type);
        EXPECT_EQ(def(f.index).flags, f.flags);
    }
    // Slot 4 is the fifth slot, so it defaults to molecule 5.
    EXPECT_EQ(def(slotParam(4, 1)).u.pd.dephault, 5) << "slot n defaults to molecule n";
    EXPECT_EQ(def(kBlock).u.pd.dephault, Type::kCuboid);
}

// With Molecule Number 3, slots 0 to 2 show and slots 3 to 9 hide; mode 2 shows slot member 3 and
// hides member 2, and mode 1 swaps them.
TEST_F(ExploderEffectTest, SlotsInUseShowTheWeightOfTheMode) {
    setAll({{kMoleculeNumber, 3}, {kMoleculeMode, 2}});
    for (int slot = 0; slot < 10; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(shown(slotParam(slot, 0)), slot < 3);
    }
    EXPECT_TRUE(shown(slotParam(0, 3)));
    EXPECT_FALSE(shown(slotParam(0, 2)));
    setAll({{kMoleculeMode, 1}});
    EXPECT_FALSE(shown(slotParam(0, 3)));
    EXPECT_TRUE(shown(slotParam(0, 2)));
}

// Member 18 picks the loop type: at 3 the loop and randomize inputs stay live and the seed greys
// until randomize is on; at 4 loop and randomize grey while the seed stays live.
TEST_F(ExploderEffectTest, LoopTypeGreysTheLoopInputs) {
    const int loop = slotParam(0, 19), randomize = slotParam(0, 20), seed = slotParam(0, 21);
    setAll({{slotParam(0, 18), 3}, {randomize, 0}});
    EXPECT_FALSE(grey(loop));
    EXPECT_FALSE(grey(randomize));
    EXPECT_TRUE(grey(seed));
    setAll({{randomize, 1}});
    EXPECT_FALSE(grey(seed));
    setAll({{slotParam(0, 18), 4}});
    EXPECT_TRUE(grey(loop));
    EXPECT_TRUE(grey(randomize));
    EXPECT_FALSE(grey(seed));
}

// Point hides the shape's own inputs, but Use Number is only greyed and Axis Auto Orient stays
// live.
TEST_F(ExploderEffectTest, PointHidesTheShapeInputs) {
    setAll({{kBlock + Block::kType, Type::kPoint}});
    for (int offset : {Block::kPath, Block::kNumberX, Block::kWidth, Block::kDepth, Block::kAutoRotate,
                       Block::kAutoOrient}) {
        EXPECT_FALSE(shown(kBlock + offset)) << offset;
    }
    EXPECT_TRUE(grey(kBlock + Block::kUseNumber));
    EXPECT_FALSE(grey(kBlock + Block::kAxisAutoOrient));
}

// Number X is hidden for the sphere surface; Number Y and Z show but stay greyed until Use Number
// is set.
TEST_F(ExploderEffectTest, SphereSurfaceNumbersGreyedUntilUsed) {
    setAll({{kBlock + Block::kType, Type::kSphereSurface}, {kBlock + Block::kUseNumber, 0},
            {kBlock + Block::kAutoOrient, 1}});
    EXPECT_FALSE(shown(kBlock + Block::kNumberX));
    EXPECT_TRUE(shown(kBlock + Block::kNumberY));
    EXPECT_TRUE(grey(kBlock + Block::kNumberY));
    EXPECT_TRUE(grey(kBlock + Block::kNumberZ));
    EXPECT_TRUE(grey(kBlock + Block::kAxisAutoOrient)) << "the outward vector replaces the axes";
    setAll({{kBlock + Block::kUseNumber, 1}});
    EXPECT_FALSE(grey(kBlock + Block::kNumberZ));
}

// Mode 3 greys Per and leaves Seed live; mode 2 does the reverse.
TEST_F(ExploderEffectTest, ColorTransitionModeGreysPerOrSeed) {
    setAll({{kBlock + Block::kColorTransitionMode, 3}});
    EXPECT_TRUE(grey(kBlock + Block::kColorTransitionPer));
    EXPECT_FALSE(grey(kBlock + Block::kColorTransitionSeed));
    setAll({{kBlock + Block::kColorTransitionMode, 2}});
    EXPECT_FALSE(grey(kBlock + Block::kColorTransitionPer));
    EXPECT_TRUE(grey(kBlock + Block::kColorTransitionSeed));
}

TEST_F(ExploderEffectTest, GuideDotShapeAndAxes) {
    // With no type set, the block holds its default cuboid, so the composition window strokes the
    // box and three arrows: more than three StrokePath calls.
    bool handled = false;
    ASSERT_EQ(draw(PF_Window_COMP, &handled), PF_Err_NONE);
    EXPECT_TRUE(handled);
    const int cuboid = drawn("StrokePath");
    EXPECT_GT(cuboid, 3) << "the box and three arrows";
    EXPECT_GE(drawn("PaintRect"), 1) << "the dot";

    // A Layer type whose slot names no layer: the dot only.
    set(effect(), kBlock + Block::kType, {double(Type::kLayer)});
    // Drawn in the layer window, which is also handled.
    ASSERT_EQ(draw(PF_Window_LAYER, &handled), PF_Err_NONE);
    EXPECT_TRUE(handled);
    EXPECT_EQ(drawn("StrokePath"), 0);
    EXPECT_GE(drawn("PaintRect"), 1);

    // The effect-controls window is not handled, and no DRAWBOT call is made for it.
    ASSERT_EQ(draw(PF_Window_EFFECT, &handled), PF_Err_NONE);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(host.records().drawbot.empty());
}

}  // namespace

// The Molecule Emitter effect through the simulated host: its parameter list, what the
// parameter-UI update shows, hides and greys, and its guide.
#include <gtest/gtest.h>

#include <string>

#include "Sprite/EmitterBlock.h"
#include "Sprite/MoleculeEmitterParams.h"
#include "atom_effects/atom_effect_fixture.h"
#include "sim/events.h"

namespace {

using namespace SpriteEmitter::Param;
namespace Offset = Common::EmitterOffset;
namespace Type = Common::EmitterType;
using Field = Common::MoleculeSlotField;

// Match name passed to apply(); effect() applies it on first use.
constexpr const char* kMatchName = "OrvaneMoleculeEmitter";

// Turns a 0-based slot and a field into a parameter position through kSlots, so slotParamIndex(6,
// Field::kId) is the ID popup of the seventh slot, whose default is checked below as 7.
int slotParamIndex(int slot, Field field) { return kSlots.position(slot, field); }

// Every helper goes through effect(), so one test works on a single applied instance, and values
// set in earlier steps stay in place for later ones.
class EmitterEffectTest : public AtomEffectTest::AtomEffectTest {
protected:
    // Applies the effect lazily on the first call and caches it in instance; later calls return
    // the same instance.
    Sim::EffectInstance& effect() {
        if (!instance) instance = apply(kMatchName);
        return *instance;
    }
    // Writes every value first and runs one parameter-UI update afterwards, so the shown, hidden
    // and greyed state reflects the whole combination rather than each value alone; a fatal
    // failure of the update returns from this helper only.
    void setAll(std::initializer_list<std::pair<int, double>> values) {
        for (const auto& [index, value] : values) set(effect(), index, {value});
        ASSERT_EQ(updateUi(effect()), PF_Err_NONE);
    }
    // Both read the state the last UI update left, so values written with set() alone show no
    // effect here until setAll runs an update.
    bool shown(int index) { return !hidden(effect(), index); }
    bool grey(int index) { return greyed(effect(), index); }
    const PF_ParamDef& def(int index) { return effect().param(index).def; }

    // Clears the recorded drawbot calls first, so drawn() and strokes() see only this event; the
    // result and the handled flag come from the first answer to the event.
    PF_Err draw(PF_WindowType window, bool* handled = nullptr) {
        host.records().drawbot.clear();
        Sim::EventSetup setup;
        setup.window = window;
        const auto answers = Sim::sendEvent(host, layer, effect(), PF_Event_DRAW, setup);
        if (handled) *handled = answers.at(0).outFlags & PF_EO_HANDLED_EVENT;
        return answers.at(0).result;
    }
    // Adds one for each recorded call whose function name matches exactly.
    int drawn(const std::string& function) {
        int n = 0;
        for (const Sim::DrawbotCall& call : host.records().drawbot) n += call.function == function;
        return n;
    }
    // Keeps the coordinates of every MoveTo and LineTo in recorded order, so two draws can be
    // compared by the geometry of their paths alone.
    std::vector<std::vector<double>> strokes() {
        std::vector<std::vector<double>> points;
        for (const Sim::DrawbotCall& call : host.records().drawbot) {
            // The first argument names the path object.
            if (call.function == "MoveTo" || call.function == "LineTo") {
                points.emplace_back(call.args.begin() + 1, call.args.end());
            }
        }
        return points;
    }

    Sim::EffectInstance* instance = nullptr;
};

// Index 0 is left out of the identifier check; positions 1 to 407 must each carry their own
// position as identifier.
TEST_F(EmitterEffectTest, IdentifiersEqualPositions) {
    ASSERT_EQ(effect().params().size(), 408u);
    for (int index = 1; index < 408; ++index) EXPECT_EQ(def(index).uu.id, index);
}

// Group starts and ends pair up, the emitter block's own between 249 and 336.
TEST_F(EmitterEffectTest, GroupsAreBalanced) {
    // depth counts the groups open after each index; it must never drop below zero, exactly one
    // group is open at kBlock - 1 and at kBlockEnd - 1, and none remain open after the last
    // parameter.
    int depth = 0;
    for (int index = 1; index < 408; ++index) {
        const PF_ParamType type = def(index).param_type;
        depth += type == PF_Param_GROUP_START ? 1 : type == PF_Param_GROUP_END ? -1 : 0;
        ASSERT_GE(depth, 0) << index;
        if (index == kBlock - 1 || index == kBlockEnd - 1) {
            EXPECT_EQ(depth, 1) << index;
        }
    }
    EXPECT_EQ(depth, 0);
}

// One expected row: the parameter at index must have this name, kind and raw flag value.
struct ParamFacts {
    int index;
    const char* name;
    PF_ParamType type;
    PF_ParamFlags flags;
};

TEST_F(EmitterEffectTest, NamesKindsAndFlags) {
    // Most rows get their positions through kSlots, kBlock and the offsets; the rows with literal
    // indices 241, 336 and 407 also pin the absolute layout, so a change that shifts every
    // position together is caught.
    const ParamFacts facts[] = {
        {kNumber, "Number[/sec]", PF_Param_FLOAT_SLIDER, 0x20},
        {kMoleculeMode, "Molecule Mode", PF_Param_POPUP, 0x02},
        {kMoleculeNumber, "Molecule Number", PF_Param_SLIDER, 0x22},
        {slotParamIndex(0, Field::kGroup), "Molecule 1", PF_Param_GROUP_START, 0x20},
        {slotParamIndex(0, Field::kId), "Molecule ID 1", PF_Param_POPUP, 0x22},
        {slotParamIndex(2, Field::kLife), "Molecule Life 3(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {slotParamIndex(0, Field::kTransformEnd), "", PF_Param_GROUP_END, 0},
        {slotParamIndex(0, Field::kDetailsEnd), "", PF_Param_GROUP_END, 0},
        {slotParamIndex(0, Field::kGroupEnd), "", PF_Param_GROUP_END, 0},
        {slotParamIndex(9, Field::kRandomizeStartTime), "Molecule Randomize Start Time10", PF_Param_CHECKBOX, 0},
        {241, "Molecule Randomize Start Time10", PF_Param_CHECKBOX, 0},
        {kMoleculesEnd, "", PF_Param_GROUP_END, 0x20},
        {kPosition, "Position", PF_Param_POINT, 0x20},
        {kEmitter, "Emitter", PF_Param_GROUP_START, 0x20},
        {kBlock, "Emitter Type", PF_Param_POPUP, 0x22},
        {kBlock + Offset::kFreezeFrame, "Freeze Frame", PF_Param_CHECKBOX, 0},
        {kBlock + Offset::kLayerMapGraphicScalingOnly, "Layer Map Graphic Scaling Only", PF_Param_CHECKBOX, 0},
        {kBlock + Offset::kAutoOrient, "Emitter Auto Orient", PF_Param_CHECKBOX, 0},
        {kBlock + Offset::kColorTransitionMode, "Color Transition Mode", PF_Param_POPUP, 0x22},
        {kBlock + Offset::kScatterGraphicScalingOnly, "Scatter Graphic Scaling Only", PF_Param_CHECKBOX, 0},
        {kBlock + Offset::kScatterOrientationsEnd, "", PF_Param_GROUP_END, 0x20},
        {336, "", PF_Param_GROUP_END, 0},
        {kBlockEnd, "", PF_Param_GROUP_END, 0x20},
        {kVelocityFromMotion, "Velocity From Motion", PF_Param_FLOAT_SLIDER, 0x20},
        {kResistOrientation, "Resist Orientation", PF_Param_CHECKBOX, 0},
        {kEmitterSeed, "Emitter Seed", PF_Param_SLIDER, 0x20},
        {kReverse, "Reverse", PF_Param_CHECKBOX, 0x20},
        {kGraphicScalingOnly, "Graphic Scaling Only", PF_Param_CHECKBOX, 0x22},
        {kTransformOrientation, "Transform Orientation", PF_Param_CHECKBOX, 0x02},
        {kAutoOrient, "Auto Orient", PF_Param_CHECKBOX, 0x02},
        {kOn, "On", PF_Param_CHECKBOX, 0},
        {kGuideGroup, "Guide", PF_Param_GROUP_START, 0x20},
        {kGuide, "Color", PF_Param_COLOR, 0x22},
        {407, "", PF_Param_GROUP_END, 0x20},
    };
    // SCOPED_TRACE adds the index to each failure inside this loop.
    for (const ParamFacts& f : facts) {
        SCOPED_TRACE(f.index);
        EXPECT_STREQ(def(f.index).name, f.name);
        EXPECT_EQ(def(f.index).param_type, f.type);
        EXPECT_EQ(def(f.index).flags, f.flags);
    }
    EXPECT_EQ(def(slotParamIndex(6, Field::kId)).u.pd.dephault, 7) << "slot n defaults to molecule n";
    EXPECT_EQ(def(kBlock).u.pd.dephault, Type::kCuboid);
    EXPECT_EQ(def(kBlock + Offset::kColorTransitionMode).u.pd.num_choices, 2);
    // These checkboxes default on; kReverse and the others in the next loop default off.
    for (int index : {kResistOrientation, kTransformOrientation, kAutoOrient, kOn}) {
        EXPECT_EQ(def(index).u.bd.dephault, 1) << index;
    }
    // The int casts give the braced list a single element type, since slotParamIndex returns int.
    for (int index : {int(kReverse), int(kGraphicScalingOnly), slotParamIndex(3, Field::kRandomizeStartTime)}) {
        EXPECT_EQ(def(index).u.bd.dephault, 0) << index;
    }
}

// With three slots in use only the groups of slots 0 to 2 show; mode 2 shows each slot's
// Probability and hides Times, and mode 1 does the opposite.
TEST_F(EmitterEffectTest, SlotsInUseShowTheWeightOfTheMode) {
    setAll({{kMoleculeNumber, 3}, {kMoleculeMode, 2}});
    for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(shown(slotParamIndex(slot, Field::kGroup)), slot < 3) << slot;
    EXPECT_TRUE(shown(slotParamIndex(1, Field::kProbability)));
    EXPECT_FALSE(shown(slotParamIndex(1, Field::kTimes)));
    setAll({{kMoleculeNumber, 5}, {kMoleculeMode, 1}});
    EXPECT_TRUE(shown(slotParamIndex(4, Field::kGroup)));
    EXPECT_FALSE(shown(slotParamIndex(4, Field::kProbability)));
    EXPECT_TRUE(shown(slotParamIndex(4, Field::kTimes)));
}

// Loop type 1 greys all three inputs, and 2 frees Loop while the seed follows Randomize Start
// Time; 4 greys Loop and Randomize but leaves the seed active, because Randomize is still 1 from
// the step before.
TEST_F(EmitterEffectTest, LoopTypeGreysTheLoopInputs) {
    const int loop = slotParamIndex(0, Field::kLoop), randomize = slotParamIndex(0, Field::kRandomizeStartTime),
              seed = slotParamIndex(0, Field::kStartTimeSeed);
    setAll({{slotParamIndex(0, Field::kLoopType), 1}});
    EXPECT_TRUE(grey(loop) && grey(randomize) && grey(seed));
    setAll({{slotParamIndex(0, Field::kLoopType), 2}, {randomize, 0}});
    EXPECT_FALSE(grey(loop));
    EXPECT_TRUE(grey(seed));
    setAll({{randomize, 1}});
    EXPECT_FALSE(grey(seed));
    setAll({{slotParamIndex(0, Field::kLoopType), 4}});
    EXPECT_TRUE(grey(loop));
    EXPECT_TRUE(grey(randomize));
    EXPECT_FALSE(grey(seed));
}

// The shape inputs each type shows: S shown, H hidden, g shown and greyed while "Use Number" is off.
struct TypeCase {
    // Display name of the case, used both for the test name and by PrintTo.
    const char* name;
    // The value written into the Emitter Type popup.
    int type;
    const char* cells;  // Path, Text Layer, Path Transform, Layer, Layer Details, Number X, Width,
                        // Alignment X, Even Row Offset, Number Y, Height, Number Z, Depth, Auto Rotate
};

// gtest calls this to print a case, so a failure names the shape.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

// Offsets from kBlock in the same column order as cells; reordering one without the other
// mismatches every case.
constexpr int kShapeInputs[] = {Offset::kPath,     Offset::kTextLayer,    Offset::kPathTransform, Offset::kLayer,
                                Offset::kLayerDetails, Offset::kNumberX,  Offset::kWidth,        Offset::kAlignmentX,
                                Offset::kEvenRowOffset, Offset::kNumberY, Offset::kHeight,       Offset::kNumberZ,
                                Offset::kDepth,    Offset::kAutoRotate};

class TypeVisibilityTest : public EmitterEffectTest, public testing::WithParamInterface<TypeCase> {};

// Use Number is set off so that the number inputs a type keeps appear as 'g'; greyness is checked
// only for inputs that stay shown.
TEST_P(TypeVisibilityTest, ShowsTheInputsOfTheShape) {
    const TypeCase& c = GetParam();
    setAll({{kBlock + Offset::kType, double(c.type)}, {kBlock + Offset::kUseNumber, 0}});
    for (std::size_t k = 0; k < std::size(kShapeInputs); ++k) {
        const int index = kBlock + kShapeInputs[k];
        SCOPED_TRACE(def(index).name);
        EXPECT_EQ(shown(index), c.cells[k] != 'H');
        if (c.cells[k] != 'H') {
            EXPECT_EQ(grey(index), c.cells[k] == 'g');
        }
    }
    // Point alone greys Use Number and hides the emitter's Auto Orient.
    EXPECT_EQ(grey(kBlock + Offset::kUseNumber), c.type == Type::kPoint);
    EXPECT_EQ(shown(kBlock + Offset::kAutoOrient), c.type != Type::kPoint);
}

// Reading Line, "HHHHHgSSHHSHSH": Path through Layer Details are hidden, Number X is greyed, Width
// and Alignment X are shown, Even Row Offset and Number Y are hidden, Height is shown, Number Z is
// hidden, Depth is shown and Auto Rotate is hidden.
INSTANTIATE_TEST_SUITE_P(Types, TypeVisibilityTest,
                         testing::Values(TypeCase{"Point", 1, "HHHHHHHHHHHHHH"},
                                         TypeCase{"Line", 3, "HHHHHgSSHHSHSH"},
                                         TypeCase{"Path", 4, "SHSHHgHHHHHHHS"},
                                         TypeCase{"TextLayer", 5, "HSSHHgHHHHHHHS"},
                                         TypeCase{"PlaneSeparator", 6, "HHHHHgSHggSHHH"},
                                         TypeCase{"Layer", 8, "HHHSSgHHHgHHHH"},
                                         TypeCase{"Disk", 9, "HHHHHgSHggSHHS"},
                                         TypeCase{"Ring", 10, "HHHHHgSHHHSHHS"},
                                         TypeCase{"Cuboid", 12, "HHHHHgSHggSgSH"},
                                         TypeCase{"Sphere", 13, "HHHHHgSHHgSgSH"},
                                         TypeCase{"SphereSurface", 14, "HHHHHHSHHgSgSH"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With Auto Orient on, Disk greys the axis auto orientation; switching to Point hides Auto Orient
// and frees the axis input, even though Auto Orient's stored value stays 1.
TEST_F(EmitterEffectTest, AutoOrientGreysTheAxisAutoOrient) {
    setAll({{kBlock + Offset::kType, Type::kDisk}, {kBlock + Offset::kAutoOrient, 1}});
    EXPECT_TRUE(grey(kBlock + Offset::kAxisAutoOrient));
    setAll({{kBlock + Offset::kType, Type::kPoint}});
    EXPECT_FALSE(grey(kBlock + Offset::kAxisAutoOrient));
    EXPECT_FALSE(shown(kBlock + Offset::kAutoOrient));
}

// Freeze Frame on greys Stretch but not Time Fraction; turning the scale map's switch off greys
// its scale, while turning the colour map's switch on leaves its opacity active.
TEST_F(EmitterEffectTest, LayerDetailsGreyByTheirSwitches) {
    setAll({{kBlock + Offset::kType, Type::kLayer}, {kBlock + Offset::kFreezeFrame, 1},
            {kBlock + Offset::kLayerMapScaleOn, 0}, {kBlock + Offset::kLayerMapColorOn, 1}});
    EXPECT_TRUE(grey(kBlock + Offset::kStretch));
    EXPECT_FALSE(grey(kBlock + Offset::kTimeFraction));
    EXPECT_TRUE(grey(kBlock + Offset::kLayerMapScale));
    EXPECT_FALSE(grey(kBlock + Offset::kLayerMapColorOpacity));
}

// "Per|Random": Per greys the seed, Random the count.
TEST_F(EmitterEffectTest, ColorTransitionModeGreysPerOrSeed) {
    // Choice 2 is Random, which greys Per and leaves the seed; choice 1 is Per, which greys the
    // seed.
    setAll({{kBlock + Offset::kColorTransitionMode, 2}});
    EXPECT_TRUE(grey(kBlock + Offset::kColorTransitionPer));
    EXPECT_FALSE(grey(kBlock + Offset::kColorTransitionSeed));
    setAll({{kBlock + Offset::kColorTransitionMode, 1}});
    EXPECT_FALSE(grey(kBlock + Offset::kColorTransitionPer));
    EXPECT_TRUE(grey(kBlock + Offset::kColorTransitionSeed));
}

// In the composition window the default Cuboid guide is handled, strokes more than three paths and
// paints at least one rect.
TEST_F(EmitterEffectTest, GuideDotShapeAndAxes) {
    bool handled = false;
    ASSERT_EQ(draw(PF_Window_COMP, &handled), PF_Err_NONE);
    EXPECT_TRUE(handled);
    EXPECT_GT(drawn("StrokePath"), 3) << "the box and three arrows";
    EXPECT_GE(drawn("PaintRect"), 1) << "the dot";

    set(effect(), kBlock + Offset::kType, {double(Type::kLayer)});
    // The type changes with no UI update, and the draw still sees the new type; with no layer
    // chosen, only the dot is painted.
    ASSERT_EQ(draw(PF_Window_LAYER, &handled), PF_Err_NONE);
    EXPECT_EQ(drawn("StrokePath"), 0) << "no layer in the slot: the dot only";
    EXPECT_GE(drawn("PaintRect"), 1);

    // The effect window is not handled and records no drawbot calls at all, since draw() cleared
    // the list first.
    ASSERT_EQ(draw(PF_Window_EFFECT, &handled), PF_Err_NONE);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(host.records().drawbot.empty());
}

// "Auto Orient" turns the shape along the motion of "Position"; a still position leaves it.
TEST_F(EmitterEffectTest, GuideFollowsTheMotionWithAutoOrient) {
    set(effect(), kBlock + Offset::kType, {double(Type::kPlane)});
    set(effect(), kAutoOrient, {0.0});
    // Baseline paths, drawn with Auto Orient off and a still position.
    ASSERT_EQ(draw(PF_Window_COMP), PF_Err_NONE);
    const auto flat = strokes();
    set(effect(), kAutoOrient, {1.0});
    ASSERT_EQ(draw(PF_Window_COMP), PF_Err_NONE);
    EXPECT_EQ(strokes(), flat) << "the position stands still";
    // Keyframes move Position from (10, 10) to (10, 40) over one second, a motion along y, so Auto
    // Orient now has a direction to turn the plane toward.
    effect().param(kPosition).value.setKeyframes({{0.0, {10.0, 10.0}}, {1.0, {10.0, 40.0}}});
    ASSERT_EQ(draw(PF_Window_COMP), PF_Err_NONE);
    const auto turned = strokes();
    set(effect(), kAutoOrient, {0.0});
    ASSERT_EQ(draw(PF_Window_COMP), PF_Err_NONE);
    // Turning Auto Orient back off must change the paths, so the turn comes from the orientation
    // and not from the keyframes alone.
    EXPECT_NE(strokes(), turned);
}

}  // namespace

// The Molecule Transporter effect through the simulated host: its registry record, its
// parameter list (and where a refused parameter stops it), what the parameter-UI update shows,
// hides and greys, and its two guides.
#include <gtest/gtest.h>

#include <string>

#include "Sprite/MoleculeTransporterParams.h"
#include "Sprite/TransporterParams.h"
#include "atom_effects/atom_effect_fixture.h"
#include "sim/events.h"

namespace {

using namespace SpriteTransporter::Param;
namespace Block = Common::TransporterBlock;
namespace Type = Common::TransporterType;
using Field = Common::MoleculeSlotField;

// Every lookup in this file keys on this name: the registered type, the applied instance and the
// start of the about text.
constexpr const char* kMatchName = "OrvaneMoleculeTransporter";

// Slots are 0-based here, so slot 0 is the one whose names end in 1; kSlots turns slot and field
// into the parameter's index.
int slotParamIndex(int slot, Field field) { return kSlots.position(slot, field); }

// Applies the transporter to the fixture's layer on first use and wraps the base fixture's set,
// hidden and greyed helpers so each test call names only a parameter index.
class TransporterEffectTest : public AtomEffectTest::AtomEffectTest {
protected:
    // Applies the effect once; later calls return the same instance, so values set earlier carry
    // into each UI update and draw.
    Sim::EffectInstance& effect() {
        if (!instance) instance = apply(kMatchName);
        return *instance;
    }
    // Sets the values in list order, then runs one parameter-UI update and stops the test unless
    // it returns no error; shown and grey then read that update's result.
    void setAll(std::initializer_list<std::pair<int, double>> values) {
        for (const auto& [index, value] : values) set(effect(), index, {value});
        ASSERT_EQ(updateUi(effect()), PF_Err_NONE);
    }
    bool shown(int index) { return !hidden(effect(), index); }
    bool grey(int index) { return greyed(effect(), index); }
    const PF_ParamDef& def(int index) { return effect().param(index).def; }

    // A draw event in the window; the effect's answer and the handled flag.
    PF_Err draw(PF_WindowType window, bool* handled = nullptr) {
        // Clears earlier drawbot records so drawn() sees only the calls of this event.
        host.records().drawbot.clear();
        Sim::EventSetup setup;
        setup.window = window;
        const auto answers = Sim::sendEvent(host, layer, effect(), PF_Event_DRAW, setup);
        // Only the first answer is read; handled is true when the effect's out flags carry
        // PF_EO_HANDLED_EVENT.
        if (handled) *handled = answers.at(0).outFlags & PF_EO_HANDLED_EVENT;
        return answers.at(0).result;
    }
    // Keeps the matching calls in recorded order, so a test can tell which guide drew first.
    std::vector<const Sim::DrawbotCall*> drawn(const std::string& function) {
        std::vector<const Sim::DrawbotCall*> calls;
        for (const Sim::DrawbotCall& call : host.records().drawbot) {
            if (call.function == function) calls.push_back(&call);
        }
        return calls;
    }

    // Null until effect() applies the transporter; each test starts with a fresh fixture.
    Sim::EffectInstance* instance = nullptr;
};

TEST_F(TransporterEffectTest, RegistryAndIdentifiers) {
    Sim::EffectType& t = type(kMatchName);
    EXPECT_EQ(t.name, "Orvane Molecule Transporter");
    // The flag words are compared whole.
    EXPECT_EQ(t.outFlags, 0x06208020);
    EXPECT_EQ(t.outFlags2, 0x1480);
    std::string about;
    ASSERT_EQ(driver.about(t, &about), PF_Err_NONE);
    // rfind from position 0 succeeds only at 0, so this checks that the about text starts with the
    // match name and version.
    EXPECT_EQ(about.rfind(std::string(kMatchName) + ", v1.0.0", 0), 0u) << about;

    ASSERT_EQ(effect().params().size(), 377u);
    // Each parameter from index 1 up must carry its own index as its id, so no id is skipped or
    // repeated.
    for (int index = 1; index < 377; ++index) EXPECT_EQ(def(index).uu.id, index);
}

// One expected row: index, name, kind and the exact flag word.
struct ParamFacts {
    int index;
    const char* name;
    PF_ParamType type;
    PF_ParamFlags flags;
};

TEST_F(TransporterEffectTest, NamesKindsAndFlags) {
    // Spot checks from every region: fields of the first, third and last slots, both blocks,
    // scatter, motion, orientation, the On switch and the guide group.
    const ParamFacts facts[] = {
        {kNumber, "Number[/sec]", PF_Param_FLOAT_SLIDER, 0x20},
        {kMoleculeMode, "Molecule Mode", PF_Param_POPUP, 0x02},
        {kMolecules, "Molecules", PF_Param_GROUP_START, 0x20},
        {kMoleculeNumber, "Molecule Number", PF_Param_SLIDER, 0x22},
        {slotParamIndex(0, Field::kGroup), "Molecule 1", PF_Param_GROUP_START, 0x20},
        {slotParamIndex(0, Field::kId), "Molecule ID 1", PF_Param_POPUP, 0x22},
        {slotParamIndex(2, Field::kInPoint), "Molecule In Point 3(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {slotParamIndex(0, Field::kLife), "Molecule Life 1(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {slotParamIndex(0, Field::kTransformEnd), "", PF_Param_GROUP_END, 0},
        {slotParamIndex(0, Field::kDetailsEnd), "", PF_Param_GROUP_END, 0},
        {slotParamIndex(9, Field::kGroupEnd), "", PF_Param_GROUP_END, 0},
        {slotParamIndex(9, Field::kRandomizeStartTime), "Molecule Randomize Start Time10", PF_Param_CHECKBOX, 0},
        {slotParamIndex(9, Field::kStartTimeSeed), "Molecule Start Time Seed 10", PF_Param_SLIDER, 0x20},
        {kMoleculesEnd, "", PF_Param_GROUP_END, 0x20},
        {kEmitterPosition, "Emitter Position", PF_Param_POINT, 0x20},
        {kEmitter, "Emitter", PF_Param_GROUP_START, 0x20},
        {kEmitterBase, "Emitter Type", PF_Param_POPUP, 0x22},
        {kEmitterEnd, "", PF_Param_GROUP_END, 0x20},
        {kCollectorPosition, "Collector Position", PF_Param_POINT, 0x20},
        {kCollectorBase, "Collector Type", PF_Param_POPUP, 0x22},
        {kCollectorBase + Block::kSeed, "Collector Seed", PF_Param_SLIDER, 0x20},
        {kCollectorEnd, "", PF_Param_GROUP_END, 0x20},
        {kScatter, "Scatter", PF_Param_GROUP_START, 0x20},
        {kScatterGraphicScalingOnly, "Scatter Graphic Scaling Only", PF_Param_CHECKBOX, 0x02},
        {kSeedForScatter, "Seed for Scatter", PF_Param_SLIDER, 0x20},
        {kScatterEnd, "", PF_Param_GROUP_END, 0x20},
        {kMotionInPoint, "Motion In Point(sec)", PF_Param_FLOAT_SLIDER, 0x20},
        {kMotionEnd, "", PF_Param_GROUP_END, 0x20},
        {kTransporterSeed, "Transporter Seed", PF_Param_SLIDER, 0x20},
        {kReverse, "Reverse", PF_Param_CHECKBOX, 0x20},
        {kGraphicScalingOnly, "Graphic Scaling Only", PF_Param_CHECKBOX, 0x22},
        {kOrientationSpeedX, "Orientation Speed X", PF_Param_ANGLE, 0x20},
        {kMinScatterOrientationSpeed, "Min Scatter Orientation Speed", PF_Param_FLOAT_SLIDER, 0x20},
        {kTransformOrientation, "Transform Orientation", PF_Param_CHECKBOX, 0x02},
        {kAutoOrient, "Auto Orient", PF_Param_CHECKBOX, 0x02},
        {kSeed, "Seed", PF_Param_SLIDER, 0x20},
        {kOn, "On", PF_Param_CHECKBOX, 0},
        {kGuide, "Guide", PF_Param_GROUP_START, 0x20},
        {kGuideStyle, "Color", PF_Param_COLOR, 0x22},
        {kGuideEnd, "", PF_Param_GROUP_END, 0x20},
    };
    for (const ParamFacts& f : facts) {
        // Labels any failure with the index of the row that failed.
        SCOPED_TRACE(f.index);
        EXPECT_STREQ(def(f.index).name, f.name);
        EXPECT_EQ(def(f.index).param_type, f.type);
        EXPECT_EQ(def(f.index).flags, f.flags);
    }
    // Slot 4 is the one named Molecule 5, so a default of 5 matches the message in 1-based terms.
    EXPECT_EQ(def(slotParamIndex(4, Field::kId)).u.pd.dephault, 5) << "slot n defaults to molecule n";
    EXPECT_EQ(def(kEmitterBase).u.pd.num_choices, 13);
    EXPECT_EQ(def(kEmitterBase).u.pd.dephault, Type::kCuboid);
    EXPECT_EQ(def(kNumber).u.fs_d.valid_max, 1000000.0f);
    const PF_PointDef& emitter = def(kEmitterPosition).u.td;
    const PF_PointDef& collector = def(kCollectorPosition).u.td;
    // Point defaults are PF_Fixed, 16.16 fixed point: 25 << 16 is 25.0.
    EXPECT_EQ(emitter.x_dephault, 25 << 16);
    EXPECT_EQ(emitter.y_dephault, 50 << 16);
    EXPECT_EQ(collector.x_dephault, 75 << 16);
    EXPECT_EQ(collector.y_dephault, 50 << 16);
    EXPECT_TRUE(def(kAutoOrient).u.bd.dephault);
}

// A refused parameter, inside a block or the guide group as anywhere else, ends the list: no
// later parameter is added at a shifted position.
TEST_F(TransporterEffectTest, ARefusedParameterEndsTheList) {
    // Each nth is the AddParam call the host refuses: the first, one past each block's base, one
    // past the guide colour, and kCount - 1; a call count equal to nth shows no call followed the
    // refusal.
    for (int nth : {1, kEmitterBase + 1, kCollectorBase + 3, kGuideStyle + 1, kCount - 1}) {
        // Clears the previous pass's fault and call counts so each nth counts from zero.
        host.faults().reset();
        host.faults().failCall(Sim::Call::AddParam, nth, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(driver.applyEffect(layer, type(kMatchName)), PF_Err_OUT_OF_MEMORY) << nth;
        EXPECT_EQ(host.faults().callCount(Sim::Call::AddParam), nth) << nth;
    }
}

TEST_F(TransporterEffectTest, SlotsInUseShowTheWeightOfTheMode) {
    // Molecule Number 3 shows slots 0 to 2 only; mode 2 shows Probability and hides Times, and the
    // second set shows mode 1 doing the opposite.
    setAll({{kMoleculeNumber, 3}, {kMoleculeMode, 2}});
    for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(shown(slotParamIndex(slot, Field::kGroup)), slot < 3) << slot;
    EXPECT_TRUE(shown(slotParamIndex(2, Field::kProbability)));
    EXPECT_FALSE(shown(slotParamIndex(2, Field::kTimes)));
    EXPECT_TRUE(shown(slotParamIndex(2, Field::kLife))) << "the life inputs stay";
    // Mode is set before the number this time, and slot 3 still shows.
    setAll({{kMoleculeMode, 1}, {kMoleculeNumber, 4}});
    EXPECT_FALSE(shown(slotParamIndex(0, Field::kProbability)));
    EXPECT_TRUE(shown(slotParamIndex(3, Field::kTimes)));
    EXPECT_TRUE(shown(slotParamIndex(3, Field::kGroup)));
}

TEST_F(TransporterEffectTest, LoopTypeGreysTheLoopInputs) {
    const int loopType = slotParamIndex(0, Field::kLoopType), loop = slotParamIndex(0, Field::kLoop);
    const int randomize = slotParamIndex(0, Field::kRandomizeStartTime),
              seed = slotParamIndex(0, Field::kStartTimeSeed);
    // Loop type 2 leaves the loop live, and the seed greys while randomize is off; loop type 1
    // greys the loop, randomize and the seed whatever randomize holds.
    setAll({{loopType, 2}, {randomize, 0}});
    EXPECT_FALSE(grey(loop));
    EXPECT_TRUE(grey(seed));
    setAll({{randomize, 1}});
    EXPECT_FALSE(grey(seed));
    setAll({{loopType, 1}});
    EXPECT_TRUE(grey(loop));
    EXPECT_TRUE(grey(randomize));
    EXPECT_TRUE(grey(seed));
}

// Each block follows its own type.
TEST_F(TransporterEffectTest, BothBlocksFollowTheirTypes) {
    // A Point emitter hides Width and greys Use Number, while a Path collector shows Path, hides
    // Text Layer and keeps Use Number live, so neither block reads the other's type.
    setAll({{kEmitterBase + Block::kType, Type::kPoint}, {kCollectorBase + Block::kType, Type::kPath}});
    EXPECT_FALSE(shown(kEmitterBase + Block::kWidth));
    EXPECT_TRUE(grey(kEmitterBase + Block::kUseNumber));
    EXPECT_TRUE(shown(kCollectorBase + Block::kPath));
    EXPECT_FALSE(shown(kCollectorBase + Block::kTextLayer));
    EXPECT_FALSE(grey(kCollectorBase + Block::kUseNumber));
}

TEST_F(TransporterEffectTest, GuidesOfTheEmitterThenTheCollector) {
    set(effect(), kEmitterBase + Block::kType, {double(Type::kPoint)});
    set(effect(), kCollectorBase + Block::kType, {double(Type::kSphere)});
    set(effect(), kEmitterPosition, {10.0, 20.0});
    set(effect(), kCollectorPosition, {50.0, 20.0});
    // With a Point emitter and a Sphere collector, the compositing window gets one centre dot for
    // each guide, emitter first.
    bool handled = false;
    ASSERT_EQ(draw(PF_Window_COMP, &handled), PF_Err_NONE);
    EXPECT_TRUE(handled);
    const auto dots = drawn("PaintRect");
    ASSERT_EQ(dots.size(), 2u) << "one centre each";
    // Colour, then the 5-pixel square about the centre.
    const std::vector<double> emitterDot{1, 1, 0, 1, 7.5, 17.5, 5, 5}, collectorDot{1, 1, 0, 1, 47.5, 17.5, 5, 5};
    EXPECT_EQ(dots[0]->args, emitterDot);
    EXPECT_EQ(dots[1]->args, collectorDot);
    EXPECT_EQ(drawn("StrokePath").size(), 2u) << "the square and the sphere";

    // The same effect in the effect window is left unhandled and records no drawing.
    ASSERT_EQ(draw(PF_Window_EFFECT, &handled), PF_Err_NONE);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(host.records().drawbot.empty());
}

// A click is answered with no error and draws no guide.
TEST_F(TransporterEffectTest, OtherEventsDrawNothing) {
    host.records().drawbot.clear();
    const auto answers = Sim::sendEvent(host, layer, effect(), PF_Event_DO_CLICK, Sim::EventSetup{});
    EXPECT_EQ(answers.at(0).result, PF_Err_NONE);
    EXPECT_TRUE(host.records().drawbot.empty());
}

}  // namespace

// The bake popup of the Molecules effect through the simulated host, with the test
// generator standing in for the Point element (two sprites, 10 pixels apart): the layers
// each bake kind makes, their names, times and keys, the undo group around the bake, a
// Molecule Repeater baking its child, and what Preview, the question item, abort and
// host errors leave behind.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App/ElementPopups.h"
#include "Common/MoleculesParams.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "sim/arbitrary_data.h"
#include "sim/driver.h"
#include "sim/effect.h"
#include "sim/plugin_file.h"
#include "sim/project.h"
#include "sim/undo.h"
#include "support/sim_support.h"
#include "support/test_generator_params.h"

namespace {

using namespace Molecules;

// Both the bake command and the popup read use this time; each baked layer is expected to start at
// it, while its single position key sits at 0 of the layer's own time.
constexpr double kBakeTime = 1.0;  // composition seconds; the Molecules layer starts at 0

class BakeCommandTest : public TestSupport::HostTest {
protected:
    void SetUp() override {
        auto& services = host.projectServices();
        const AEGP_InstalledEffectKey pointKey =
            services.installStandIn("OrvaneMoleculePoint", TestSupport::testGeneratorParams(1, 120, 40, 5, 2, 1, 10, 0));
        std::string error;
        // Loading reports failure through a null result and a message; the ASSERT ends SetUp and
        // prints that message.
        file = Sim::PluginFile::load(host, ORVANE_STAND_IN_PLUGIN, &error);
        ASSERT_NE(file, nullptr) << error;
        // Switched off, the stand-in is skipped by the host but still read by Molecules.
        services.applyStandIn(layer, *services.installed(pointKey)).active = false;
        ASSERT_EQ(driver.applyEffect(layer, *file->find("OrvaneMolecules"), &molecules), PF_Err_NONE);
        set(kParamActiveOnly, 0);
        set(kParamMode, kModeSprite);
    }
    // The plugin file is released before the base class's TearDown runs, not later at fixture
    // destruction.
    void TearDown() override {
        file.reset();
        HostTest::TearDown();
    }

    // Replaces the parameter's value with one constant component, the same at every time.
    void set(int index, double value) { molecules->param(index).value.setConstant({value}); }
    // Reads the popup at the bake time: kBakeNone after a finished bake, the chosen item when the
    // bake was cut short or undone.
    double popup() const { return molecules->param(kParamBake).value.at(kBakeTime).at(0); }
    // Acts as a user picking an item: the item is stored first, then the change is reported at
    // kBakeTime, and the effect's error comes back unchanged.
    PF_Err bake(int item) {
        set(kParamBake, item);
        return driver.userChangedParam(layer, *molecules, kParamBake, kBakeTime);
    }
    // The prefix as stored bytes (UTF-16 units, no terminator added).
    void setPrefix(const std::u16string& units) {
        // Two bytes per UTF-16 unit, so u"Star" gives an 8-byte handle and an empty prefix a
        // zero-byte one.
        PF_Handle h = host.handles().newHandle(A_HandleSize(units.size() * 2), host.settings().maxAllocation);
        // An empty prefix is not copied at all, so nothing is written into the zero-byte block.
        if (!units.empty()) std::memcpy(host.handles().lock(h), units.data(), units.size() * 2);
        // Unlocked before the handle is handed over as the parameter's value.
        host.handles().unlock(h);
        // An ASSERT inside a void helper returns only from the helper; the calling test carries on
        // and its own checks then fail.
        ASSERT_EQ(Sim::ArbitraryData(host, layer, *molecules, kParamPrefix).replaceValue(h), PF_Err_NONE);
    }
    // The composition starts with the Molecules solid at index 0, so everything from index 1 on
    // was made by the bake, in the order the host keeps it.
    std::vector<Sim::Layer*> bakedLayers() {
        std::vector<Sim::Layer*> made;
        for (std::size_t i = 1; i < comp.layers().size(); ++i) made.push_back(comp.layers()[i].get());
        return made;
    }
    std::vector<std::string> bakedNames() {
        std::vector<std::string> names;
        for (Sim::Layer* l : bakedLayers()) names.push_back(l->name());
        return names;
    }
    // Yields the value of the one position key, or an empty vector when there are no keys or
    // several, so such a layer fails any comparison with an expected point.
    static std::vector<double> positionKey(Sim::Layer& baked) {
        const auto& keys = baked.property(AEGP_LayerStream_POSITION)->value.keyframes();
        return keys.size() == 1 ? keys[0].value : std::vector<double>{};
    }
    const Sim::Records& records() { return host.records(); }

    // Members are initialised in declaration order: the project before the composition it owns,
    // the composition before its solid, so this order must be kept.
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(200, 100);
    Sim::Layer& layer = comp.addSolidLayer("Solid", Sim::Color{1.0, 0.0, 0.0, 1.0});
    // Driver and loaded plugin are bound to the base class's host.
    Sim::Driver driver{host};
    std::unique_ptr<Sim::PluginFile> file;
    // Set by applyEffect in SetUp; null until then.
    Sim::EffectInstance* molecules = nullptr;
};

// One bake popup item with the layer type it should make and whether its rotation carries an
// expression; name becomes the test-name suffix.
struct KindCase {
    const char* name;
    int item;
    A_long objectType;
    bool expressions;
};

class BakeKinds : public BakeCommandTest, public ::testing::WithParamInterface<KindCase> {};

// Checks name, object type, in point, position key, control effect and rotation expression of each
// baked layer, then the single undo group, then that undoing it removes the layers and restores
// the popup.
TEST_P(BakeKinds, MakeOneNamedLayerPerSpriteInOneUndoGroup) {
    const KindCase& c = GetParam();
    ASSERT_EQ(bake(c.item), PF_Err_NONE);

    // No prefix is stored, so the names fall back to Instance and count from 1.
    EXPECT_EQ(bakedNames(), (std::vector<std::string>{"Instance 1", "Instance 2"}));
    // The second sprite sits 10 pixels to the right of the first, in x only.
    const std::vector<std::vector<double>> positions{{120, 40, 5}, {130, 40, 5}};
    for (std::size_t i = 0; i < bakedLayers().size(); ++i) {
        Sim::Layer& baked = *bakedLayers()[i];
        SCOPED_TRACE(baked.name());
        EXPECT_EQ(baked.objectType, c.objectType);
        EXPECT_EQ(baked.inPoint, kBakeTime);
        EXPECT_EQ(positionKey(baked), positions[i]);
        // Only shape layers get the one OrvaneMoleculeControl effect; light layers carry no
        // effect.
        const bool shape = c.objectType == AEGP_ObjectType_VECTOR;
        ASSERT_EQ(baked.effects().size(), shape ? 1u : 0u);
        if (shape) {
            const Sim::EffectInstance& control = *baked.effects()[0];
            EXPECT_EQ(control.matchName(), "OrvaneMoleculeControl");
            EXPECT_EQ(control.params().size(), 16u);
            EXPECT_EQ(control.param(3).value.keyframes().size(), 1u);  // "Scale"
        }
        const std::string& rotation = baked.property(AEGP_LayerStream_ROTATION)->stream.expression;
        // Only the expression kind writes a rotation expression; the other kinds leave it empty.
        EXPECT_EQ(rotation.empty(), !c.expressions);
        if (c.expressions) {
            // The expression points at the fourth parameter of the control effect on the same
            // layer.
            EXPECT_EQ(rotation, "effect(\"OrvaneMoleculeControl\")(4)");
        }
    }
    // A completed bake sets the popup back to kBakeNone.
    EXPECT_EQ(popup(), kBakeNone);
    // Exactly one group, named kUndoBake, is opened for the whole bake.
    EXPECT_EQ(records().undoGroups, std::vector<std::string>{kUndoBake});
    EXPECT_EQ(records().openUndoGroups, 0);
    // Everything, the popup's reset last, lies inside the group.
    ASSERT_FALSE(records().edits.empty());
    // Group 0 is the only group opened, so checking each edit against it covers layer creation,
    // keys and the reset; the call name is streamed to show a stray one.
    for (const Sim::EditRecord& edit : records().edits) EXPECT_EQ(edit.undoGroup, 0) << edit.call;
    EXPECT_EQ(records().edits.back().call, "AEGP_SetStreamValue");
    EXPECT_TRUE(records().commands.back().outFlags & PF_OutFlag_FORCE_RERENDER);

    // Undoing group 0 removes both layers and puts the popup back on the item, since the reset was
    // recorded inside that group.
    ASSERT_TRUE(Sim::undoGroup(host, 0));
    EXPECT_TRUE(bakedLayers().empty());
    EXPECT_EQ(popup(), c.item);
}

// The lambda turns each case's name into the test-name suffix, such as Light or ShapeExpression.
INSTANTIATE_TEST_SUITE_P(Kinds, BakeKinds,
                         ::testing::Values(KindCase{"Light", kBakeLight, AEGP_ObjectType_LIGHT, false},
                                           KindCase{"Shape", kBakeShape, AEGP_ObjectType_VECTOR, false},
                                           KindCase{"ShapeExpression", kBakeShapeExpression,
                                                    AEGP_ObjectType_VECTOR, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The generator bakes at the molecule time; its layers and keys sit at the layer's time.
TEST_F(BakeCommandTest, BakesAtTheMoleculeTimeAndKeysAtTheLayerTime) {
    set(kParamTimeMode, kTimeRelative);
    set(kParamTime, 0.5);
    // Relative time 0.5 moves the molecule time away from kBakeTime, so the checks below can tell
    // the two times apart.
    ASSERT_EQ(bake(kBakeLight), PF_Err_NONE);
    // Asserting the count first keeps the loop from passing vacuously on zero layers.
    ASSERT_EQ(bakedLayers().size(), 2u);
    for (Sim::Layer* baked : bakedLayers()) {
        EXPECT_EQ(baked->inPoint, kBakeTime);
        const auto& keys = baked->property(AEGP_LayerStream_POSITION)->value.keyframes();
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].time, 0.0);  // the new layer's own time
    }
}

// A prefix as stored in the parameter's bytes, and the first baked layer name it yields.
struct PrefixCase {
    const char* name;
    std::u16string stored;
    std::string first;  // name of the first baked layer
};

class BakePrefixes : public BakeCommandTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(BakePrefixes, NameTheLayers) {
    setPrefix(GetParam().stored);
    ASSERT_EQ(bake(kBakeShape), PF_Err_NONE);
    ASSERT_FALSE(bakedLayers().empty());
    // The name is the prefix, a space and the count: Star gives Star 1, and an empty prefix falls
    // back to Instance 1.
    EXPECT_EQ(bakedLayers()[0]->name(), GetParam().first);
}

// A stored text without a zero unit is read up to its 511th unit.
INSTANTIATE_TEST_SUITE_P(Prefixes, BakePrefixes,
                         ::testing::Values(PrefixCase{"Given", u"Star", "Star 1"},
                                           PrefixCase{"Empty", u"", "Instance 1"},
                                           PrefixCase{"Unterminated", std::u16string(512, u'x'),
                                                      std::string(511, 'x') + " 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A Molecule Repeater wraps the generator: three copies of its two sprites, baked through
// the repeater only.
TEST_F(BakeCommandTest, AMoleculeRepeaterBakesItsChild) {
    namespace Group = Common::SpriteRepeaterGroup;
    Sim::EffectInstance* repeater = nullptr;
    // Applied to the same layer after Molecules; the bake below is still sent to Molecules.
    ASSERT_EQ(driver.applyEffect(layer, *file->find("OrvaneMoleculeRepeater"), &repeater), PF_Err_NONE);
    // Index of the repeater group's first parameter; each Group constant is an offset from it.
    constexpr int b = 1;
    // Line type with three copies along x over a width of 40, and no height or depth.
    repeater->param(b + Group::kType).value.setConstant({double(Common::SpriteRepeaterType::kLine)});
    repeater->param(b + Group::kNumberX).value.setConstant({3});
    repeater->param(b + Group::kWidth).value.setConstant({40});
    repeater->param(b + Group::kHeight).value.setConstant({0});
    repeater->param(b + Group::kDepth).value.setConstant({0});
    ASSERT_EQ(bake(kBakeLight), PF_Err_NONE);
    // Three copies of two sprites give six layers numbered in one run, with no extra layers for
    // the uncopied child.
    EXPECT_EQ(bakedNames(), (std::vector<std::string>{"Instance 1", "Instance 2", "Instance 3", "Instance 4",
                                                      "Instance 5", "Instance 6"}));
    std::vector<double> xs;
    for (Sim::Layer* baked : bakedLayers()) xs.push_back(positionKey(*baked).at(0));
    // These are the pair (120, 130) shifted by -20, 0 and +20: three copies centred on the
    // original, 20 apart across the width of 40.
    EXPECT_EQ(xs, (std::vector<double>{100, 110, 120, 130, 140, 150}));
}

// Preview mode has no sprites to bake, yet the group is still opened and the popup still reset.
TEST_F(BakeCommandTest, PreviewOnlyResetsThePopup) {
    set(kParamMode, kModePreview);
    ASSERT_EQ(bake(kBakeShape), PF_Err_NONE);
    EXPECT_TRUE(bakedLayers().empty());
    EXPECT_EQ(popup(), kBakeNone);
    EXPECT_EQ(records().undoGroups, std::vector<std::string>{kUndoBake});
}

// kBakeNone leaves even the popup unwritten, so no edit is recorded, but an empty group is still
// opened and closed.
TEST_F(BakeCommandTest, TheQuestionItemChangesNothing) {
    ASSERT_EQ(bake(kBakeNone), PF_Err_NONE);
    EXPECT_TRUE(bakedLayers().empty());
    EXPECT_TRUE(records().edits.empty());
    EXPECT_EQ(records().undoGroups, std::vector<std::string>{kUndoBake});
    EXPECT_EQ(records().openUndoGroups, 0);
}

// A cancelled or failed bake keeps the popup on its action; the group is closed, so undo
// removes what was made.
TEST_F(BakeCommandTest, AnAbortEndsTheBakeAfterTheGenerator) {
    // The abort is raised after the generator's layers are made, so both remain, the command
    // returns PF_Interrupt_CANCEL and the popup is not reset.
    host.faults().triggerAbort();
    EXPECT_EQ(bake(kBakeLight), PF_Interrupt_CANCEL);
    EXPECT_EQ(bakedLayers().size(), 2u);
    EXPECT_EQ(popup(), kBakeLight);
    EXPECT_EQ(records().openUndoGroups, 0);
    // The closed group holds the partial bake, so one undo clears it.
    ASSERT_TRUE(Sim::undoGroup(host, 0));
    EXPECT_TRUE(bakedLayers().empty());
}

TEST_F(BakeCommandTest, AHostErrorOfTheBakeIsReturned) {
    // The second light creation fails: one layer already exists, the host's error is returned as
    // is, the popup keeps its item, the group is closed and a re-render is still requested.
    host.faults().failCall("AEGP_CreateLightInComp", 2, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(bake(kBakeLight), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(bakedLayers().size(), 1u);
    EXPECT_EQ(popup(), kBakeLight);
    EXPECT_EQ(records().openUndoGroups, 0);
    EXPECT_TRUE(records().commands.back().outFlags & PF_OutFlag_FORCE_RERENDER);
}

TEST_F(BakeCommandTest, WithoutMemoryForTheValuesNothingIsBaked) {
    // The first handle allocation fails before any layer is made or any group opened, and the
    // effect reports PF_Err_INTERNAL_STRUCT_DAMAGED rather than a memory error.
    host.faults().failCall(Sim::Call::NewHandle, 1);
    EXPECT_EQ(bake(kBakeLight), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_TRUE(bakedLayers().empty());
    EXPECT_TRUE(records().undoGroups.empty());
}

}  // namespace

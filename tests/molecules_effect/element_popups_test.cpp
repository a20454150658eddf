// "Add Elements?" and "Change Molecule ID?" of the Molecules effect through the simulated
// host: what is applied, moved and renumbered, the undo group around it (and the popup's
// reset outside it), undoing the group, and host errors part-way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/ElementPopups.h"
#include "Common/MoleculesParams.h"
#include "sim/driver.h"
#include "sim/effect.h"
#include "sim/plugin_file.h"
#include "sim/project.h"
#include "sim/undo.h"
#include "support/project_support.h"
#include "support/sim_support.h"

namespace {

using namespace Molecules;

// Element effects keep their molecule ID in parameter 1, the same slot where an Emitter keeps its
// number.
constexpr int kElementMoleculeId = 1;
// "Atom Type" items.
constexpr int kRectangle = 7, kSeparator = 12, kRepeater = 13, kLocus = 16, kEmitter = 20;
// Items of the element popups used here; item 1 is the question each popup returns to.
constexpr int kThreeElements = 4, kOneElement = 2, kQuestion = 1;
// An Emitter's first parameter is "Number[/sec]", not a molecule ID: it keeps its default.
constexpr double kEmitterNumber = 100;

// Fixture: a white solid whose effects are OtherEffect, Molecules, OtherEffect, so the checks can
// see where new elements land and that neighbours are left alone.
class ElementPopups : public TestSupport::HostTest {
protected:
    void SetUp() override {
        auto& services = host.projectServices();
        otherKey = services.installStandIn("OtherEffect", {TestSupport::sliderParam("Amount", 3)});
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        ASSERT_NE(file, nullptr) << error;
        // One OtherEffect before and one after Molecules gives the kBefore order.
        applyOther(layer);
        ASSERT_EQ(driver.applyEffect(layer, *file->find("OrvaneMolecules"), &molecules), PF_Err_NONE);
        applyOther(layer);
    }
    void TearDown() override {
        file.reset();
        HostTest::TearDown();
    }

    Sim::EffectInstance& applyOther(Sim::Layer& on) {
        auto& services = host.projectServices();
        return services.applyStandIn(on, *services.installed(otherKey));
    }
    Sim::EffectInstance& apply(Sim::Layer& on, const char* matchName) {
        Sim::EffectInstance* applied = nullptr;
        if (const Sim::EffectType* type = file->find(matchName)) {
            EXPECT_EQ(driver.applyEffect(on, *type, &applied), PF_Err_NONE);
            return *applied;
        }
        auto& services = host.projectServices();
        for (AEGP_InstalledEffectKey key : services.installedKeys()) {
            const Sim::InstalledEffect* installed = services.installed(key);
            if (installed->standIn && installed->type->matchName == matchName) {
                return services.applyStandIn(on, *installed);
            }
        }
        ADD_FAILURE() << matchName << " is not installed";
        return *molecules;
    }

    // Stores the item, then reports the change at time 0 as a user's choice would.
    PF_Err choose(int index, int item) {
        molecules->param(index).value.setConstant({double(item)});
        return driver.userChangedParam(layer, *molecules, index, 0.0);
    }
    static std::vector<std::string> matchNames(const Sim::Layer& on) {
        std::vector<std::string> names;
        for (const auto& effect : on.effects()) names.push_back(effect->matchName());
        return names;
    }
    // Reads parameter 1 at time 0: the molecule ID for elements, the number for an Emitter.
    static double moleculeIdOf(const Sim::EffectInstance& element) {
        return element.param(kElementMoleculeId).value.at(0.0).at(0);
    }
    double popup(int index) const { return molecules->param(index).value.at(0.0).at(0); }
    const Sim::Records& records() { return host.records(); }
    // The calls recorded in an undo group (-1: outside every group), in order.
    std::vector<std::string> editsIn(int group) {
        std::vector<std::string> calls;
        for (const Sim::EditRecord& edit : host.records().edits) {
            if (edit.undoGroup == group) calls.push_back(edit.call);
        }
        return calls;
    }

    Sim::Project project;
    Sim::Composition& comp = project.addComposition(200, 100);
    Sim::Layer& layer = comp.addSolidLayer("Molecules", Sim::Color{1, 1, 1, 1});
    Sim::Driver driver{host};
    std::unique_ptr<Sim::PluginFile> file;
    Sim::EffectInstance* molecules = nullptr;
    AEGP_InstalledEffectKey otherKey = 0;
};

const std::vector<std::string> kBefore = {"OtherEffect", "OrvaneMolecules", "OtherEffect"};

// Three Rectangle atoms with molecule ID 4 go directly above Molecules, each applied, given its ID
// and moved, all in one kUndoAdd group.
TEST_F(ElementPopups, AddsTheElementsAboveMoleculesInOneUndoGroup) {
    molecules->param(kParamAtomType).value.setConstant({double(kRectangle)});
    molecules->param(kParamMoleculeId).value.setConstant({4});
    ASSERT_EQ(choose(kParamAddElements, kThreeElements), PF_Err_NONE);

    EXPECT_EQ(matchNames(layer),
              (std::vector<std::string>{"OtherEffect", "OrvaneRectangleAtom", "OrvaneRectangleAtom",
                                        "OrvaneRectangleAtom", "OrvaneMolecules", "OtherEffect"}));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(moleculeIdOf(*layer.effects()[i]), 4) << i;
    EXPECT_EQ(popup(kParamAddElements), kQuestion);
    EXPECT_EQ(records().undoGroups, std::vector<std::string>{kUndoAdd});
    EXPECT_EQ(records().openUndoGroups, 0);
    // The reset comes first, outside the group.
    EXPECT_EQ(editsIn(-1), std::vector<std::string>{"AEGP_SetStreamValue"});
    EXPECT_EQ(records().edits.front().undoGroup, -1);
    // Each element costs three calls in this order: apply, write the ID, reorder above Molecules.
    const std::vector<std::string> oneElement = {"AEGP_ApplyEffect", "AEGP_SetStreamValue", "AEGP_ReorderEffect"};
    std::vector<std::string> three;
    for (int i = 0; i < 3; ++i) three.insert(three.end(), oneElement.begin(), oneElement.end());
    EXPECT_EQ(editsIn(0), three);
    EXPECT_TRUE(host.records().commands.back().outFlags & PF_OutFlag_FORCE_RERENDER);

    // Undo removes the three atoms but leaves the popup on the question, since the reset is not
    // part of the group.
    ASSERT_TRUE(Sim::undoGroup(host, 0));
    EXPECT_EQ(matchNames(layer), kBefore);
    EXPECT_EQ(popup(kParamAddElements), kQuestion);
}

// An Atom Type item, the effect it adds, and the value parameter 1 of that effect should then
// hold.
struct PopupKindCase {
    const char* name;
    int atomType;
    const char* matchName;
    double moleculeId;  // of the new element
};

class AddedKinds : public ElementPopups, public ::testing::WithParamInterface<PopupKindCase> {};

// Molecule ID 6 reaches every kind in the cases except the Emitter, which keeps its default
// number.
TEST_P(AddedKinds, WriteTheMoleculeIdOnlyWhereTheKindCarriesOne) {
    const PopupKindCase& c = GetParam();
    molecules->param(kParamAtomType).value.setConstant({double(c.atomType)});
    molecules->param(kParamMoleculeId).value.setConstant({6});
    ASSERT_EQ(choose(kParamAddElements, kOneElement), PF_Err_NONE);
    // One element added to the three effects already there lands at index 1, directly above
    // Molecules.
    ASSERT_EQ(layer.effects().size(), 4u);
    EXPECT_EQ(layer.effects()[1]->matchName(), c.matchName);
    EXPECT_EQ(moleculeIdOf(*layer.effects()[1]), c.moleculeId);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AddedKinds,
                         ::testing::Values(PopupKindCase{"Rectangle", kRectangle, "OrvaneRectangleAtom", 6},
                                           PopupKindCase{"Repeater", kRepeater, "OrvaneRepeaterAtom", 6},
                                           PopupKindCase{"Locus", kLocus, "OrvaneMoleculeLocus", 6},
                                           PopupKindCase{"Emitter", kEmitter, "OrvaneMoleculeEmitter", kEmitterNumber}),
                         [](const auto& info) { return std::string(info.param.name); });

// The host no longer holds the Rectangle atom when Molecules is set up again: its kind, like the
// separator's, names no installed effect.
TEST_F(ElementPopups, AKindWithoutAnInstalledEffectOnlyResetsThePopup) {
    // The Rectangle atom is uninstalled and Molecules goes through global setdown and setup again,
    // so it looks up the installed effects anew.
    Sim::EffectType& moleculesType = *file->find("OrvaneMolecules");
    host.projectServices().uninstall(*file->find("OrvaneRectangleAtom"));
    ASSERT_EQ(Sim::globalSetdown(host, moleculesType), PF_Err_NONE);
    ASSERT_EQ(Sim::globalSetup(host, moleculesType), PF_Err_NONE);
    // Neither kind names an installed effect: nothing is added, the popup goes back to the
    // question and no undo group is opened.
    for (int atomType : {kRectangle, kSeparator}) {
        molecules->param(kParamAtomType).value.setConstant({double(atomType)});
        EXPECT_EQ(choose(kParamAddElements, kThreeElements), PF_Err_NONE) << atomType;
        EXPECT_EQ(matchNames(layer), kBefore);
        EXPECT_EQ(popup(kParamAddElements), kQuestion);
        EXPECT_TRUE(records().undoGroups.empty());
    }
}

// Unlike a kind without an effect, the question item still opens and closes a kUndoAdd group,
// which stays empty.
TEST_F(ElementPopups, TheQuestionItemAddsNothingInAnEmptyGroup) {
    molecules->param(kParamAtomType).value.setConstant({double(kRectangle)});
    ASSERT_EQ(choose(kParamAddElements, kQuestion), PF_Err_NONE);
    EXPECT_EQ(matchNames(layer), kBefore);
    EXPECT_EQ(records().undoGroups, std::vector<std::string>{kUndoAdd});
    EXPECT_TRUE(editsIn(0).empty());
    EXPECT_EQ(records().openUndoGroups, 0);
}

// A failed apply: no further host call is made, the group is still closed and the
// error comes back.
TEST_F(ElementPopups, AFailedApplyStopsTheAddingAndClosesTheGroup) {
    // The second apply fails: the first Rectangle is already above Molecules, no third apply is
    // tried, the error is returned and the single group is closed.
    molecules->param(kParamAtomType).value.setConstant({double(kRectangle)});
    host.faults().failCall("AEGP_ApplyEffect", 2, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(choose(kParamAddElements, kThreeElements), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(host.faults().callCount("AEGP_ApplyEffect"), 2);
    EXPECT_EQ(matchNames(layer), (std::vector<std::string>{"OtherEffect", "OrvaneRectangleAtom", "OrvaneMolecules",
                                                           "OtherEffect"}));
    EXPECT_EQ(records().openUndoGroups, 0);
    EXPECT_EQ(records().undoGroups.size(), 1u);
    EXPECT_TRUE(host.records().commands.back().outFlags & PF_OutFlag_FORCE_RERENDER);
}

// A failed reset opens no group and adds nothing.
TEST_F(ElementPopups, AFailedResetEndsTheCommand) {
    // The reset is the first stream write; when it fails the command ends before any group is
    // opened or effect applied.
    molecules->param(kParamAtomType).value.setConstant({double(kRectangle)});
    host.faults().failCall(Sim::Call::SetStreamValue, 1, PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(choose(kParamAddElements, kThreeElements), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(matchNames(layer), kBefore);
    EXPECT_TRUE(records().undoGroups.empty());
}

// Puts one each of five element kinds on the Molecules layer, and a Rectangle atom on a second
// layer that kParamMoleculeLayer1 selects.
class ChangeMoleculeId : public ElementPopups {
protected:
    void SetUp() override {
        ElementPopups::SetUp();
        for (const char* name : {"OrvaneRectangleAtom", "OrvaneRepeaterAtom", "OrvaneTransformAtom",
                                 "OrvaneMoleculeLocus", "OrvaneMoleculeEmitter"}) {
            elements.push_back(&apply(layer, name));
        }
        Sim::Layer& moleculeLayer = comp.addSolidLayer("Molecule Layer", Sim::Color{1, 1, 1, 1});
        onOtherLayer = &apply(moleculeLayer, "OrvaneRectangleAtom");
        // The second layer is selected by its number in the composition.
        molecules->param(kParamMoleculeLayer1).value.setConstant({double(comp.numberOf(moleculeLayer))});
    }

    std::vector<Sim::EffectInstance*> elements;  // Rectangle, Repeater, Transform, Locus, Emitter
    Sim::EffectInstance* onOtherLayer = nullptr;
};

// Item 8 gives ID 7: the four ID-carrying elements on the Molecules layer are renumbered, while
// the Emitter, OtherEffect and the atom on the selected molecule layer keep their values.
TEST_F(ChangeMoleculeId, RenumbersTheElementsOfItsOwnLayerInOneUndoGroup) {
    ASSERT_EQ(choose(kParamChangeMoleculeId, 8), PF_Err_NONE);  // "Molecule 7"
    for (int i = 0; i < 4; ++i) EXPECT_EQ(moleculeIdOf(*elements[i]), 7) << elements[i]->matchName();
    EXPECT_EQ(moleculeIdOf(*elements[4]), kEmitterNumber);  // an Emitter has no ID to renumber
    EXPECT_EQ(moleculeIdOf(*onOtherLayer), 1);
    EXPECT_EQ(layer.effects()[0]->param(1).value.at(0.0).at(0), 3);  // not an element
    EXPECT_EQ(popup(kParamChangeMoleculeId), kQuestion);
    EXPECT_EQ(records().undoGroups, std::vector<std::string>{kUndoChangeMoleculeId});
    EXPECT_EQ(editsIn(-1), std::vector<std::string>{"AEGP_SetStreamValue"});
    // One write per renumbered element inside the group, after the reset outside it.
    EXPECT_EQ(editsIn(0), std::vector<std::string>(4, "AEGP_SetStreamValue"));

    // Undo puts the four back on 1, their ID before the change.
    ASSERT_TRUE(Sim::undoGroup(host, 0));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(moleculeIdOf(*elements[i]), 1) << elements[i]->matchName();
}

// The question item opens an empty kUndoChangeMoleculeId group and writes no ID.
TEST_F(ChangeMoleculeId, TheQuestionItemWritesNothing) {
    ASSERT_EQ(choose(kParamChangeMoleculeId, kQuestion), PF_Err_NONE);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(moleculeIdOf(*elements[i]), 1) << elements[i]->matchName();
    EXPECT_EQ(moleculeIdOf(*elements[4]), kEmitterNumber);
    EXPECT_EQ(records().undoGroups, std::vector<std::string>{kUndoChangeMoleculeId});
    EXPECT_TRUE(editsIn(0).empty());
}

// After a failed write the loop runs out without host calls; the group is closed.
TEST_F(ChangeMoleculeId, AFailedWriteSkipsTheRestAndClosesTheGroup) {
    // Writes count from the reset: write 1 resets the popup, write 2 gives the Rectangle ID 2 for
    // item 3, write 3 fails on the Repeater, so the Transform and Locus keep 1.
    host.faults().failCall(Sim::Call::SetStreamValue, 3, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(choose(kParamChangeMoleculeId, 3), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(moleculeIdOf(*elements[0]), 2);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(moleculeIdOf(*elements[i]), 1) << elements[i]->matchName();
    EXPECT_EQ(records().openUndoGroups, 0);
}

}  // namespace

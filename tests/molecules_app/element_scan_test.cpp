// The element scan through the simulated host: which layers are scanned in which order,
// which elements become atoms of which molecule, what is skipped, and how errors end it.
#include <gtest/gtest.h>

#include "molecules_app/app_test_support.h"
#include "sim/masks.h"

namespace {

using namespace MoleculesAppTest;
using namespace Molecules;
using Orvane::Plugin::ParameterUnionValue;

// Adds two read-outs to MoleculesAppFixture, used once run() or execute() has filled app.
class ElementScanTest : public MoleculesAppFixture {
protected:
    // Gives "-" for an empty slot of molecules_ and otherwise describe() of that molecule's
    // effectors, such as "G(2)". Slot 0 holds molecule 1, so molecule 2 is at index 1.
    std::string structureOf(int moleculeIndex) const {
        const auto& molecule = app->molecules_[moleculeIndex];
        return molecule ? describe(molecule->effectors()) : "-";
    }
    // Reads of one element parameter by the scan.
    int readsOf(const Sim::EffectInstance& element, int index) {
        int reads = 0;
        // Counts every stream read the host's project services recorded whose owner is this very
        // element, matched by address, and whose index matches. Each match adds one because the
        // bool converts to 0 or 1.
        for (const Sim::StreamRead& read : host.projectServices().streamReads()) {
            reads += read.owner == &element && read.index == index;
        }
        return reads;
    }
};

TEST_F(ElementScanTest, MoleculeLayersComeFirstThenTheOwnLayerAndRepeatsAreScannedAgain) {
    Sim::Layer& shape = comp.addShapeLayer("Shape");
    addElement(layer, kCircle, 1, 1);
    addElement(other, kCircle, 2, 2);
    addElement(other, kLine, 1, 3);
    addElement(shape, kCircle, 1, 4);
    setParam(kParamMoleculeLayer1, 2);      // "Second", 40 x 30
    setParam(kParamMoleculeLayer1 + 1, 2);  // again
    setParam(kParamMoleculeLayer1 + 4, -1); // the effect's own layer, 100 x 80
    setParam(kParamMoleculeLayer1 + 9, 3);  // a layer without a source: the composition's size
    ASSERT_EQ(run(), PF_Err_NONE);
    // Each entry is an element's label, and the point after @ is half the scanned layer's size: 40
    // x 30 gives 20,15 and 100 x 80 gives 50,40. Slots run in order 1, 2, 5, 10, with the own
    // layer scanned once more at the end. Each layer's elements come in the order they were added.
    EXPECT_EQ(app->created, (std::vector<std::string>{"2@20,15", "3@20,15", "2@20,15", "3@20,15", "1@50,40",
                                                      "4@50,40", "1@50,40"}));
    // Molecule 1 collects its atoms in scan order: the Line (3) twice, the own Circle (1), the
    // shape layer's Circle (4), then the own Circle again. Molecule 3 has no atoms.
    EXPECT_EQ(structureOf(0), "G(3,3,1,4,1)");
    EXPECT_EQ(structureOf(1), "G(2,2)");
    EXPECT_EQ(structureOf(2), "-");
    EXPECT_TRUE(app->hasAtoms_);
}

// Molecule 1 holds Circle 1, a Repeater and a Transform, molecule 2 holds Circle 2, and a Repeater
// names molecule 3. With "All Molecules" off and molecule 2 chosen, every other molecule's slot
// ends empty.
TEST_F(ElementScanTest, AChosenMoleculeKeepsOnlyItsAtomsAndReadsNoMoreOfOtherElements) {
    addElement(layer, kCircle, 1, 1);
    addElement(layer, kCircle, 2, 2);
    Sim::EffectInstance& repeater = addElement(layer, kRepeater, 1, 3);
    Sim::EffectInstance& transform = addElement(layer, kTransform, 1, 0);
    Sim::EffectInstance& emptyRepeater = addElement(layer, kRepeater, 3, 3);
    setValue(kValueAllMolecules, ParameterUnionValue::fromBool(false));
    setValue(kValueMolecule, ParameterUnionValue::fromInteger(2));
    ASSERT_EQ(run(), PF_Err_NONE);
    // Atoms of every molecule are built; only molecule 2's are kept.
    EXPECT_EQ(app->created, (std::vector<std::string>{"1@50,40", "2@50,40"}));
    EXPECT_EQ(structureOf(0), "-");
    EXPECT_EQ(structureOf(1), "G(2)");
    // Repeater and Transform elements of molecule 1 are dropped after their "Molecule ID".
    EXPECT_EQ(readsOf(repeater, 1), 1);
    EXPECT_EQ(readsOf(repeater, 2), 0);
    EXPECT_EQ(readsOf(transform, 1), 1);
    // The Repeater of molecule 3 belongs to an unchosen molecule too, and its second parameter is
    // never read.
    EXPECT_EQ(readsOf(emptyRepeater, 2), 0);
}

TEST_F(ElementScanTest, ActiveOnlySkipsInactiveElements) {
    struct Case {
        bool activeOnly;
        const char* structure;
    };
    for (const Case& c : {Case{true, "G(1)"}, Case{false, "G(1,2)"}}) {
        Sim::Layer& own = comp.addSolidLayer("Own", {1, 1, 1, 1});
        molecules = &applyStandIn(own, "OrvaneMolecules", moleculesParams());
        addElement(own, kCircle, 1, 1);
        addElement(own, kCircle, 1, 2).active = false;
        setValue(kValueActiveOnly, ParameterUnionValue::fromBool(c.activeOnly));
        Sim::CommandSetup setup;
        setup.effect = molecules;
        setup.layer = &own;
        setup.timeScale = comp.timeScale();
        // The scope is rebuilt for the new layer so that PreRender and the probe run against this
        // case's effect and layer. app.reset() at the end drops the probe before the next case.
        scope = std::make_unique<Sim::CommandScope>(host, setup);
        ASSERT_EQ(Orvane::Default::PreRender(inData(), scope->outData(), scope->preRenderExtra()), PF_Err_NONE);
        app = probe();
        ASSERT_EQ(app->execute(), PF_Err_NONE);
        EXPECT_EQ(structureOf(0), c.structure) << c.activeOnly;
        app.reset();
    }
}

// Only the Circle becomes an atom. The Emitter, the Map and a foreign effect carrying element
// parameters are passed over in preview.
TEST_F(ElementScanTest, GeneratorsEffectorsAndUnknownEffectsAreSkippedInPreview) {
    addElement(layer, kEmitter, 1, 1);
    addElement(layer, kCircle, 1, 2);
    addElement(layer, kMap, 1, 3);
    applyStandIn(layer, "SomeoneElsesEffect", elementParams(1, 4));
    ASSERT_EQ(run(), PF_Err_NONE);
    EXPECT_EQ(app->created, (std::vector<std::string>{"2@50,40"}));
    EXPECT_EQ(structureOf(0), "G(2)");
}

// With no atom yet there is nothing to wrap, so the Repeater and Transform leave molecule 1 as the
// Circle's group alone.
TEST_F(ElementScanTest, RepeaterAndTransformBeforeTheFirstAtomAreIgnored) {
    addElement(layer, kRepeater, 1, 1);
    addElement(layer, kTransform, 1, 0);
    addElement(layer, kCircle, 1, 2);
    ASSERT_EQ(run(), PF_Err_NONE);
    EXPECT_EQ(structureOf(0), "G(2)");
}

// The first AEGP_GetLayerNumEffects call fails with 33. run() returns that code unchanged, before
// any atom is created, any sample is drawn or any transfer is made.
TEST_F(ElementScanTest, AnErrorEndsTheScanAndNothingIsDrawn) {
    addElement(layer, kCircle, 1, 1);
    addElement(other, kCircle, 1, 2);
    setParam(kParamMoleculeLayer1, 2);
    host.faults().failCall("AEGP_GetLayerNumEffects", 1, 33);
    EXPECT_EQ(run(), 33);
    EXPECT_TRUE(app->created.empty());
    EXPECT_TRUE(app->samples.empty());
    EXPECT_EQ(host.records().transfers.size(), 0u);
}

// Slots 1 and 3 point at layer 2 (40 x 30, in at 0.5 s for 2 s) and at the shape layer, which has
// no source and takes the composition's size. Slot 2 stays empty and invalid. The downsample {1,
// 2} passed to smartRender halves widths only: 40 x 30 gives 20 x 30, and 100 x 80 gives 50 x 80.
TEST_F(ElementScanTest, LayerSlotsTakeTimesAndDownsampledSizes) {
    comp.addShapeLayer("Shape");
    other.inPoint = 0.5;
    other.duration = 2.0;
    setParam(kParamLayer1, 2);
    setParam(kParamLayer1 + 2, 3);
    for (double stretch : {1.0, -1.0}) {  // a reversed layer reports its later end and a negative duration
        other.setStretch(stretch);
        smartRender(0.0, Sim::BitDepth::Eight, {1, 2});
        app = probe();
        ASSERT_EQ(app->execute(), PF_Err_NONE);
        const auto& layers = app->staticParameters_.layers;
        EXPECT_TRUE(layers[0].valid);
        // Both stretches must give the same in point and a positive duration.
        EXPECT_EQ(layers[0].inPoint, 0.5) << stretch;
        EXPECT_EQ(layers[0].duration, 2.0) << stretch;
        EXPECT_EQ(layers[0].width, 20);
        EXPECT_EQ(layers[0].height, 30);
        EXPECT_FALSE(layers[1].valid);
        EXPECT_TRUE(layers[2].valid);
        EXPECT_EQ(layers[2].width, 50);  // the composition's 100 x 80
        EXPECT_EQ(layers[2].height, 80);
    }
}

// The fixture's mode is not a sprite mode, so a map slot pointing at layer 2 stays invalid and
// mapParamBase stays 0.
TEST_F(ElementScanTest, MapSlotsAreFilledOnlyInTheSpriteModes) {
    setParam(kParamMap1, 2);
    smartRender();
    app = probe();
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    EXPECT_FALSE(app->staticParameters_.maps[0].valid);
    EXPECT_EQ(app->staticParameters_.mapParamBase, 0);
}

// Slot 1 names layer 3, marked as a text object, and is set. Slot 2 names the solid layer 2 and
// stays false.
TEST_F(ElementScanTest, TextLayerSlotsHoldTextLayersOnly) {
    Sim::Layer& text = comp.addSolidLayer("Text", {1, 1, 1, 1});
    text.objectType = AEGP_ObjectType_TEXT;
    setParam(kParamTextLayer1, 3);
    setParam(kParamTextLayer1 + 1, 2);  // a solid
    ASSERT_EQ(run(), PF_Err_NONE);
    EXPECT_TRUE(app->staticParameters_.textLayers[0]);
    EXPECT_FALSE(app->staticParameters_.textLayers[1]);
}

// Path slots take mask IDs of the own layer. An ID with no such mask leaves its slot false, while
// allMasks is still set.
TEST_F(ElementScanTest, PathSlotsHoldTheMasksOfTheOwnLayer) {
    const AEGP_MaskIDVal mask = Sim::addMask(layer, Sim::polygonPath({{0, 0}, {10, 0}, {10, 10}}));
    setParam(kParamPath1, double(mask));
    setParam(kParamPath1 + 1, double(mask + 7));  // no such mask
    ASSERT_EQ(run(), PF_Err_NONE);
    EXPECT_TRUE(app->staticParameters_.paths[0]);
    EXPECT_FALSE(app->staticParameters_.paths[1]);
    EXPECT_TRUE(app->staticParameters_.allMasks);
}

}  // namespace

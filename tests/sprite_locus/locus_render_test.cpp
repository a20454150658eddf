// The Molecule Locus end to end: the Molecules, Circle atom and Molecule Locus effects of the
// shipped plug-in file rendered by the simulated host, the Locus following a mask path that the
// Molecules effect's "Path 1" names.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Atom/CircleAtomParams.h"
#include "Common/MoleculesParams.h"
#include "Sprite/MoleculeLocusParams.h"
#include "sim/driver.h"
#include "sim/effect.h"
#include "sim/masks.h"
#include "sim/plugin_file.h"
#include "support/sim_support.h"

namespace {

using namespace SpriteLocus::Param;

class LocusRenderTest : public TestSupport::HostTest {
protected:
    // Loads the built plug-in file, then applies a Circle atom (molecule 1, size 20), the Locus
    // and the Molecules effect to one solid. The Locus's point parameters are set to (100, 50),
    // the centre of the 200 by 100 comp, so its transforms start neutral. One instance runs along
    // a 160-pixel open mask from (20, 50) to (180, 50) as "Path Position" goes from 0 to 100 %
    // over 2 s.
    void SetUp() override {
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        ASSERT_NE(file, nullptr) << error;
        Sim::EffectInstance* atom = nullptr;
        ASSERT_EQ(driver.applyEffect(layer, *file->find("OrvaneCircleAtom"), &atom), PF_Err_NONE);
        atom->param(CircleAtom::Param::kMoleculeId).value.setConstant({1});
        atom->param(CircleAtom::Param::kPosition).value.setConstant({100, 50});
        atom->param(CircleAtom::Param::kSize).value.setConstant({20});
        atom->param(CircleAtom::Param::kFillColor).value.setConstant({1, 1, 0, 0});
        ASSERT_EQ(driver.applyEffect(layer, *file->find("OrvaneMoleculeLocus"), &locus), PF_Err_NONE);
        for (int index : {kPathAnchorPoint, kPathTransformPosition, kTransitionPosition}) {
            locus->param(index).value.setConstant({100, 50});
        }
        locus->param(kNumber).value.setConstant({1});
        locus->param(kPositionType).value.setConstant({double(kTypePath)});
        locus->param(kPathPosition).value.setKeyframes({{0.0, {0}}, {2.0, {100}}});
        const AEGP_MaskIDVal mask = Sim::addMask(layer, Sim::polygonPath({{20, 50}, {180, 50}}, false));
        ASSERT_EQ(driver.applyEffect(layer, *file->find("OrvaneMolecules"), &molecules), PF_Err_NONE);
        molecules->param(Molecules::kParamMode).value.setConstant({double(Molecules::kModeSprite)});
        molecules->param(Molecules::kParamPath1).value.setConstant({double(mask)});
    }
    // Releases the plug-in file before the base teardown runs, while the host it was loaded into
    // still exists.
    void TearDown() override {
        file.reset();
        HostTest::TearDown();
    }
    // Reads an 8-bit pixel's alpha as a value from 0 to 1.
    static double alphaAt(Sim::World& world, int x, int y) { return world.at<PF_Pixel>(x, y).alpha / 255.0; }

    // These members initialise in declaration order: the project, then its 200 by 100 comp, then
    // the solid layer in it, and the driver bound to the base host.
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(200, 100);
    Sim::Layer& layer = comp.addSolidLayer("Solid", Sim::Color{1.0, 0.0, 0.0, 1.0});
    Sim::Driver driver{host};
    std::unique_ptr<Sim::PluginFile> file;
    Sim::EffectInstance* locus = nullptr;
    Sim::EffectInstance* molecules = nullptr;
};

// Half-way along the 160 pixels of the mask at 1 s.
TEST_F(LocusRenderTest, TheMoleculeFollowsTheMaskPath) {
    // At 1 s "Path Position" is 50 %, so the circle sits at 20 + 80 = 100 on the mask's line.
    // (100, 50) is opaque and (40, 50) is empty.
    const Sim::RenderResult result = driver.render(layer, 1.0, Sim::BitDepth::Eight);
    ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
    EXPECT_EQ(alphaAt(*result.output, 100, 50), 1.0);
    EXPECT_EQ(alphaAt(*result.output, 40, 50), 0.0);
}

// With "All Paths" on, "Path 1" is cleared to 0 and the layer's mask is still followed. At 0.5 s,
// 25 % of 160 places the circle at x = 60, and x = 100 stays empty.
TEST_F(LocusRenderTest, AllPathsFollowTheLayersMasks) {
    locus->param(kAllPaths).value.setConstant({1});
    molecules->param(Molecules::kParamPath1).value.setConstant({0});
    const Sim::RenderResult result = driver.render(layer, 0.5, Sim::BitDepth::Eight);
    ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
    EXPECT_EQ(alphaAt(*result.output, 60, 50), 1.0);
    EXPECT_EQ(alphaAt(*result.output, 100, 50), 0.0);
}

// A text layer's outlines in the layer "Text 1" names: two 40-pixel glyph squares. "Path
// Position" runs from 0 to 100 % over 2 s: along one outline, "Outline Index" chooses it; with
// "All Outlines" along both taken one after the other (80 pixels).
TEST_F(LocusRenderTest, TheMoleculeFollowsTheTextOutlines) {
    // Two 10-pixel squares with a 40-pixel perimeter each, at (10..20, 10..20) and (130..140,
    // 40..50). Each walk starts at the first vertex and runs clockwise on screen.
    Sim::Layer& text = comp.addSolidLayer("Text", Sim::Color{});
    text.objectType = AEGP_ObjectType_TEXT;
    text.textOutlines.push_back(Sim::polygonPath({{10, 10}, {20, 10}, {20, 20}, {10, 20}}));
    text.textOutlines.push_back(Sim::polygonPath({{130, 40}, {140, 40}, {140, 50}, {130, 50}}));
    // A layer parameter holds the text layer's number in the comp.
    molecules->param(Molecules::kParamTextLayer1).value.setConstant({double(comp.numberOf(text))});
    locus->param(kPositionType).value.setConstant({double(kTypeTextLayer)});
    const struct {
        bool allOutlines;
        int index;
        double time;
        int litX, litY;  // the molecule's centre
    } cases[] = {{false, 1, 1.0, 140, 50}, {false, 0, 1.0, 20, 20}, {false, -1, 0.5, 140, 40},
                 {true, 0, 0.5, 20, 20}, {true, 0, 1.5, 140, 50}};
    // Worked cases: index 1 at 50 % is 20 pixels from (130, 40), which is (140, 50). Index -1
    // takes the last outline, and at 25 % that is 10 pixels, giving (140, 40). With both outlines
    // (80 pixels), 25 % is 20 pixels into the first, (20, 20), and 75 % is 20 pixels into the
    // second, (140, 50).
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "all " << c.allOutlines << ", index " << c.index << ", at " << c.time);
        locus->param(kAllOutlines).value.setConstant({double(c.allOutlines)});
        locus->param(kOutlineIndex).value.setConstant({double(c.index)});
        const Sim::RenderResult result = driver.render(layer, c.time, Sim::BitDepth::Eight);
        ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
        // The second check samples the centre of the other square, (135, 45) or (15, 15), which
        // must stay empty.
        EXPECT_EQ(alphaAt(*result.output, c.litX, c.litY), 1.0);
        // Nothing on the other glyph.
        EXPECT_EQ(alphaAt(*result.output, c.litX < 100 ? 135 : 15, c.litX < 100 ? 45 : 15), 0.0);
    }
}

}  // namespace

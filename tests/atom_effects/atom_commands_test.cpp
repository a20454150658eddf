// The commands every atom effect shares: about, registry flags, parameter setup with
// its interface registration and options button, the options command, user changes,
// unhandled commands and the pass-through render.
#include <gtest/gtest.h>

#include "atom_effect_fixture.h"
#include "sim/command_scope.h"
#include "sim/faults.h"
#include "runtime/runtime_fixture.h"
#include "support/sim_support.h"

namespace {

using namespace AtomEffectTest;

// Expected facts for each effect, looked up by match name: the out flags global setup reports, the
// parameter count after setup, and whether the effect registers for custom UI events.
struct EffectFacts {
    const char* matchName;
    A_long outFlags;
    A_long outFlags2;
    int parameterCount;
    bool guide;  // registers for composition and layer window events
};

// Each AtomCommandsTest test loops over all seventeen entries. Only the two transform effects have
// guide false.
constexpr EffectFacts kEffects[] = {
    {kCircle, 0x06208020, 0x1480, 153, true},
    {kRectangle, 0x06208020, 0x1480, 148, true},
    {kQuadrangle, 0x06208020, 0x1480, 148, true},
    {kTriangle, 0x06208020, 0x1480, 147, true},
    {kCross, 0x06208020, 0x1480, 149, true},
    {kPolygon, 0x06208020, 0x1480, 155, true},
    {kRepeater, 0x06208020, 0x1480, 115, true},
    {kTransform, 0x06200020, 0x1480, 17, false},
    {kMoleculeRepeater, 0x06208020, 0x1480, 181, true},
    {kMoleculeTransform, 0x06200020, 0x1480, 93, false},
    {"OrvaneLineAtom", 0x06208020, 0x1480, 161, true},
    {"OrvaneNoiseAtom", 0x06208020, 0x1480, 168, true},
    {"OrvaneCurveAtom", 0x06208020, 0x1480, 161, true},
    {"OrvanePathAtom", 0x06208020, 0x1480, 164, true},
    {"OrvaneLayerAtom", 0x06208020, 0x1480, 151, true},
    {"OrvaneMoleculeExploder", 0x06208020, 0x1480, 436, true},
    {"OrvaneMoleculeEmitter", 0x06208020, 0x1480, 408, true},
};

// A separate name over the shared fixture, which supplies host, driver, layer, project, type and
// apply.
class AtomCommandsTest : public AtomEffectTest::AtomEffectTest {};

TEST_F(AtomCommandsTest, AboutFlagsAndParameterSetupOfEachEffect) {
    for (const EffectFacts& facts : kEffects) {
        SCOPED_TRACE(facts.matchName);
        // The records are cleared for each effect, so registeredUi holds only this effect's
        // registration.
        host.records().clear();
        Sim::EffectType& effect = type(facts.matchName);
        // The loader has checked the flags global setup reported against these.
        EXPECT_EQ(effect.outFlags, facts.outFlags);
        EXPECT_EQ(effect.outFlags2, facts.outFlags2);

        std::string about;
        ASSERT_EQ(driver.about(effect, &about), PF_Err_NONE);
        // rfind at position 0 checks that the about text starts with the match name, ", v1.0.0"
        // and a carriage return.
        EXPECT_EQ(about.rfind(std::string(facts.matchName) + ", v1.0.0\r", 0), 0u) << about;

        Sim::EffectInstance* instance = apply(facts.matchName);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(static_cast<int>(instance->params().size()), facts.parameterCount);
        EXPECT_EQ(instance->optionsButtonName, "Refresh Cache");
        // Equal acquire and release counts show that parameter setup released every UI suite it
        // acquired.
        EXPECT_EQ(host.suites().acquireCount(kPFEffectUISuite, 1), host.suites().releaseCount(kPFEffectUISuite, 1));

        const auto& registered = host.records().registeredUi;
        // A guide effect registers exactly once and any other effect never; all of its UI sizes
        // must be 0.
        ASSERT_EQ(registered.size(), facts.guide ? 1u : 0u);
        if (facts.guide) {
            EXPECT_EQ(registered[0].events, PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER);
            EXPECT_EQ(registered[0].comp_ui_width, 0);
            EXPECT_EQ(registered[0].comp_ui_height, 0);
            EXPECT_EQ(registered[0].layer_ui_width, 0);
            EXPECT_EQ(registered[0].preview_ui_width, 0);
        }
    }
}

TEST_F(AtomCommandsTest, UserChangedParamOnlyForcesARerender) {
    for (const EffectFacts& facts : kEffects) {
        SCOPED_TRACE(facts.matchName);
        Sim::EffectInstance* instance = apply(facts.matchName);
        ASSERT_NE(instance, nullptr);
        // Changing parameter 1 at time 0.0 must produce exactly the force-rerender flag and no
        // other out flag.
        EXPECT_EQ(driver.userChangedParam(layer, *instance, 1, 0.0), PF_Err_NONE);
        EXPECT_EQ(lastOutFlags(), PF_OutFlag_FORCE_RERENDER);
    }
}

TEST_F(AtomCommandsTest, UnhandledCommandsSucceedAndDoNothing) {
    for (const EffectFacts& facts : kEffects) {
        Sim::EffectInstance* instance = apply(facts.matchName);
        ASSERT_NE(instance, nullptr);
        // The effects do not handle any of these commands; PF_Cmd(99) adds a value outside the
        // named set.
        for (const PF_Cmd cmd : {PF_Cmd_UNUSED_0, PF_Cmd_SEQUENCE_SETUP, PF_Cmd_RENDER,
                                 PF_Cmd_GET_EXTERNAL_DEPENDENCIES, PF_Cmd_ARBITRARY_CALLBACK, PF_Cmd(99)}) {
            Sim::CommandSetup setup;
            setup.effect = instance;
            setup.layer = &layer;
            // A new scope for each command starts out_flags at 0, so any flag an effect sets shows
            // up.
            Sim::CommandScope scope(host, setup);
            EXPECT_EQ(Sim::sendCommand(scope, cmd, scope.params()), PF_Err_NONE) << facts.matchName << " " << cmd;
            EXPECT_EQ(scope.outData()->out_flags, 0);
        }
    }
}

TEST_F(AtomCommandsTest, SmartRenderPassesTheInputThrough) {
    const Sim::BitDepth depths[] = {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float};
    for (const EffectFacts& facts : kEffects) {
        for (const Sim::BitDepth depth : depths) {
            // Each effect and depth gets its own 13 x 9 pattern on a new composition and image
            // layer, so a render sees only that effect.
            auto image = std::make_shared<Sim::World>(TestSupport::patternWorld(13, 9, depth, 7));
            Sim::Composition& imageComp = project.addComposition(13, 9);
            Sim::Layer& imageLayer = imageComp.addImageLayer("Image", image);
            ASSERT_EQ(driver.applyEffect(imageLayer, type(facts.matchName)), PF_Err_NONE);
            const Sim::RenderResult result = driver.render(imageLayer, 0.0, depth);
            ASSERT_EQ(result.err, PF_Err_NONE) << facts.matchName;
            ASSERT_TRUE(result.output);
            // The smart render must return the input unchanged, bit for bit.
            EXPECT_TRUE(TestSupport::samePixels(*image->def(), *result.output->def())) << facts.matchName;
        }
    }
    ASSERT_FALSE(host.records().layerCheckouts.empty());
    // Every render checked out only its input: each recorded checkout must be index 0 with
    // checkout id 0.
    for (const Sim::LayerCheckoutRecord& checkout : host.records().layerCheckouts) {
        EXPECT_EQ(checkout.index, 0);
        EXPECT_EQ(checkout.checkoutId, 0);
    }
}

// The options button asks the Molecules effect on the element's layer to render again.
TEST_F(AtomCommandsTest, OptionsCommandSetsTheRefreshParameterOfMolecules) {
    Sim::ProjectServices& services = host.projectServices();
    const AEGP_InstalledEffectKey key = services.installStandIn("OrvaneMolecules", RuntimeTest::moleculesParams());
    for (const EffectFacts& facts : kEffects) {
        SCOPED_TRACE(facts.matchName);
        Sim::EffectInstance& molecules = services.applyStandIn(layer, *services.installed(key));
        Sim::EffectInstance* element = apply(facts.matchName);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(driver.doDialog(layer, *element, 0.0), PF_Err_NONE);
        EXPECT_EQ(molecules.param(RuntimeTest::kMoleculesRefreshParam).value.at(0.0)[0], 2.0);
    }
}

}  // namespace

namespace {

using namespace AtomEffectTest;

class OptionsButtonTest : public AtomEffectTest::AtomEffectTest {};

// A suite that was never acquired is never released; a failed naming still releases it.
TEST_F(OptionsButtonTest, FailuresAreReportedAndTheSuiteStaysBalanced) {
    // With the effect UI suite refused, applying must fail with the code and the message the test
    // expects. The loop then checks that no release of that suite was recorded.
    host.faults().refuseSuite(kPFEffectUISuite, 1);
    EXPECT_EQ(driver.applyEffect(layer, type(kCircle)), 516);
    EXPECT_EQ(host.records().commands.back().returnMessage, "Couldn't load suite.");
    for (const Sim::SuiteEvent& event : host.suites().events()) {
        EXPECT_FALSE(event.name == kPFEffectUISuite && !event.acquire) << "a release of a suite never acquired";
    }

    host.faults().allowSuite(kPFEffectUISuite, 1);
    // The first naming of the options button fails. Its error comes back from apply, the suite is
    // acquired and released once each, and the layer is left with no effect.
    host.faults().failCall("PF_SetOptionsButtonName", 1, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(driver.applyEffect(layer, type(kRepeater)), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(host.suites().acquireCount(kPFEffectUISuite, 1), 1);
    EXPECT_EQ(host.suites().releaseCount(kPFEffectUISuite, 1), 1);
    EXPECT_TRUE(layer.effects().empty());
}

}  // namespace

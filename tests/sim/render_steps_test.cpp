// The host's own steps in a render, with small effects built in-process: the worlds it makes (a pass-through chain
// runs on the buffers of the worlds before, a command that reads no pixels makes none) and its abort checks between
// steps (an abort raised in one effect sends no command to the next; the checks count no poll).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "sim/driver.h"
#include "sim/in_process_effects.h"
#include "sim/world_downsample.h"
#include "support/sim_support.h"

namespace {

using InProcessEffects::effectType;
using Sim::BitDepth;

// Passes its input through, without polling the abort.
PF_Err passThroughEntry(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef*[], PF_LayerDef*, void* extra) {
    return InProcessEffects::copyInput(cmd, in, out, extra);
}

// Passes its input through and raises the host's abort, as a user's stop arriving while it renders.
PF_Err raiseAbortEntry(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef*[], PF_LayerDef*, void* extra) {
    if (cmd == PF_Cmd_SMART_RENDER) Sim::Host::active()->faults().raiseAbort();
    return InProcessEffects::copyInput(cmd, in, out, extra);
}

class RenderSteps : public TestSupport::HostTest {
protected:
    void stack(const std::vector<const Sim::EffectType*>& effects) {
        for (const Sim::EffectType* type : effects) ASSERT_EQ(driver.applyEffect(layer, *type), PF_Err_NONE);
    }
    // The match names of the effects sent a render command, in order.
    std::vector<std::string> rendered() {
        std::vector<std::string> names;
        for (const auto& command : host.records().commands)
            if (command.cmd == PF_Cmd_SMART_RENDER) names.push_back(command.effect);
        return names;
    }

    Sim::Project project;
    Sim::Composition& comp = project.addComposition(300, 200, 30, 1, 5.0);
    Sim::Layer& layer = comp.addSolidLayer("solid", {1.0, 0.25, 0.5, 0.75});
    Sim::Driver driver{host};
    Sim::EffectType pass = effectType("Test.Pass", passThroughEntry);
    Sim::EffectType raise = effectType("Test.RaiseAbort", raiseAbortEntry);
};

TEST_F(RenderSteps, APassThroughChainMakesAsManyWorldsWhateverItsLength) {
    const struct {
        Sim::Downsample downsample;
        std::size_t fresh;  // the source and the first output; at a reduced size, also the source's reduced copy
    } cases[] = {{{}, 2}, {{{1, 2}, {1, 3}}, 3}};
    for (const auto& c : cases) {
        for (int length : {1, 3, 10}) {
            SCOPED_TRACE(std::to_string(length) + " effects at 1/" + std::to_string(c.downsample.x.den));
            Sim::Layer& chained = comp.addSolidLayer("chained", {1.0, 0.25, 0.5, 0.75});
            for (int i = 0; i < length; ++i) ASSERT_EQ(driver.applyEffect(chained, pass), PF_Err_NONE);
            host.worlds().release();  // the last case's output, given back since
            const std::size_t fresh = host.worlds().freshWorlds(), reused = host.worlds().reusedWorlds();
            const Sim::RenderResult result = driver.render(chained, 0.0, BitDepth::Float, c.downsample);
            ASSERT_EQ(result.err, PF_Err_NONE);
            EXPECT_EQ(host.worlds().freshWorlds() - fresh, c.fresh);
            EXPECT_EQ(host.worlds().reusedWorlds() - reused, std::size_t(length - 1));
            const Sim::World expected =
                Sim::downsampled(chained.source(BitDepth::Float), c.downsample.x, c.downsample.y);
            EXPECT_TRUE(TestSupport::samePixels(*expected.def(), *result.output->def()));
            comp.removeLayer(chained);
        }
    }
}

TEST_F(RenderSteps, ACommandThatReadsNoPixelsMakesNoWorld) {
    stack({&pass, &pass});
    EXPECT_EQ(host.worlds().freshWorlds(), 0u);  // parameter setup
    ASSERT_EQ(driver.updateParamsUi(layer, *layer.effects()[0], 0.0), PF_Err_NONE);
    EXPECT_EQ(host.worlds().freshWorlds(), 1u);  // its parameters carry the input layer
}

TEST_F(RenderSteps, AnAbortRaisedInOneEffectSendsNoCommandToTheNext) {
    stack({&pass, &raise, &pass, &pass});
    const Sim::RenderResult result = driver.render(layer, 0.0, BitDepth::Eight);
    EXPECT_EQ(result.err, PF_Interrupt_CANCEL);
    EXPECT_EQ(result.failedEffect, -1);  // the host stopped, no effect failed
    EXPECT_EQ(rendered(), (std::vector<std::string>{"Test.Pass", "Test.RaiseAbort"}));
    EXPECT_EQ(host.faults().abortPolls(), 0);
}

// A frame-sized output on fresh memory is cleared in pieces with the stop heard between them: an effect that asks for
// one after the stop gets the cancel at its checkout instead of waiting for the whole world.
TEST_F(RenderSteps, AnOutputOfManyPiecesAskedForAfterTheStopIsRefusedWithTheCancel) {
    Sim::Layer& big = project.addComposition(2048, 2048, 30, 1, 5.0).addSolidLayer("big", {1.0, 0.0, 0.0, 1.0});
    for (const Sim::EffectType* type : {&pass, &raise, &pass}) ASSERT_EQ(driver.applyEffect(big, *type), PF_Err_NONE);
    const Sim::RenderResult result = driver.render(big, 0.0, BitDepth::Float);
    EXPECT_EQ(result.err, PF_Interrupt_CANCEL);
    EXPECT_EQ(result.failedEffect, 1);  // its checkout's cancel, returned
    EXPECT_EQ(result.output, nullptr);
    EXPECT_EQ(rendered(), (std::vector<std::string>{"Test.Pass", "Test.RaiseAbort"}));
    EXPECT_EQ(host.worlds().freshWorlds(), 2u);  // the source and the first output
    EXPECT_EQ(host.worlds().reusedWorlds(), 0u);  // the refused output was not made on the source's buffer
}

TEST_F(RenderSteps, AnAbortRaisedBeforeTheRenderMakesNoWorldAndSendsNoCommand) {
    stack({&pass, &pass});
    host.faults().raiseAbort();
    EXPECT_EQ(driver.render(layer, 0.0, BitDepth::Eight).err, PF_Interrupt_CANCEL);
    EXPECT_TRUE(rendered().empty());
    EXPECT_EQ(host.worlds().freshWorlds(), 0u);
}

TEST_F(RenderSteps, TheHostsChecksCountNoPollOfTheEffects) {
    stack({&pass, &pass, &pass});
    host.faults().triggerAbort(1);  // from the effects' second poll on; none of them polls
    EXPECT_EQ(driver.render(layer, 0.0, BitDepth::Eight).err, PF_Err_NONE);
    EXPECT_EQ(rendered().size(), 3u);
    EXPECT_EQ(host.faults().abortPolls(), 0);
}

}  // namespace

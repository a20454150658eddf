// Molecules asks the host for a frame-sized world each frame: the stop that comes with that call ends the render
// as a cancelled poll does (the cancel, no message, nothing left live), and the next frame renders the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/scene/scene.h"
#include "support/sim_support.h"
#include "support/scene_run.h"

namespace {

// A circle on one sprite over a 2048 x 2048 frame at 32 bits: a frame world of several pieces.
constexpr const char* kScene = R"({"composition": {"width": 2048, "height": 2048, "frameRate": 30, "duration": 4},
    "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
                "effects": [{"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 300}},
                            {"matchName": "OrvaneMoleculeLocus", "params": {"Molecule ID": "Molecule 1", "Number": 1}},
                            {"matchName": "OrvaneMolecules", "params": {"All Molecules": true, "Mode": "Sprite"}}]}],
    "render": {"layer": 0, "time": 1, "bpc": 32}})";

// Worlds the host's pool made, its own and the plug-in's.
std::size_t worldsMade(Sim::Host& host) { return host.worlds().freshWorlds() + host.worlds().reusedWorlds(); }

TEST(FrameWorldStop, TheStopWithMoleculesWorldEndsTheRenderAsACancelledPollAndTheNextFrameIsTheSame) {
    SceneTesting::SceneRun run(Render::parseScene(kScene), 2);
    const Sim::RenderResult reference = run.render();
    const std::size_t madeByAFrame = worldsMade(run.host);
    ASSERT_EQ(reference.err, PF_Err_NONE);
    const Sim::World expected = *reference.output;
    ASSERT_EQ(run.host.faults().callCount(Sim::Call::NewWorld), 1);  // the frame's world, and no other
    const std::vector<std::string> heldBetweenFrames = run.host.handles().leaks();  // the plug-in's own data

    run.host.faults().raiseAbortAtCall(Sim::Call::NewWorld);
    const Sim::RenderResult stopped = run.render();
    EXPECT_EQ(worldsMade(run.host), 2 * madeByAFrame - 1);  // all but the refused frame world
    EXPECT_EQ(stopped.err, PF_Interrupt_CANCEL);
    EXPECT_EQ(stopped.failedEffect, 2);  // Molecules, passing its world's cancel on
    EXPECT_EQ(stopped.message, "");
    EXPECT_EQ(stopped.output, nullptr);
    EXPECT_EQ(run.host.faults().callCount(Sim::Call::NewWorld), 2);
    EXPECT_EQ(run.host.handles().liveWorlds(), 0u);
    EXPECT_EQ(run.host.handles().leaks(), heldBetweenFrames);

    run.host.faults().cancelAbort();
    const Sim::RenderResult again = run.render();
    ASSERT_EQ(again.err, PF_Err_NONE);
    EXPECT_TRUE(TestSupport::samePixels(*expected.def(), *again.output->def()));
}

}  // namespace

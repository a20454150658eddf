// What a render with injected faults reports: the failed effect and command, and
// everything the host holds against the plug-in.
#include "render/run/fault_report.h"

#include <gtest/gtest.h>

#include "sim/internal/suites.h"

namespace {

// The effect named is the one at index failedEffect in the layer's effects; index 3 lies past the
// only effect, so the host is blamed. Commands print without their PF_Cmd_ prefix, and errors
// print as their numeric codes.
TEST(FaultReport, NamesTheEffectTheCommandAndTheCode) {
    Sim::Project project;
    Sim::Layer& layer = project.addComposition(4, 4).addSolidLayer("Solid", {1, 1, 1, 1});
    Sim::EffectType type;
    type.matchName = "OrvaneMolecules";
    layer.effects().push_back(std::make_unique<Sim::EffectInstance>(&type));
    Sim::RenderResult result;
    result.err = PF_Err_BAD_CALLBACK_PARAM;
    result.failedEffect = 0;
    result.failedCommand = PF_Cmd_SMART_PRE_RENDER;
    EXPECT_EQ(Render::describeFailure(result, layer), "OrvaneMolecules failed in SMART_PRE_RENDER with error 516");
    result.failedCommand = PF_Cmd_SMART_RENDER;
    result.err = PF_Err_OUT_OF_MEMORY;
    EXPECT_EQ(Render::describeFailure(result, layer), "OrvaneMolecules failed in SMART_RENDER with error 4");
    result.failedEffect = 3;
    EXPECT_EQ(Render::describeFailure(result, layer), "the host failed in SMART_RENDER with error 4");
}

TEST(FaultReport, ListsLeaksExceptionsComplaintsAndOpenUndoGroups) {
    Sim::Host host;
    // A fresh host holds nothing against the plug-in.
    EXPECT_TRUE(Render::hostFaults(host).empty());
    // A handle left undisposed counts as a leak; it is disposed at the end so it does not outlive
    // the test.
    PF_Handle leaked = Sim::hostNewHandle(16);
    ASSERT_NE(leaked, nullptr);
    host.records().escapedExceptions = 2;
    host.records().hostMessages.push_back("AEGP_DisposeStream of a stream reference that is not live");
    host.records().openUndoGroups = 1;
    const std::vector<std::string> faults = Render::hostFaults(host);
    // Faults come in a fixed order: leaks, escaped exceptions, host messages verbatim, then open
    // undo groups, with counts printed as plain numbers even for one.
    ASSERT_EQ(faults.size(), 4u);
    EXPECT_NE(faults[0].find("leaked"), std::string::npos) << faults[0];
    EXPECT_EQ(faults[1], "2 exceptions reached the host");
    EXPECT_EQ(faults[2], "AEGP_DisposeStream of a stream reference that is not live");
    EXPECT_EQ(faults[3], "1 undo groups left open");
    Sim::hostDisposeHandle(leaked);
}

}  // namespace

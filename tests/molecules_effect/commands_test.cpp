// The commands of the Molecules effect besides setup and rendering: dynamic flags,
// user changes, commands it does not answer, and commands without global data or suites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "molecules_fixture.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/stream/stream.h"
#include "sim/effect.h"

namespace MoleculesTest {
namespace {

using namespace Molecules;

// Fixture over EffectTest adding send, which delivers one command inside a fresh CommandScope with
// the scope's params, no output world and the given extra.
class Commands : public EffectTest {
protected:
    PF_Err send(PF_Cmd cmd, void* extra = nullptr) {
        Sim::CommandScope scope(host, setup());
        return Sim::sendCommand(scope, cmd, scope.params(), nullptr, extra);
    }
};

// In these cases the camera flag follows the Z modes, the lights flag needs a Z mode with shading
// on, and the shutter-angle flag is set unless motion blur is off.
TEST_F(Commands, DynamicFlagsFollowModeShadingAndMotionBlur) {
    constexpr A_long camera = PF_OutFlag2_I_USE_3D_CAMERA, lights = PF_OutFlag2_I_USE_3D_LIGHTS;
    struct Case {
        int mode;
        bool shading;
        int motionBlur;
        A_long flags2;  // of camera and lights
        bool shutter;
    };
    // Preview with shading on still reports neither camera nor lights, so shading alone does not
    // add the lights flag.
    for (const Case& c :
         {Case{kModePreview, true, kMotionBlurOff, 0, false}, Case{kModeSprite, true, kMotionBlurOn, 0, true},
          Case{kModeSpriteZ, false, kMotionBlurCompSettings, camera, true},
          Case{kModeSpriteZ, true, kMotionBlurOff, camera | lights, false},
          Case{kModeTextureZ, false, kMotionBlurOn, camera, true},
          Case{kModeTextureZ, true, kMotionBlurCompSettings, camera | lights, true}}) {
        set(kParamMode, {double(c.mode)});
        set(kParamEnableShading, {c.shading ? 1.0 : 0.0});
        set(kParamMotionBlur, {double(c.motionBlur)});
        // Both start at zero, so the fixed remainders checked below come only from the query.
        A_long flags = 0, flags2 = 0;
        ASSERT_EQ(driver.queryDynamicFlags(layer, *effect, 0.0, &flags, &flags2), PF_Err_NONE);
        // Mode, shading and blur values are streamed to name the failing case.
        EXPECT_EQ(flags2 & (camera | lights), c.flags2) << c.mode << c.shading << c.motionBlur;
        EXPECT_EQ((flags & PF_OutFlag_I_USE_SHUTTER_ANGLE) != 0, c.shutter) << c.mode << c.shading << c.motionBlur;
        // Bits other than shutter angle, camera and lights must be the same in every case.
        EXPECT_EQ(flags & ~PF_OutFlag_I_USE_SHUTTER_ANGLE, 0x06008002);  // the others untouched
        EXPECT_EQ(flags2 & ~(camera | lights), 0x1481);
    }
}

TEST_F(Commands, AFailedCheckoutLeavesTheDynamicFlagsAlone) {
    set(kParamMode, {double(kModePreview)});
    // The second parameter checkout fails with a memory error, which the query returns.
    host.faults().failCall(Sim::Call::CheckoutParam, 2, PF_Err_OUT_OF_MEMORY);
    A_long flags = 0, flags2 = 0;
    EXPECT_EQ(driver.queryDynamicFlags(layer, *effect, 0.0, &flags, &flags2), PF_Err_OUT_OF_MEMORY);
    // The failure shows its reason ("out of memory"); the flags are otherwise as they were.
    EXPECT_EQ(flags, 0x06088002 | PF_OutFlag_DISPLAY_ERROR_MESSAGE);
    EXPECT_EQ(flags2, 0x1487);
}

// The cases rely on Title being layer 2, the shape layer 3 and the plain solid 4: only the text
// layer is kept, the others are set back to 0 with a message, and 0 stays without one.
TEST_F(Commands, TextLayerParametersAcceptTextLayersOnly) {
    Sim::Layer& title = comp.addSolidLayer("Title", Sim::Color{});
    title.objectType = AEGP_ObjectType_TEXT;
    comp.addShapeLayer("Shape");
    comp.addSolidLayer("Solid", Sim::Color{});
    // The fourth of the text-layer parameters.
    const int textLayer4 = kParamTextLayer1 + 3;
    struct Case {
        int layerNumber;
        double kept;
        std::string message;
    };
    for (const Case& c :
         {Case{2, 2, ""}, Case{3, 0, "Select a text layer."}, Case{4, 0, "Select a text layer."}, Case{0, 0, ""}}) {
        set(textLayer4, {double(c.layerNumber)});
        EXPECT_EQ(driver.userChangedParam(layer, *effect, textLayer4, 0.0), PF_Err_NONE) << c.layerNumber;
        EXPECT_EQ(valueOf(textLayer4), c.kept) << c.layerNumber;
        EXPECT_EQ(lastCommand().returnMessage, c.message) << c.layerNumber;
        // Every case, kept or cleared, asks for a re-render.
        EXPECT_TRUE(lastCommand().outFlags & PF_OutFlag_FORCE_RERENDER);
    }
}

// Item 2 is acted on and the popup returns to 1, its question item.
TEST_F(Commands, RefreshGoesBackToItsQuestionAndRendersAgain) {
    set(kParamRefreshCache, {2});
    EXPECT_EQ(driver.userChangedParam(layer, *effect, kParamRefreshCache, 0.0), PF_Err_NONE);
    EXPECT_EQ(valueOf(kParamRefreshCache), 1.0);
    EXPECT_TRUE(lastCommand().outFlags & PF_OutFlag_FORCE_RERENDER);
}

// Changes to these parameters record no edit and open no undo group, but still force a re-render.
TEST_F(Commands, OtherChangesRenderAgainAndChangeNothing) {
    for (int index : {kParamMode, kParamLayer1, kParamOn, kParamPrefix}) {
        EXPECT_EQ(driver.userChangedParam(layer, *effect, index, 0.0), PF_Err_NONE) << index;
        EXPECT_TRUE(lastCommand().outFlags & PF_OutFlag_FORCE_RERENDER) << index;
    }
    EXPECT_TRUE(host.records().edits.empty());
    EXPECT_TRUE(host.records().undoGroups.empty());
}

TEST_F(Commands, CommandsItDoesNotAnswerReturnSuccess) {
    // Besides known commands, the undefined PF_Cmd(99) also returns success with no flags and no
    // message.
    for (PF_Cmd cmd : {PF_Cmd_SEQUENCE_SETUP, PF_Cmd_DO_DIALOG, PF_Cmd_FRAME_SETUP, PF_Cmd_RENDER,
                       PF_Cmd_GET_EXTERNAL_DEPENDENCIES, PF_Cmd_AUDIO_RENDER, PF_Cmd(99)}) {
        EXPECT_EQ(send(cmd), PF_Err_NONE) << cmd;
        EXPECT_EQ(lastCommand().outFlags, 0) << cmd;
        EXPECT_EQ(lastCommand().returnMessage, "") << cmd;
    }
}

TEST_F(Commands, AboutNamesTheEffectAndItsVersion) {
    std::string text;
    EXPECT_EQ(driver.about(*type, &text), PF_Err_NONE);
    // rfind from position 0 checks that the text starts with the name and version; what follows
    // the carriage return is not checked.
    EXPECT_EQ(text.rfind("OrvaneMolecules, v1.0.0\r", 0), 0u) << text;
}

TEST_F(Commands, WithoutGlobalDataNothingIsRead) {
    // With the global data dropped, each command that needs it returns
    // PF_Err_INTERNAL_STRUCT_DAMAGED instead of reading it.
    dropGlobalData();
    // A valid extra is given where the command takes one, so the missing global data is the only
    // thing each case lacks.
    PF_UserChangedParamExtra changed{kParamRefreshCache};
    PF_EventExtra event{};
    struct Case {
        PF_Cmd cmd;
        void* extra;
        PF_Err expected;
    };
    for (const Case& c : {Case{PF_Cmd_PARAMS_SETUP, nullptr, PF_Err_INTERNAL_STRUCT_DAMAGED},
                          Case{PF_Cmd_USER_CHANGED_PARAM, &changed, PF_Err_INTERNAL_STRUCT_DAMAGED},
                          Case{PF_Cmd_UPDATE_PARAMS_UI, nullptr, PF_Err_INTERNAL_STRUCT_DAMAGED},
                          Case{PF_Cmd_QUERY_DYNAMIC_FLAGS, nullptr, PF_Err_INTERNAL_STRUCT_DAMAGED},
                          Case{PF_Cmd_EVENT, &event, PF_Err_INTERNAL_STRUCT_DAMAGED}}) {
        EXPECT_EQ(send(c.cmd, c.extra), c.expected) << c.cmd;
    }
    // The smart commands take their extras from the scope and are sent without params.
    Sim::CommandScope scope(host, setup());
    EXPECT_EQ(Sim::sendCommand(scope, PF_Cmd_SMART_PRE_RENDER, nullptr, nullptr, scope.preRenderExtra()),
              PF_Err_INTERNAL_STRUCT_DAMAGED);
    // A failed pre-render leaves no pre-render data behind for the host.
    EXPECT_EQ(scope.preRenderExtra()->output->pre_render_data, nullptr);
    // Smart render reports PF_Err_BAD_CALLBACK_PARAM here, not the struct-damaged error.
    EXPECT_EQ(Sim::sendCommand(scope, PF_Cmd_SMART_RENDER, nullptr, nullptr, scope.smartRenderExtra()),
              PF_Err_BAD_CALLBACK_PARAM);
}

TEST_F(Commands, AMissingSuiteReturnsTheSuiteHandlersError) {
    struct Case {
        const char* suite;
        int version;
        PF_Cmd cmd;
    };
    for (const Case& c :
         {Case{kAEGPPFInterfaceSuite, 1, PF_Cmd_USER_CHANGED_PARAM},
          Case{kPFParamUtilsSuite, 2, PF_Cmd_UPDATE_PARAMS_UI}, Case{kPFHandleSuite, 2, PF_Cmd_SMART_PRE_RENDER}}) {
        // Each suite is refused in turn and allowed again at the end of its case, so every case
        // lacks exactly one suite.
        host.faults().refuseSuite(c.suite, c.version);
        PF_UserChangedParamExtra changed{kParamOn};
        Sim::CommandScope scope(host, setup());
        // Pre-render needs its own extra; the other two commands get the changed-param extra.
        void* extra = c.cmd == PF_Cmd_SMART_PRE_RENDER ? static_cast<void*>(scope.preRenderExtra()) : &changed;
        EXPECT_EQ(Sim::sendCommand(scope, c.cmd, scope.params(), nullptr, extra), PF_Err_BAD_CALLBACK_PARAM) << c.suite;
        host.faults().allowSuite(c.suite, c.version);
    }
}

// A layer parameter storing layer number 2 reads back as that layer's id, while a path parameter
// returns its stored number as is; 0 stays 0 for both.
TEST_F(Commands, LayerAndPathStreamsDeliverIdentifiers) {
    comp.addSolidLayer("Second", Sim::Color{});
    const struct {
        int index;
        double stored;
        int expected;
    } cases[] = {{kParamLayer1, 2, static_cast<int>(comp.layer(2)->id)},
                 {kParamLayer1, 0, 0},
                 {kParamPath1 + 4, 7, 7},
                 {kParamPath1, 0, 0}};
    for (const auto& c : cases) {
        set(c.index, {c.stored});
        Sim::CommandScope scope(host, setup());
        AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
        Orvane::EffectHandle handle(1, scope.inData(), suites);
        Orvane::Stream<int> stream(1, scope.inData(), suites);
        ASSERT_EQ(handle.init(), PF_Err_NONE);
        ASSERT_EQ(stream.init(handle.get(), c.index), PF_Err_NONE);
        // Preset to -1 so a read that writes nothing fails the check.
        int id = -1;
        // Time {0, 30} is a value of 0 over a scale of 30, the start of layer time.
        ASSERT_EQ(stream.getValue({0, 30}, AEGP_LTimeMode_LayerTime, false, &id), PF_Err_NONE);
        EXPECT_EQ(id, c.expected) << c.index;
    }
}

}  // namespace
}  // namespace MoleculesTest

// The in-process command scope: PF_InData wiring and the smart pre-render and
// render check-outs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "sim/command_scope.h"
#include "support/sim_support.h"

namespace {

using Sim::BitDepth;

// The base fixture supplies the simulated host that every scope here is built on.
class CommandScopeTest : public TestSupport::HostTest {};

TEST_F(CommandScopeTest, InDataIsFullyWired) {
    host.setApiVersion({13, 9});
    Sim::CommandSetup setup;
    setup.time = 1.5;
    setup.timeScale = 24;
    setup.timeStep = 1;
    setup.downsampleX = {1, 2};
    setup.input = std::make_shared<Sim::World>(10, 7, BitDepth::Eight);
    Sim::CommandScope scope(host, setup);
    const PF_InData* in = scope.inData();
    EXPECT_EQ(in->pica_basicP, host.basicSuite());
    EXPECT_EQ(in->version.major, 13);
    EXPECT_EQ(in->version.minor, 9);
    // current_time is the time in seconds times the time scale: 1.5 * 24 = 36.
    EXPECT_EQ(in->current_time, 36);
    EXPECT_EQ(in->time_scale, 24u);
    EXPECT_EQ(in->time_step, 1);
    EXPECT_EQ(in->downsample_x.num, 1);
    EXPECT_EQ(in->downsample_x.den, 2u);
    EXPECT_EQ(in->width, 10);
    EXPECT_EQ(in->height, 7);
    EXPECT_EQ(in->num_params, 1);  // the input layer
    // The effect_ref handed to the plugin leads back to this scope through CommandScope::of.
    EXPECT_EQ(Sim::CommandScope::of(in->effect_ref), &scope);
    // Every callback is present.
    EXPECT_TRUE(in->inter.checkout_param && in->inter.checkin_param && in->inter.add_param && in->inter.abort &&
                in->inter.progress && in->inter.register_ui);
    const PF_UtilCallbacks* u = in->utils;
    EXPECT_TRUE(u->copy && u->fill && u->transfer_rect && u->host_new_handle && u->host_lock_handle &&
                u->host_unlock_handle && u->host_dispose_handle && u->host_get_handle_size);
    // The ANSI table is the C library.
    EXPECT_EQ(u->ansi.pow(1.1, 2.7), std::pow(1.1, 2.7));
    EXPECT_EQ(u->ansi.atan2(-0.3, 0.7), std::atan2(-0.3, 0.7));
    EXPECT_EQ(u->ansi.acos(0.25), std::acos(0.25));
    char text[64];
    u->ansi.sprintf(text, "%s, v%d.%d.%d", "Name", 1, 0, 0);
    EXPECT_STREQ(text, "Name, v1.0.0");
    u->ansi.strcpy(text, "copied");
    EXPECT_STREQ(text, "copied");
}

TEST_F(CommandScopeTest, HandleCallbacksGoThroughTheLedger) {
    Sim::CommandScope scope(host);
    const PF_UtilCallbacks* u = scope.inData()->utils;
    // The new handle is counted by the host's handle ledger, which liveHandles reports.
    PF_Handle h = u->host_new_handle(12);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(host.handles().liveHandles(), 1u);
    // A failCall on lock handle fails only the next call: the first lock returns null and the
    // second succeeds.
    host.faults().failCall(Sim::Call::LockHandle);
    EXPECT_EQ(u->host_lock_handle(h), nullptr);
    EXPECT_NE(u->host_lock_handle(h), nullptr);
    u->host_unlock_handle(h);
    u->host_dispose_handle(h);
    host.faults().failCall(Sim::Call::NewHandle);
    EXPECT_EQ(u->host_new_handle(12), nullptr);
}

TEST_F(CommandScopeTest, PreRenderGivesTheLayerRectAndRenderItsPixels) {
    // A 12 x 9 float world is the only input, so the pre-render request rectangle and the output
    // both take its size.
    auto input = std::make_shared<Sim::World>(TestSupport::patternWorld(12, 9, BitDepth::Float));
    Sim::CommandSetup setup;
    setup.depth = BitDepth::Float;
    setup.input = input;
    Sim::CommandScope scope(host, setup);
    PF_InData* in = scope.inData();
    PF_PreRenderExtra* pre = scope.preRenderExtra();
    EXPECT_EQ(pre->input->bitdepth, 32);
    EXPECT_EQ(pre->input->output_request.rect.right, 12);
    PF_CheckoutResult result{};
    // Checks out layer 0 under id 3. The smart render call below can only fetch pixels under an id
    // checked out here.
    ASSERT_EQ(pre->cb->checkout_layer(in->effect_ref, 0, 3, &pre->input->output_request, in->current_time,
                                      in->time_step, in->time_scale, &result),
              PF_Err_NONE);
    EXPECT_EQ(result.result_rect.right, 12);
    EXPECT_EQ(result.max_result_rect.bottom, 9);

    PF_SmartRenderExtra* render = scope.smartRenderExtra();
    PF_EffectWorld* pixels = nullptr;
    // Id 4 was never checked out, so the pixels call rejects it and returns no world.
    EXPECT_EQ(render->cb->checkout_layer_pixels(in->effect_ref, 4, &pixels), PF_Err_BAD_CALLBACK_PARAM);  // not asked for
    ASSERT_EQ(render->cb->checkout_layer_pixels(in->effect_ref, 3, &pixels), PF_Err_NONE);
    // The pixels given back are the input world's own definition, not a copy.
    EXPECT_EQ(pixels, input->def());
    PF_EffectWorld* output = nullptr;
    ASSERT_EQ(render->cb->checkout_output(in->effect_ref, &output), PF_Err_NONE);
    ASSERT_EQ(output, scope.output()->def());
    EXPECT_EQ(output->width, 12);
    EXPECT_EQ(Sim::depthOf(*output), BitDepth::Float);
    EXPECT_EQ(render->cb->checkin_layer_pixels(in->effect_ref, 3), PF_Err_NONE);
    host.records().hostMessages.clear();
}

TEST_F(CommandScopeTest, CheckOutFaultsReachThePlugin) {
    Sim::CommandScope scope(host);
    PF_InData* in = scope.inData();
    PF_PreRenderExtra* pre = scope.preRenderExtra();
    PF_CheckoutResult result{};
    // This failure applies to one call with an out-of-memory error. The second call fails only
    // because index 1 does not exist, and the third succeeds.
    host.faults().failCall(Sim::Call::CheckoutLayer, 1, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(pre->cb->checkout_layer(in->effect_ref, 0, 0, &pre->input->output_request, 0, 1, 30, &result),
              PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(pre->cb->checkout_layer(in->effect_ref, 1, 0, &pre->input->output_request, 0, 1, 30, &result),
              PF_Err_INVALID_INDEX);
    ASSERT_EQ(pre->cb->checkout_layer(in->effect_ref, 0, 0, &pre->input->output_request, 0, 1, 30, &result),
              PF_Err_NONE);
    PF_SmartRenderExtra* render = scope.smartRenderExtra();
    // A non-null value is placed in world beforehand so the test can see the failed call write
    // nullptr.
    PF_EffectWorld* world = reinterpret_cast<PF_EffectWorld*>(0x1);
    host.faults().failCall(Sim::Call::CheckoutLayerPixels, 1, 515);
    EXPECT_EQ(render->cb->checkout_layer_pixels(in->effect_ref, 0, &world), 515);
    EXPECT_EQ(world, nullptr);
    host.faults().failCall(Sim::Call::CheckoutOutput);
    // Without an error code, a failed output checkout returns PF_Err_INTERNAL_STRUCT_DAMAGED and
    // leaves the scope with no output.
    EXPECT_EQ(render->cb->checkout_output(in->effect_ref, &world), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(scope.output(), nullptr);
    // All three layer check-outs are recorded, the failed ones included, each with its own result.
    ASSERT_EQ(host.records().layerCheckouts.size(), 3u);
    EXPECT_EQ(host.records().layerCheckouts[0].result, PF_Err_OUT_OF_MEMORY);
}

TEST_F(CommandScopeTest, PreRenderDataIsDeletedWhenTheScopeEnds) {
    int deleted = 0;
    {
        Sim::CommandScope scope(host);
        PF_PreRenderExtra* pre = scope.preRenderExtra();
        pre->output->pre_render_data = &deleted;
        pre->output->delete_pre_render_data_func = [](void* data) { ++*static_cast<int*>(data); };
        // The data set by pre-render reaches smart render as the same pointer.
        EXPECT_EQ(scope.smartRenderExtra()->input->pre_render_data, &deleted);
    }
    // The delete function runs exactly once, when the scope ends.
    EXPECT_EQ(deleted, 1);
}

TEST_F(CommandScopeTest, RecordsRegisteredUiAndInfoText) {
    Sim::CommandScope scope(host);
    PF_InData* in = scope.inData();
    PF_CustomUIInfo ui{};
    ui.events = PF_CustomEFlag_COMP | PF_CustomEFlag_EFFECT;
    EXPECT_EQ(in->inter.register_ui(in->effect_ref, &ui), PF_Err_NONE);
    ASSERT_EQ(host.records().registeredUi.size(), 1u);
    EXPECT_EQ(host.records().registeredUi[0].events, PF_CustomEFlag_COMP | PF_CustomEFlag_EFFECT);

    auto* app = TestSupport::acquire<PF_AdvAppSuite2>(host, kPFAdvAppSuite, 2);
    // A null second string is recorded as an empty string, so each entry keeps both slots.
    EXPECT_EQ(app->PF_InfoDrawText("Frame: 1", nullptr), PF_Err_NONE);
    EXPECT_EQ(app->PF_InfoDrawText3("a", "b", "c"), PF_Err_NONE);
    TestSupport::release(host, kPFAdvAppSuite, 2);
    ASSERT_EQ(host.records().infoText.size(), 2u);
    EXPECT_EQ(host.records().infoText[0], (std::vector<std::string>{"Frame: 1", ""}));
    EXPECT_EQ(host.records().infoText[1], (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(CommandScopeTest, UpdateParamUiIsRecordedAndApplied) {
    Sim::CommandScope scope(host);
    PF_InData* in = scope.inData();
    PF_ParamDef slider{};
    slider.param_type = PF_Param_SLIDER;
    std::strcpy(slider.name, "Size");
    // Index -1 appends the slider after the input layer, so it becomes parameter 1.
    ASSERT_EQ(in->inter.add_param(in->effect_ref, -1, &slider), PF_Err_NONE);
    auto* utils = TestSupport::acquire<PF_ParamUtilsSuite2>(host, kPFParamUtilsSuite, 2);
    PF_ParamDef changed = slider;
    changed.ui_flags = PF_PUI_DISABLED;
    EXPECT_EQ(utils->PF_UpdateParamUI(in->effect_ref, 1, &changed), PF_Err_NONE);
    // Index 2 does not exist and a null effect_ref is rejected, so neither call is recorded.
    EXPECT_EQ(utils->PF_UpdateParamUI(in->effect_ref, 2, &changed), PF_Err_INVALID_INDEX);
    EXPECT_EQ(utils->PF_UpdateParamUI(nullptr, 1, &changed), PF_Err_BAD_CALLBACK_PARAM);
    TestSupport::release(host, kPFParamUtilsSuite, 2);
    // The update changes the stored definition as well as being recorded under the parameter's
    // name.
    EXPECT_EQ(scope.effect().param(1).def.ui_flags, PF_PUI_DISABLED);
    ASSERT_EQ(host.records().paramUiUpdates.size(), 1u);
    EXPECT_EQ(host.records().paramUiUpdates[0].name, "Size");
}

TEST_F(CommandScopeTest, UtilitySuiteRegistersRecordsUndoAndScripts) {
    auto* utility = TestSupport::acquire<AEGP_UtilitySuite7>(host, kAEGPUtilitySuite, 7);
    AEGP_PluginID first = 0, second = 0;
    // The same name registered twice gets two different plugin ids.
    EXPECT_EQ(utility->AEGP_RegisterWithAEGP(nullptr, "Error!", &first), A_Err_NONE);
    EXPECT_EQ(utility->AEGP_RegisterWithAEGP(nullptr, "Error!", &second), A_Err_NONE);
    EXPECT_NE(first, second);
    host.faults().failCall(Sim::Call::Register, 1, A_Err_GENERIC);
    // A failed registration returns the given error and is not added to the records.
    EXPECT_EQ(utility->AEGP_RegisterWithAEGP(nullptr, "Error!", &second), A_Err_GENERIC);
    ASSERT_EQ(host.records().registrations.size(), 2u);
    EXPECT_EQ(host.records().registrations[0].name, "Error!");

    EXPECT_EQ(utility->AEGP_StartUndoGroup("OrvaneMolecules: Add"), A_Err_NONE);
    EXPECT_EQ(utility->AEGP_EndUndoGroup(), A_Err_NONE);
    // Ending an undo group when none is open returns the generic error.
    EXPECT_EQ(utility->AEGP_EndUndoGroup(), A_Err_GENERIC);
    EXPECT_EQ(host.records().undoGroups, std::vector<std::string>{"OrvaneMolecules: Add"});
    host.records().hostMessages.clear();

    host.setScriptReply("typed text");
    AEGP_MemHandle result = nullptr, error = nullptr;
    // The reply set on the host comes back as a memory handle. The caller locks it to read the
    // text and then frees both the result and the error handle.
    EXPECT_EQ(utility->AEGP_ExecuteScript(first, "prompt()", false, &result, &error), A_Err_NONE);
    EXPECT_EQ(host.records().scripts, std::vector<std::string>{"prompt()"});
    void* text = host.handles().lockMem(result);
    EXPECT_STREQ(static_cast<const char*>(text), "typed text");
    host.handles().unlockMem(result);
    host.handles().freeMem(result);
    host.handles().freeMem(error);
    TestSupport::release(host, kAEGPUtilitySuite, 7);
}

}  // namespace

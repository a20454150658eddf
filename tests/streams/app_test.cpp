// Orvane::Plugin::App: what it gathers before calling its subclass, in both modes,
// and Orvane::Plugin::getBpc.
#include <gtest/gtest.h>

#include "orvane/default/command.h"
#include "orvane/plugin/app.h"
#include "support/project_support.h"

namespace {

using Orvane::Bpc;

// Records what the base had gathered when the subclass was called.
class ProbeApp : public Orvane::Plugin::App {
public:
    using App::App;

    // Counters of the two subclass hooks, so a test can tell which mode the base dispatched to.
    int commands = 0, renders = 0;
    AEGP_LayerH layer = nullptr;
    AEGP_CompH comp = nullptr;
    bool effectBound = false;
    int threads = 0;
    double downsampleX = 0, downsampleY = 0;
    Orvane::WorldPtr input, output;
    Bpc bpc = Bpc::Bits8;

private:
    // Command mode hook: counts the call and snapshots the base's state at that moment.
    PF_Err command() override {
        ++commands;
        record();
        return PF_Err_NONE;
    }
    PF_Err render() override {
        ++renders;
        record();
        return PF_Err_NONE;
    }
    // Copies the base's protected members as they stand when the subclass is entered, so each test
    // sees exactly what App gathered beforehand.
    void record() {
        layer = layer_;
        comp = comp_;
        effectBound = effect_.get() != nullptr;
        threads = threadCount_;
        downsampleX = downsampleX_;
        downsampleY = downsampleY_;
        input = inputWorld_;
        output = outputWorld_;
        bpc = bpc_;
    }
};

class AppTest : public TestSupport::ProjectTest {
protected:
    Sim::CommandScope& command(Sim::BitDepth depth = Sim::BitDepth::Eight, PF_RationalScale dsx = {1, 1}) {
        Sim::EffectInstance& effect = applyStandIn(layer, "Molecules", {TestSupport::sliderParam("S", 1)});
        Sim::CommandSetup setup;
        setup.effect = &effect;
        setup.layer = &layer;
        setup.depth = depth;
        setup.downsampleX = dsx;
        scope = std::make_unique<Sim::CommandScope>(host, setup);
        return *scope;
    }
    int calls(const char* name) { return host.faults().callCount(name); }
};

// A horizontal downsample of 1/2 must arrive as 0.5 while the vertical one stays 1.0. Command mode
// reports one thread, no worlds and never acquires the iterate suite.
TEST_F(AppTest, CommandModeFindsLayerCompositionAndEffectOnly) {
    command(Sim::BitDepth::Eight, {1, 2});
    PF_UserChangedParamExtra extra{};
    ProbeApp app(1, inData(), scope->outData(), &extra, nullptr);
    ASSERT_EQ(app.execute(), PF_Err_NONE);
    EXPECT_EQ(app.commands, 1);
    EXPECT_EQ(app.renders, 0);
    EXPECT_EQ(app.layer, TestSupport::handleOf(layer));
    EXPECT_EQ(app.comp, reinterpret_cast<AEGP_CompH>(&comp));
    EXPECT_TRUE(app.effectBound);
    EXPECT_EQ(app.threads, 1);
    EXPECT_FALSE(app.input || app.output);
    EXPECT_EQ(app.downsampleX, 0.5);
    EXPECT_EQ(app.downsampleY, 1.0);
    EXPECT_EQ(host.suites().acquireCount(kAEGPIterateSuite, 1), 0);
}

// Each depth is run with three host threads, so the recorded thread count can only come from the
// host. The bit depth must map to the matching Bpc.
TEST_F(AppTest, SmartRenderGathersThreadsWorldsAndBitDepth) {
    struct Case {
        Sim::BitDepth depth;
        Bpc bpc;
    };
    for (const Case& c : {Case{Sim::BitDepth::Eight, Bpc::Bits8}, Case{Sim::BitDepth::Sixteen, Bpc::Bits16},
                          Case{Sim::BitDepth::Float, Bpc::Float32}}) {
        host.setThreadCount(3);
        command(c.depth);
        // The default PreRender handler runs first, as the host would run it before smart render.
        ASSERT_EQ(Orvane::Default::PreRender(inData(), scope->outData(), scope->preRenderExtra()), PF_Err_NONE);
        {
            ProbeApp app(1, inData(), scope->outData(), scope->smartRenderExtra(), nullptr, true);
            ASSERT_EQ(app.execute(), PF_Err_NONE);
            EXPECT_EQ(app.renders, 1);
            EXPECT_EQ(app.commands, 0);
            EXPECT_EQ(app.threads, 3);
            ASSERT_TRUE(app.input && app.output);
            EXPECT_EQ(app.input->get(), scope->input().def());
            EXPECT_EQ(app.output->get(), scope->output()->def());
            EXPECT_EQ(app.bpc, c.bpc);
        }
        scope.reset();
    }
}

// The named host call fails once with 61. The composition query count shows the order: the layer
// is looked up first, then its composition, then the effect reference. Any failure reaches
// execute's result unchanged and the subclass is never called.
TEST_F(AppTest, AFailingStepStopsEverythingAfterIt) {
    struct Case {
        const char* call;
        int compQueries, subclassCalls;
    };
    for (const Case& c : {Case{"AEGP_GetEffectLayer", 0, 0}, Case{"AEGP_GetLayerParentComp", 1, 0},
                          Case{"AEGP_GetNewEffectForEffect", 1, 0}}) {
        command();
        PF_UserChangedParamExtra extra{};
        const int compBefore = calls("AEGP_GetLayerParentComp");
        host.faults().failCall(c.call, 1, 61);
        ProbeApp app(1, inData(), scope->outData(), &extra, nullptr);
        EXPECT_EQ(app.execute(), 61) << c.call;
        EXPECT_EQ(calls("AEGP_GetLayerParentComp") - compBefore, c.compQueries) << c.call;
        EXPECT_EQ(app.commands, c.subclassCalls) << c.call;
    }
}

// A failed output checkout returns its out-of-memory error from execute, and render() is never
// reached.
TEST_F(AppTest, ARenderStepErrorIsReturnedWithoutRendering) {
    command();
    ASSERT_EQ(Orvane::Default::PreRender(inData(), scope->outData(), scope->preRenderExtra()), PF_Err_NONE);
    host.faults().failCall(Sim::Call::CheckoutOutput, 1, PF_Err_OUT_OF_MEMORY);
    ProbeApp app(1, inData(), scope->outData(), scope->smartRenderExtra(), nullptr, false);
    EXPECT_EQ(app.execute(), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(app.renders, 0);
}

// The constructor itself throws an int error code when the basic suite pointer is null; reaching
// FAIL means it did not throw.
TEST_F(AppTest, AMissingBasicSuiteThrows516) {
    command();
    PF_InData broken = *inData();
    broken.pica_basicP = nullptr;
    PF_UserChangedParamExtra extra{};
    try {
        ProbeApp app(1, &broken, scope->outData(), &extra, nullptr);
        FAIL() << "no throw";
    } catch (int err) {
        EXPECT_EQ(err, PF_Err_BAD_CALLBACK_PARAM);
    }
}

// getBpc writes the depth only on success with a known format. A 16-bit input gives Bits16. An
// unknown format returns no error yet leaves the earlier value. A failed format query or a refused
// world suite returns that error and leaves bpc as it was.
TEST_F(AppTest, GetBpcLeavesTheDepthOnAnUnknownFormat) {
    command(Sim::BitDepth::Sixteen);
    Bpc bpc = Bpc::Float32;
    ASSERT_EQ(Orvane::Plugin::getBpc(inData(), scope->outData(), scope->input().def(), &bpc), PF_Err_NONE);
    EXPECT_EQ(bpc, Bpc::Bits16);
    host.faults().reportUnknownPixelFormat();
    bpc = Bpc::Float32;
    ASSERT_EQ(Orvane::Plugin::getBpc(inData(), scope->outData(), scope->input().def(), &bpc), PF_Err_NONE);
    EXPECT_EQ(bpc, Bpc::Float32);
    // Turns the unknown-format report off again so the later steps fail only by their own injected
    // faults.
    host.faults().reportUnknownPixelFormat(false);

    host.faults().failCall(Sim::Call::GetPixelFormat, 1, 67);
    EXPECT_EQ(Orvane::Plugin::getBpc(inData(), scope->outData(), scope->input().def(), &bpc), 67);
    EXPECT_EQ(bpc, Bpc::Float32);

    host.faults().refuseSuite(kPFWorldSuite, 2);
    EXPECT_EQ(Orvane::Plugin::getBpc(inData(), scope->outData(), scope->input().def(), &bpc),
              PF_Err_BAD_CALLBACK_PARAM);
    // A refused suite also leaves this message in the out data for the host to show.
    EXPECT_STREQ(scope->outData()->return_msg, "Couldn't load suite.");
    EXPECT_EQ(bpc, Bpc::Float32);
}

}  // namespace

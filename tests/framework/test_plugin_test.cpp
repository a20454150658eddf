// The framework's default commands and host-thread filters, through the test plug-in
// file loaded by the simulated host.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "aegp_suites.h"
#include "sim/driver.h"
#include "sim/faults.h"
#include "sim/host.h"
#include "sim/plugin_file.h"
#include "sim/project.h"

namespace {

// Effect names looked up in the loaded plug-in file by SetUp.
constexpr const char* kPassThrough = "OrvaneTestPassThrough";
constexpr const char* kInvert = "OrvaneTestInvert";

// An image that differs in every pixel and channel, with partly transparent pixels.
std::shared_ptr<Sim::World> patternImage(int width, int height, Sim::BitDepth depth) {
    auto image = std::make_shared<Sim::World>(width, height, depth);
    // Colours are built in float and then converted, so every depth gets the same pattern: red
    // cycles 0, 0.25, 0.5, 0.75, 1 with x, green rises with x and blue with y, and alpha is
    // ((x*31+y*17)%101)/100; for example (1, 0) has alpha 0.31.
    Sim::World colours(width, height, Sim::BitDepth::Float);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            colours.at<PF_PixelFloat>(x, y) = PF_PixelFloat{(x % 5) / 4.0f, x / float(width), y / float(height),
                                                            ((x * 31 + y * 17) % 101) / 100.0f};
    *image = Sim::convert(colours, depth);
    return image;
}

class TestPluginTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Loads the test plug-in; if loading fails, the ASSERT ends the test and error carries the
        // reason.
        file = Sim::PluginFile::load(host, ORVANE_TEST_PLUGIN, &error);
        ASSERT_TRUE(file) << error;
        passThrough = file->find(kPassThrough);
        invert = file->find(kInvert);
        ASSERT_TRUE(passThrough && invert);
    }

    // Renders an image layer through one effect.
    Sim::RenderResult render(Sim::EffectType& type, const std::shared_ptr<Sim::World>& image, Sim::BitDepth depth) {
        // Each render adds its own composition sized to the image, so repeated renders in one test
        // share no layers.
        Sim::Composition& comp = project.addComposition(image->width(), image->height());
        Sim::Layer& layer = comp.addImageLayer("Image", image);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_EQ(driver.applyEffect(layer, type), PF_Err_NONE);
        return driver.render(layer, 0.0, depth);
    }

    // Members are built in declaration order, so the driver gets an already-built host, and
    // destroyed in reverse order, so file unloads while the driver and host still exist.
    Sim::Host host;
    Sim::Driver driver{host};
    Sim::Project project;
    std::unique_ptr<Sim::PluginFile> file;
    Sim::EffectType* passThrough = nullptr;
    Sim::EffectType* invert = nullptr;
};

TEST_F(TestPluginTest, AboutNamesTheEffectAndVersionThenASecondLine) {
    std::string text;
    ASSERT_EQ(driver.about(*passThrough, &text), PF_Err_NONE);
    // The first line is "name, v1.0.0" ending in a carriage return, and no line feed may appear
    // anywhere in the text.
    const std::string first = std::string(kPassThrough) + ", v1.0.0\r";
    ASSERT_GT(text.size(), first.size());
    EXPECT_EQ(text.substr(0, first.size()), first);
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(TestPluginTest, GlobalSetupRegistersAndKeepsThePluginId) {
    // The loader has checked the version word and the flags against the record.
    EXPECT_EQ(passThrough->version, 0x80601u);
    ASSERT_NE(passThrough->globalData, nullptr);
    // globalData is a handle; dereferencing it once gives the stored plug-in id.
    const auto* data = static_cast<const AEGP_PluginID*>(*passThrough->globalData);
    ASSERT_FALSE(host.records().registrations.empty());
    bool registered = false;
    // Every registration must carry the name "Error!", and one of them must carry the id kept in
    // the global data.
    for (const Sim::Registration& r : host.records().registrations) {
        EXPECT_EQ(r.name, "Error!");
        registered = registered || r.id == *data;
    }
    EXPECT_TRUE(registered);
}

TEST_F(TestPluginTest, SetdownLeavesTheHostClean) {
    // Destroying the file runs setdown and unloads it; clean then describes anything left behind
    // in why.
    file.reset();
    std::string why;
    EXPECT_TRUE(host.clean(&why)) << why;
}

TEST_F(TestPluginTest, AFailedGlobalSetupLeavesNoHandleBehind) {
    // Undoes the fixture's global setup first, so each case runs setup from scratch; the live
    // handle count after that is the baseline.
    ASSERT_EQ(Sim::globalSetdown(host, *passThrough), PF_Err_NONE);
    const std::size_t handles = host.handles().liveHandles();
    struct Case {
        const char* what;
        std::function<void()> inject;
        PF_Err expected;
    };
    // A failed NewHandle or a null lock gives PF_Err_INTERNAL_STRUCT_DAMAGED, a failed
    // registration passes on its own code (1234), and a refused suite gives
    // PF_Err_BAD_CALLBACK_PARAM.
    const Case cases[] = {
        {"no handle", [&] { host.faults().failCall(Sim::Call::NewHandle); }, PF_Err_INTERNAL_STRUCT_DAMAGED},
        {"lock gives null", [&] { host.faults().failCall(Sim::Call::LockHandle); }, PF_Err_INTERNAL_STRUCT_DAMAGED},
        {"registration fails", [&] { host.faults().failCall(Sim::Call::Register, 1, 1234); }, 1234},
        {"no handle suite", [&] { host.faults().refuseSuite(kPFHandleSuite, 2); }, PF_Err_BAD_CALLBACK_PARAM},
        {"no utility suite", [&] { host.faults().refuseSuite(kAEGPUtilitySuite, 7); }, PF_Err_BAD_CALLBACK_PARAM},
    };
    for (const Case& c : cases) {
        // Clears the previous case's fault, so only one injected failure is active at a time.
        host.faults().reset();
        c.inject();
        EXPECT_EQ(Sim::globalSetup(host, *passThrough), c.expected) << c.what;
        // After any failure there must be no global data, no extra handle and no unreleased suite.
        EXPECT_EQ(passThrough->globalData, nullptr) << c.what;
        EXPECT_EQ(host.handles().liveHandles(), handles) << c.what;
        EXPECT_TRUE(host.suites().balanced()) << c.what;
    }
    // Clears the last injected fault before the fixture tears the plug-in down.
    host.faults().reset();
}

TEST_F(TestPluginTest, ParameterSetupAddsTheDefinitionTable) {
    Sim::Composition& comp = project.addComposition(4, 4);
    Sim::Layer& layer = comp.addSolidLayer("Solid", Sim::Color{});
    Sim::EffectInstance* effect = nullptr;
    ASSERT_EQ(driver.applyEffect(layer, *passThrough, &effect), PF_Err_NONE);
    // Eight parameters in all; index 0 is skipped, and every other parameter's id equals its
    // index.
    ASSERT_EQ(effect->params().size(), 8u);
    const PF_ParamType types[] = {PF_Param_LAYER, PF_Param_SLIDER, PF_Param_CHECKBOX, PF_Param_POPUP,
                                  PF_Param_FLOAT_SLIDER, PF_Param_ANGLE, PF_Param_POINT, PF_Param_COLOR};
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(effect->param(i).def.param_type, types[i]) << i;
        EXPECT_EQ(effect->param(i).def.uu.id, i);
    }
    // "Center" is parameter 6, the point parameter.
    EXPECT_EQ(effect->findParam("Center"), 6);
    // Popup items are separated by '|'.
    EXPECT_EQ(effect->param(3).itemText, "One|Two|Three");
}

class PassThroughTest : public TestPluginTest, public testing::WithParamInterface<Sim::BitDepth> {};

TEST_P(PassThroughTest, CopiesTheLayerBitExactly) {
    const auto image = patternImage(13, 7, GetParam());
    const Sim::RenderResult result = render(*passThrough, image, GetParam());
    ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
    ASSERT_TRUE(result.output);
    // Pixels must match bit for bit; on a mismatch, firstDifference names the first differing
    // pixel.
    EXPECT_TRUE(Sim::samePixels(*result.output->def(), *image->def()))
        << Sim::firstDifference(*result.output->def(), *image->def());
    EXPECT_TRUE(result.output->paddingIntact());
}

INSTANTIATE_TEST_SUITE_P(Depths, PassThroughTest,
                         testing::Values(Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float));

TEST_F(TestPluginTest, AFailedCheckoutIsTheRendersError) {
    // The first layer checkout fails with out of memory, and the render returns that same code.
    host.faults().failCall(Sim::Call::CheckoutLayerPixels, 1, PF_Err_OUT_OF_MEMORY);
    const Sim::RenderResult result = render(*passThrough, patternImage(4, 4, Sim::BitDepth::Eight),
                                            Sim::BitDepth::Eight);
    EXPECT_EQ(result.err, PF_Err_OUT_OF_MEMORY);
}

class InvertTest : public TestPluginTest, public testing::WithParamInterface<Sim::BitDepth> {};

TEST_P(InvertTest, GivesTheSamePixelsOnAnyNumberOfThreads) {
    const auto image = patternImage(9, 23, GetParam());
    std::shared_ptr<Sim::World> reference;
    // Renders with 1, 2 and 8 threads; the first result becomes the reference, and every later one
    // must match it exactly.
    for (int threads : {1, 2, 8}) {
        host.setThreadCount(threads);
        const Sim::RenderResult result = render(*invert, image, GetParam());
        ASSERT_EQ(result.err, PF_Err_NONE) << threads;
        ASSERT_TRUE(result.output);
        if (!reference) reference = result.output;
        EXPECT_TRUE(Sim::samePixels(*result.output->def(), *reference->def())) << threads;
    }
    // Checks the reference against the arithmetic: alpha is unchanged and each colour channel is 1
    // minus the input, so a red of 0.25 becomes 0.75.
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            const Sim::Color in = image->colorAt(x, y), out = reference->colorAt(x, y);
            EXPECT_EQ(out.alpha, in.alpha);
            EXPECT_NEAR(out.red, 1.0 - in.red, 1e-6) << x << "," << y;
            EXPECT_NEAR(out.green, 1.0 - in.green, 1e-6) << x << "," << y;
            EXPECT_NEAR(out.blue, 1.0 - in.blue, 1e-6) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Depths, InvertTest,
                         testing::Values(Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float));

TEST_F(TestPluginTest, AnAbortStopsTheFilterWithTheInterruptCode) {
    // With four threads and an abort pending, the filter must poll for the abort at least once and
    // return PF_Interrupt_CANCEL.
    host.setThreadCount(4);
    host.faults().triggerAbort();
    const Sim::RenderResult result = render(*invert, patternImage(8, 40, Sim::BitDepth::Eight), Sim::BitDepth::Eight);
    EXPECT_EQ(result.err, PF_Interrupt_CANCEL);
    EXPECT_GE(host.faults().abortPolls(), 1);
}

}  // namespace

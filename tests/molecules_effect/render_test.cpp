// Smart pre-render and render of the Molecules effect: the request covers the whole
// layer, "Grow Bounds" widens the result of text and shape layers, and the rendering
// values reach the application object.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "molecules_fixture.h"
#include "sim/effect.h"
#include "support/rect_compare.h"
#include "support/sim_support.h"

namespace MoleculesTest {
namespace {

using namespace Molecules;

// Formats a rectangle as "(left, top, right, bottom)" for failure messages.
std::string str(const PF_LRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

class Render : public EffectTest {};

// A downsample of 1/2 makes the 400 x 300 layer 200 x 150. The input request is the host's
// rectangle united with that whole area. For example, {-20, 5, 300, 100} becomes {-20, 0, 300,
// 150}, and an empty request becomes the whole area.
TEST_F(Render, PreRenderAsksForAtLeastTheWholeDownsampledLayer) {
    struct Case {
        PF_LRect hostRequest;
        PF_LRect expected;
    };
    for (const Case& c : {Case{{10, 10, 50, 40}, {0, 0, 200, 150}}, Case{{-20, 5, 300, 100}, {-20, 0, 300, 150}},
                          Case{{0, 0, 0, 0}, {0, 0, 200, 150}}}) {
        // Cleared per case so the single checkout checked below belongs to this case.
        host.records().layerCheckouts.clear();
        Sim::CommandSetup s = setup();
        s.downsampleX = {1, 2};
        s.downsampleY = {1, 2};
        Sim::CommandScope scope(host, s);
        scope.preRenderExtra()->input->output_request.rect = c.hostRequest;
        ASSERT_EQ(Sim::sendCommand(scope, PF_Cmd_SMART_PRE_RENDER, nullptr, nullptr, scope.preRenderExtra()),
                  PF_Err_NONE);
        ASSERT_EQ(host.records().layerCheckouts.size(), 1u);
        const Sim::LayerCheckoutRecord& checkout = host.records().layerCheckouts[0];
        // Index 0 is the effect's input layer, checked out with the RGB of zero-alpha pixels kept.
        EXPECT_EQ(checkout.index, 0);
        EXPECT_TRUE(checkout.requestRect == c.expected) << str(checkout.requestRect);
        EXPECT_TRUE(checkout.preserveRgbOfZeroAlpha);
        const PF_PreRenderOutput& out = *scope.preRenderExtra()->output;
        EXPECT_TRUE(out.flags & PF_RenderOutputFlag_RETURNS_EXTRA_PIXELS);
        // The result rectangle is the full 400 x 300 layer, not the downsampled request.
        EXPECT_TRUE(out.result_rect == (PF_LRect{0, 0, 400, 300})) << str(out.result_rect);
        // The pre-render data and its deleter must both be set. Smart render fails without that
        // data, as the last test shows.
        EXPECT_NE(out.pre_render_data, nullptr);
        EXPECT_NE(out.delete_pre_render_data_func, nullptr);
    }
    EXPECT_TRUE(host.records().hostMessages.empty());
}

// Only text (TEXT) and shape (VECTOR) layers with Grow Bounds on and a non-empty input result are
// widened to the whole layer. Image layers and empty results keep the input rectangle.
TEST_F(Render, GrowBoundsWidensTheResultOfTextAndShapeLayersOnly) {
    const PF_LRect glyphs{100, 100, 150, 120};
    const PF_LRect whole{0, 0, 400, 300};
    const PF_LRect none{0, 0, 0, 0};
    struct Case {
        const char* what;
        A_long objectType;
        bool grow;
        PF_LRect inputResult;
        PF_LRect expected;
    };
    for (const Case& c : {Case{"image layer", AEGP_ObjectType_AV, true, glyphs, glyphs},
                          Case{"text layer", AEGP_ObjectType_TEXT, true, glyphs, whole},
                          Case{"shape layer", AEGP_ObjectType_VECTOR, true, glyphs, whole},
                          Case{"text layer, grow off", AEGP_ObjectType_TEXT, false, glyphs, glyphs},
                          Case{"text layer, empty result", AEGP_ObjectType_TEXT, true, none, none}}) {
        // The object type is changed on the fixture's layer itself, so each case overwrites the
        // one before it.
        layer.objectType = c.objectType;
        set(kParamGrowBounds, {c.grow ? 1.0 : 0.0});
        Sim::CommandSetup s = setup();
        s.inputResultRect = c.inputResult;
        Sim::CommandScope scope(host, s);
        ASSERT_EQ(Sim::sendCommand(scope, PF_Cmd_SMART_PRE_RENDER, nullptr, nullptr, scope.preRenderExtra()),
                  PF_Err_NONE)
            << c.what;
        const PF_PreRenderOutput& out = *scope.preRenderExtra()->output;
        EXPECT_TRUE(out.result_rect == c.expected) << c.what << " " << str(out.result_rect);
        // The maximum result rectangle must match the result rectangle in every case.
        EXPECT_TRUE(out.max_result_rect == c.expected) << c.what << " " << str(out.max_result_rect);
    }
    EXPECT_TRUE(host.records().hostMessages.empty());
}

TEST_F(Render, PreRenderFailures) {
    struct Case {
        std::string_view call;
        int nth;
        PF_Err expected;
    };
    // Handle failures come back as out-of-memory. Failed parameter or layer checkouts come back as
    // internal struct damage.
    for (const Case& c : {Case{Sim::Call::NewHandle, 1, PF_Err_OUT_OF_MEMORY},
                          Case{Sim::Call::LockHandle, 2, PF_Err_OUT_OF_MEMORY},  // after the global data's
                          Case{Sim::Call::CheckoutParam, 5, PF_Err_INTERNAL_STRUCT_DAMAGED},
                          Case{Sim::Call::CheckoutLayer, 1, PF_Err_INTERNAL_STRUCT_DAMAGED}}) {
        host.faults().reset();
        // Fails the nth call of the named kind for this pre-render only.
        host.faults().failCall(c.call, c.nth);
        Sim::CommandScope scope(host, setup());
        EXPECT_EQ(Sim::sendCommand(scope, PF_Cmd_SMART_PRE_RENDER, nullptr, nullptr, scope.preRenderExtra()),
                  c.expected)
            << c.call;
    }
}

TEST_F(Render, WithOnOffTheInputPassesThrough) {
    set(kParamOn, {0.0});
    const Sim::RenderResult result = driver.render(layer, 0.0, Sim::BitDepth::Eight);
    ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
    ASSERT_NE(result.output, nullptr);
    EXPECT_TRUE(TestSupport::samePixels(*layer.source(Sim::BitDepth::Eight).def(), *result.output->def()));
}

TEST_F(Render, SmartRenderWithoutItsValuesOrTheirMemoryFails) {
    {
        Sim::CommandScope scope(host, setup());
        EXPECT_EQ(Sim::sendCommand(scope, PF_Cmd_SMART_RENDER, nullptr, nullptr, scope.smartRenderExtra()),
                  PF_Err_BAD_CALLBACK_PARAM);  // no pre-render data
    }
    Sim::CommandScope scope(host, setup());
    ASSERT_EQ(Sim::sendCommand(scope, PF_Cmd_SMART_PRE_RENDER, nullptr, nullptr, scope.preRenderExtra()), PF_Err_NONE);
    // Pre-render has succeeded here, so the first handle requested during smart render is the one
    // that fails.
    host.faults().failCall(Sim::Call::NewHandle, 1);
    EXPECT_EQ(Sim::sendCommand(scope, PF_Cmd_SMART_RENDER, nullptr, nullptr, scope.smartRenderExtra()),
              PF_Err_INTERNAL_STRUCT_DAMAGED);
}

}  // namespace
}  // namespace MoleculesTest

/*
 * Exercises the Orvane world helpers (creation, cloning, copying, filling, blending, and the
 * smart-render and parameter checkouts) against the simulated host. The fixture opens a
 * CommandScope on its Host and builds an AEGP_SuiteHandler from that scope's in data, so every
 * helper sees the in data, out data and suites of a running command. The host's handles(),
 * records() and faults() then report what the helpers left allocated, what they asked the host to
 * do, and which failures to inject.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orvane/default/command.h"
#include "orvane/world/world.h"
#include "sim/command_scope.h"
#include "sim/faults.h"
#include "sim/host.h"
#include "support/pixel_compare.h"

namespace {

using Orvane::Bpc;
using Orvane::WorldPtr;

class WorldTest : public testing::Test {
protected:
    PF_InData* in() { return scope.inData(); }
    PF_OutData* out() { return scope.outData(); }

    // Creates a world with the clear flag set (the first test checks the bytes are zero); EXPECT
    // is used because the function returns a value.
    WorldPtr make(Bpc bpc, int width, int height) {
        WorldPtr world;
        EXPECT_EQ(Orvane::createWorld(in(), out(), suites, bpc, width, height, true, world), PF_Err_NONE);
        return world;
    }

    // Wraps a world the test owns, with a pattern that differs in every pixel and channel.
    template <typename Pixel>
    WorldPtr patterned(Sim::World& pixels) {
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                // For example, at (1, 1) v is 20, giving alpha 21, red 20, green 20 and blue 2;
                // alpha is never zero because of the +1.
                const int v = x * 7 + y * 13;
                pixels.at<Pixel>(x, y) = Pixel{static_cast<decltype(Pixel::alpha)>(v % 200 + 1),
                                               static_cast<decltype(Pixel::red)>(v % 97),
                                               static_cast<decltype(Pixel::green)>(v % 51),
                                               static_cast<decltype(Pixel::blue)>(v % 3)};
            }
        // The returned World wraps the test-owned Sim::World's def, so that world must outlive it.
        return std::make_shared<Orvane::World>(pixels.def());
    }

    Sim::Host host;
    // Declared after host and before suites, because each is built from the member above it.
    Sim::CommandScope scope{host};
    AEGP_SuiteHandler suites{scope.inData()->pica_basicP};
};

TEST_F(WorldTest, CreatesClearedWorldsAtEachDepthAndDisposesThem) {
    struct Case {
        Bpc bpc;
        A_long flags;
        std::size_t pixelBytes;
    };
    // Bytes per pixel and the depth flags expected for 8-bit, 16-bit and float worlds.
    const Case cases[] = {{Bpc::Bits8, 0, 4}, {Bpc::Bits16, PF_WorldFlag_DEEP, 8}, {Bpc::Float32, PF_WorldFlag_FLOAT, 16}};
    for (const Case& c : cases) {
        WorldPtr world = make(c.bpc, 5, 3);
        ASSERT_TRUE(world && world->hasPixels());
        const PF_LayerDef& def = *world->get();
        EXPECT_EQ(def.width, 5);
        EXPECT_EQ(def.height, 3);
        EXPECT_EQ(def.world_flags & (PF_WorldFlag_DEEP | PF_WorldFlag_FLOAT), c.flags);
        const auto* bytes = static_cast<const unsigned char*>(def.data);
        // Reads the first five pixels of row 2 (the last row) through rowbytes, which may exceed
        // width times pixel size, and expects every byte to be cleared.
        for (std::size_t i = 0; i < 5 * c.pixelBytes; ++i) EXPECT_EQ(bytes[2 * def.rowbytes + i], 0) << i;
        EXPECT_EQ(host.handles().liveWorlds(), 1u);
        // Dropping the last pointer disposes of the world, bringing the host's live count back to
        // zero.
        world.reset();
        EXPECT_EQ(host.handles().liveWorlds(), 0u);
    }
    EXPECT_EQ(host.suites().acquireCount(kPFWorldSuite, 2), 2);  // float: made and disposed through Suite 2
    EXPECT_EQ(host.suites().releaseCount(kPFWorldSuite, 2), 2);
}

TEST_F(WorldTest, AMissingFloatSuiteGives516AndAMessageAndKeepsTheOutArgument) {
    // With World Suite 2 refused, the float creation fails; the out argument still holds the
    // earlier world, and the out data gets a message flagged for display.
    host.faults().refuseSuite(kPFWorldSuite, 2);
    WorldPtr previous = make(Bpc::Bits8, 1, 1);
    WorldPtr world = previous;
    EXPECT_EQ(Orvane::createWorld(in(), out(), suites, Bpc::Float32, 4, 4, false, world), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(world, previous);
    EXPECT_STREQ(out()->return_msg, "Couldn't load suite.");
    EXPECT_TRUE(out()->out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE);
}

TEST_F(WorldTest, AHostFailureOrBadSizeLeavesNothingBehind) {
    host.faults().failCall(Sim::Call::NewWorld, 1, PF_Err_OUT_OF_MEMORY);
    WorldPtr world;
    EXPECT_EQ(Orvane::createWorld(in(), out(), suites, Bpc::Bits16, 4, 4, true, world), PF_Err_OUT_OF_MEMORY);
    // A negative width is rejected as a bad parameter.
    EXPECT_EQ(Orvane::createWorld(in(), out(), suites, Bpc::Bits8, -4, 4, true, world), PF_Err_BAD_CALLBACK_PARAM);
    // A 1<<20 by 1<<20 world fails as out of memory, and after all three failures the out argument
    // stays null and no world is live.
    EXPECT_EQ(Orvane::createWorld(in(), out(), suites, Bpc::Bits8, 1 << 20, 1 << 20, true, world), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(world, nullptr);
    EXPECT_EQ(host.handles().liveWorlds(), 0u);
}

TEST_F(WorldTest, ANewWorldIsMadeOnceAndAnUnknownDepthHasNoPixels) {
    Orvane::NewWorld world(in(), out(), suites);
    EXPECT_EQ(world.init(Bpc::Bits8, 4, 2, false), PF_Err_NONE);
    // A second init on the same NewWorld still returns no error but keeps the first world, so the
    // width stays 4 and only one world is live.
    EXPECT_EQ(world.init(Bpc::Bits16, 8, 8, false), PF_Err_NONE);
    EXPECT_EQ(world.get()->width, 4);
    EXPECT_EQ(host.handles().liveWorlds(), 1u);

    Orvane::NewWorld unknown(in(), out(), suites);
    // 5 is not a Bpc value; init succeeds but makes no pixels.
    EXPECT_EQ(unknown.init(static_cast<Bpc>(5), 4, 4, false), PF_Err_NONE);
    EXPECT_FALSE(unknown.hasPixels());
}

TEST_F(WorldTest, CloneCopiesThePixelsExactly) {
    Sim::World source(6, 4, Sim::BitDepth::Sixteen);
    const WorldPtr original = patterned<PF_Pixel16>(source);
    WorldPtr clone;
    ASSERT_EQ(Orvane::cloneWorld(in(), out(), suites, Bpc::Bits16, original, clone), PF_Err_NONE);
    ASSERT_TRUE(clone && clone->hasPixels());
    // The clone has its own buffer and does not share the source's pixels.
    EXPECT_NE(clone->get()->data, source.def()->data);
    EXPECT_TRUE(Sim::samePixels(*clone->get(), *source.def())) << Sim::firstDifference(*clone->get(), *source.def());
}

TEST_F(WorldTest, CloneOfNothingIsAnEmptyWorld) {
    WorldPtr clone;
    // Cloning a null world succeeds and gives a non-null world of 0 by 0.
    EXPECT_EQ(Orvane::cloneWorld(in(), out(), suites, Bpc::Bits8, WorldPtr(), clone), PF_Err_NONE);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->get()->width, 0);
    EXPECT_EQ(clone->get()->height, 0);
}

TEST_F(WorldTest, CopiesWholeWorldsAndRectangles) {
    Sim::World source(4, 4, Sim::BitDepth::Eight);
    const WorldPtr src = patterned<PF_Pixel>(source);
    const WorldPtr dst = make(Bpc::Bits8, 4, 4);
    // Copies the source rectangle (0,0)-(2,2) to (2,1)-(4,3), so source (0,0) lands at (2,1) and
    // (1,1) at (3,2), while (0,0) of the destination stays cleared.
    ASSERT_EQ(Orvane::copy(in(), src, dst, Orvane::Rect<int>(0, 0, 2, 2), Orvane::Rect<int>(2, 1, 4, 3)), PF_Err_NONE);
    const auto pixel = [](const WorldPtr& w, int x, int y) {
        // rowbytes is divided by 4, the size of a PF_Pixel, to give the stride in pixels.
        return static_cast<const PF_Pixel*>(w->get()->data)[y * w->get()->rowbytes / 4 + x];
    };
    EXPECT_EQ(pixel(dst, 2, 1), source.at<PF_Pixel>(0, 0));
    EXPECT_EQ(pixel(dst, 3, 2), source.at<PF_Pixel>(1, 1));
    EXPECT_EQ(pixel(dst, 0, 0), (PF_Pixel{0, 0, 0, 0}));

    ASSERT_EQ(Orvane::copy(in(), src, dst), PF_Err_NONE);
    EXPECT_TRUE(Sim::samePixels(*dst->get(), *source.def()));
    // A null destination, or a source World with no pixels, is refused as a bad parameter.
    EXPECT_EQ(Orvane::copy(in(), src, WorldPtr()), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(Orvane::copy(in(), std::make_shared<Orvane::World>(), dst), PF_Err_BAD_CALLBACK_PARAM);
}

TEST_F(WorldTest, FillsWithTheColourConvertedTo8Bits) {
    const WorldPtr world = make(Bpc::Bits8, 3, 3);
    // The conversion rounds and clamps: 0.5*255=127.5 gives 128, 0.25*255=63.75 gives 64, and 1.2
    // clamps to 255.
    ASSERT_EQ(Orvane::fill(in(), world, Orvane::Color<float>(1.0f, 0.5f, 0.25f, 1.2f)), PF_Err_NONE);
    // The rectangle (1,1)-(2,2) covers only pixel (1,1); pixel (2,2) below keeps the first fill,
    // so right and bottom are exclusive.
    ASSERT_EQ(Orvane::fill(in(), world, Orvane::Rect<int>(1, 1, 2, 2), Orvane::Color<float>(0.0f, 0.0f, 0.0f, 0.0f)),
              PF_Err_NONE);
    const auto* pixels = static_cast<const PF_Pixel*>(world->get()->data);
    const int stride = world->get()->rowbytes / 4;
    EXPECT_EQ(pixels[0], (PF_Pixel{255, 128, 64, 255}));
    EXPECT_EQ(pixels[stride + 1], (PF_Pixel{0, 0, 0, 0}));
    EXPECT_EQ(pixels[2 * stride + 2], (PF_Pixel{255, 128, 64, 255}));
    EXPECT_EQ(Orvane::fill(in(), WorldPtr(), Orvane::Color<float>()), PF_Err_BAD_CALLBACK_PARAM);
}

TEST_F(WorldTest, BlendLooksUpTheHostTransferModeAtModePlusOne) {
    const WorldPtr src = make(Bpc::Bits8, 2, 2);
    const WorldPtr dst = make(Bpc::Bits8, 2, 2);
    struct Case {
        int mode;
        PF_TransferMode xfer;
    };
    // The mode indexes the host's table at mode+1: -1 gives NONE, 0 gives IN_FRONT, and -2, 32 and
    // INT_MAX (where adding one would overflow) all fall back to IN_FRONT.
    const Case cases[] = {{-2, PF_Xfer_IN_FRONT},       {-1, PF_Xfer_NONE},          {0, PF_Xfer_IN_FRONT},
                          {1, PF_Xfer_DISSOLVE},        {8, PF_Xfer_COLOR_DODGE2},   {12, PF_Xfer_DIFFERENCE2},
                          {16, PF_Xfer_LUMINOSITY},     {17, PF_Xfer_ALPHA_ADD},     {19, PF_Xfer_COLOR_BURN},
                          {26, PF_Xfer_DIFFERENCE},     {31, PF_Xfer_MULTIPLY_NOT_ALPHA_LUMA},
                          {32, PF_Xfer_IN_FRONT},       {std::numeric_limits<int>::max(), PF_Xfer_IN_FRONT}};
    for (const Case& c : cases) {
        Orvane::blend(in(), src, dst, Bpc::Bits8, static_cast<Orvane::BlendingMode>(c.mode));
        ASSERT_FALSE(host.records().transfers.empty());
        EXPECT_EQ(host.records().transfers.back().mode.xfer, c.xfer) << c.mode;
    }
    // The whole-world blend uses high quality, straight alpha, full frames, the whole 2x2 source,
    // full opacity (255, or 32768 in the deep field) and no mask.
    const Sim::TransferRecord& whole = host.records().transfers.back();
    EXPECT_EQ(whole.quality, PF_Quality_HI);
    EXPECT_EQ(whole.modeFlags, PF_MF_Alpha_STRAIGHT);
    EXPECT_EQ(whole.field, PF_Field_FRAME);
    EXPECT_EQ(whole.sourceRect.right, 2);
    EXPECT_EQ(whole.sourceRect.bottom, 2);
    EXPECT_EQ(whole.mode.opacity, 255);
    EXPECT_EQ(whole.mode.opacitySu, 32768);
    EXPECT_FALSE(whole.masked);
}

TEST_F(WorldTest, BlendClampsTheOpacityBeforeConverting) {
    const WorldPtr src = make(Bpc::Bits16, 4, 4);
    const WorldPtr dst = make(Bpc::Bits16, 8, 8);
    struct Case {
        double opacity;
        A_u_char byte;
        A_u_short deep;
    };
    // Opacity is clamped to [0, 1] before conversion: 0.5 truncates to 127 and gives 16384 deep,
    // while NaN and anything below 0 give 0, and anything above 1 gives 255 and 32768.
    const Case cases[] = {{0.5, 127, 16384}, {1.0, 255, 32768}, {1.5, 255, 32768},
                          {-0.2, 0, 0},      {std::nan(""), 0, 0}, {1e300, 255, 32768}};
    for (const Case& c : cases) {
        // Blends source rectangle (1,1)-(3,4) to destination offset (5,2) with the RGB-only flag
        // set.
        EXPECT_EQ(Orvane::blend(in(), src, dst, Bpc::Bits16, Orvane::Rect<int>(1, 1, 3, 4), Orvane::Vector2<int>(5, 2),
                                Orvane::kBlendNormal, c.opacity, true),
                  PF_Err_NONE);
        const Sim::TransferRecord& t = host.records().transfers.back();
        EXPECT_EQ(t.mode.opacity, c.byte) << c.opacity;
        EXPECT_EQ(t.mode.opacitySu, c.deep) << c.opacity;
        EXPECT_TRUE(t.mode.rgb_only);
        EXPECT_EQ(t.destX, 5);
        EXPECT_EQ(t.destY, 2);
        EXPECT_EQ(t.sourceRect.left, 1);
        EXPECT_EQ(t.sourceRect.bottom, 4);
    }
    // A null source is refused as a bad parameter.
    EXPECT_EQ(Orvane::blend(in(), WorldPtr(), dst, Bpc::Bits16, Orvane::kBlendNormal), PF_Err_BAD_CALLBACK_PARAM);
}

TEST_F(WorldTest, SmartRenderWorldsWrapTheHostsCheckouts) {
    // Runs the default PreRender first; the input and output worlds then wrap the same defs the
    // scope checked out, as the pointer comparisons show.
    ASSERT_EQ(Orvane::Default::PreRender(in(), out(), scope.preRenderExtra()), PF_Err_NONE);
    WorldPtr input, output;
    ASSERT_EQ(Orvane::getInputWorld(in(), scope.smartRenderExtra(), 0, input), PF_Err_NONE);
    ASSERT_EQ(Orvane::getOutputWorld(in(), scope.smartRenderExtra(), output), PF_Err_NONE);
    EXPECT_EQ(input->get(), scope.input().def());
    EXPECT_EQ(output->get(), scope.output()->def());

    host.faults().failCall(Sim::Call::CheckoutLayerPixels, 1, PF_Err_OUT_OF_MEMORY);
    // A failed checkout returns the host's code and still hands back a non-null World, but one
    // with no def.
    EXPECT_EQ(Orvane::getInputWorld(in(), scope.smartRenderExtra(), 0, input), PF_Err_OUT_OF_MEMORY);
    ASSERT_TRUE(input);
    EXPECT_FALSE(input->get());
}

// Parameter 0 is the 8x6 solid the effect sits on, and its colour arrives as pixel {255, 255, 0,
// 0}; parameter 1 names no layer and gives a World with no def. Both checkouts stay outstanding
// while their worlds live and are checked back in when the worlds leave scope.
TEST(ParameterWorld, ChecksLayersOutAndAlwaysBackIn) {
    Sim::Host host;
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(8, 6);
    Sim::Layer& layer = comp.addSolidLayer("Solid", Sim::Color{1.0, 1.0, 0.0, 0.0});
    Sim::CommandSetup setup;
    setup.layer = &layer;
    Sim::CommandScope scope(host, setup);
    PF_ParamDef none{};
    none.param_type = PF_Param_LAYER;
    ASSERT_TRUE(scope.effect().addParam(none));  // parameter 1 names no layer
    scope.effect().param(1).value.setConstant({0});
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    {
        Orvane::WorldPtr own, empty;
        ASSERT_EQ(Orvane::getParameterWorld(scope.inData(), suites, 0, A_Time{0, 30}, own), PF_Err_NONE);
        ASSERT_TRUE(own && own->hasPixels());
        EXPECT_EQ(own->get()->width, 8);
        EXPECT_EQ(static_cast<const PF_Pixel*>(own->get()->data)[0], (PF_Pixel{255, 255, 0, 0}));
        ASSERT_EQ(Orvane::getParameterWorld(scope.inData(), suites, 1, A_Time{0, 30}, empty), PF_Err_NONE);
        ASSERT_TRUE(empty);
        EXPECT_FALSE(empty->get());
        EXPECT_EQ(host.records().outstandingCheckouts(), 2);
    }
    EXPECT_EQ(host.records().outstandingCheckouts(), 0);

    // A failed parameter checkout returns the host's code and leaves the out argument null.
    host.faults().failCall(Sim::Call::CheckoutParam, 1, PF_Err_INVALID_INDEX);
    Orvane::WorldPtr failed;
    EXPECT_EQ(Orvane::getParameterWorld(scope.inData(), suites, 0, A_Time{0, 30}, failed), PF_Err_INVALID_INDEX);
    EXPECT_FALSE(failed);
}

}  // namespace

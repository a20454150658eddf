// Rendering at reduced resolution: worlds reduced per axis, and the driver handing an effect
// its factors with input, output and layer-parameter worlds at that size.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "sim/driver.h"
#include "sim/world_downsample.h"
#include "support/sim_support.h"

namespace {

using Sim::BitDepth;

// Each output pixel takes the source pixel under its centre.
TEST(WorldDownsample, KeepsThePixelUnderEachCentre) {
    // The red of each pixel encodes its place as 10 * row + column, so an expected value names the
    // source pixel picked: 21 is column 1 of row 2.
    Sim::World source(5, 4, BitDepth::Sixteen);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) source.at<PF_Pixel16>(x, y).red = A_u_short(10 * y + x);
    }
    // Factors 1/2 across and 1/4 down give ceil(5/2) = 3 columns and ceil(4/4) = 1 row centred on
    // row 2; output column i centres at source x = 2i + 1, giving columns 1 and 3, while the last
    // centre, 5, lies on the right edge and the expected 24 shows column 4 is taken.
    const Sim::World half = Sim::downsampled(source, {1, 2}, {1, 4});
    ASSERT_EQ(half.width(), 3);
    ASSERT_EQ(half.height(), 1);
    EXPECT_EQ(half.depth(), BitDepth::Sixteen);
    EXPECT_EQ(half.at<PF_Pixel16>(0, 0).red, 21);
    EXPECT_EQ(half.at<PF_Pixel16>(1, 0).red, 23);
    EXPECT_EQ(half.at<PF_Pixel16>(2, 0).red, 24);
    EXPECT_TRUE(half.paddingIntact());
}

// A full axis keeps every row or column whole (written as one row copy), whatever its factor's terms.
TEST(WorldDownsample, AFullAxisKeepsEveryPixelOfIt) {
    Sim::World source(5, 4, BitDepth::Float);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) source.at<PF_PixelFloat>(x, y).red = float(10 * y + x);
    }
    // Across, 3/3 is full, so all 5 columns are kept; down, 1/2 takes the rows under centres 1 and
    // 3, which the expected values 10 + x and 30 + x confirm.
    const Sim::World rows = Sim::downsampled(source, {3, 3}, {1, 2});
    ASSERT_EQ(rows.width(), 5);
    ASSERT_EQ(rows.height(), 2);
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(rows.at<PF_PixelFloat>(x, 0).red, float(10 + x));
        EXPECT_EQ(rows.at<PF_PixelFloat>(x, 1).red, float(30 + x));
    }
    EXPECT_TRUE(rows.paddingIntact());
    // Both axes full, though written as 1/1 and 2/2: the result must equal the source pixel for
    // pixel.
    const Sim::World same = Sim::downsampled(source, {1, 1}, {2, 2});
    EXPECT_TRUE(TestSupport::samePixels(*same.def(), *source.def()));
    EXPECT_TRUE(same.paddingIntact());
}

// Zero, greater than one, zero-denominator and negative factors are each rejected both by
// validDownsample and by downsampled, which throws rather than returning a world.
TEST(WorldDownsample, RefusesFactorsNoHostUses) {
    const Sim::World source(4, 4, BitDepth::Eight);
    for (PF_RationalScale bad : {PF_RationalScale{0, 1}, PF_RationalScale{2, 1}, PF_RationalScale{1, 0},
                                 PF_RationalScale{-1, 2}}) {
        EXPECT_FALSE(Sim::validDownsample(bad));
        EXPECT_THROW(Sim::downsampled(source, bad, {1, 1}), std::invalid_argument);
    }
    // An empty source is not an error: a valid factor reduces 0 x 0 to a zero width.
    EXPECT_EQ(Sim::downsampled(Sim::World(0, 0, BitDepth::Eight), {1, 3}, {1, 3}).width(), 0);
}

// What one smart render saw: its factors, the layer size PF_InData gives, its extent hint and the sizes of its
// worlds.
struct Seen {
    // The downsample factors as handed in PF_InData.
    PF_RationalScale x{}, y{};
    int width = 0, height = 0;
    // Its right and bottom are compared with the reduced world size.
    PF_Rect extent{};
    // Sizes of the checked-out input and output worlds and of the layer parameter's world.
    int inputWidth = 0, inputHeight = 0, outputWidth = 0, outputHeight = 0, layerWidth = 0, layerHeight = 0;
};
// Global because sizesEntry is a plain function pointer with no context; each smart render
// overwrites it, so a test reads it just after its own render.
Seen seen;

// Checks nothing itself: it only records in seen what the host handed it during smart render.
PF_Err sizesEntry(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef*[], PF_LayerDef*, void* extra) {
    switch (cmd) {
        case PF_Cmd_PARAMS_SETUP: {
            PF_ParamDef def{};
            def.param_type = PF_Param_LAYER;
            std::strcpy(def.name, "Other");
            def.uu.id = 1;
            // Two parameters: the input layer at index 0 plus the layer parameter just added.
            out->num_params = 2;
            return in->inter.add_param(in->effect_ref, -1, &def);
        }
        case PF_Cmd_SMART_PRE_RENDER: {
            auto* pre = static_cast<PF_PreRenderExtra*>(extra);
            PF_CheckoutResult result{};
            // Checks out the input (parameter 0) under checkout id 0 with the request unchanged,
            // then promises exactly the rectangle the host returned, both as result and as
            // maximum.
            const PF_Err err = pre->cb->checkout_layer(in->effect_ref, 0, 0, &pre->input->output_request,
                                                       in->current_time, in->time_step, in->time_scale, &result);
            pre->output->result_rect = pre->output->max_result_rect = result.result_rect;
            return err;
        }
        case PF_Cmd_SMART_RENDER: {
            auto* render = static_cast<PF_SmartRenderExtra*>(extra);
            PF_EffectWorld *input = nullptr, *output = nullptr;
            // Pixels are fetched under checkout id 0, the id used in pre-render; each failure
            // returns before seen is written, so a stale seen follows an earlier error.
            if (PF_Err err = render->cb->checkout_layer_pixels(in->effect_ref, 0, &input)) return err;
            if (PF_Err err = render->cb->checkout_output(in->effect_ref, &output)) return err;
            PF_ParamDef other{};
            if (PF_Err err = in->inter.checkout_param(in->effect_ref, 1, in->current_time, in->time_step,
                                                      in->time_scale, &other)) {
                return err;
            }
            // Initialiser order follows Seen's field order: factors, in_data size, extent hint,
            // then input, output and layer-parameter sizes.
            seen = {in->downsample_x, in->downsample_y, in->width,     in->height,         in->extent_hint,
                    input->width,     input->height,    output->width, output->height,     other.u.ld.width,
                    other.u.ld.height};
            return in->inter.checkin_param(in->effect_ref, &other);
        }
        default: return PF_Err_NONE;
    }
}

struct DownsampleCase {
    const char* name;
    PF_RationalScale x, y;
    int width, height;        // of the 40 x 30 layer's worlds
    int otherWidth, otherHeight;  // of the 10 x 9 layer's
    // Lets gtest print a case by its name in failure messages.
    friend void PrintTo(const DownsampleCase& c, std::ostream* os) { *os << c.name; }
};

class DriverDownsample : public TestSupport::HostTest, public testing::WithParamInterface<DownsampleCase> {
protected:
    Sim::Project project;
    // A 40 x 30 composition; layer 1 fills it and layer 2, "other", is 10 x 9, the layer the
    // effect's parameter names below.
    Sim::Composition& comp = project.addComposition(40, 30, 30, 1, 5.0);
    Sim::Layer& layer = comp.addSolidLayer("solid", {1.0, 0.0, 0.2, 0.0});
    Sim::Layer& other = comp.addSolidLayer("other", {1.0, 1.0, 0.0, 0.0}, 10, 9);
    Sim::Driver driver{host};
};

// The worlds are reduced while PF_InData's width and height stay the layer's full-resolution size, as in a host.
TEST_P(DriverDownsample, WorldsAndLayerCheckOutsAtTheReducedSize) {
    const DownsampleCase& c = GetParam();
    Sim::EffectType type;
    type.matchName = "Test.Sizes";
    type.entry = sizesEntry;
    Sim::EffectInstance* effect = nullptr;
    ASSERT_EQ(driver.applyEffect(layer, type, &effect), PF_Err_NONE);
    // Layer parameter 1 set to 2 names "other", the second layer added.
    effect->param(1).value.setConstant({2.0});
    const Sim::RenderResult r = driver.render(layer, 0.0, BitDepth::Eight, {c.x, c.y});
    ASSERT_EQ(r.err, PF_Err_NONE);
    EXPECT_EQ(seen.x.num, c.x.num);
    EXPECT_EQ(seen.x.den, c.x.den);
    EXPECT_EQ(seen.y.num, c.y.num);
    EXPECT_EQ(seen.y.den, c.y.den);
    // PF_InData's width and height are not reduced, unlike every world checked below.
    EXPECT_EQ(seen.width, 40);
    EXPECT_EQ(seen.height, 30);
    EXPECT_EQ(seen.extent.right, c.width);
    EXPECT_EQ(seen.extent.bottom, c.height);
    EXPECT_EQ(seen.inputWidth, c.width);
    EXPECT_EQ(seen.inputHeight, c.height);
    EXPECT_EQ(seen.outputWidth, c.width);
    EXPECT_EQ(seen.outputHeight, c.height);
    EXPECT_EQ(seen.layerWidth, c.otherWidth);
    EXPECT_EQ(seen.layerHeight, c.otherHeight);
    ASSERT_TRUE(r.output);
    EXPECT_EQ(r.output->width(), c.width);
    EXPECT_EQ(r.output->height(), c.height);
}

// Reduced sizes round up: a quarter of 30 rows is 7.5, giving 8, a quarter of the 10 x 9 layer
// gives 3 x 3, and half of 9 gives 5; each instance is named by its case name.
INSTANTIATE_TEST_SUITE_P(Sim, DriverDownsample,
                         testing::Values(DownsampleCase{"Full", {1, 1}, {1, 1}, 40, 30, 10, 9},
                                         DownsampleCase{"Half", {1, 2}, {1, 2}, 20, 15, 5, 5},
                                         DownsampleCase{"Quarter", {1, 4}, {1, 4}, 10, 8, 3, 3},
                                         DownsampleCase{"HalfAcrossQuarterDown", {1, 2}, {1, 4}, 20, 8, 5, 3}),
                         [](const testing::TestParamInfo<DownsampleCase>& info) { return info.param.name; });

}  // namespace

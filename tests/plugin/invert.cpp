// Inverts the colours of its input in row bands on the host's threads; the host's
// abort stops it between bands.
#include "AEGP_SuiteHandler.h"
#include "orvane/filter/filter.h"
#include "orvane/filter/iterate.h"
#include "orvane/pixel_traits.h"
#include "orvane/plugin/entry.h"
#include "test_effect.h"

namespace {

// The filter takes no parameters of its own, so its parameter type is empty.
struct NoParameters {};

template <typename Pixel>
Pixel* rowOf(const PF_LayerDef& world, int y) {
    // Row y starts y * rowbytes bytes after data. y is widened to std::ptrdiff_t before the
    // multiplication.
    return reinterpret_cast<Pixel*>(static_cast<char*>(world.data) + static_cast<std::ptrdiff_t>(y) * world.rowbytes);
}

class InvertFilter : public Orvane::Filter::Filter<NoParameters> {
public:
    using Filter::Filter;

    // Each bit depth runs the same template with its host pixel type; the bool argument is not
    // used.
    PF_Err filter8(const Orvane::Rect<int>& band, bool) override { return invert<PF_Pixel>(band); }
    PF_Err filter16(const Orvane::Rect<int>& band, bool) override { return invert<PF_Pixel16>(band); }
    PF_Err filter32(const Orvane::Rect<int>& band, bool) override { return invert<PF_PixelFloat>(band); }

private:
    template <typename Pixel>
    PF_Err invert(const Orvane::Rect<int>& band) {
        using Channel = typename Orvane::PixelTraits<Pixel>::Channel;
        const auto full = static_cast<Channel>(Orvane::PixelTraits<Pixel>::fullScale);
        // Each colour channel becomes fullScale minus its value; alpha is copied unchanged.
        const auto flip = [full](Channel c) { return static_cast<Channel>(full - c); };
        // Only the band's rows top to bottom - 1 and columns left to right - 1 are read and
        // written. Input and output share the same coordinates.
        for (int y = band.top; y < band.bottom; ++y) {
            const Pixel* src = rowOf<Pixel>(*input, y);
            Pixel* dst = rowOf<Pixel>(*output, y);
            for (int x = band.left; x < band.right; ++x)
                dst[x] = Pixel{src[x].alpha, flip(src[x].red), flip(src[x].green), flip(src[x].blue)};
        }
        return PF_Err_NONE;
    }
};

// Any bit depth other than 16 or 32 is treated as 8 bits.
Orvane::Bpc bpcOf(A_short bitdepth) {
    if (bitdepth == 16) return Orvane::Bpc::Bits16;
    if (bitdepth == 32) return Orvane::Bpc::Float32;
    return Orvane::Bpc::Bits8;
}

PF_Err noParameters(PF_InData*, PF_OutData* out_data) {
    // One parameter: the input layer alone.
    out_data->num_params = 1;
    return PF_Err_NONE;
}

PF_Err smartRender(PF_InData* in_data, PF_OutData*, PF_SmartRenderExtra* extra) {
    if (!extra || !extra->cb || !extra->input) return PF_Err_BAD_CALLBACK_PARAM;
    PF_EffectWorld* input = nullptr;
    PF_Err err = extra->cb->checkout_layer_pixels(in_data->effect_ref, 0, &input);
    PF_EffectWorld* output = nullptr;
    // The output is checked out only if the input checkout succeeded; either error is returned
    // unchanged.
    if (!err) err = extra->cb->checkout_output(in_data->effect_ref, &output);
    if (err) return err;
    // The sizes must match because invert indexes input and output with the same x and y.
    if (!input || !output || input->width != output->width || input->height != output->height)
        return PF_Err_BAD_CALLBACK_PARAM;

    AEGP_SuiteHandler suites(in_data->pica_basicP);
    NoParameters none;
    InvertFilter invert(in_data, suites, bpcOf(extra->input->bitdepth), input, output, &none);
    return Orvane::iterateOnHostThreads(suites, in_data, invert);
}

}  // namespace

ORVANE_EXPORT PF_Err EntryPointFuncTestInvert(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                              PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    // Built once, on the first call, and shared by every later command.
    static const TestEffects::TestEffect effect{TestEffects::kTestInvert, noParameters, smartRender};
    return TestEffects::runCommand(effect, cmd, in_data, out_data, params, output, extra);
}

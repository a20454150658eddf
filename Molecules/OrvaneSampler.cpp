/*
 * Builds sampling closures over a host layer and reducers of sampled colours. generateSampleFunc
 * picks the Sampling suite for the bit depth and wraps its subpixel_sample in a LayerSampler. That
 * sampler scales u and v by the world's size, folds them onto the image by the edge mode, converts
 * them to 16.16 and samples into a pixel that toColor turns into a float colour.
 * generateChannelFunc returns one stateless lambda per channel value.
 */
#include "OrvaneSampler.h"

#include <algorithm>
#include <cmath>

#include "orvane/pixel_traits.h"

namespace Common {

namespace {

using Orvane::Color;

EdgeMode edgeModeOf(int value) {
    switch (value) {
    case static_cast<int>(EdgeMode::Edge):
    case static_cast<int>(EdgeMode::Repeat):
    case static_cast<int>(EdgeMode::Mirror):
        return static_cast<EdgeMode>(value);
    default:
        return EdgeMode::None;
    }
}

// Moves x onto an axis of size pixels by the edge mode; false: nothing to sample.
bool placeOnAxis(EdgeMode mode, double size, double& x) {
    switch (mode) {
    case EdgeMode::Edge:
        x = x < 0 ? 0 : std::min(x, size - 1);
        return true;
    case EdgeMode::Repeat:
        // fmod keeps the sign of x, hence the shift: x = -3 on size 10 gives -3, then 7. The min
        // catches x = size, which a tiny negative remainder rounds to after the shift.
        x = std::fmod(x, size);
        if (x < 0) {
            x += size;
        }
        x = std::min(x, size - 1);
        return true;
    case EdgeMode::Mirror: {
        const double period = 2 * size;
        x = std::fmod(x, period);
        if (x < 0) {
            x += period;
        }
        // The second half of the period runs backwards: on size 10, x = 13 becomes 20 - 13 = 7,
        // and x = 10 stays 10 until the min pulls it to 9.
        if (x > size) {
            x = period - x;
        }
        x = std::min(x, size - 1);
        return true;
    }
    case EdgeMode::None:
        break;
    }
    // Up to a pixel beyond either edge still samples the fading border.
    return !(x < -1 || x > size);
}

template <typename Pixel>
class LayerSampler {
public:
    using Sample = decltype(PF_SamplingSuite1<Pixel>::subpixel_sample);

    LayerSampler(PF_InData* in_data, Sample sample, PF_LayerDef* world, EdgeMode mode)
        : width_(world->width), height_(world->height), mode_(mode), sample_(sample),
          effectRef_(in_data ? in_data->effect_ref : nullptr) {
        // The parameter block is built once per sampler, with only src set; every other field
        // stays zero-initialised.
        params_.src = world;
    }

    int operator()(double u, double v, Color<float>& out) const {
        // Returning here leaves out untouched, as the SampleFunc contract requires.
        if (!std::isfinite(u) || !std::isfinite(v)) {
            return PF_Err_NONE;
        }
        // u = 0.5 on a 200-pixel world gives x = 100, in pixel units.
        double x = u * width_;
        double y = v * height_;
        PF_Fixed fx = 0, fy = 0;
        if (!placeOnAxis(mode_, width_, x) || !placeOnAxis(mode_, height_, y) || !toFixed(x, fx) || !toFixed(y, fy)) {
            return PF_Err_NONE;
        }
        Pixel pixel{};
        const PF_Err err = sample_(effectRef_, fx, fy, &params_, &pixel);
        out = Orvane::toColor(pixel);
        return err;
    }

private:
    double width_;
    double height_;
    EdgeMode mode_;
    Sample sample_;
    PF_ProgPtr effectRef_;
    PF_SampPB params_{};
};

template <typename Pixel>
SampleFunc layerSampler(PF_InData* in_data, const PF_SamplingSuite1<Pixel>* suite, PF_LayerDef* world, int edgeMode) {
    if (!world) {
        return [](double, double, Color<float>&) { return static_cast<int>(PF_Err_BAD_CALLBACK_PARAM); };
    }
    return LayerSampler<Pixel>(in_data, suite->subpixel_sample, world, edgeModeOf(edgeMode));
}

float maxOf(const Color<float>& c) { return std::max({c.red, c.green, c.blue}); }
float minOf(const Color<float>& c) { return std::min({c.red, c.green, c.blue}); }

}  // namespace

bool toFixed(double x, PF_Fixed& fixed) {
    const double scaled = x * 65536;
    // The negated comparison also rejects NaN. x = 40000 scales to 2621440000, which is too large
    // for a 32-bit PF_Fixed.
    if (!(std::fabs(scaled) < 2147483647.0)) {
        return false;
    }
    // Adding or subtracting one half before truncating rounds away from zero: scaled 2.5 gives 3,
    // and -2.5 gives -3.
    fixed = static_cast<PF_Fixed>(x >= 0 ? scaled + 0.5 : scaled - 0.5);
    return true;
}

PF_Fixed toFixedClamped(double x) {
    constexpr double kFarthest = 32767.0;  // its 16.16 form still fits in 32 bits
    PF_Fixed fixed = 0;
    // NaN fails x >= -kFarthest and becomes -32767. Each clamped value fits, so toFixed's result
    // needs no check.
    toFixed(x >= -kFarthest ? std::min(x, kFarthest) : -kFarthest, fixed);
    return fixed;
}

SampleFunc generateSampleFunc(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc depth, PF_LayerDef* world,
                              int edgeMode) {
    switch (depth) {
    case Orvane::Bpc::Bits8:
        return layerSampler(in_data, suites.Sampling8Suite1(), world, edgeMode);
    case Orvane::Bpc::Bits16:
        return layerSampler(in_data, suites.Sampling16Suite1(), world, edgeMode);
    case Orvane::Bpc::Float32:
        return layerSampler(in_data, suites.SamplingFloatSuite1(), world, edgeMode);
    }
    // Reached for a depth outside the three handled values; the sampler reports success without
    // writing out.
    return [](double, double, Color<float>&) { return static_cast<int>(PF_Err_NONE); };
}

ChannelFunc generateChannelFunc(int channel) {
    switch (channel) {
    case 1:
        return [](Color<float> c) { return c.alpha * maxOf(c); };
    case 2:
        return [](Color<float> c) { return c.alpha * c.red; };
    case 3:
        return [](Color<float> c) { return c.alpha * c.green; };
    case 4:
        return [](Color<float> c) { return c.alpha * c.blue; };
    case 5:
        return [](Color<float> c) { return c.alpha; };
    case 6:
        return [](Color<float> c) {
            const float max = maxOf(c);
            // The guard keeps black (max 0) from dividing by zero. With r = 1, g = 0.5, b = 0 and
            // a = 1, the result is (1 - 0) / 1 = 1.
            return max == 0.0f ? 0.0f : c.alpha * (max - minOf(c)) / max;
        };
    case 7:
        return [](Color<float> c) { return c.alpha * (maxOf(c) - minOf(c)); };
    case 8:
        return [](Color<float> c) { return c.alpha * (maxOf(c) + minOf(c)) * 0.5f; };
    case 9:
        // Alpha scales the weighted sum as it does the single channels: white at alpha 0.5 gives
        // 0.5.
        return [](Color<float> c) { return c.alpha * (0.299f * c.red + 0.587f * c.green + 0.114f * c.blue); };
    default:
        return [](Color<float>) { return 1.0f; };
    }
}

}  // namespace Common

// "PF Sampling8 / 16 / Float Suite" 1, one template over the pixel type.
//
// Coordinates are 16.16 fixed point in source pixels; pixel (i, j) is centred at
// (i, j) and covers [i - 0.5, i + 0.5) x [j - 0.5, j + 0.5).
// Edge rule (PF_SampPB::samp_behave): 0 extends the edge pixels outwards, any other
// value makes everything outside the world transparent.
// Filters, all on premultiplied values in double (colour = sum(w a c) / sum(w a),
// 0 where the alpha is 0), results rounded half up to the pixel's depth:
//   nn_sample        the pixel nearest to (x, y), ties towards +inf;
//   subpixel_sample  bilinear between the four pixels around (x, y);
//   area_sample      box filter over [x - rx, x + rx] x [y - ry, y + ry] (radii from
//                    x_radius and y_radius), each pixel weighted by its overlap;
//                    a radius <= 0 falls back to subpixel_sample.
// With HostSettings::logSamples, every subpixel_sample call is logged with its point
// (Records::subpixelSamples), every area_sample call with its point and radii (Records::areaSamples).
#include <algorithm>
#include <cmath>
#include <mutex>

#include "sim/host.h"
#include "sim/internal/pixel_traits.h"
#include "sim/internal/suites.h"
#include "sim/world.h"

namespace Sim {

namespace {

struct Sum {
    double weight = 0, alpha = 0, red = 0, green = 0, blue = 0;
};

template <typename Pixel>
class Source {
public:
    explicit Source(const PF_SampPB& pb) : world_(*pb.src), clampEdges_(pb.samp_behave == 0) {}

    // Adds pixel (i, j) with weight w; outside pixels per the edge rule.
    void add(Sum& sum, long i, long j, double w) const {
        sum.weight += w;
        if (clampEdges_) {
            i = std::clamp(i, 0L, static_cast<long>(world_.width) - 1);
            j = std::clamp(j, 0L, static_cast<long>(world_.height) - 1);
        } else if (i < 0 || j < 0 || i >= world_.width || j >= world_.height) {
            return;
        }
        const auto* row = static_cast<const unsigned char*>(world_.data) + static_cast<std::size_t>(j) * world_.rowbytes;
        const Pixel& p = reinterpret_cast<const Pixel*>(row)[i];
        const double a = p.alpha / fullScale<Pixel>() * w;
        sum.alpha += a;
        sum.red += a * (p.red / fullScale<Pixel>());
        sum.green += a * (p.green / fullScale<Pixel>());
        sum.blue += a * (p.blue / fullScale<Pixel>());
    }

    bool clampsEdges() const { return clampEdges_; }
    long width() const { return world_.width; }
    long height() const { return world_.height; }

private:
    const PF_EffectWorld& world_;
    bool clampEdges_;
};

template <typename Pixel>
Pixel result(const Sum& sum) {
    if (sum.alpha <= 0 || sum.weight <= 0) return Pixel{};
    return storePixel<Pixel>(sum.alpha / sum.weight, sum.red / sum.alpha, sum.green / sum.alpha, sum.blue / sum.alpha);
}

double toPixels(PF_Fixed v) { return v / 65536.0; }

template <typename Pixel>
Sum nearest(const Source<Pixel>& src, PF_Fixed x, PF_Fixed y) {
    Sum sum;
    src.add(sum, static_cast<long>(std::floor(toPixels(x) + 0.5)), static_cast<long>(std::floor(toPixels(y) + 0.5)), 1.0);
    return sum;
}

template <typename Pixel>
Sum bilinear(const Source<Pixel>& src, PF_Fixed x, PF_Fixed y) {
    const double fx = toPixels(x), fy = toPixels(y);
    const long i = static_cast<long>(std::floor(fx)), j = static_cast<long>(std::floor(fy));
    const double u = fx - i, v = fy - j;
    Sum sum;
    src.add(sum, i, j, (1 - u) * (1 - v));
    src.add(sum, i + 1, j, u * (1 - v));
    src.add(sum, i, j + 1, (1 - u) * v);
    src.add(sum, i + 1, j + 1, u * v);
    return sum;
}

// Overlap of [lo, hi] with pixel k's cover; edge pixels reach to infinity when clamping.
double overlap(double lo, double hi, long k, long count, bool clampEdges) {
    const double a = (clampEdges && k == 0) ? lo : std::max(lo, k - 0.5);
    const double b = (clampEdges && k == count - 1) ? hi : std::min(hi, k + 0.5);
    return b > a ? b - a : 0.0;
}

template <typename Pixel>
Sum box(const Source<Pixel>& src, PF_Fixed x, PF_Fixed y, PF_Fixed xRadius, PF_Fixed yRadius) {
    const double cx = toPixels(x), cy = toPixels(y), rx = toPixels(xRadius), ry = toPixels(yRadius);
    const double left = cx - rx, right = cx + rx, top = cy - ry, bottom = cy + ry;
    // Only pixels of the world carry colour; area outside still counts in the weight.
    auto first = [](double lo, long count) { return std::clamp(static_cast<long>(std::floor(lo + 0.5)), 0L, count - 1); };
    const long i0 = first(left, src.width()), i1 = first(right, src.width());
    const long j0 = first(top, src.height()), j1 = first(bottom, src.height());
    const bool clamp = src.clampsEdges();
    Sum sum;
    for (long j = j0; j <= j1; ++j) {
        const double wy = overlap(top, bottom, j, src.height(), clamp);
        if (wy <= 0) continue;
        for (long i = i0; i <= i1; ++i) {
            const double wx = overlap(left, right, i, src.width(), clamp);
            if (wx > 0) src.add(sum, i, j, wx * wy);
        }
    }
    sum.weight = (right - left) * (bottom - top);
    return sum;
}

enum class Filter { Nearest, Bilinear, Area };

template <typename Pixel, Filter filter>
PF_Err sample(PF_ProgPtr, PF_Fixed x, PF_Fixed y, const PF_SampPB* params, Pixel* dst) {
    Host* host = Host::active();
    if (!host) return PF_Err_BAD_CALLBACK_PARAM;
    constexpr int bits = int(sizeof(ChannelOf<Pixel>)) * 8;
    if (filter != Filter::Nearest && host->settings().logSamples) {
        std::lock_guard<std::mutex> lock(host->records().mutex);
        if constexpr (filter == Filter::Bilinear) {
            host->records().subpixelSamples.push_back({x, y, bits});
        } else if constexpr (filter == Filter::Area) {
            host->records().areaSamples.push_back(
                {x, y, params ? params->x_radius : 0, params ? params->y_radius : 0, bits});
        }
    }
    if (!params || !params->src || !dst) return PF_Err_BAD_CALLBACK_PARAM;
    if (auto err = host->faults().onCall(Call::Sample)) return *err;
    const PF_EffectWorld& world = *params->src;
    if (depthOf(world) != depthOfPixel<Pixel>()) return PF_Err_BAD_CALLBACK_PARAM;
    if (world.width > 0 && world.height > 0 && world.rowbytes < static_cast<long long>(world.width) * static_cast<long long>(sizeof(Pixel))) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    if (world.width <= 0 || world.height <= 0 || !world.data) {
        *dst = Pixel{};
        return PF_Err_NONE;
    }
    const Source<Pixel> src(*params);
    if constexpr (filter == Filter::Nearest) {
        *dst = result<Pixel>(nearest(src, x, y));
    } else if constexpr (filter == Filter::Bilinear) {
        *dst = result<Pixel>(bilinear(src, x, y));
    } else {
        *dst = params->x_radius > 0 && params->y_radius > 0
                   ? result<Pixel>(box(src, x, y, params->x_radius, params->y_radius))
                   : result<Pixel>(bilinear(src, x, y));
    }
    return PF_Err_NONE;
}

template <typename Pixel>
constexpr PF_SamplingSuite1<Pixel> samplingSuite() {
    return {sample<Pixel, Filter::Nearest>, sample<Pixel, Filter::Bilinear>, sample<Pixel, Filter::Area>};
}

const PF_Sampling8Suite1 kSampling8 = samplingSuite<PF_Pixel>();
const PF_Sampling16Suite1 kSampling16 = samplingSuite<PF_Pixel16>();
const PF_SamplingFloatSuite1 kSamplingFloat = samplingSuite<PF_PixelFloat>();

}  // namespace

void addSamplingSuites(SuiteRegistry& registry) {
    registry.add(kPFSampling8Suite, kPFSamplingSuiteVersion1, &kSampling8);
    registry.add(kPFSampling16Suite, kPFSamplingSuiteVersion1, &kSampling16);
    registry.add(kPFSamplingFloatSuite, kPFSamplingSuiteVersion1, &kSamplingFloat);
}

}  // namespace Sim

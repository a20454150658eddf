// The depth entries and the pixel work of both noise drawers: each routes its band by the block's shape to
// `filterRectangle` or `filterCircle`, which hand the shape's coverage to the drawer's
// `drawBand<Pixel>(band, coverage)`; any other shape draws nothing.
#pragma once

#include <cstdint>

#include "Drawer/Drawer.h"
#include "Drawer/NoiseFunction.h"
#include "Drawer/NoiseShape.h"

namespace Drawer {

// One octave of Perlin noise at a point, in pixel work.
inline constexpr std::int64_t kNoiseOctaveWork = 64;

template <typename NoiseDrawerClass, typename Base>
class NoiseShapeLoops : public Base {
public:
    using Base::Base;

    // The base's pixel, and the octaves the noise sums at each of its samples.
    std::int64_t pixelWork() const {
        return Base::pixelWork() + Base::kSamplesPerPixel * kNoiseOctaveWork * octavesPerPoint(*this->params);
    }

    PF_Err filter8(const Orvane::Rect<int>& band, bool firstBand) override {
        return filterShape<PF_Pixel>(band, firstBand);
    }
    PF_Err filter16(const Orvane::Rect<int>& band, bool firstBand) override {
        return filterShape<PF_Pixel16>(band, firstBand);
    }
    PF_Err filter32(const Orvane::Rect<int>& band, bool firstBand) override {
        return filterShape<PF_PixelFloat>(band, firstBand);
    }

    template <typename Pixel>
    PF_Err filterRectangle(const Orvane::Rect<int>& band, bool) {
        NoiseDrawerClass& drawer = static_cast<NoiseDrawerClass&>(*this);
        drawer.template drawBand<Pixel>(band, [&drawer](double x, double y) { return drawer.shape.rectangle(x, y); });
        return PF_Err_NONE;
    }

    template <typename Pixel>
    PF_Err filterCircle(const Orvane::Rect<int>& band, bool) {
        NoiseDrawerClass& drawer = static_cast<NoiseDrawerClass&>(*this);
        drawer.template drawBand<Pixel>(band, [&drawer](double x, double y) { return drawer.shape.circle(x, y); });
        return PF_Err_NONE;
    }

private:
    enum Kind { kRectangle = 1, kCircle = 2 };

    template <typename Pixel>
    PF_Err filterShape(const Orvane::Rect<int>& band, bool firstBand) {
        switch (this->params->shape) {
            case kRectangle:
                return filterRectangle<Pixel>(band, firstBand);
            case kCircle:
                return filterCircle<Pixel>(band, firstBand);
            default:
                return PF_Err_NONE;
        }
    }
};

}  // namespace Drawer

// The soft-edge profile of every faded drawer: full coverage at the core distance c falling along a power curve
// to nothing over the fade width w (normal), or the mirror image rising to full at the rim (inverted); the rim at
// the outline distance R is anti-aliased by the coverage ramp.
#pragma once

#include <algorithm>
#include <cmath>

#include "Drawer/Drawer.h"

namespace Drawer {

using PowFunc = double (*)(double x, double y);

// The narrowest fade width: the profile divides by it, and below it there is no soft edge.
inline constexpr double kMinFadeWidth = 1e-6;

inline double standardPow(double x, double y) { return std::pow(x, y); }

// The host's pow from its maths callbacks; the library's where the host gives none.
inline PowFunc hostPow(PF_InData* in_data) {
    if (in_data && in_data->utils && in_data->utils->ansi.pow) return in_data->utils->ansi.pow;
    return &standardPow;
}

// 1 at C = 0, 0.5 at C = 0.5 and 0 at C = 1 for a power p > 0; p = 1 gives 1 - C.
inline double fadeProfile(double C, double p, PowFunc pow = &standardPow) {
    if (C < 0.5) return 1.0 - 0.5 * pow(2.0 * C, p);
    return 0.5 * pow(2.0 * (1.0 - C), p);
}

struct SoftEdge {
    double R;  // outline distance
    double c;  // core distance
    double w;  // fade width
    double p;  // power
    PowFunc pow = &standardPow;

    double normal(double d) const {
        double a = ramp(R - d);
        if (d > c) a *= fadeProfile(std::clamp((d - c) / w, 0.0, 1.0), p, pow);
        return a;
    }

    double inverted(double d) const {
        double a = ramp(R - d) * ramp(d - c);
        if (d > c - 0.5) a *= fadeProfile(1.0 - std::clamp((d - c) / w, 0.0, 1.0), p, pow);
        return a;
    }
};

// Soft-edged drawers write two pixel loops, `filterNormal<Pixel>` and `filterInvert<Pixel>`; this routes the three
// depth slots to the one the block's `invert` picks.
template <typename Leaf, typename Base>
class FadedLoops : public Base {
public:
    using Base::Base;

    PF_Err filter8(const Orvane::Rect<int>& band, bool first) override { return route<PF_Pixel>(band, first); }
    PF_Err filter16(const Orvane::Rect<int>& band, bool first) override { return route<PF_Pixel16>(band, first); }
    PF_Err filter32(const Orvane::Rect<int>& band, bool first) override {
        return route<PF_PixelFloat>(band, first);
    }

private:
    template <typename Pixel>
    PF_Err route(const Orvane::Rect<int>& band, bool first) {
        Leaf& leaf = *static_cast<Leaf*>(this);
        return this->params->invert ? leaf.template filterInvert<Pixel>(band, first)
                                    : leaf.template filterNormal<Pixel>(band, first);
    }
};

}  // namespace Drawer

// Instantiates a soft-edged drawer's two pixel loops at every depth, in the file that defines them.
#define ORVANE_FADED_LOOPS(Leaf)                                                          \
    template PF_Err Leaf::filterNormal<PF_Pixel>(const Orvane::Rect<int>&, bool);      \
    template PF_Err Leaf::filterNormal<PF_Pixel16>(const Orvane::Rect<int>&, bool);    \
    template PF_Err Leaf::filterNormal<PF_PixelFloat>(const Orvane::Rect<int>&, bool); \
    template PF_Err Leaf::filterInvert<PF_Pixel>(const Orvane::Rect<int>&, bool);      \
    template PF_Err Leaf::filterInvert<PF_Pixel16>(const Orvane::Rect<int>&, bool);    \
    template PF_Err Leaf::filterInvert<PF_PixelFloat>(const Orvane::Rect<int>&, bool)

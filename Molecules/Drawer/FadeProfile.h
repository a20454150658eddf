// The soft-edge profile of every faded drawer: full coverage at the core distance c falling along a power curve
// to nothing over the fade width w (normal), or the mirror image rising to full at the rim (inverted); the rim at
// the outline distance R is anti-aliased by the coverage ramp.
#pragma once

#include <algorithm>
#include <cmath>

#include "Drawer/Drawer.h"

namespace Drawer {

using PowFunc = double (*)(double x, double y);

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

}  // namespace Drawer

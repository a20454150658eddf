// The Locus's "Path Transform": one 2D map applied to every path or outline point it follows,
// p -> position + scale x rotation x (p - anchor), in layer pixels.
#pragma once

#include <cmath>

#include "orvane/vector.h"

namespace SpriteLocus {

struct PathTransform {
    Orvane::Vector2<double> anchor;
    Orvane::Vector2<double> position;
    double scale = 0.0;     // fraction, both axes
    double rotation = 0.0;  // radians

    Orvane::Vector2<double> apply(const Orvane::Vector2<double>& p) const {
        const double c = std::cos(rotation), s = std::sin(rotation);
        const double x = p.x - anchor.x, y = p.y - anchor.y;
        return {position.x + scale * (c * x - s * y), position.y + scale * (s * x + c * y)};
    }
};

}  // namespace SpriteLocus

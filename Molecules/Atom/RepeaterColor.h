// The colour transition of a repeater: each copy samples the "Color Transition" colour and opacity
// at a time chosen by its index, and that colour goes under the copy's own colour.
#pragma once

#include "orvane/color.h"

namespace Common {

// own (alpha = its weight) laid over color at opacity: own stays where opacity is 0, becomes
// color at that opacity where own is transparent, and is blended by weight in between.
Orvane::Color<float> layOver(const Orvane::Color<float>& own, const Orvane::Color<float>& color, float opacity);

struct ColorTransition {
    int mode = 0;  // 1 Normal (i / n), 2 Per (period), 3 Random; any other value samples the in point
    int per = 0;   // period of the Per mode; below 1 acts as 1
    int seed = 0;  // of the Random mode
    double inPoint = 0.0;   // seconds
    double duration = 0.0;  // seconds
    Orvane::Color<float> color;
    float opacity = 0.0f;  // 0..1; 0 leaves the copies' colour alone

    // Where copy i of n samples the colour and opacity: inPoint + fraction x duration.
    double sampleTime(int i, int n) const;
    // The copy's colour (alpha = its weight) laid over the transition colour at `opacity`.
    Orvane::Color<float> mix(const Orvane::Color<float>& own) const;
};

}  // namespace Common

// A transition group of a repeater ("Transition", "Transition X", "Transition Y"): keyframed
// offsets that the copies sample along their order, each at inPoint + fraction x duration of the
// group's range, and fold into their scatter value.
#pragma once

#include "Atom/Range.h"
#include "Atom/RepeaterScatter.h"
#include "StreamBinding.h"
#include "orvane/vector.h"

namespace Common {

struct RepeaterTransitionParameters {
    Orvane::Vector2<double> position;  // layer pixels from the layer centre
    double scale = 0.0;                // fraction
    bool graphicScalingOnly = false;
    double rotation = 0.0;  // radians
    double opacity = 0.0;   // fraction
    float hue = 0.0f;       // degrees
    float lightness = 0.0f;   // fraction
    float saturation = 0.0f;  // fraction
};

// Adds a group's offsets to a copy's scatter value and multiplies its factors in; the scale reaches
// the geometry only without "Graphic Scaling Only".
void foldTransition(ScatterValue& s, const RepeaterTransitionParameters& t);

struct TransitionGroup {
    Range range;
    RepeaterTransitionParameters values;
    StreamList streams;  // the animated ones of `values`, re-read per copy

    // Re-reads the animated values at the range's time for a fraction; the first host error.
    // Unanimated groups cost nothing.
    int sample(double fraction);
};

}  // namespace Common

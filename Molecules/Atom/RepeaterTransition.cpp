/*
 * Folds a transition group's values into a copy's scatter value: position, rotation and hue add,
 * and the factors multiply. sample re-reads the group's animated streams at the time its range
 * gives for a fraction.
 */
#include "Atom/RepeaterTransition.h"

#include "Atom/RepeaterStreams.h"

namespace Common {

void foldTransition(ScatterValue& s, const RepeaterTransitionParameters& t) {
    s.x += t.position.x;
    s.y += t.position.y;
    s.graphicScale *= t.scale;
    if (!t.graphicScalingOnly) {
        s.scale *= t.scale;
    }
    s.rotation += t.rotation;
    s.opacity *= t.opacity;
    s.hue += t.hue;
    s.lightness *= t.lightness;
    s.saturation *= t.saturation;
}

int TransitionGroup::sample(double fraction) {
    return updateStreams(streams, range.at(fraction));
}

}  // namespace Common

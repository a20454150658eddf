/*
 * Holds a parameter's value either as one constant or as keyframes kept in ascending time order,
 * and evaluates it at a time. The setters keep that order, which the binary searches in
 * setKeyframe and at() depend on; at() holds the earlier keyframe or blends linearly towards the
 * next one.
 */
#include <algorithm>

#include "sim/project.h"

namespace Sim {

void ParamValue::setConstant(std::vector<double> value) {
    constant_ = std::move(value);
    // Clearing the keyframes matters because at() reads constant_ only when there are none.
    keyframes_.clear();
}

void ParamValue::setKeyframes(std::vector<Keyframe> keyframes) {
    // A stable sort keeps keyframes that share a time in the order they were given.
    std::stable_sort(keyframes.begin(), keyframes.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keyframes_ = std::move(keyframes);
}

void ParamValue::setKeyframe(double time, std::vector<double> value, Interpolation interpolation) {
    auto at = std::lower_bound(keyframes_.begin(), keyframes_.end(), time,
                               [](const Keyframe& k, double t) { return k.time < t; });
    // An existing keyframe at exactly this time is replaced, so times stay unique when set one at
    // a time.
    if (at != keyframes_.end() && at->time == time) {
        *at = {time, std::move(value), interpolation};
    } else {
        keyframes_.insert(at, {time, std::move(value), interpolation});
    }
}

std::vector<double> ParamValue::at(double time, bool interpolates) const {
    if (keyframes_.empty()) return constant_;
    if (!(time > keyframes_.front().time)) return keyframes_.front().value;  // also NaN
    if (time >= keyframes_.back().time) return keyframes_.back().value;
    auto next = std::upper_bound(keyframes_.begin(), keyframes_.end(), time,
                                 [](double t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (!interpolates || a.interpolation == Interpolation::Hold) return a.value;
    // Worked example: a at time 0 with value 2, b at time 4 with value 6, time 1 gives f = 0.25
    // and a result of 3.
    const double f = (time - a.time) / (b.time - a.time);
    std::vector<double> out = a.value;
    // Components past the shorter vector keep a's value.
    for (std::size_t i = 0; i < out.size() && i < b.value.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return out;
}

}  // namespace Sim

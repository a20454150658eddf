/*
 * Lays out count points on a spiral whose radius grows linearly with angle from r1 to r2, or on a
 * straight radial line when the angle is too small or not a number. For the spiral, the
 * constructor floors both radii at 0.01 and bisects for the arc step whose count - 1 advances land
 * on the swept angle. findStep drives sweep, which replays the advances and polls the work
 * function every kStepsPerWork steps. next() repeats the same advance from angle 0 with the found
 * step, so its points are usable only when error() is 0.
 */
#include "Sprite/SpiralSteps.h"

#include <algorithm>
#include <cmath>

namespace Common {

namespace {

constexpr double kMinAngle = 0.000001;
constexpr double kMinRadius = 0.01;
constexpr double kStepRadius = 100.0;  // below it steps go at equal angles
constexpr int kMaxHalvings = 100;

}  // namespace

SpiralSteps::SpiralSteps(int count, double r1, double r2, double angle, const WorkFunc& work)
    : count_(count), radial_(count > 1 && !(angle >= kMinAngle)), r1_(r1), r2_(r2) {
    if (count_ <= 1) return;
    if (radial_) {
        step_ = (r2_ - r1_) / (count_ - 1);
        return;
    }
    // For 4 points over a full turn the last lands at three quarters of it, one step short of
    // coming back onto the first.
    const double swept = angle * (count_ - 1) / count_;
    r1_ = std::max(r1_, kMinRadius);
    r2_ = std::max(r2_, kMinRadius);
    growth_ = (r2_ - r1_) / swept;
    error_ = findStep(swept, work, step_);
}

double SpiralSteps::advance(double angle, double step) const {
    return angle + step / std::max(kStepRadius, radiusAt(angle));
}

int SpiralSteps::sweep(double step, const WorkFunc& work, double& angle) const {
    angle = 0.0;
    for (int i = 1; i < count_; ++i) {
        angle = advance(angle, step);
        if (i % kStepsPerWork == 0) {
            if (const int err = work()) return err;
        }
    }
    return 0;
}

int SpiralSteps::findStep(double swept, const WorkFunc& work, double& step) const {
    const double l1 = r1_ * swept / (count_ - 1), l2 = r2_ * swept / (count_ - 1);
    double reached1 = 0.0, reached2 = 0.0;
    int err = sweep(l1, work, reached1);
    if (!err) err = sweep(l2, work, reached2);
    const bool ascending = reached1 <= reached2;
    double lower = ascending ? l1 : l2, upper = ascending ? l2 : l1;
    step = lower;
    for (int i = 0; !err && i < kMaxHalvings; ++i) {
        step = (lower + upper) * 0.5;
        double reached = 0.0;
        if ((err = sweep(step, work, reached))) break;
        if (reached >= swept) upper = step;
        if (std::fabs(reached - swept) < kMinAngle) break;
        if (reached < swept) lower = step;
    }
    return err;
}

SpiralSteps::Point SpiralSteps::next() {
    const int i = index_++;
    if (radial_) return {0.0, r1_ + i * step_};
    if (i == 0) return {0.0, r1_};
    angle_ = advance(angle_, step_);
    return {angle_, radiusAt(angle_)};
}

}  // namespace Common

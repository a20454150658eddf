// The (angle, radius) points of the Spiral layout, one after the other. Consecutive points are
// one arc step apart, the step being found by bisection so that the last point lands on the
// swept angle; below a radius of 100 a step advances as if the radius were 100. Points are
// produced on the fly, so a huge count needs no list.
#pragma once

#include <functional>

namespace Common {

class SpiralSteps {
public:
    struct Point {
        double angle;  // radians
        double radius;
    };

    // Told of every kStepsPerWork steps the search takes; a non-zero answer (the user's abort) ends it.
    using WorkFunc = std::function<int()>;
    static constexpr int kStepsPerWork = 1024;

    // count >= 1. One point sits at (0, r1); an angle below 0.000001 (or no number) gives the
    // radial line from r1 to r2, with both radii unfloored. The search walks up to about a hundred
    // times count steps; when `work` stops it, error() is its answer and no point may be asked for.
    SpiralSteps(int count, double r1, double r2, double angle, const WorkFunc& work);

    int error() const { return error_; }

    // The next point; the first call gives point 0.
    Point next();

private:
    double radiusAt(double angle) const { return r1_ + growth_ * angle; }
    double advance(double angle, double step) const;
    // angle := the angle reached after count - 1 steps; the work function's answer.
    int sweep(double step, const WorkFunc& work, double& angle) const;
    int findStep(double swept, const WorkFunc& work, double& step) const;

    int count_;
    int error_ = 0;
    bool radial_;
    double r1_, r2_;
    double growth_ = 0.0;  // radius per radian
    double step_ = 0.0;    // arc length between points (radius steps on the radial line)
    int index_ = 0;
    double angle_ = 0.0;
};

}  // namespace Common

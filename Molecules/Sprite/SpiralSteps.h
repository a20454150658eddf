// The (angle, radius) points of the Spiral layout, one after the other. Consecutive points are
// one arc step apart, the step being found by bisection so that the last point lands on the
// swept angle; below a radius of 100 a step advances as if the radius were 100. Points are
// produced on the fly, so a huge count needs no list.
#pragma once

namespace Common {

class SpiralSteps {
public:
    struct Point {
        double angle;  // radians
        double radius;
    };

    // count >= 1. One point sits at (0, r1); an angle below 0.000001 (or no number) gives the
    // radial line from r1 to r2, with both radii unfloored.
    SpiralSteps(int count, double r1, double r2, double angle);

    // The next point; the first call gives point 0.
    Point next();

private:
    double radiusAt(double angle) const { return r1_ + growth_ * angle; }
    double advance(double angle, double step) const;
    // The angle reached after count - 1 steps.
    double sweep(double step) const;
    double findStep(double swept) const;

    int count_;
    bool radial_;
    double r1_, r2_;
    double growth_ = 0.0;  // radius per radian
    double step_ = 0.0;    // arc length between points (radius steps on the radial line)
    int index_ = 0;
    double angle_ = 0.0;
};

}  // namespace Common

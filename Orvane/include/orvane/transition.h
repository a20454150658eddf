// Staggered transitions: one completion value turned into a progress in [0, 1] per element of a
// row of elements, each element starting `delay` after its neighbour.
#pragma once

#include <vector>

namespace Orvane {

class Transition {
public:
    enum Mode : int {
        Clamp = 0,     // completion clamped into [0, 1]
        Loop = 1,      // completion wrapped into [0, 1)
        PingPong = 2,  // completion folded: 0 → 1 → 0 over each 2
    };

    Transition(Mode mode, double completion, double delay, int count);
    virtual ~Transition() = default;

    // Reverses the element order.
    void setInvert(bool invert) { invert_ = invert; }

    // Progress of element i, in [0, 1] (0 when it cannot be computed, e.g. from NaN input).
    virtual double get(double i) const;

protected:
    double progressAt(double position) const;

    Mode mode_;
    double completion_;
    double delay_;
    int count_;
    double slope_;
    double intercept_;
    bool invert_ = false;
};

// A Transition whose elements start in a seeded random order.
class RandomOredrTransition : public Transition {
public:
    RandomOredrTransition(Mode mode, double completion, double delay, int count, int seed);

    // Elements outside 0..count−1 are not reordered: they get the plain Transition's progress.
    double get(double i) const override;

private:
    std::vector<int> order_;
};

}  // namespace Orvane

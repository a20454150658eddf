// Where a pixel lies relative to an arc: the sector from C - H to C + H, angles measured clockwise from straight
// up on the screen (the point at angle a lies at centre + d (sin a, -cos a)).
#pragma once

#include <utility>

#include "Drawer/Drawer.h"

namespace Drawer {

struct CircleDrawerParameters;

class CircleArc {
public:
    CircleArc(PF_InData* in_data, const CircleDrawerParameters& params, double radius);

    struct Position {
        double delta;  // angular distance from the middle direction, 0..pi
        double e;      // pixels along the arc from the nearer straight edge, positive inside
        bool side2;    // nearer to the edge at C - H
    };
    // The pixel at offset (dx, dy) from the centre and distance d.
    Position at(double dx, double dy, double d) const;

    struct EdgeFrame {
        double t;  // along the nearer edge from the centre
        double n;  // across it, positive outside the sector
    };
    EdgeFrame edgeFrame(const Position& position, double dx, double dy) const;

    double halfSweep() const { return halfSweep_; }

private:
    double halfSweep_;  // H
    double middle_;     // C
    Atan2Func angle_;
    Vector along1_, across1_, along2_, across2_;
};

// A circle drawer base, flat or in perspective, with the arc of the block's completion: the base of the arc leaves.
template <typename Base>
class WithArc : public Base {
public:
    template <typename... Rest>
    WithArc(PF_InData* in_data, Rest&&... rest)
        : Base(in_data, std::forward<Rest>(rest)...), arc(in_data, *this->params, this->radius) {}

protected:
    CircleArc arc;
};

}  // namespace Drawer

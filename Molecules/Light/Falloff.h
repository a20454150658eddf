// Linear falloff with distance: full light up to the radius, fading to nothing over
// the distance beyond it.
#pragma once

#include <optional>

namespace Orvane {
class LayerStreamReader;
}

namespace Common {

struct Falloff {
    bool on = false;
    double radius = 0.0;
    double distance = 0.0;

    // The factor at range r; empty when out of reach. 1 when falloff is off.
    std::optional<double> factor(double r) const;
    // The layer's own falloff (type 1 is none), read on hosts that have it.
    void read(Orvane::LayerStreamReader& reader);
};

}  // namespace Common

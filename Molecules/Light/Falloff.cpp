#include "Light/Falloff.h"

#include "orvane/transform/layer_stream_reader.h"

namespace Common {

namespace {

constexpr int kFalloffType = 40;
constexpr int kFalloffRadius = 41;
constexpr int kFalloffDistance = 42;

}  // namespace

std::optional<double> Falloff::factor(double r) const {
    if (!on || r < radius) return 1.0;
    if (r < radius + distance) return 1 - (r - radius) / distance;
    return std::nullopt;
}

void Falloff::read(Orvane::LayerStreamReader& reader) {
    const double type = reader.scalar(kFalloffType);
    if (reader.error()) return;
    // Type 1 (none) is every value that truncates to 1; compared so that no huge value is converted.
    on = !(type >= 1 && type < 2);
    if (!on) return;
    radius = reader.scalar(kFalloffRadius);
    distance = reader.scalar(kFalloffDistance);
}

}  // namespace Common

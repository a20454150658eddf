// Repeater Type "Point" (and every type without a layout of its own): "Number X" copies all at
// the "Repeater Center", told apart only by the shared machinery (orders, delays, transitions,
// colour transition, scatter). With one copy it draws its child once, in place.
#pragma once

#include "Atom/RepeaterLayout.h"
#include "orvane/vector.h"

namespace Common {

class PointLayout final : public RepeaterLayout {
public:
    // Offsets of its parameters in the Repeater group.
    static constexpr int kCenter = 1;
    static constexpr int kDelay = 20;
    static constexpr int kNumberX = 21;
    static constexpr int kDelayX = 22;

    // The valid maximum of "Number X": a larger stored value draws this many copies.
    static constexpr int kMaxNumber = 10000000;

    int bind(int base, LayoutBinder& add) override;
    int prepare(const StaticParameters& sp, LayoutCounts& counts) override;
    LayoutRow row(int r) const override;
    LayoutCopy copy(const LayoutRow& row, int k) const override;
    double childTime(double t, const OrderPositions& order, double scatterTime) const override;
    double copyRotation(const LayoutRow& row, const LayoutCopy& copy, double scatterRotation) const override;
    Orvane::Vector2<double> position(const LayoutRow& row, const LayoutCopy& copy,
                                     const Orvane::Vector2<double>& offset) const override;

    Orvane::Vector2<double> center;  // layer pixels
    double delay = 0.0;              // seconds per main order position
    int numberX = 0;
    double delayX = 0.0;  // seconds per X order position

private:
    int count_ = 0;
    Orvane::Vector2<double> downsample_;
};

}  // namespace Common

// Repeater Type "Point" (and every type without a layout of its own): "Number X" copies all at
// the "Repeater Center", told apart only by the shared machinery (orders, delays, transitions,
// colour transition, scatter). With one copy it draws its child once, in place.
#pragma once

#include "Atom/CopyBasics.h"
#include "Atom/RepeaterLayout.h"
#include "orvane/vector.h"

namespace Common {

class PointLayout final : public RepeaterLayout, public CopyBasics {
public:
    static constexpr int kMaxNumber = kMaxCopies;

    int bind(int base, LayoutBinder& add) override { return bindBasics(base, add); }
    int prepare(double t, const StaticParameters& sp, LayoutCounts& counts) override;
    LayoutRow row(int r) const override { return singleRow(r); }
    LayoutCopy copy(const LayoutRow& row, int k) const override;
    double childTime(double t, const OrderPositions& order, double scatterTime) const override;
    double copyRotation(const LayoutRow& row, const LayoutCopy& copy, double scatterRotation) const override;
    Orvane::Vector2<double> position(const LayoutRow& row, const LayoutCopy& copy,
                                     const Orvane::Vector2<double>& offset) const override;

private:
    int count_ = 0;
    Orvane::Vector2<double> downsample_;
};

}  // namespace Common

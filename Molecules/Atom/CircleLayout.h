// Repeater Type "Circle": "Number X" copies round each of "Number Y" concentric rings spread from
// "Radius" to "Radius 2" around the "Repeater Center". A ring's copies are "Central Angle" /
// "Number X" apart (a full turn holds them with none doubled); "Offset X" turns every ring,
// "Offset Y" turns the rings progressively, and neither changes a copy's order, delay, scatter
// or colour. Two axes: X along a ring, Y across the rings.
#pragma once

#include <cstdint>

#include "Atom/CopyBasics.h"
#include "Atom/LayoutMath.h"
#include "Atom/RepeaterLayout.h"

namespace Common {

class CircleLayout final : public RepeaterLayout, public CopyBasics {
public:
    explicit CircleLayout(const PF_InData* inData) : math_(inData) {}

    int bind(int base, LayoutBinder& add) override;
    int prepare(double t, const StaticParameters& sp, LayoutCounts& counts) override;
    LayoutRow row(int r) const override;
    LayoutCopy copy(const LayoutRow& row, int k) const override;
    double childTime(double t, const OrderPositions& order, double scatterTime) const override;
    double copyRotation(const LayoutRow& row, const LayoutCopy& copy, double scatterRotation) const override;
    Orvane::Vector2<double> position(const LayoutRow& row, const LayoutCopy& copy,
                                     const Orvane::Vector2<double>& offset) const override;

    double centralAngle = 0.0;  // radians
    double radius = 0.0;        // layer pixels
    double radius2 = 0.0;
    double offsetX = 0.0;  // fraction of a turn
    int numberY = 0;
    double delayY = 0.0;
    double offsetY = 0.0;   // fraction of a turn
    double rotation = 0.0;  // radians
    bool autoRotate = false;

private:
    // The copy's polar angle: its step on the ring plus every turn.
    double angleOf(const LayoutRow& row, const LayoutCopy& copy) const;

    HostMath math_;
    int nx_ = 0, ny_ = 0;
    std::int64_t total_ = 0;
    double r1_ = 0.0, ringSpacing_ = 0.0;  // output pixels: first ring, first to last
    double ringsTurn_ = 0.0;               // radians: the last ring's turn against the first
    Orvane::Vector2<double> downsample_;
};

}  // namespace Common

// Repeater Types "Plane" and "Disk": copies scattered over a "Width" x "Height" rectangle or a
// disk of "Radius" round the "Repeater Center", either "Number X" uniform random points ("Random
// Mode" "Number") or a Poisson-disk set whose points keep "Random Distance" apart ("Distance"),
// both from "Random Seed" and sampled afresh in every draw in layer pixels. The copy count is
// the number of points found; "Offset X" shifts which point each copy takes; "Rotation" turns
// the points and the copies' offsets about the centre.
#pragma once

#include <cstdint>
#include <vector>

#include "Atom/LayoutMath.h"
#include "Atom/RepeaterLayout.h"
#include "orvane/vector.h"

namespace Common {

class SampledLayout final : public RepeaterLayout {
public:
    enum class Shape { Plane, Disk };
    enum RandomMode { kNumber = 1, kDistance = 2 };

    SampledLayout(PF_InData* inData, Shape shape) : inData_(inData), math_(inData), shape_(shape) {}
    Shape shape() const { return shape_; }

    // "Random Mode" is read once here: it cannot vary in time.
    int bind(int base, LayoutBinder& add) override;
    // The sampling; a Poisson-disk sampler's abort or memory error ends the draw before any copy.
    int prepare(double t, const StaticParameters& sp, LayoutCounts& counts) override;
    LayoutRow row(int r) const override;
    LayoutCopy copy(const LayoutRow& row, int k) const override;
    double childTime(double t, const OrderPositions& order, double scatterTime) const override;
    double copyRotation(const LayoutRow& row, const LayoutCopy& copy, double scatterRotation) const override;
    Orvane::Vector2<double> position(const LayoutRow& row, const LayoutCopy& copy,
                                     const Orvane::Vector2<double>& offset) const override;

    const std::vector<Orvane::Vector2<double>>& points() const { return points_; }

    int randomMode = 0;
    Orvane::Vector2<double> center;  // layer pixels
    double randomDistance = 0.0;     // layer pixels
    double delay = 0.0;
    int numberX = 0;
    double delayX = 0.0;
    double width = 0.0;   // Plane, layer pixels, never negative
    double height = 0.0;
    double radius = 0.0;  // Disk, layer pixels
    double offsetX = 0.0;  // fraction of the point count
    double rotation = 0.0;  // radians
    bool autoRotate = false;
    int randomSeed = 0;

private:
    int sample();
    bool degenerate() const;

    PF_InData* inData_;
    HostMath math_;
    Shape shape_;
    std::vector<Orvane::Vector2<double>> points_;  // centred on the origin, layer pixels
    int count_ = 0;
    std::int64_t shift_ = 0;
    Turn turn_;
    Orvane::Vector2<double> downsample_;
};

}  // namespace Common

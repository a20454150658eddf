// Repeater Type "Spiral": "Number X" copies on an Archimedean spiral round the "Repeater
// Center", the radius running from "Radius" to "Radius 2" over "Central Angle", the copies a
// step of equal length apart. "Offset X" slides them along the spiral as on a line; "Rotation"
// turns the spiral and "Auto Rotate" turns each copy by its polar angle.
#pragma once

#include <cstdint>
#include <vector>

#include "Atom/Cache.h"
#include "Atom/CopyBasics.h"
#include "Atom/LayoutMath.h"
#include "Atom/RepeaterLayout.h"
#include "Atom/SpiralPoints.h"

namespace Common {

class SpiralLayout final : public RepeaterLayout, public CopyBasics {
public:
    // An animated shape makes a new list per draw time: a few hundred lists are kept.
    static constexpr CacheBound kCacheBound{256, std::size_t(256) << 20};

    explicit SpiralLayout(PF_InData* inData);

    // With none of the shape's parameters animated the list is computed once.
    int bind(int base, LayoutBinder& add) override;
    // The shape's list; the sampling's abort or memory error.
    int prepare(double t, const StaticParameters& sp, LayoutCounts& counts) override;
    LayoutRow row(int r) const override { return singleRow(r); }
    LayoutCopy copy(const LayoutRow& row, int k) const override;
    double childTime(double t, const OrderPositions& order, double scatterTime) const override;
    double copyRotation(const LayoutRow& row, const LayoutCopy& copy, double scatterRotation) const override;
    Orvane::Vector2<double> position(const LayoutRow& row, const LayoutCopy& copy,
                                     const Orvane::Vector2<double>& offset) const override;

    const Cache<SpiralKey, std::vector<SpiralValue>>& cache() const { return spiralCache_; }

    double centralAngle = 0.0;  // radians
    double radius = 0.0;        // layer pixels
    double radius2 = 0.0;
    double offsetX = 0.0;   // fraction of the copy count
    double rotation = 0.0;  // radians
    bool autoRotate = false;

private:
    double angleOf(const LayoutCopy& copy) const { return points_[std::size_t(copy.slot)].angle + rotation; }

    PF_InData* inData_;
    HostMath math_;
    int count_ = 0;
    std::int64_t slide_ = 0;  // whole copies
    Orvane::Vector2<double> downsample_;
    std::vector<SpiralValue> points_;
    Cache<SpiralKey, std::vector<SpiralValue>> spiralCache_{&points_, kCacheBound};
};

}  // namespace Common

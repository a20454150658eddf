// Repeater Type "Curve": "Number X" copies at equal arc length along the cubic Bezier curve of
// "Repeater Point 1".."Repeater Point 4", both ends included, through the path transform.
// "Offset X" slides them along the curve as the spiral's offset does; "Auto Rotate" turns each
// to the curve's direction plus "Repeater Path Rotation". Curves are memoised by their points.
#pragma once

#include <cstdint>
#include <memory>

#include "Atom/Cache.h"
#include "Atom/CacheKeyHash.h"
#include "Atom/LayoutMath.h"
#include "Atom/PathPlacement.h"
#include "Atom/RepeaterLayout.h"
#include "OrvaneCurve.h"

namespace Common {

// The control points in layer pixels, as the parameters give them (not downsampled).
struct CurveKey {
    Orvane::Vector2<double> points[4];

    friend bool operator==(const CurveKey& a, const CurveKey& b) {
        for (int i = 0; i < 4; ++i) {
            if (!(a.points[i] == b.points[i])) return false;
        }
        return true;
    }
    friend std::size_t hash_value(const CurveKey& k) {
        return hashFields(k.points[0].x, k.points[0].y, k.points[1].x, k.points[1].y, k.points[2].x, k.points[2].y,
                          k.points[3].x, k.points[3].y);
    }
};

inline std::size_t memoryOf(const std::shared_ptr<Curve>& curve) {
    return sizeof curve + (curve ? sizeof(Curve) + Curve::kTableSize * sizeof(double) : 0);
}

class CurveLayout final : public PathFollowingLayout {
public:
    static constexpr CacheBound kCacheBound{4096, std::size_t(16) << 20};

    explicit CurveLayout(const PF_InData* inData);

    int bind(int base, LayoutBinder& add) override;
    int prepare(double t, const StaticParameters& sp, LayoutCounts& counts) override;
    LayoutRow row(int r) const override { return singleRow(r); }
    LayoutCopy copy(const LayoutRow& row, int k) const override;
    double childTime(double t, const OrderPositions& order, double scatterTime) const override;

    const Cache<CurveKey, std::shared_ptr<Curve>>& cache() const { return curveCache_; }

    Orvane::Vector2<double> points[4];  // layer pixels

private:
    int count_ = 0;
    Slide slide_;
    std::shared_ptr<Curve> curve_;
    Cache<CurveKey, std::shared_ptr<Curve>> curveCache_{&curve_, kCacheBound};
};

}  // namespace Common

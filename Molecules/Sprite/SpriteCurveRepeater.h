// The Curve layout: "Number X" instances at equal arc-length steps of their share ("Central
// Angle" of 360) of the cubic Bezier through "Repeater Point 1" to "Repeater Point 4", moved by
// the "Path Transform", made relative to the layer centre and laid into the frame's X-Y plane.
// "Offset X" shifts them along the curve with wrap-around; Depth spreads them along Z. Built
// curves are kept by their control points, so a still or back-and-forth curve is sampled once.
#pragma once

#include <cstddef>
#include <memory>

#include <boost/unordered_map.hpp>

#include "OrvaneCurve.h"
#include "Sprite/SpriteLayoutRepeater.h"

namespace Common {

class SpriteCurveRepeater : public SpriteLayoutRepeater {
public:
    using SpriteLayoutRepeater::SpriteLayoutRepeater;

    // The four control points; +0 and -0 are equal, a NaN equals nothing.
    struct CurveKey {
        Orvane::Vector2<double> points[4];

        bool operator==(const CurveKey& other) const;
        friend std::size_t hash_value(const CurveKey& key);
    };

    // Older curves kept besides the current one; past it they are dropped and rebuilt on demand.
    static constexpr std::size_t kKeptCurves = 64;

    // Curves sampled so far by this layout.
    int curvesBuilt() const { return curvesBuilt_; }

protected:
    int initRepeater() override;
    std::int64_t instanceCount() const override { return count_ < 1 ? 0 : count_; }
    int walkInstances(Walk& walk) override;

private:
    // Makes the curve of key current, building it only when it is neither current nor kept.
    void useCurve(const CurveKey& key);

    CurveKey points_{};
    Orvane::Vector2<double> pathAnchor_, pathPosition_;
    double pathScale_ = 0.0;
    double pathRotation_ = 0.0;  // radians
    int count_ = 0;
    double share_ = 0.0;  // of the curve's length
    double depth_ = 0.0;
    double alignmentZ_ = 0.0;  // fraction
    double offset_ = 0.0;      // fraction of the length
    bool autoRotate_ = false;
    bool autoOrient_ = false;  // bound only without a child

    std::shared_ptr<const Curve> curve_;
    CurveKey curveKey_{};
    boost::unordered_map<CurveKey, std::shared_ptr<const Curve>> keptCurves_;
    int curvesBuilt_ = 0;
};

}  // namespace Common

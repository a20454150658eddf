// What the layouts that follow a path of the render share (Path: masks of the effect's layer,
// Text Layer: glyph outlines): "Number X" instances at equal steps of arc length over the share
// ("Central Angle" of 360) of the path's length, starting "Offset X" of the length along it, the
// path wrapping round. Each point goes through the "Path Transform" (minus the anchor, scaled,
// rotated, plus the position), is made relative to the layer centre and laid into the frame's
// X-Y plane; Depth spreads the instances along Z. "Auto Rotate" turns an instance to the path's
// direction plus "Path Rotation" and the "Repeater Z Axis"; "Auto Orient" (childless form) faces
// it along the transformed direction.
#pragma once

#include "Sprite/SpriteLayoutRepeater.h"
#include "orvane/path_point.h"

namespace Common {

class SpriteOutlineRepeater : public SpriteLayoutRepeater {
public:
    using SpriteLayoutRepeater::SpriteLayoutRepeater;

protected:
    // The path's own parameters, bound first.
    virtual int bindSource() = 0;
    // Makes the path of this call current, at time where it changes over time: its length in
    // *length; *found stays false when there is none (nothing is placed, no error).
    virtual int openSource(double time, const StaticParameters& sp, bool* found, double* length) = 0;
    // The point and direction at a length from the path's start; the path wraps the length.
    virtual int pointAt(double length, Orvane::PathPoint* point) = 0;

    int initRepeater() final;
    bool knowsInstances() const final { return false; }
    std::int64_t instanceCount() const final { return outline_.count < 1 ? 0 : outline_.count; }
    int walkInstances(Walk& walk) final;

private:
    Orvane::Vector2<double> pathAnchor_, pathPosition_;  // layer pixels
    double pathScale_ = 0.0;
    double pathRotation_ = 0.0;  // radians
    OutlineSettings outline_;
};

}  // namespace Common

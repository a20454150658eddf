// The outline that the Path and Text Layer source shapes (Exploder, Emitter) place on: one mask
// of the Molecules effect's layer, brought to the call's time, or all outlines of one of its
// text layers as one closed path, as the render read them. The sources belong to the render.
#pragma once

#include "Common/RenderParameters.h"
#include "orvane/path_point.h"
#include "orvane/vector.h"

namespace Common {

class OutlineSource {
public:
    // Takes slot's mask (or text layer) for time t. *found is false when the slot holds none, a
    // mask without a segment or a text layer without outlines; the mask update's, length's or
    // open query's error.
    int open(const StaticParameters& sp, int slot, bool textLayer, double t, bool* found);

    double length() const { return length_; }
    // Text outlines are closed.
    bool isOpen() const { return open_; }
    // The point at a length along the outline, wrapping past its end.
    int pointAt(double length, Orvane::PathPoint* point) const;

private:
    Mask* mask_ = nullptr;
    TextLayer* text_ = nullptr;
    double length_ = 0.0;
    bool open_ = false;
};

// "Path Transform": an outline point in the layer's pixels turned by the rotation and scaled
// about the anchor, put at the position and centred on the layer: q' = S rot(q - A) + Q - c.
// Tangents take the turn and the scale only. Sine and cosine are the C library's.
class PathTransform {
public:
    PathTransform(Orvane::Vector2<double> anchor, Orvane::Vector2<double> position, double scale, double angle,
                  Orvane::Vector2<double> centre);

    Orvane::Vector2<double> point(const Orvane::PathPoint& p) const;
    Orvane::Vector2<double> tangent(const Orvane::PathPoint& p) const;

private:
    Orvane::Vector2<double> turn(double x, double y) const { return {x * cos_ - y * sin_, x * sin_ + y * cos_}; }

    Orvane::Vector2<double> anchor_, position_, centre_;
    double scale_;
    double cos_, sin_;
};

}  // namespace Common

// The parameter blocks of the Curve and Path atoms. The atoms' names map onto these fields: thickness -> width,
// innerRadius -> innerRatio, power -> fadePower, graphicRatio -> pointScale. The atom owns the "Scale " stream
// (a Common::Stream<double> bound to `scale`, x 0.01); the block only points at it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Drawer/Drawer.h"
#include "Drawer/StrokeOwner.h"
#include "OrvaneMask.h"
#include "OrvaneStream.h"
#include "orvane/matrix.h"

namespace Drawer {

struct CurveDrawerParameters {
    std::int32_t threadCount = 1;
    std::int32_t blendIndex = 0;
    std::array<Vector, 4> points{};  // Bezier control points: output pixels, or local units in perspective
    double length = 1.0;             // fraction of the curve the dashes are laid over
    double offset = 0.0;             // dash phase as a fraction of the curve
    std::int32_t segmentNumber = 1;  // dash periods
    double segmentLength = 1.0;      // drawn part of each period
    double width = 0.0;              // full thickness
    double scaleInPoint = 0.0;       // seconds: where the "Scale " profile starts
    double scaleDuration = 0.0;      // seconds of the profile the whole curve covers
    double scale = 1.0;              // thickness factor; written by scaleStream
    Common::StreamBase* scaleStream = nullptr;  // none: `scale` along the whole curve
    double innerRatio = 0.0;         // faded strokes: solid core
    double fadePower = 1.0;          // faded strokes
    bool invert = false;             // faded strokes
    std::int32_t drawMode = 1;       // 1 fill, 2 stroke, 3 fill and stroke; not read by the faded strokes
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;        // band outside the thickness when drawMode is not 1
    double opacity = 1.0;
    Common::WipeParameters wipe;
    double rotation = 0.0;           // radians, turns the wipe box
    StrokeOwner owner{"Curve Atom", "the distance from Point 1 to Point 4"};
};

struct PathDrawerParameters {
    std::int32_t threadCount = 1;
    std::int32_t blendIndex = 0;
    const std::unique_ptr<Common::Mask>* mask = nullptr;  // the render's mask slot; only read
    double lengthScale = 1.0;        // output pixels per unit of mask length (local units in perspective)
    double pointScale = 1.0;         // the samples are scaled by it about the centre of their box
    Orvane::Matrix3<double> transform;  // downsampled mask point -> output, before the origin is taken off
    Vector downsample{1.0, 1.0};     // applied to mask points before the transform
    double length = 1.0;
    double offset = 0.0;
    std::int32_t segmentNumber = 1;
    double segmentLength = 1.0;
    double width = 0.0;
    double scaleInPoint = 0.0;
    double scaleDuration = 0.0;
    double scale = 1.0;
    Common::StreamBase* scaleStream = nullptr;
    double innerRatio = 0.0;
    double fadePower = 1.0;
    bool invert = false;
    std::int32_t drawMode = 1;
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;
    double opacity = 1.0;
    Common::WipeParameters wipe;
    double rotation = 0.0;
    StrokeOwner owner{"Path Atom", "Path Scale and the mask's length"};
};

}  // namespace Drawer

/*
 * Binds the Line atom's parameters to streams once in init and, at each draw, refreshes them,
 * trims a polyline and fills one LineDrawerParameters block that goes to a drawer chosen by shape
 * and by the faded flag. init binds "Shape" first, and bindShape then binds only the streams that
 * shape reads, so init must run before draw. The block `parameters` is state shared by the whole
 * draw: startBlock begins it, placePolyline or placeRound put the geometry in it, drawForm adds
 * sizes, colours and opacity, and the chosen drawer receives it. The drawer set arrives through
 * the constructor, so other drawers can stand in for Drawers::standard().
 */
#include "Atom/LineAtom.h"

#include <functional>
#include <utility>

#include "Atom/LineAtomParams.h"
#include "Atom/ParameterUnits.h"
#include "Drawer/FadedLineCircleDrawer.h"
#include "Drawer/FadedLineCircleTextureDrawer.h"
#include "Drawer/FadedLinePolygonDrawer.h"
#include "Drawer/FadedLinePolygonTextureDrawer.h"
#include "Drawer/FadedLinePolylineDrawer.h"
#include "Drawer/FadedLinePolylineTextureDrawer.h"
#include "Drawer/LineCircleDrawer.h"
#include "Drawer/LineCircleTextureDrawer.h"
#include "Drawer/LineDrawer.h"
#include "Drawer/LinePolygonDrawer.h"
#include "Drawer/LinePolygonTextureDrawer.h"
#include "Drawer/LineTextureDrawer.h"

namespace LineAtom {

using Common::Units::percent;
using Common::Units::radians;

namespace {

// Any radius, length or width whose size is below this ends the draw with no error and nothing
// drawn.
constexpr double kMinSize = 1e-6;

}  // namespace

// Each shape gets a flat drawer and a texture drawer, in a normal and a faded pair; of() picks one
// pair at draw time.
Drawers Drawers::standard() {
    Drawers d;
    d.polyline = {Drawer::LineDrawer::execute, Drawer::LineTextureDrawer::execute};
    d.circle = {Drawer::LineCircleDrawer::execute, Drawer::LineCircleTextureDrawer::execute};
    d.polygon = {Drawer::LinePolygonDrawer::execute, Drawer::LinePolygonTextureDrawer::execute};
    d.fadedPolyline = {Drawer::FadedLinePolylineDrawer::execute, Drawer::FadedLinePolylineTextureDrawer::execute};
    d.fadedCircle = {Drawer::FadedLineCircleDrawer::execute, Drawer::FadedLineCircleTextureDrawer::execute};
    d.fadedPolygon = {Drawer::FadedLinePolygonDrawer::execute, Drawer::FadedLinePolygonTextureDrawer::execute};
    return d;
}

// Any shape other than circle or polygon, including values outside 1..3, falls back to the
// polyline pair, although draw has already dropped out-of-range shapes by this point.
const Drawers::Pair& Drawers::of(int shape, bool faded) const {
    switch (shape) {
        case kCircle: return faded ? fadedCircle : circle;
        case kPolygon: return faded ? fadedPolygon : polygon;
        default: return faded ? fadedPolyline : polyline;
    }
}

Atom::Atom(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_,
           std::shared_ptr<Orvane::EffectHandle> effect_, Drawers drawers)
    : ShapeAtom(pluginId_, inData_, suites_, std::move(effect_)), drawers_(std::move(drawers)) {}

// Releases the streams that init and bindShape bound.
Atom::~Atom() { Common::releaseLastFirst(streams); }

// Switches on `shape`, so it needs the "Shape" stream to be bound first, as init does. The point
// loop reads pointCount right after its stream is added, so the count in force at that moment
// decides which point streams are bound, capped at kMaxPolylinePoints.
int Atom::bindShape() {
    using P = Param;
    switch (shape) {
        case kPolyline: {
            // The "Point Number" popup counts 1..4 for "Two".."Five", so adding one gives the
            // point count: popup 4 gives 5 points, which binds kPoint1 through kPoint1 + 4.
            const std::function<int(int)> plusOne = [](int v) { return v + 1; };
            if (const int err = addStream<int>(streams, P::kPointNumber, pointCount, plusOne)) return err;
            for (int k = 0; k < pointCount && k < kMaxPolylinePoints; ++k) {
                if (const int err = addStream<Orvane::Vector2<double>>(streams, P::kPoint1 + k, points[k])) return err;
            }
            return A_Err_NONE;
        }
        // Circle and polygon share the centre, radius and phase streams; only the polygon also
        // binds "Sides".
        case kCircle:
        case kPolygon: {
            if (const int err = addStream<Orvane::Vector2<double>>(streams, P::kCenter, center)) return err;
            if (const int err = addStream<double>(streams, P::kRadius, radius)) return err;
            if (shape == kPolygon) {
                if (const int err = addStream<int>(streams, P::kSides, sides)) return err;
            }
            return addStream<double>(streams, P::kPhase, phase, radians);
        }
        // Any other shape binds no geometry, and draw later draws nothing for it.
        default: return A_Err_NONE;
    }
}

int Atom::init() {
    using P = Param;
    // The common ids come first, then "Shape", then the shape's own streams, then the rest in
    // parameter order.
    if (const int err = initShape(P::kMoleculeId, P::kRepeaterBase, P::kOn)) return err;
    if (const int err = addStream<int>(streams, P::kShape, shape)) return err;
    if (const int err = bindShape()) return err;
    const std::function<int()> binds[] = {
        [&] { return addStream<int>(streams, P::kType, type); },
        [&] { return addStream<double>(streams, P::kLength, length, percent); },
        [&] { return addStream<double>(streams, P::kAlignment, alignment, percent); },
        [&] { return addStream<double>(streams, P::kThickness, thickness); },
        [&] { return addStream<double>(streams, P::kInnerThickness, innerThickness, percent); },
        [&] { return addStream<double>(streams, P::kPower, power); },
        [&] { return addStream<bool>(streams, P::kInvert, invert); },
        [&] { return addStream<int>(streams, P::kFillStroke, fillStroke); },
        [&] { return addStream<Orvane::Color<float>>(streams, P::kFillColor, fillColor); },
        [&] { return addStream<Orvane::Color<float>>(streams, P::kStrokeColor, strokeColor); },
        [&] { return addStream<double>(streams, P::kStrokeWidth, strokeWidth); },
        [&] { return addStream<double>(streams, P::kOpacity, opacity, percent); },
        [&] { return addWipeStreams(streams, P::kWipeFirst, parameters.wipe); },
        [&] { return addSettingsStreams(streams, P::kSettings + 1, settings); },
    };
    return Common::firstError(binds);
}

int Atom::draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp,
               Common::DynamicParameters dp, const Common::StaticParameters& sp) {
    bool visible = false;
    // A refresh error is returned as it is; an invisible atom returns err, which is zero, so
    // nothing is drawn and no error is raised.
    if (const int err = refresh(t, streams, parameters.wipe, visible); err || !visible) return err;
    if (shape == kPolyline) {
        int count = 0;
        // trimPolyline cuts the bound points down to the part chosen by length and alignment and
        // writes them into the block; false means nothing is left to draw.
        if (!trimPolyline(points, pointCount, length, alignment, parameters.points, count)) return A_Err_NONE;
        parameters.pointCount = count;
    }
    if (shape < kPolyline || shape > kPolygon) return A_Err_NONE;
    // The texture path is taken whenever the sprite's static parameters are present. "Type" 1 is
    // Normal, and any other value is drawn faded.
    return drawForm(sp.spriteStaticParameters != nullptr, type != 1, m, tp, dp, sp);
}

void Atom::placePolyline(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                         const Common::StaticParameters& sp) {
    // The line is spread about the mean of all its bound points by the graphic scale's share
    // of the instance scale, before the trim's points are placed.
    Orvane::Vector2<double> centroid;
    // The centroid is taken from the bound points, capped at the array size. The trimmed block
    // points are then spread about it. With no points, the centroid keeps its default value.
    const int n = pointCount < kMaxPolylinePoints ? pointCount : kMaxPolylinePoints;
    for (int i = 0; i < n; ++i) centroid += points[i];
    if (n > 0) centroid = centroid * (1.0 / n);
    // For example, bound points (0,0) and (10,0) give a centroid of (5,0). With graphicScale 1 and
    // scaleX 2, k is 0.5, so a trimmed point at (10,0) moves to (7.5,0) before it is placed.
    const double k = hostFabs(tp.graphicScale / tp.scaleX);
    for (int i = 0; i < parameters.pointCount; ++i) {
        const Orvane::Vector2<double> q = (parameters.points[i] - centroid) * k + centroid;
        parameters.points[i] = texture ? placeTexturePoint(q, m, sp) : placePoint(q, m, sp);
    }
}

bool Atom::placeRound(bool texture, double f, const Orvane::Matrix3<double>& m, const Common::StaticParameters& sp) {
    parameters.center = texture ? placeTexturePoint(center, m, sp) : placePoint(center, m, sp);
    // f already carries the graphic scale, and on the flat path the downsample as well; for
    // example, radius 300 with f 0.5 gives 150.
    parameters.radius = radius * f;
    if (shape == kPolygon) parameters.sides = sides;
    return hostFabs(parameters.radius) >= kMinSize;
}

int Atom::drawForm(bool texture, bool faded, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                   const Common::DynamicParameters& dp, const Common::StaticParameters& sp) {
    const bool polyline = shape == kPolyline;
    // For example, with downsample.x 0.5 and graphicScale 1 on the flat path, f is 0.5, so a
    // thickness of 30 becomes a width of 15.
    const double f = texture ? tp.graphicScale : sp.downsample.x * tp.graphicScale;
    startBlock(parameters, sp);
    if (polyline) {
        placePolyline(texture, m, tp, sp);
    } else if (!placeRound(texture, f, m, sp)) {
        return A_Err_NONE;
    }

    // This branch tests the signed length, while the other forms copy the length into the block
    // and test its magnitude.
    if (polyline && !faded && !texture) {
        // The flat normal polyline has no use for the block's length.
        if (length < kMinSize) return A_Err_NONE;
    } else {
        parameters.length = length;
        if (hostFabs(length) < kMinSize) return A_Err_NONE;
    }
    parameters.width = thickness * f;
    if (hostFabs(parameters.width) < kMinSize) return A_Err_NONE;

    // Faded forms take inner thickness, power, invert and a single fill colour. Normal forms take
    // the draw mode, both colours and a stroke width scaled like the other sizes.
    if (faded) {
        parameters.innerThickness = innerThickness;
        parameters.power = power;
        parameters.invert = invert;
        parameters.fillColor = instanceFill(fillColor, dp, settings, sp);
    } else {
        parameters.drawMode = fillStroke;
        instanceColors(parameters.fillColor, parameters.strokeColor, fillColor, strokeColor, dp, settings, sp);
        parameters.strokeWidth = strokeWidth * f;
    }
    // instanceOpacity returning false ends the draw with nothing drawn.
    if (!instanceOpacity(opacity, tp, parameters.opacity)) return A_Err_NONE;

    // Round shapes start at the phase plus the instance rotation. On the flat path, mirrorAngle
    // may change both the angle and the alignment copied into the block.
    if (!polyline) {
        double angle = phase;
        parameters.alignment = alignment;
        // On a sprite's plane the texture drawers map the mirrored frame themselves.
        if (!texture) mirrorAngle(angle, parameters.alignment, tp);
        parameters.startAngle = angle + tp.rotation;
    }
    // Every form gets the rotation. Only the flat path applies the flips before its drawer runs.
    parameters.rotation = tp.rotation;
    const Drawers::Pair& drawer = drawers_.of(shape, faded);
    if (texture) return execute(drawer.texture, parameters, sp);
    setFlips(parameters, tp);
    return execute(drawer.flat, parameters, sp);
}

}  // namespace LineAtom

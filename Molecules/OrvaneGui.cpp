/*
 * Draws overlay shapes in the effect's custom UI with Drawbot. init acquires the Drawbot suites,
 * the drawing surface and supplier, and sets up the camera; every public draw call runs through
 * guarded, which refuses to draw until init has succeeded. Each world point is projected by the
 * camera onto the layer plane, converted to 16.16 fixed layer coordinates, then mapped to window
 * coordinates, and a shape is dropped silently when any of its points cannot be projected. stroke
 * then turns the window polylines into Drawbot paths sharing one pen.
 */
#include "OrvaneGui.h"

#include <cmath>
#include <new>

#include "AEFX_SuiteHelper.h"
#include "DrawbotObjects.h"
#include "orvane/transform/frame.h"

namespace Common {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// A ring holds these 12 points plus a repeat of the first, 13 in all; drawStrokeCylinder splits
// its projected points on that count.
constexpr int kRingPoints = 12;
// Must be even: the gizmo's diameters pair base point j with j + 3.
constexpr int kGizmoBasePoints = 6;
// Gizmo arrow: tip 100 units along the direction, a base ring of radius 8 at 75 units, in the
// units of the world points.
constexpr double kGizmoLength = 100.0;
constexpr double kGizmoBaseDistance = 75.0;
constexpr double kGizmoBaseRadius = 8.0;
// Near and far planes handed to the camera in init.
constexpr double kCameraNear = 10.0;
constexpr double kCameraFar = 1000000.0;
// Beyond this a layer coordinate times 65536 no longer fits a PF_Fixed.
constexpr double kLargestFixedCoordinate = 32767.0;

// Rounded half away from zero; empty when the coordinate does not fit 16.16 (NaN included).
std::optional<PF_Fixed> fixedOf(double v) {
    // The negated test also rejects NaN; e.g. 40000 gives no value.
    if (!(std::fabs(v) <= kLargestFixedCoordinate)) return std::nullopt;
    // Adding 0.5 away from zero before truncation rounds half away from zero: 1.5 gives 98304.5,
    // truncated to 98304, and -0.00001 gives about -1.16, truncated to -1.
    return static_cast<PF_Fixed>(v >= 0 ? v * 65536 + 0.5 : v * 65536 - 0.5);
}

PF_Err layerToWindow(PF_InData* in_data, PF_EventExtra* extra, const Orvane::Vector2<double>& layerPoint,
                     std::optional<DRAWBOT_PointF32>& out) {
    // Cleared first, so an unrepresentable point ends with no value and PF_Err_NONE, which callers
    // read as "do not draw".
    out.reset();
    const std::optional<PF_Fixed> x = fixedOf(layerPoint.x), y = fixedOf(layerPoint.y);
    if (!x || !y) return PF_Err_NONE;
    PF_FixedPoint fixed{*x, *y};
    if (PF_Err err = Orvane::Source2FramePoint(in_data, extra, &fixed)) return err;
    // Back from 16.16 fixed to float window coordinates.
    out = DRAWBOT_PointF32{static_cast<float>(fixed.x) / 65536.0f, static_cast<float>(fixed.y) / 65536.0f};
    return PF_Err_NONE;
}

float clampChannel(float c) {
    // NaN and negative channels become 0, channels above 1 become 1.
    if (!(c > 0.0f)) return 0.0f;
    return c < 1.0f ? c : 1.0f;
}

DRAWBOT_ColorRGBA toDrawbot(const Orvane::Color<float>& c) {
    return {clampChannel(c.red), clampChannel(c.green), clampChannel(c.blue), clampChannel(c.alpha)};
}

}  // namespace

GuiDrawer::GuiDrawer(PF_InData* in_data, PF_OutData* out_data, PF_EventExtra* extra, AEGP_SuiteHandler& suites)
    : in_data_(in_data), out_data_(out_data), extra_(extra), suites_(suites), camera_(in_data, suites) {}

// Releases the Drawbot suites acquired by init.
GuiDrawer::~GuiDrawer() { AEFX_ReleaseDrawbotSuites(in_data_, out_data_, &drawbot_); }

PF_Err GuiDrawer::init() {
    // Cleared first so a failed re-initialisation blocks drawing.
    ready_ = false;
    // ring and drawGizmo read in_data_->utils->ansi, and the projection uses extra_.
    if (!in_data_ || !in_data_->utils || !extra_) return PF_Err_BAD_CALLBACK_PARAM;
    PF_Err err = AEFX_AcquireDrawbotSuites(in_data_, out_data_, &drawbot_);
    if (!err) err = suites_.EffectCustomUISuite1()->PF_GetDrawingReference(extra_->contextH, &drawRef_);
    if (!err) err = drawbot_.drawbot_suiteP->GetSurface(drawRef_, &surface_);
    if (!err) err = drawbot_.drawbot_suiteP->GetSupplier(drawRef_, &supplier_);
    if (!err) err = camera_.init(kCameraNear, kCameraFar);
    // Ready only when every step, the camera included, succeeded.
    ready_ = err == PF_Err_NONE;
    return err;
}

template <typename Draw>
PF_Err GuiDrawer::guarded(Draw draw) {
    // Before a successful init no drawing happens; an allocation failure inside a draw becomes
    // PF_Err_OUT_OF_MEMORY.
    if (!ready_) return PF_Err_BAD_CALLBACK_PARAM;
    try {
        return draw();
    } catch (const std::bad_alloc&) {
        return PF_Err_OUT_OF_MEMORY;
    }
}

// All or nothing: if any point is behind the camera plane or out of fixed range, out stays empty
// and the result is PF_Err_NONE.
PF_Err GuiDrawer::project(const std::vector<Point>& points, std::optional<WindowPath>& out) {
    out.reset();
    WindowPath path;
    path.reserve(points.size());
    for (const Point& p : points) {
        const std::optional<Orvane::Vector2<double>> onPlane = camera_.worldToPlaneSurface(p);
        if (!onPlane) return PF_Err_NONE;
        std::optional<DRAWBOT_PointF32> window;
        if (PF_Err err = layerToWindow(in_data_, extra_, *onPlane, window)) return err;
        if (!window) return PF_Err_NONE;
        path.push_back(*window);
    }
    out = std::move(path);
    return PF_Err_NONE;
}

// Each path must be non-empty, since its front point is read; callers pass at least two points per
// path.
PF_Err GuiDrawer::stroke(const std::vector<WindowPath>& paths, const Color& color, float width) {
    const DRAWBOT_ColorRGBA rgba = toDrawbot(color);
    try {
        std::optional<DRAWBOT_PenP> pen;
        for (const WindowPath& points : paths) {
            DRAWBOT_PathP path(drawbot_.supplier_suiteP, supplier_);
            checkDrawbot(drawbot_.path_suiteP->MoveTo(path.Get(), points.front().x, points.front().y));
            for (std::size_t i = 1; i < points.size(); ++i) {
                checkDrawbot(drawbot_.path_suiteP->LineTo(path.Get(), points[i].x, points[i].y));
            }
            // One pen, created with the first path and shared by all; with no paths none is made.
            if (!pen) pen.emplace(drawbot_.supplier_suiteP, supplier_, &rgba, width);
            checkDrawbot(drawbot_.surface_suiteP->StrokePath(surface_, pen->Get(), path.Get()));
            path.ReleaseObject();
        }
        if (pen) pen->ReleaseObject();
    } catch (const DRAWBOT_Exception& e) {
        return e.error;
    }
    return PF_Err_NONE;
}

std::vector<GuiDrawer::Point> GuiDrawer::ring(const Point& centre, const Point& axisA, double halfA,
                                              const Point& axisB, double halfB) const {
    const PF_ANSICallbacks& ansi = in_data_->utils->ansi;
    std::vector<Point> points;
    points.reserve(kRingPoints + 1);
    for (int i = 0; i < kRingPoints; ++i) {
        // E.g. i = 3 gives t = π/2, the point centre + axisB × halfB.
        const double t = i * kTwoPi / kRingPoints;
        points.push_back(centre + axisA * (ansi.cos(t) * halfA) + axisB * (ansi.sin(t) * halfB));
    }
    // Repeating the first point closes the outline when it is stroked.
    points.push_back(points.front());
    return points;
}

// A ring that cannot be projected is skipped while the others are still drawn; a projection error
// returns before anything is stroked.
PF_Err GuiDrawer::strokeRings(const std::vector<std::vector<Point>>& rings, const Color& color, float width) {
    std::vector<WindowPath> paths;
    for (const std::vector<Point>& points : rings) {
        std::optional<WindowPath> path;
        if (PF_Err err = project(points, path)) return err;
        if (path) paths.push_back(std::move(*path));
    }
    return stroke(paths, color, width);
}

PF_Err GuiDrawer::drawPoint(const Point& p, const Color& color, float size) {
    return guarded([&]() -> PF_Err {
        std::optional<WindowPath> at;
        const PF_Err err = project({p}, at);
        if (err || !at) return err;
        // A filled square of side size centred on the projected point.
        const DRAWBOT_PointF32 c = at->front();
        const DRAWBOT_RectF32 rect{c.x - size / 2, c.y - size / 2, size, size};
        const DRAWBOT_ColorRGBA rgba = toDrawbot(color);
        return drawbot_.surface_suiteP->PaintRect(surface_, &rgba, &rect);
    });
}

PF_Err GuiDrawer::drawStroke(const Point& a, const Point& b, const Color& color, float width) {
    return drawStroke(std::vector<Point>{a, b}, color, width, false);
}

PF_Err GuiDrawer::drawStroke(const std::vector<Point>& points, const Color& color, float width, bool closed) {
    return guarded([&]() -> PF_Err {
        // Fewer than two points draws nothing and succeeds.
        if (points.size() < 2) return PF_Err_NONE;
        std::vector<Point> all = points;
        if (closed) all.push_back(points.front());
        return strokeRings({all}, color, width);
    });
}

PF_Err GuiDrawer::drawStrokeRect(const Point& c, const E& e, double width, double height, const Color& color,
                                 float penWidth) {
    return guarded([&]() -> PF_Err {
        // Half extents along e.x and e.y; corners go round the rectangle and the first is repeated
        // to close it.
        const Point hx = e.x * (width / 2), hy = e.y * (height / 2);
        const Point p0 = c - hx - hy;
        return strokeRings({{p0, c + hx - hy, c + hx + hy, c - hx + hy, p0}}, color, penWidth);
    });
}

PF_Err GuiDrawer::drawStrokeRing(const Point& c, const E& e, double width, double height, const Color& color,
                                 float penWidth) {
    return guarded([&]() -> PF_Err {
        return strokeRings({ring(c, e.x, width / 2, e.y, height / 2)}, color, penWidth);
    });
}

PF_Err GuiDrawer::drawStrokeCuboid(const Point& c, const E& e, double width, double height, double depth,
                                   const Color& color, float penWidth) {
    return guarded([&]() -> PF_Err {
        const Point hx = e.x * (width / 2), hy = e.y * (height / 2), hz = e.z * (depth / 2);
        // Corners 0 to 3 form the face at -hz and 4 to 7 the face at +hz, each in the same order
        // round its face.
        const std::vector<Point> q = {c - hx - hy - hz, c + hx - hy - hz, c + hx + hy - hz, c - hx + hy - hz,
                                      c - hx - hy + hz, c + hx - hy + hz, c + hx + hy + hz, c - hx + hy + hz};
        std::optional<WindowPath> w;
        // Projected together, so if one corner fails no edge of the cuboid is drawn.
        const PF_Err err = project(q, w);
        if (err || !w) return err;
        const WindowPath& p = *w;
        // Four open three-edge polylines that together cover each of the 12 edges exactly once.
        return stroke({{p[0], p[1], p[2], p[3]}, {p[4], p[0], p[3], p[7]}, {p[5], p[4], p[7], p[6]},
                       {p[1], p[5], p[6], p[2]}},
                      color, penWidth);
    });
}

PF_Err GuiDrawer::drawStrokeSphere(const Point& c, const E& e, double radius, const Color& color, float penWidth) {
    return guarded([&]() -> PF_Err {
        // Three circles, one in each plane spanned by two of the axes.
        return strokeRings({ring(c, e.x, radius, e.y, radius), ring(c, e.y, radius, e.z, radius),
                            ring(c, e.z, radius, e.x, radius)},
                           color, penWidth);
    });
}

PF_Err GuiDrawer::drawStrokeSphere(const Point& c, const E& e, double width, double height, double depth,
                                   const Color& color, float penWidth) {
    return guarded([&]() -> PF_Err {
        // The same three rings with half extents, tracing an ellipsoid.
        return strokeRings({ring(c, e.x, width / 2, e.y, height / 2), ring(c, e.y, height / 2, e.z, depth / 2),
                            ring(c, e.z, depth / 2, e.x, width / 2)},
                           color, penWidth);
    });
}

PF_Err GuiDrawer::drawStrokeCylinder(const Point& c, const E& e, double radius, double height, const Color& color,
                                     float penWidth) {
    return guarded([&]() -> PF_Err {
        // The axis lies along e.x: caps at ±height/2, each a circle in the e.y/e.z plane.
        std::vector<Point> points = ring(c + e.x * (height / 2), e.y, radius, e.z, radius);
        const std::vector<Point> b = ring(c - e.x * (height / 2), e.y, radius, e.z, radius);
        points.insert(points.end(), b.begin(), b.end());
        std::optional<WindowPath> w;
        const PF_Err err = project(points, w);
        if (err || !w) return err;
        // Each ring has 13 projected points, so the second cap starts at index 13.
        const auto ringA = w->begin(), ringB = w->begin() + kRingPoints + 1;
        std::vector<WindowPath> paths = {WindowPath(ringA, ringB), WindowPath(ringB, w->end())};
        // Twelve side lines join matching points of the two caps.
        for (int i = 0; i < kRingPoints; ++i) paths.push_back({ringA[i], ringB[i]});
        return stroke(paths, color, penWidth);
    });
}

PF_Err GuiDrawer::drawGizmo(const Point& o, const Point& direction, const Point& u, const Point& v,
                            const Color& color, float penWidth) {
    return guarded([&]() -> PF_Err {
        const PF_ANSICallbacks& ansi = in_data_->utils->ansi;
        // Index 0 is the origin, 1 the tip, base points start at 2.
        std::vector<Point> points = {o, o + direction * kGizmoLength};
        for (int i = 0; i < kGizmoBasePoints; ++i) {
            const double t = i * kTwoPi / kGizmoBasePoints;
            const Point around = u * ansi.cos(t) + v * ansi.sin(t);
            points.push_back(o + direction * kGizmoBaseDistance + around * kGizmoBaseRadius);
        }
        std::optional<WindowPath> w;
        const PF_Err err = project(points, w);
        if (err || !w) return err;
        const DRAWBOT_PointF32 tip = (*w)[1];
        // Wraps modulo 6, so base(6) is base(0) and the last base edge closes the hexagon.
        auto base = [&w](int j) { return (*w)[2 + j % kGizmoBasePoints]; };
        std::vector<WindowPath> paths = {{(*w)[0], tip}};
        // Three diameters joining opposite base points, j and j + 3.
        for (int j = 0; j < kGizmoBasePoints / 2; ++j) paths.push_back({base(j), base(j + kGizmoBasePoints / 2)});
        for (int j = 0; j < kGizmoBasePoints; ++j) {
            paths.push_back({base(j), tip});
            paths.push_back({base(j), base(j + 1)});
        }
        return stroke(paths, color, penWidth);
    });
}

std::optional<DRAWBOT_PointF32> convertToPointF32(PF_InData* in_data, PF_EventExtra* extra,
                                                  const Orvane::Vector2<double>& layerPoint) {
    std::optional<DRAWBOT_PointF32> window;
    // A null input, a projection error or an out-of-range coordinate all give no point; the error
    // code is dropped.
    if (!in_data || !extra || layerToWindow(in_data, extra, layerPoint, window)) return std::nullopt;
    return window;
}

}  // namespace Common

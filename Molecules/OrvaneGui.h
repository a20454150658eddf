// Wire guides of the generators and effectors: the guide style group, the painter that
// projects composition-space shapes through the composition's camera onto the effect
// layer and strokes them in the window of a custom-UI draw event, and the pixel size of
// a layer chosen in the Molecules effect, which guides use to size themselves.
#pragma once

#include <optional>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "Camera/Camera.h"
#include "Camera/E.h"
#include "drawbot_suites.h"
#include "orvane/color.h"
#include "orvane/vector.h"
#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

// Offsets of the guide style members from the group's first index.
enum GuiParam { kGuiColor = 0, kGuiOpacity, kGuiStrokeWidth, kGuiParamCount };

// Appends "Color", "Opacity" and "Stroke Width" (identifier = index), the first at
// `firstIndex`; the first failed addition's error.
PF_Err GuiParamsSetup(PF_InData* in_data, int firstIndex);

// One per draw event: construct, init, draw, destroy. Every drawing call returns the
// host's error (0 = none). A shape with a point the camera cannot see, or one whose
// layer coordinate does not fit the host's 16.16 fixed point, is skipped with 0 (for
// spheres each ring on its own). Colour channels are clamped to 0..1. A DRAWBOT
// failure, releases included, is returned; an allocation failure returns
// PF_Err_OUT_OF_MEMORY; a call without a successful init returns PF_Err_BAD_CALLBACK_PARAM.
class GuiDrawer {
public:
    using Point = Orvane::Vector3<double>;
    using Color = Orvane::Color<float>;

    GuiDrawer(PF_InData* in_data, PF_OutData* out_data, PF_EventExtra* extra, AEGP_SuiteHandler& suites);
    // Releases the DRAWBOT suites that init acquired, and only those.
    ~GuiDrawer();
    GuiDrawer(const GuiDrawer&) = delete;
    GuiDrawer& operator=(const GuiDrawer&) = delete;

    // DRAWBOT suites, drawing reference, surface, supplier, then the camera (near 10,
    // far 1000000) at the command's time; stops at the first error.
    PF_Err init();

    // A filled size x size square centred on the point.
    PF_Err drawPoint(const Point& p, const Color& color, float size);
    PF_Err drawStroke(const Point& a, const Point& b, const Color& color, float width);
    // Fewer than 2 points draw nothing; closed adds a line back to the first point.
    PF_Err drawStroke(const std::vector<Point>& points, const Color& color, float width, bool closed);
    // Shapes centred on `centre` in the frame's axes; width along x, height along y,
    // depth along z.
    PF_Err drawStrokeRect(const Point& centre, const E& frame, double width, double height, const Color& color,
                          float penWidth);
    PF_Err drawStrokeRing(const Point& centre, const E& frame, double width, double height, const Color& color,
                          float penWidth);
    PF_Err drawStrokeCuboid(const Point& centre, const E& frame, double width, double height, double depth,
                            const Color& color, float penWidth);
    // Three rings, in the (x, y), (y, z) and (z, x) planes.
    PF_Err drawStrokeSphere(const Point& centre, const E& frame, double radius, const Color& color, float penWidth);
    PF_Err drawStrokeSphere(const Point& centre, const E& frame, double width, double height, double depth,
                            const Color& color, float penWidth);
    // Along the frame's x axis: two end rings joined by 12 side lines.
    PF_Err drawStrokeCylinder(const Point& centre, const E& frame, double radius, double height, const Color& color,
                              float penWidth);
    // An arrow from origin along 100 x direction, its head opening in the u, v plane.
    PF_Err drawGizmo(const Point& origin, const Point& direction, const Point& u, const Point& v, const Color& color,
                     float penWidth);

private:
    using WindowPath = std::vector<DRAWBOT_PointF32>;

    // The window points of all points, or empty when one of them cannot be drawn.
    PF_Err project(const std::vector<Point>& points, std::optional<WindowPath>& out);
    // Each path stroked on its own with one pen, made when the first path is built.
    PF_Err stroke(const std::vector<WindowPath>& paths, const Color& color, float width);
    // 12 points centre + cos(t) halfA axisA + sin(t) halfB axisB, t = i 2 pi / 12 (host
    // maths), closed by repeating the first.
    std::vector<Point> ring(const Point& centre, const Point& axisA, double halfA, const Point& axisB,
                            double halfB) const;
    // Each ring projected on its own and skipped when it cannot be drawn; the others
    // stroked with one pen.
    PF_Err strokeRings(const std::vector<std::vector<Point>>& rings, const Color& color, float width);
    template <typename Draw>
    PF_Err guarded(Draw draw);

    PF_InData* in_data_;
    PF_OutData* out_data_;
    PF_EventExtra* extra_;
    AEGP_SuiteHandler& suites_;
    DRAWBOT_Suites drawbot_{};
    DRAWBOT_DrawRef drawRef_ = nullptr;
    DRAWBOT_SurfaceRef surface_ = nullptr;
    DRAWBOT_SupplierRef supplier_ = nullptr;
    SimpleCamera camera_;
    bool ready_ = false;
};

// The window point of a layer point during a custom-UI event; empty when the point
// does not fit the host's 16.16 fixed point (|x| > 32767, or not finite) or a
// conversion callback fails.
std::optional<DRAWBOT_PointF32> convertToPointF32(PF_InData* in_data, PF_EventExtra* extra,
                                                  const Orvane::Vector2<double>& layerPoint);

// The pixel size of the layer chosen in "Layer n+1" / "Map n+1" (n = 0..9) of the first
// active Molecules effect on the calling effect's layer: its source's size, or its
// composition's when it has no source. Empty when there is no such effect or no layer
// is chosen; (0, 0) when the host fails after a layer was found chosen. n outside
// 0..9 gives PF_Err_INVALID_INDEX and reads nothing.
PF_Err getMoleculesLayerSize(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, int n,
                             std::optional<Orvane::Vector2<int>>& size);
PF_Err getMoleculesMapSize(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, int n,
                           std::optional<Orvane::Vector2<int>>& size);

}  // namespace Common

/*
 * Runs the last stages of a stroke once its samples exist. drawFlatStroke clips the samples' box
 * to the output. drawTextureStroke instead maps that box to the screen through the forward map and
 * back through the inverse map, keeping only the local part that shows. Both then make a field
 * over that area with the style's maker on the host's threads, poll for an abort, and hand the
 * field and the look to the distance or the alpha drawer. projectStroke builds the maps that
 * drawTextureStroke reads, so it must succeed first.
 */
#include "Drawer/StrokePipeline.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Drawer/AlphaTextureDrawer.h"
#include "Drawer/DistanceTextureDrawer.h"
#include "Drawer/FieldRuns.h"
#include "Refusals.h"

namespace Drawer {

namespace {

// A local bound as an int, held inside the int range before the conversion.
int localBound(double v) {
    // Converting an out-of-range double to int is undefined, so the value is clamped first; for
    // example, 1e12 becomes the int maximum.
    return static_cast<int>(std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

PF_Err pollAbort(PF_InData* in_data) {
    // When the host gives no abort callback, no abort is reported.
    return in_data->inter.abort ? in_data->inter.abort(in_data->effect_ref) : PF_Err_NONE;
}

// Makes the field over the area and lets the style's maker fill it on the host's threads, its work spent on the
// budget.
PF_Err makeStrokeField(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::AbortBudget& budget,
                       const StrokeLook& look, StrokeStyle style, const Points& points, const Orvane::Rect<int>& area,
                       FieldCells& field) {
    // The field's only refusal is its size bound.
    if (makeField(area, field)) return Common::refuseWork(look.owner, Common::Bound::StrokeField, kMaxFieldCells);
    PF_Err err = PF_Err_NONE;
    if (style == StrokeStyle::Normal) {
        // A fill-only stroke (drawMode 1) passes a band of 0, so strokeWidth adds nothing to the
        // distance field.
        const DistanceMakerParameters params{&points.points, &field, look.drawMode == 1 ? 0.0 : look.strokeWidth,
                                             area};
        err = makeInRuns<DistanceMaker>(suites, in_data, budget, look.threadCount, params);
    } else {
        // Faded strokes get half the width and no band, which matches strokeReach's faded case.
        const AlphaMakerParameters params{&points.points, &field, look.width * 0.5, area};
        err = makeInRuns<AlphaMaker>(suites, in_data, budget, look.threadCount, params);
    }
    // A maker error wins; otherwise the abort is polled once more after the field is full, so a
    // cancel is seen before any drawer starts.
    return err ? err : pollAbort(in_data);
}

// The field goes in by address, so it must outlive the drawer call, as it does in both draw
// functions.
DistanceDrawerParameters distanceBlock(const StrokeLook& look, const Points& points, const FieldCells& field,
                                       const Orvane::Rect<int>& area) {
    return {look.threadCount, look.blendIndex, look.width,   look.drawMode,   look.fillColor, look.strokeColor,
            look.strokeWidth, look.opacity,    look.wipe,    &field,          points.wipeBox, area};
}

// This copies the fade settings (inner ratio, power, invert) and the half width that the alpha
// drawer reads, with the fill colour alone.
AlphaDrawerParameters alphaBlock(const StrokeLook& look, const Points& points, const FieldCells& field,
                                 const Orvane::Rect<int>& area) {
    return {look.threadCount, look.blendIndex, look.fillColor,  look.opacity,   look.wipe,   &field,
            points.wipeBox,   look.width * 0.5, look.innerRatio, look.fadePower, look.invert, area};
}

// The local area: the part of the padded box that maps into the output. Its screen corners replace the
// projected quad, so the drawer visits only them. False when it shows nothing.
bool visibleLocalArea(const Points& points, const PF_LayerDef* output, TextureParameters& texture,
                      Orvane::Rect<int>& area) {
    const Quad local = points.bounds.corners();
    Bounds screen;
    for (std::size_t i = 0; i < local.size(); ++i) {
        // This overwrites the screen quad that prepareTexture set, so the drawer later visits
        // these box corners instead.
        texture.screenQuad[i] = texture.forwardMap(local[i].x, local[i].y);
        if (!finite(texture.screenQuad[i])) return false;
        screen.add(texture.screenQuad[i]);
    }
    const double left = std::max(screen.minX, 0.0);
    const double top = std::max(screen.minY, 0.0);
    const double right = std::min(screen.maxX, static_cast<double>(output->width));
    const double bottom = std::min(screen.maxY, static_cast<double>(output->height));
    // A box wholly off one side leaves nothing between the clamps; for example, screen x from -50
    // to -10 gives left 0 and right -10.
    if (left >= right || top >= bottom) return false;
    Bounds shown;
    for (const Vector& corner : {Vector(left, top), Vector(right, top), Vector(right, bottom), Vector(left, bottom)}) {
        // The clipped screen rectangle is mapped back to local units. Under perspective its
        // corners can reach beyond the samples, so below it is intersected with the samples' box.
        const Vector p = texture.inverseMap(corner.x, corner.y);
        if (!finite(p)) return false;
        shown.add(p);
    }
    const Bounds& b = points.bounds;
    // Floor on the low side and ceil on the high side keep every partly covered local pixel; for
    // example, 2.3 to 7.6 gives 2 to 8.
    area = Orvane::Rect<int>(localBound(std::floor(std::max(shown.minX, b.minX))),
                             localBound(std::floor(std::max(shown.minY, b.minY))),
                             localBound(std::ceil(std::min(shown.maxX, b.maxX))),
                             localBound(std::ceil(std::min(shown.maxY, b.maxY))));
    return !area.isEmpty();
}

}  // namespace

// A null output counts as outside. The tests are strict, so a box exactly touching an edge counts
// as inside.
bool outsideOutput(const Bounds& box, double pad, const PF_LayerDef* output) {
    return !output || box.minX - pad > output->width || box.minY - pad > output->height || box.maxX + pad < 0.0 ||
           box.maxY + pad < 0.0;
}

PF_Err drawFlatStroke(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::AbortBudget& budget, Orvane::Bpc bpc,
                      PF_LayerDef* input, PF_LayerDef* output, const StrokeLook& look, StrokeStyle style,
                      const Points& points) {
    const Bounds& b = points.bounds;
    // pixelArea clips the samples' box to the output with no extra margin.
    const Orvane::Rect<int> area = pixelArea(b.minX, b.minY, b.maxX, b.maxY, output, 0.0);
    FieldCells field;
    // Any error, including the field's size refusal or an abort, returns before anything is drawn.
    if (const PF_Err err = makeStrokeField(in_data, suites, budget, look, style, points, area, field)) return err;
    if (style == StrokeStyle::Normal) {
        DistanceDrawerParameters params = distanceBlock(look, points, field, area);
        return DistanceDrawer::execute(in_data, suites, bpc, input, output, &params);
    }
    AlphaDrawerParameters params = alphaBlock(look, points, field, area);
    return drawShape<AlphaDrawer>(in_data, suites, bpc, input, output, &params);
}

bool projectStroke(const Bounds& localBox, const Perspective& perspective, const Common::StaticParameters& statics,
                   const PF_LayerDef* output, bool cullOffScreen, TextureParameters& texture) {
    if (!output) return false;
    const Quad corners = localBox.corners();
    // The plane corners are scaled by the ratio and the local quad by the pixel scale, so the maps
    // run from local pixels to the screen. For example, with ratio 2 and pixel scale 0.5, corner
    // (10, 0) becomes plane (20, 0) and local (5, 0).
    const double localScale = perspective.pixelScale(statics);
    Quad planeCorners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        planeCorners[i] = corners[i] * perspective.ratio;
        texture.localQuad[i] = corners[i] * localScale;
    }
    if (!prepareTexture(planeCorners, statics, texture)) return false;
    // Without culling, an off-screen quad still returns true with its maps built.
    if (!cullOffScreen) return true;
    Bounds screen;
    for (const Vector& p : texture.screenQuad) screen.add(p);
    // One pixel of slack on each side keeps a quad that lies just past an edge.
    return !(screen.minX - 1.0 > output->width || screen.minY - 1.0 > output->height || screen.maxX < -1.0 ||
             screen.maxY < -1.0);
}

PF_Err drawTextureStroke(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::AbortBudget& budget, Orvane::Bpc bpc,
                         PF_LayerDef* input, PF_LayerDef* output, const StrokeLook& look, StrokeStyle style,
                         const Points& points, TextureParameters& texture) {
    Orvane::Rect<int> area;
    // Nothing visible is not an error: success comes back and nothing is drawn.
    if (!visibleLocalArea(points, output, texture, area)) return PF_Err_NONE;
    FieldCells field;
    if (const PF_Err err = makeStrokeField(in_data, suites, budget, look, style, points, area, field)) return err;
    if (style == StrokeStyle::Normal) {
        DistanceDrawerParameters params = distanceBlock(look, points, field, area);
        return DistanceTextureDrawer::execute(in_data, suites, bpc, input, output, &params, &texture);
    }
    AlphaDrawerParameters params = alphaBlock(look, points, field, area);
    return drawTextureShape<AlphaTextureDrawer>(in_data, suites, bpc, input, output, &params, &texture);
}

}  // namespace Drawer

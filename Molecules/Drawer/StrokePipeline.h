// The stages every curve and path stroke drawer shares once its samples are known: the field's area, the field,
// the maker on the host's threads, and the field drawer; flat in output pixels or in perspective in the shape's
// local units.
#pragma once

#include <cmath>

#include "Common/RenderParameters.h"
#include "Drawer/StrokeSampling.h"
#include "Drawer/TextureDrawer.h"

namespace Drawer {

// Normal strokes are drawn through a distance field (fill, stroke band or both); faded ones through an alpha
// field in the fill colour alone.
enum class StrokeStyle { Normal, Faded };

// What the makers and field drawers read of a curve or path block.
struct StrokeLook {
    int threadCount;
    int blendIndex;
    double width;
    int drawMode;
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth;
    double opacity;
    const Common::WipeParameters* wipe;
    double innerRatio;
    double fadePower;
    bool invert;
    const char* owner;  // the effect named when the field would be too large
};

template <typename Block>
StrokeLook lookOf(const Block& block) {
    return {block.threadCount, block.blendIndex, block.width,   block.drawMode,   block.fillColor,
            block.strokeColor, block.strokeWidth, block.opacity, &block.wipe,     block.innerRatio,
            block.fadePower,   block.invert,      block.owner.effect};
}

// How far the stroke reaches beyond its samples' centres, without the anti-aliasing half pixel: half the width,
// plus the stroke band when a normal stroke draws it.
template <typename Block>
double strokeReach(const Block& block, StrokeStyle style) {
    const bool band = style == StrokeStyle::Normal && block.drawMode != 1;
    return block.width * 0.5 + (band ? block.strokeWidth : 0.0);
}

// The block's widths in local pixels; the faded strokes have no stroke band.
template <typename Block>
void scaleWidths(Block& block, StrokeStyle style, double localScale) {
    block.width *= localScale;
    if (style == StrokeStyle::Normal) block.strokeWidth *= localScale;
}

// Each sample one unit of the budget, so that a stroke of millions of samples still hears the user's abort.
inline StrokeWorkFunc abortWork(PF_InData* in_data, Orvane::AbortBudget& budget) {
    return [in_data, &budget] { return budget.spend(in_data); };
}

// Whether a box grown by pad misses the output world.
bool outsideOutput(const Bounds& box, double pad, const PF_LayerDef* output);

// Draws the samples flat: field over their padded box clipped to the output, maker (its work spent on the budget),
// field drawer.
PF_Err drawFlatStroke(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::AbortBudget& budget, Orvane::Bpc bpc,
                      PF_LayerDef* input, PF_LayerDef* output, const StrokeLook& look, StrokeStyle style,
                      const Points& points);

// Projects the local box (whose corners, times `localScale`, become the local quad) onto the screen and builds the
// maps; false when nothing is to be drawn: the record cannot be drawn, a corner cannot be seen, the quad is
// degenerate or (with `cullOffScreen`) lies off the output.
bool projectStroke(const Bounds& localBox, const Perspective& perspective, const Common::StaticParameters& statics,
                   const PF_LayerDef* output, bool cullOffScreen, TextureParameters& texture);

// Draws the samples, in local units, in perspective: field over the part of their padded box that shows in the
// output, maker (its work spent on the budget), field drawer.
PF_Err drawTextureStroke(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::AbortBudget& budget, Orvane::Bpc bpc,
                         PF_LayerDef* input, PF_LayerDef* output, const StrokeLook& look, StrokeStyle style,
                         const Points& points, TextureParameters& texture);

}  // namespace Drawer

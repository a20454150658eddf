// The hard-edged curve and path strokes, drawn from a distance field (DistanceMaker): the body of the stroke
// (the union of its discs) filled, a band of `strokeWidth` pixels outside it stroked, or both.
#pragma once

#include <algorithm>
#include <cstdint>

#include "Drawer/FieldDrawer.h"

namespace Drawer {

struct DistanceDrawerParameters {
    std::int32_t threadCount = 1;
    std::int32_t blendIndex = 0;
    double width = 0.0;         // full width of the stroke
    std::int32_t drawMode = 1;  // 1 fill, 2 stroke, 3 fill and stroke
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;
    double opacity = 1.0;  // written into both colour alphas by the drawers
    const Common::WipeParameters* wipe = nullptr;
    const FieldCells* field = nullptr;
    WipeBox wipeBox{};
    Orvane::Rect<int> area;  // the field's area: output pixels, or local units in perspective
};

// The stroke band outside the body: `width` wide, left beyond `reach`, drawn at `strength` (a band narrower than
// a pixel is fainter).
struct StrokeBand {
    explicit StrokeBand(double width) : width(width), reach(width + 0.5), strength(std::clamp(width, 0.0, 1.0)) {}

    double width;
    double reach;
    double strength;
};

class DistanceDrawer : public FieldDrawerBase<DistanceDrawerParameters> {
public:
    // Returns the host error code; a draw mode outside 1..3 draws and polls nothing.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, DistanceDrawerParameters* params);

    DistanceDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                   PF_LayerDef* output, DistanceDrawerParameters* params);
};

class DistanceFillDrawer final : public PixelLoops<DistanceFillDrawer, DistanceDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

class DistanceStrokeDrawer final : public PixelLoops<DistanceStrokeDrawer, DistanceDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

class DistanceFillStrokeDrawer final : public PixelLoops<DistanceFillStrokeDrawer, DistanceDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer

#include "Drawer/AlphaTextureDrawer.h"

#include <algorithm>
#include <cmath>

namespace Drawer {

AlphaTextureDrawer::AlphaTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                       PF_LayerDef* input, PF_LayerDef* output, AlphaDrawerParameters* params,
                                       const TextureParameters* texture)
    : ProfileLoops(in_data, suites, bpc, input, output, params, texture) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
}

// Bilinear between the cell at the truncated position and its neighbours right and below, each only when it is
// below the rim: cells outside the stroke (untouched ones hold the largest double) must not pull the value out.
std::optional<double> AlphaTextureDrawer::interpolatedCell(double lx, double ly) const {
    const std::int64_t rows = rowCount(params->area);
    const std::int64_t columns = rowLength(params->area);
    const double fy = ly - params->area.top;
    const double fx = lx - params->area.left;
    const double row = std::trunc(fy);
    const double column = std::trunc(fx);
    if (!(row >= 0.0 && row < static_cast<double>(rows))) return std::nullopt;
    if (!(column >= 0.0 && column < static_cast<double>(columns))) return std::nullopt;
    const std::int64_t r = static_cast<std::int64_t>(row);
    const std::int64_t c = static_cast<std::int64_t>(column);
    const double ty = std::clamp(fy - row, 0.0, 1.0);
    const double tx = std::clamp(fx - column, 0.0, 1.0);
    const double rim = edge.R + 0.5;
    double sum = 0.0;
    double weights = 0.0;
    const auto add = [&](std::int64_t cellRow, std::int64_t cellColumn, double weight) {
        const double value = cellAt(cellRow, cellColumn);
        if (!(value < rim)) return;
        sum += weight * value;
        weights += weight;
    };
    add(r, c, (1.0 - ty) * (1.0 - tx));
    if (r < rows - 1) add(r + 1, c, (1.0 - tx) * ty);
    if (c < columns - 1) add(r, c + 1, (1.0 - ty) * tx);
    if (r < rows - 1 && c < columns - 1) add(r + 1, c + 1, ty * tx);
    if (weights == 0.0) return std::nullopt;
    return sum / weights;
}

}  // namespace Drawer

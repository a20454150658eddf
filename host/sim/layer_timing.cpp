// A composition's motion-blur settings and a layer's in point, duration and stretch.
// A reversed layer (negative stretch) reports, in composition time, its later end as
// in point and a negative duration, as the host does.
#include "sim/internal/layer_timing.h"

#include <algorithm>
#include <cmath>

#include "sim/host.h"
#include "sim/internal/layer_handles.h"
#include "sim/internal/streams.h"

namespace Sim {

namespace {

// Ratios are given in thousandths: 1.5 becomes {1500, 1000}.
constexpr A_u_long kRatioDenominator = 1000;

A_long roundedToLong(double v) {
    // NaN and infinities become 0. Other values are rounded and clamped to the 32-bit range, so
    // 3e9 gives 2147483647 rather than an overflowing cast.
    if (!std::isfinite(v)) return 0;
    return static_cast<A_long>(std::clamp(std::round(v), -2147483648.0, 2147483647.0));
}

// 2.5 seconds at scale 30 gives {75, 30}.
A_Time timeOf(double seconds, A_u_long scale) { return {roundedToLong(seconds * scale), scale}; }
A_Ratio ratioOf(double v) { return {roundedToLong(v * kRatioDenominator), kRatioDenominator}; }

// In composition seconds: where the layer starts as the host reports it, and for how long.
double compInPoint(const Layer& layer) {
    // A reversed layer with inPoint 2 and duration 3 reports in point 5.
    return layer.stretch() < 0.0 ? layer.inPoint + layer.duration : layer.inPoint;
}
// The same reversed layer reports duration −3.
double compDuration(const Layer& layer) { return layer.stretch() < 0.0 ? -layer.duration : layer.duration; }

A_Err checkMode(AEGP_LTimeMode mode) {
    // Any other mode is a parameter error.
    return mode == AEGP_LTimeMode_LayerTime || mode == AEGP_LTimeMode_CompTime ? A_Err_NONE : A_Err_PARAMETER;
}

}  // namespace

A_Err getCompFlags(AEGP_CompH compH, AEGP_CompFlags* flagsP) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetCompFlags", compH && flagsP)) return err;
    *flagsP = compOf(compH)->flags;
    return A_Err_NONE;
}

A_Err getCompShutterAnglePhase(AEGP_CompH compH, A_Ratio* angleP, A_Ratio* phaseP) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetCompShutterAnglePhase", compH && angleP && phaseP)) return err;
    *angleP = ratioOf(compOf(compH)->shutterAngle);
    *phaseP = ratioOf(compOf(compH)->shutterPhase);
    return A_Err_NONE;
}

A_Err getLayerInPoint(AEGP_LayerH layerH, AEGP_LTimeMode mode, A_Time* inPointPT) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetLayerInPoint", layerH && inPointPT)) return err;
    if (A_Err err = checkMode(mode)) return err;
    const Layer& layer = *layerOf(layerH);
    const double compTime = compInPoint(layer);
    // Layer mode gives the layer time at the reported composition in point.
    const double seconds = mode == AEGP_LTimeMode_CompTime ? compTime : layer.layerTime(compTime);
    *inPointPT = timeOf(seconds, layer.composition().timeScale());
    return A_Err_NONE;
}

A_Err getLayerDuration(AEGP_LayerH layerH, AEGP_LTimeMode mode, A_Time* durationPT) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetLayerDuration", layerH && durationPT)) return err;
    if (A_Err err = checkMode(mode)) return err;
    const Layer& layer = *layerOf(layerH);
    const double seconds =
        mode == AEGP_LTimeMode_CompTime ? compDuration(layer) : compDuration(layer) / layer.stretch();
    *durationPT = timeOf(seconds, layer.composition().timeScale());
    return A_Err_NONE;
}

A_Err getLayerStretch(AEGP_LayerH layerH, A_Ratio* stretchP) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetLayerStretch", layerH && stretchP)) return err;
    *stretchP = ratioOf(layerOf(layerH)->stretch() * 100.0);
    return A_Err_NONE;
}

}  // namespace Sim

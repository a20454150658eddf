/*
 * Sets up a circle drawer's shared state and picks the leaf that draws it. RingGeometry derives
 * the fill, hole and stroke radii, the squared reject distances and the thin-ring caps from size,
 * hole ratio and stroke width. The constructor sets both colour alphas, the wipe box, the clipped
 * pixel area and the per-column squared offsets. fullRuns and withinReject read those cached
 * offsets to find, row by row, the column runs wholly inside the ring or within a reject radius.
 * execute dispatches on draw mode and on whether the arc is a whole turn.
 */
#include "Drawer/CircleDrawer.h"

#include <algorithm>
#include <cmath>

#include "Drawer/CircleFillDrawer.h"
#include "Drawer/CircleFillStrokeDrawer.h"
#include "Drawer/CircleStrokeDrawer.h"
#include "Drawer/CircleWipingFillDrawer.h"
#include "Drawer/CircleWipingFillStrokeDrawer.h"
#include "Drawer/CircleWipingStrokeDrawer.h"
#include "Drawer/DrawModes.h"

namespace Drawer {

namespace {

constexpr double kSqrt2 = 1.4142135623730951;
}  // namespace

// Example: radius 10 and holeRatio 0.5 give h = 10.5 * 0.5 - 0.5 = 4.75, with innerStroke = h - w.
// strokeInnerReject is 0 when innerStroke is below half a pixel. Each cap scales alpha down for
// bands thinner than half a pixel, so r - h = 0.2 gives fillCap 0.4.
RingGeometry::RingGeometry(double radius, double holeRatio, double strokeWidth)
    : r(radius),
      h((radius + 0.5) * holeRatio - 0.5),
      w(strokeWidth),
      outerStroke(r + w),
      innerStroke(h - w),
      innerSquare((r - 0.5) / kSqrt2),
      holeOuter(h + 0.5),
      holeSquare((h - 0.5) / kSqrt2),
      fillReject(square(r + 0.5)),
      strokeInnerReject(innerStroke >= 0.5 ? square(innerStroke - 0.5) : 0.0),
      strokeOuterReject(square(outerStroke + 0.5)),
      fillCap(r > 0.001 ? std::clamp(2.0 * (r - h), 0.0, 1.0) : 0.0),
      strokeCap(w > 0.0 ? std::clamp(2.0 * (outerStroke - innerStroke), 0.0, 1.0) : 0.0),
      thin(r - h < 0.1) {}

CircleDrawer::CircleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                           PF_LayerDef* output, CircleDrawerParameters* params)
    : DrawerBase(in_data, suites, bpc, input, output, params),
      radius(params->size * 0.5),
      ring(radius, params->holeRatio, params->strokeWidth) {
    // Both colours take the block's opacity as their alpha, overwriting any alpha they carried.
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);

    // Every mode but fill extends the bound by the stroke width, which lies outside r.
    const double b = params->drawMode != kFillMode ? radius + params->strokeWidth : radius;
    // The extra half pixel covers the antialiased edge. Size 20 with stroke 3 in stroke mode gives
    // b = 13 and reach 13.5.
    const double reach = 0.5 + b;
    wipeFunc = wipeFor(params->wipe, placeWipeBox({Vector(-reach, -reach), Vector(reach, -reach),
                                                   Vector(reach, reach), Vector(-reach, reach)},
                                                  params->rotation, params->center, params->flipX, params->flipY));
    const Vector& c = params->center;
    area = pixelArea(c.x - b, c.y - b, c.x + b, c.y + b, output);
    // The whole-ring leaves are symmetric about the centre; the arc leaves need the side.
    cacheColumns(params->completion > kWholeTurn ? Offsets::Absolute : Offsets::Signed);
}

void CircleDrawer::cacheColumns(Offsets offsets) {
    const int columns = area.width();
    // Nothing is cached for an empty area.
    if (columns <= 0) return;
    params->columnOffsets.resize(static_cast<std::size_t>(columns));
    params->columnOffsetsSquared.resize(static_cast<std::size_t>(columns));
    for (int k = 0; k < columns; ++k) {
        // Index k stands for column area.left + k; fullRuns and withinReject index the cache with
        // x - area.left and rely on this.
        const double dx = (area.left + k) - params->center.x;
        const double offset = offsets == Offsets::Absolute ? std::fabs(dx) : dx;
        params->columnOffsets[k] = offset;
        params->columnOffsetsSquared[k] = offset * offset;
    }
}

namespace {

// The first index in [lo, hi) at which `holds` fails, for a test that holds up to some index and fails from it
// on; searched from `guess`, so a good guess costs two tests.
template <typename Test>
int firstFailing(int lo, int hi, double guess, Test holds) {
    // The guess is clamped into [lo, hi]. The first loop steps left while the previous index
    // fails, and the second steps right while the current one holds. Example: lo 0, hi 10, a test
    // holding up to 5, guess 7: i drops to 6, holds(5) stops it, holds(6) fails, and 6 is
    // returned.
    int i = static_cast<int>(std::clamp(guess, static_cast<double>(lo), static_cast<double>(hi)));
    while (i > lo && !holds(i - 1)) --i;
    while (i < hi && holds(i)) ++i;
    return i;
}

}  // namespace

std::array<CircleDrawer::ColumnRun, 2> CircleDrawer::fullRuns(double ady2, int left, int right) const {
    // For a row at squared vertical offset ady2, finds the columns lying wholly in the ring body:
    // at least half a pixel inside the outer edge and half a pixel outside the hole. The guesses
    // solve those bounds for x, and the tests then settle the exact columns.
    const double* dx2Of = params->columnOffsetsSquared.data();
    const auto distance = [&](int x) { return std::sqrt(dx2Of[x - area.left] + ady2); };
    const auto insideOuterEdge = [&](int x) { return ring.r - distance(x) >= 0.5; };
    const auto outsideHoleEdge = [&](int x) { return distance(x) - ring.h >= 0.5; };
    const double outerReach = std::sqrt(std::max(0.0, square(ring.r - 0.5) - ady2));
    const double holeReach = std::sqrt(std::max(0.0, square(ring.h + 0.5) - ady2));
    const double cx = params->center.x;

    // Right of the centre the distance grows with x, left of it with mid - 1 - i.
    const int mid = static_cast<int>(std::clamp(std::ceil(cx), static_cast<double>(left), static_cast<double>(right)));
    const int rightEnd = firstFailing(mid, right, std::ceil(cx + outerReach), insideOuterEdge);
    // rightBegin is the first column that lies outside the hole, found as the point where "not
    // outside the hole" first fails.
    const int rightBegin = firstFailing(mid, right, std::ceil(cx + holeReach),
                                        [&](int x) { return !outsideHoleEdge(x); });
    const auto leftX = [&](int i) { return mid - 1 - i; };
    const int leftCount = mid - left;
    // Left of mid the index i runs outward from mid - 1, so the same one-way search applies. Each
    // guess converts the geometric bound into that index.
    const int leftEnd = firstFailing(0, leftCount, mid - 1 - std::floor(cx - outerReach),
                                     [&](int i) { return insideOuterEdge(leftX(i)); });
    const int leftBegin = firstFailing(0, leftCount, mid - 1 - std::floor(cx - holeReach),
                                       [&](int i) { return !outsideHoleEdge(leftX(i)); });
    std::array<ColumnRun, 2> runs{};
    // Indices [leftBegin, leftEnd) are columns mid - 1 - leftBegin down to mid - leftEnd, which is
    // the half-open run written here. An empty side keeps its default value.
    if (leftBegin < leftEnd) runs[0] = {mid - leftEnd, mid - leftBegin};
    if (rightBegin < rightEnd) runs[1] = {rightBegin, rightEnd};
    return runs;
}

CircleDrawer::ColumnRun CircleDrawer::withinReject(double ady2, double reject, int left, int right) const {
    const double* dx2Of = params->columnOffsetsSquared.data();
    // Within means the squared distance does not exceed reject, so the run is one stretch about
    // the centre and both searches apply.
    const auto within = [&](int x) { return !(dx2Of[x - area.left] + ady2 > reject); };
    const double reach = std::sqrt(std::max(0.0, reject - ady2));
    const double cx = params->center.x;
    const int mid = static_cast<int>(std::clamp(std::ceil(cx), static_cast<double>(left), static_cast<double>(right)));
    const int end = firstFailing(mid, right, std::ceil(cx + reach), within);
    const int leftCount = firstFailing(0, mid - left, mid - 1 - std::floor(cx - reach),
                                       [&](int i) { return within(mid - 1 - i); });
    // leftCount columns to the left of mid and those from mid up to end make one half-open run.
    return {mid - leftCount, end};
}

PF_Err CircleDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                             PF_LayerDef* output, CircleDrawerParameters* params) {
    // This is the same test the constructor uses to choose absolute or signed column offsets:
    // whole turns take the full-ring leaves, and anything less takes the wiping arc leaves.
    const bool whole = params->completion > kWholeTurn;
    switch (params->drawMode) {
        case kFillMode:
            return whole ? drawShape<CircleFillDrawer>(in_data, suites, bpc, input, output, params)
                         : drawShape<CircleWipingFillDrawer>(in_data, suites, bpc, input, output, params);
        case kStrokeMode:
            return whole ? drawShape<CircleStrokeDrawer>(in_data, suites, bpc, input, output, params)
                         : drawShape<CircleWipingStrokeDrawer>(in_data, suites, bpc, input, output, params);
        case kFillStrokeMode:
            return whole ? drawShape<CircleFillStrokeDrawer>(in_data, suites, bpc, input, output, params)
                         : drawShape<CircleWipingFillStrokeDrawer>(in_data, suites, bpc, input, output, params);
        // An unknown draw mode draws nothing and reports no error.
        default:
            return PF_Err_NONE;
    }
}

}  // namespace Drawer

// Repeater Type "Path": copies at equal arc-length steps along a mask of the layer, the one in
// the "Repeater Path" slot or, with "All Paths", all masks joined in mask order, through the
// path transform. On an open mask the copies include both ends and "Offset X" slides them as on
// a line (the copy passing the end is not drawn); on a closed mask and over all masks it moves
// them round with wrap-around. Masks are checked out at every draw time.
#pragma once

#include <cstdint>

#include "Atom/LayoutMath.h"
#include "Atom/PathPlacement.h"
#include "Atom/RepeaterLayout.h"

namespace Common {

class PathLayout final : public PathFollowingLayout {
public:
    explicit PathLayout(const PF_InData* inData) : PathFollowingLayout(inData) {}

    int bind(int base, LayoutBinder& add) override;
    // Nothing without the mask (or any mask) or a segment on it; the mask's check-out and length errors.
    int prepare(double t, const StaticParameters& sp, LayoutCounts& counts) override;
    LayoutRow row(int r) const override { return singleRow(r); }
    LayoutCopy copy(const LayoutRow& row, int k) const override;
    double childTime(double t, const OrderPositions& order, double scatterTime) const override;

    int pathIndex = 0;  // 0-based "Repeater Path" slot
    bool allPaths = false;

private:
    int prepareOne(double t, const StaticParameters& sp, LayoutCounts& counts);
    int prepareAll(double t, const StaticParameters& sp, LayoutCounts& counts);

    int count_ = 0;
    Mask* mask_ = nullptr;          // one mask
    AllMasks* allMasks_ = nullptr;  // or all of them
    double length_ = 0.0;   // total, in the masks' units
    double spacing_ = 0.0;  // one mask: between copies
    double fraction_ = 0.0;  // one mask: slots slid
    std::int64_t shift_ = 0;  // open mask: identities gained by the slide (minus its floor)
};

}  // namespace Common

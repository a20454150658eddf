/*
 * Implements the Text Layer repeater layout. bind registers the slot, outline index and
 * all-outlines flag. prepare resolves the text layer, the outline and its length for the render,
 * and copy places copy k at an arc-length position along that outline. prepare must run before
 * copy, because copy reads text_, outline_, count_ and length_, which prepare stores. Every early
 * return leaves counts at its empty default.
 */
#include "Atom/TextLayerLayout.h"

namespace Common {

using namespace RepeaterGroup;

int TextLayerLayout::bind(int base, LayoutBinder& add) {
    return bindAround(base, add, [&] {
        int err = add(base + kTextLayer, textLayerIndex, slotIndex);
        if (err == 0) err = add(base + kOutlineIndex, outlineIndex, {});
        if (err == 0) err = add(base + kAllOutlines, allOutlines, {});
        return err;
    });
}

int TextLayerLayout::prepare(double, const StaticParameters& sp, LayoutCounts& counts) {
    counts = LayoutCounts{};
    // An index outside the slot list leaves text_ null, so prepare returns with empty counts
    // instead of reading out of range.
    const bool inSlots = textLayerIndex >= 0 && textLayerIndex < int(sp.textLayers.size());
    text_ = inSlots ? sp.textLayers[std::size_t(textLayerIndex)].get() : nullptr;
    count_ = copyCount(numberX);
    if (!text_ || !text_->isValid() || count_ < 1) {
        return 0;
    }
    int outlines = 0;
    int err = text_->getOutlineNum(&outlines);
    if (err != 0 || outlines < 1) {
        return err;
    }
    // Keeps outline_ within the layer's count, so the outline length and point lookups always name
    // an existing outline.
    outline_ = wrapIndex(outlineIndex, outlines);
    err = allOutlines ? text_->getTotalLength(&length_) : text_->getOutlineLength(outline_, &length_);
    if (err != 0) {
        return err;
    }
    placement_ = PathPlacement(math_, pathTransform, center, sp);
    counts = LayoutCounts{count_, count_, 1, 1, count_};
    return 0;
}

LayoutCopy TextLayerLayout::copy(const LayoutRow&, int k) const {
    LayoutCopy c = rowCopy(k, k, k, count_, count_);
    // For 4 copies, offsetX 0.25 and length 200, copy 1 lands at (1/4 + 0.25) × 200 = 100.
    const double along = (double(k) / count_ + offsetX) * length_;
    Orvane::PathPoint point{};
    const int status = allOutlines ? text_->getPathPoint(along, true, &point)
                                   : text_->getPathPoint(outline_, along, true, &point);
    placeOnPath(math_, status, point, c);
    return c;
}

double TextLayerLayout::childTime(double t, const OrderPositions& order, double scatterTime) const {
    return delayedTime(t, order.main, delay, order.x, delayX) - scatterTime;
}

}  // namespace Common

/*
 * Puts every mask of one layer behind a single path, measured as one length across the masks in
 * index order. create makes the object only when the layer has masks, and init turns the mask IDs
 * into Mask objects once. update refreshes each mask at a grid time and rebuilds the running
 * length table that the length and point queries read, so those queries return data only after an
 * update.
 */
#include "OrvaneAllMasks.h"

#include <algorithm>

#include "OrvanePathLength.h"
#include "aegp_layer_mask_suite.h"

namespace Common {

PF_Err AllMasks::create(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer,
                        std::unique_ptr<AllMasks>& out) {
    A_long count = 0;
    const PF_Err err = suites.LayerMaskSuite6()->AEGP_GetLayerNumMasks(layer, &count);
    // With no masks, or when the count call fails, out is left as it was and only the error is
    // returned.
    if (count > 0) out = std::make_unique<AllMasks>(pluginId, in_data, suites, layer);
    return err;
}

AllMasks::AllMasks(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer)
    : pluginId_(pluginId), in_data_(in_data), suites_(suites), layer_(layer) {}

PF_Err AllMasks::init() {
    if (initialised_) return PF_Err_NONE;
    masks_.clear();  // a failed earlier attempt may have made some
    const AEGP_LayerMaskSuite6* maskSuite = suites_.LayerMaskSuite6();
    A_long count = 0;
    PF_Err err = maskSuite->AEGP_GetLayerNumMasks(layer_, &count);
    if (err) return err;
    maskCount_ = static_cast<int>(count);
    std::vector<AEGP_MaskIDVal> ids;
    for (A_long i = 0; i < count; ++i) {
        AEGP_MaskRefH mask = nullptr;
        AEGP_MaskIDVal id = 0;
        err = maskSuite->AEGP_GetLayerMaskByIndex(layer_, i, &mask);
        if (!err) err = maskSuite->AEGP_GetMaskID(mask, &id);
        // Each mask reference is disposed even when the ID call failed; a dispose error is
        // reported only if nothing failed before it.
        if (mask) {
            const PF_Err disposed = maskSuite->AEGP_DisposeMask(mask);
            if (!err) err = disposed;
        }
        if (err) return err;
        ids.push_back(id);
    }
    for (int j = 0; j < maskCount_; ++j) {
        auto mask = std::make_unique<Mask>(pluginId_, in_data_, suites_, ids[static_cast<std::size_t>(j)]);
        // A failed Mask init returns with initialised_ still false, so the next call starts over.
        if (PF_Err maskErr = mask->init(j)) return maskErr;
        masks_.push_back(std::move(mask));
    }
    initialised_ = true;
    return PF_Err_NONE;
}

PF_Err AllMasks::update(double time) {
    PF_Err err = init();
    const double grid = Mask::gridTime(time);
    // When the grid time matches the last successful update, the table stays and only init's error
    // is returned.
    if (grid == lastTime_) return err;
    cumulativeLengths_.clear();
    double sum = 0.0;
    for (auto& mask : masks_) {
        double length = 0.0;
        if (!err) err = mask->update(grid);
        if (!err) err = mask->getTotalLength(&length);
        // After a failure the sum stops growing, but each mask still gets an entry. Lengths 10, 0
        // and 5 give {10, 10, 15}.
        sum += err ? 0.0 : length;
        cumulativeLengths_.push_back(sum);
    }
    // lastTime_ moves only on success, so a failed update is redone at the next call.
    if (!err) lastTime_ = grid;
    return err;
}

PF_Err AllMasks::getMaskNum(int* count) const {
    *count = maskCount_;
    return PF_Err_NONE;
}

PF_Err AllMasks::getMaskLength(int mask, double* length) const {
    *length = 0.0;
    if (mask < 0 || mask >= static_cast<int>(cumulativeLengths_.size())) return PF_Err_INVALID_INDEX;
    *length = pieceLength(cumulativeLengths_, mask);
    return PF_Err_NONE;
}

PF_Err AllMasks::getTotalLength(double* length) const {
    *length = totalLength(cumulativeLengths_);
    return PF_Err_NONE;
}

bool AllMasks::empty() const {
    return std::all_of(masks_.begin(), masks_.end(), [](const std::unique_ptr<Mask>& mask) { return mask->empty(); });
}

PF_Err AllMasks::getPathPoint(int mask, double length, bool wrap, Orvane::PathPoint* point) {
    if (mask < 0 || mask >= static_cast<int>(masks_.size())) return PF_Err_INVALID_INDEX;
    return masks_[static_cast<std::size_t>(mask)]->getPathPoint(length, wrap, point);
}

PF_Err AllMasks::getPathPoint(double s, bool wrap, Orvane::PathPoint* point) {
    // Passing this check means some mask is non-empty, which is what stops the downward search
    // below.
    if (cumulativeLengths_.empty() || empty()) return PF_Err_BAD_CALLBACK_PARAM;
    const double total = totalLength(cumulativeLengths_);
    s = wrap ? wrapLength(s, total) : clampLength(s, total);
    // A mask without a segment has length 0 and no point: the length goes on to the next mask
    // that has one (an empty mask is found first only at the start), or back to the end of the
    // last one (where rounding carries it past the table).
    int piece = locatePiece(cumulativeLengths_, s).piece;
    const auto emptyAt = [this](int k) { return masks_[static_cast<std::size_t>(k)]->empty(); };
    const int last = static_cast<int>(masks_.size()) - 1;
    while (piece < last && emptyAt(piece)) ++piece;
    while (emptyAt(piece)) --piece;
    // before is the summed length of the earlier masks. With {10, 10, 15}, piece 2 and s = 12, the
    // mask is asked for length 2. s was already wrapped or clamped, hence wrap is false.
    const double before = piece == 0 ? 0.0 : cumulativeLengths_[static_cast<std::size_t>(piece) - 1];
    return masks_[static_cast<std::size_t>(piece)]->getPathPoint(s - before, false, point);
}

}  // namespace Common

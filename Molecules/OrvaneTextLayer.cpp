/*
 * Fetches a text layer's outlines at a composition time and measures them along their length.
 * TextLayer owns the host's outlines handle and wraps each indexed path in an Outline. Each
 * Outline owns its segments' length preparations and frees them before the paths are disposed.
 * Lengths are measured lazily on the first length or point query, building cumulative lengths per
 * outline and per segment. A distance is located first in an outline and then in a segment, and
 * the host evaluates the point and tangent there. init must run before any query.
 */
#include "OrvaneTextLayer.h"

#include "OrvanePathLength.h"
#include "aegp_layer_suite.h"
#include "aegp_text_layer_suite.h"

namespace Common {

TextLayer::Outline::Outline(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_PathOutlinePtr path)
    : in_data_(in_data), suites_(suites), path_(path) {}

TextLayer::Outline::~Outline() {
    // A preparation left null by a failed or skipped prepare is not cleaned.
    for (std::size_t i = 0; i < preparations_.size(); ++i) {
        if (!preparations_[i]) continue;
        suites_.PathDataSuite1()->PF_PathCleanupSegLength(in_data_->effect_ref, path_, static_cast<A_long>(i),
                                                          &preparations_[i]);
    }
}

PF_Err TextLayer::Outline::init() {
    const PF_PathDataSuite1* data = suites_.PathDataSuite1();
    A_long count = 0;
    PF_Err err = data->PF_PathNumSegments(in_data_->effect_ref, path_, &count);
    // A failed count leaves zero segments, and the loops below then do nothing.
    segmentCount_ = err ? 0 : static_cast<int>(count);
    for (int i = 0; i < segmentCount_; ++i) {
        PF_PathSegPrepPtr prep = nullptr;
        // After a failure the remaining segments get null preparations, so there is still one
        // entry per segment.
        if (!err) err = data->PF_PathPrepareSegLength(in_data_->effect_ref, path_, i, kLengthFrequency, &prep);
        preparations_.push_back(prep);
    }
    double sum = 0.0;
    for (int i = 0; i < segmentCount_; ++i) {
        PF_FpLong length = 0.0;
        if (!err) {
            err = data->PF_PathGetSegLength(in_data_->effect_ref, path_, i, &preparations_[static_cast<std::size_t>(i)],
                                            &length);
        }
        // Failed lengths add zero but still append, so the list keeps one entry per segment:
        // lengths 3 then a failure give [3, 3].
        sum += err ? 0.0 : length;
        cumulativeLengths_.push_back(sum);
    }
    return err;
}

PF_Err TextLayer::Outline::getTotalLength(double* length) const {
    *length = totalLength(cumulativeLengths_);
    return PF_Err_NONE;
}

PF_Err TextLayer::Outline::getPathPoint(double s, bool wrap, Orvane::PathPoint* point) {
    // With no segments there is nothing to locate.
    if (cumulativeLengths_.empty()) return PF_Err_BAD_CALLBACK_PARAM;
    const double total = totalLength(cumulativeLengths_);
    // The distance is wrapped or clamped as asked, then locatePiece picks the segment and the
    // distance within it.
    const PiecePosition at = locatePiece(cumulativeLengths_, wrap ? wrapLength(s, total) : clampLength(s, total));
    PF_FpLong x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
    const PF_Err err = suites_.PathDataSuite1()->PF_PathEvalSegLengthDeriv1(
        in_data_->effect_ref, path_, &preparations_[static_cast<std::size_t>(at.piece)], at.piece, at.local, &x, &y,
        &dx, &dy);
    *point = {x, y, dx, dy};
    return err;
}

TextLayer::TextLayer(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer)
    : pluginId_(pluginId), in_data_(in_data), suites_(suites), layer_(layer) {}

TextLayer::~TextLayer() { dispose(); }

PF_Err TextLayer::init(A_Time compTime) {
    // Rebinding releases the outlines held before.
    if (PF_Err err = dispose()) return err;
    A_Time layerTime{};
    // The host returns outlines in layer time, so the comp time is converted first.
    PF_Err err = suites_.LayerSuite13()->AEGP_ConvertCompToLayerTime(layer_, &compTime, &layerTime);
    if (!err) err = suites_.TextLayerSuite1()->AEGP_GetNewTextOutlines(layer_, &layerTime, &outlines_);
    if (!outlines_) return err;
    // With a handle but an error, the handle is kept so dispose still releases it.
    outlineCount_ = 0;
    if (err) return err;
    A_long count = 0;
    err = suites_.TextLayerSuite1()->AEGP_GetNumTextOutlines(outlines_, &count);
    outlineCount_ = err ? 0 : static_cast<int>(count);
    // Stops at the first failure, so only the outlines before it get objects.
    for (int i = 0; i < outlineCount_ && !err; ++i) {
        PF_PathOutlinePtr path = nullptr;
        err = suites_.TextLayerSuite1()->AEGP_GetIndexedTextOutline(outlines_, i, &path);
        if (!err) outlineObjects_.push_back(std::make_unique<Outline>(in_data_, suites_, path));
    }
    return err;
}

PF_Err TextLayer::dispose() {
    if (!outlines_) return PF_Err_NONE;
    outlineObjects_.clear();  // their preparations go before the paths they measure
    const PF_Err err = suites_.TextLayerSuite1()->AEGP_DisposeTextOutlines(outlines_);
    outlines_ = nullptr;
    // Cleared so the next query measures the new outlines.
    measured_ = false;
    outlineCount_ = 0;
    cumulativeLengths_.clear();
    return err;
}

PF_Err TextLayer::getOutlineNum(int* count) const {
    *count = outlineCount_;
    return PF_Err_NONE;
}

PF_Err TextLayer::initOutlines() {
    PF_Err err = PF_Err_NONE;
    double sum = 0.0;
    for (auto& outline : outlineObjects_) {
        double length = 0.0;
        // After a failure later outlines add zero but still get an entry; measured_ is set even
        // then, so measuring is not repeated.
        if (!err) err = outline->init();
        if (!err) outline->getTotalLength(&length);
        sum += err ? 0.0 : length;
        cumulativeLengths_.push_back(sum);
    }
    measured_ = true;
    return err;
}

PF_Err TextLayer::measured() { return measured_ ? PF_Err_NONE : initOutlines(); }

PF_Err TextLayer::getOutlineLength(int outline, double* length) {
    *length = 0.0;
    const PF_Err err = measured();
    // An out-of-range index reports the measuring error if there was one, otherwise INVALID_INDEX,
    // with the length left at zero.
    if (outline < 0 || outline >= static_cast<int>(cumulativeLengths_.size())) return err ? err : PF_Err_INVALID_INDEX;
    *length = pieceLength(cumulativeLengths_, outline);
    return err;
}

PF_Err TextLayer::getTotalLength(double* length) {
    // Written even if measuring failed, from whatever entries were appended.
    const PF_Err err = measured();
    *length = totalLength(cumulativeLengths_);
    return err;
}

PF_Err TextLayer::getPathPoint(int outline, double s, bool wrap, Orvane::PathPoint* point) {
    if (PF_Err err = measured()) return err;
    // Checked against the objects rather than outlineCount_.
    if (outline < 0 || outline >= static_cast<int>(outlineObjects_.size())) return PF_Err_INVALID_INDEX;
    return outlineObjects_[static_cast<std::size_t>(outline)]->getPathPoint(s, wrap, point);
}

PF_Err TextLayer::getPathPoint(double s, bool wrap, Orvane::PathPoint* point) {
    if (PF_Err err = measured()) return err;
    // Checked after measuring, since the whole-text list only exists once measured.
    if (cumulativeLengths_.empty()) return PF_Err_BAD_CALLBACK_PARAM;
    const double total = totalLength(cumulativeLengths_);
    const PiecePosition at = locatePiece(cumulativeLengths_, wrap ? wrapLength(s, total) : clampLength(s, total));
    // The local distance is already inside that outline, so it is passed unwrapped.
    return outlineObjects_[static_cast<std::size_t>(at.piece)]->getPathPoint(at.local, false, point);
}

}  // namespace Common

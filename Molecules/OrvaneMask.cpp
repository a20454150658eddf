/*
 * Wraps one mask outline of the effect's layer for measuring and sampling. create finds the mask's
 * index, and init reads once whether the outline is keyframed. checkOutPath then holds the host
 * path for the current grid time and prepares every segment for length queries. checkInPath
 * releases those preparations and the path; it runs before each new checkout and at destruction.
 * Segment lengths are summed lazily into a cumulative list that getPathPoint searches, and
 * evaluated points are divided by the downsample factors.
 */
#include "OrvaneMask.h"

#include <cmath>

#include "OrvanePathLength.h"
#include "OrvaneTime.h"
#include "aegp_layer_mask_suite.h"
#include "aegp_pf_interface_suite.h"
#include "orvane/mask/mask_utility.h"
#include "orvane/utility/first_error.h"

namespace Common {

namespace {

// A downsample factor that cannot divide (zero, negative or a zero denominator)
// counts as 1.
double downsampleFactor(const PF_RationalScale& scale) {
    // Example: a scale of 1/2 gives 0.5, so a host coordinate of 100 becomes 200 full-size pixels.
    const double factor = scale.den == 0 ? 0.0 : double(scale.num) / double(scale.den);
    return factor > 0.0 && std::isfinite(factor) ? factor : 1.0;
}

}  // namespace

double Mask::gridTime(double t) {
    if (!Time::gridUsable()) return t;
    const double resolution = Time::TIME_RESOLUTION;
    // Example with R = 1/30: t = 0.05 gives step 1 and grid time 1/30.
    double step = std::floor(t / resolution);
    // t / R can round across a whole number (31 x (1/30) / (1/30) < 31): keep the
    // step whose grid time is the last one not after t, so a grid time maps to itself.
    if (step * resolution > t) {
        step -= 1.0;
    } else if ((step + 1.0) * resolution <= t) {
        step += 1.0;
    }
    return step * resolution;
}

PF_Err Mask::create(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, unsigned pathId,
                    std::unique_ptr<Mask>& out) {
    int index = -1;
    const PF_Err err = Orvane::getMaskIndex(in_data, suites, pathId, &index);
    // A negative index means no mask has that path identifier, and out is left untouched.
    if (err || index < 0) return err;
    // out is replaced before init, so it holds the new mask even when init then fails.
    out = std::make_unique<Mask>(pluginId, in_data, suites, pathId);
    return out->init(index);
}

Mask::Mask(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, unsigned pathId)
    : pluginId_(pluginId),
      in_data_(in_data),
      suites_(suites),
      downsampleX_(downsampleFactor(in_data->downsample_x)),
      downsampleY_(downsampleFactor(in_data->downsample_y)),
      pathId_(pathId) {}

// Releases any held path; its error has nowhere to go and is dropped.
Mask::~Mask() { checkInPath(); }

PF_Err Mask::init(int maskIndex) {
    AEGP_LayerH layer = nullptr;
    AEGP_MaskRefH mask = nullptr;
    AEGP_StreamRefH stream = nullptr;
    A_Boolean varying = false;
    PF_Err err = suites_.PFInterfaceSuite1()->AEGP_GetEffectLayer(in_data_->effect_ref, &layer);
    if (!err) err = suites_.LayerMaskSuite6()->AEGP_GetLayerMaskByIndex(layer, maskIndex, &mask);
    if (!err) err = suites_.StreamSuite9()->AEGP_GetNewMaskStream(pluginId_, mask, AEGP_MaskStream_OUTLINE, &stream);
    if (!err) err = suites_.StreamSuite9()->AEGP_IsStreamTimevarying(stream, &varying);
    // A failure anywhere above counts as a constant outline, so only one checkout is made.
    constant_ = err || !varying;
    // The stream and the mask are disposed on every path, and the first error met is kept.
    if (stream) err = Orvane::firstError(err, suites_.StreamSuite9()->AEGP_DisposeStream(stream));
    if (mask) err = Orvane::firstError(err, suites_.LayerMaskSuite6()->AEGP_DisposeMask(mask));
    return err;
}

PF_Err Mask::checkOutPath(double time) {
    const double grid = gridTime(time);
    // A held path is reused for any time when the outline is constant, and otherwise only within
    // the same grid step.
    if (path_ && (constant_ || grid == lastTime_)) return PF_Err_NONE;
    // The previous path and its preparations go back to the host before a new checkout.
    PF_Err err = checkInPath();
    if (!err) {
        const A_Time at = Time::toHostTime(grid);
        err = suites_.PathQuerySuite1()->PF_CheckoutPath(in_data_->effect_ref, pathId_, at.value, in_data_->time_step,
                                                         at.scale, &path_);
    }
    if (!err) {
        A_long count = 0;
        PF_Boolean open = false;
        err = suites_.PathDataSuite1()->PF_PathNumSegments(in_data_->effect_ref, path_, &count);
        if (!err) err = suites_.PathDataSuite1()->PF_PathIsOpen(in_data_->effect_ref, path_, &open);
        segmentCount_ = err ? 0 : static_cast<int>(count);
        open_ = open != 0;
    }
    for (int i = 0; i < segmentCount_; ++i) {
        PF_PathSegPrepPtr prep = nullptr;
        if (!err) {
            err = suites_.PathDataSuite1()->PF_PathPrepareSegLength(in_data_->effect_ref, path_, i, kLengthFrequency,
                                                                    &prep);
        }
        // Pushed even when preparation failed, as null, so entry i stays with segment i;
        // checkInPath skips the nulls.
        preparations_.push_back(prep);
    }
    // Recorded on failure too, so the reuse test above compares against this step.
    lastTime_ = grid;
    return err;
}

PF_Err Mask::checkInPath() {
    if (!path_) return PF_Err_NONE;
    const PF_PathDataSuite1* data = suites_.PathDataSuite1();
    PF_Err err = PF_Err_NONE;
    for (std::size_t i = 0; i < preparations_.size(); ++i) {
        if (!preparations_[i]) continue;
        const auto segment = static_cast<A_long>(i);
        // Every prepared segment is cleaned up even after a failure, and the first error is kept.
        err = Orvane::firstError(
            err, data->PF_PathCleanupSegLength(in_data_->effect_ref, path_, segment, &preparations_[i]));
    }
    const PF_Err checkedIn = suites_.PathQuerySuite1()->PF_CheckinPath(in_data_->effect_ref, pathId_, false, path_);
    err = Orvane::firstError(err, checkedIn);
    path_ = nullptr;
    segmentCount_ = 0;
    open_ = false;
    preparations_.clear();
    // Cleared so that lengths are summed again for the next path.
    cumulativeLengths_.clear();
    return err;
}

PF_Err Mask::isOpen(bool* open) const {
    *open = open_;
    return PF_Err_NONE;
}

PF_Err Mask::getSegmentNum(int* count) const {
    *count = segmentCount_;
    return PF_Err_NONE;
}

PF_Err Mask::calculateLength() {
    // The cumulative list doubles as a cache. It is empty only before the first sum for a path, or
    // when the path has no segments.
    if (!cumulativeLengths_.empty()) return PF_Err_NONE;
    PF_Err err = PF_Err_NONE;
    double sum = 0.0;
    for (int i = 0; i < segmentCount_; ++i) {
        PF_FpLong length = 0.0;
        if (!err) {
            err = suites_.PathDataSuite1()->PF_PathGetSegLength(in_data_->effect_ref, path_, i,
                                                                &preparations_[static_cast<std::size_t>(i)], &length);
        }
        // After a failure, the remaining segments add 0, so the list still has one entry per
        // segment. For example, lengths 3 and 4 give {3, 7}.
        sum += err ? 0.0 : length;
        cumulativeLengths_.push_back(sum);
    }
    return err;
}

PF_Err Mask::getSegmentLength(int segment, double* length) {
    *length = 0.0;
    const PF_Err err = calculateLength();
    // A length failure is reported ahead of a bad index.
    if (segment < 0 || segment >= static_cast<int>(cumulativeLengths_.size())) return err ? err : PF_Err_INVALID_INDEX;
    *length = pieceLength(cumulativeLengths_, segment);
    return err;
}

PF_Err Mask::getTotalLength(double* length) {
    const PF_Err err = calculateLength();
    *length = totalLength(cumulativeLengths_);
    return err;
}

PF_Err Mask::evaluate(int segment, double local, Orvane::PathPoint* point) {
    PF_FpLong x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
    // Uses the segment's own preparation, so checkOutPath must have run for the held path.
    const PF_Err err = suites_.PathDataSuite1()->PF_PathEvalSegLengthDeriv1(
        in_data_->effect_ref, path_, &preparations_[static_cast<std::size_t>(segment)], segment, local, &x, &y, &dx,
        &dy);
    *point = {x / downsampleX_, y / downsampleY_, dx / downsampleX_, dy / downsampleY_};
    return err;
}

PF_Err Mask::getPathPoint(double s, bool wrap, Orvane::PathPoint* point) {
    if (PF_Err err = calculateLength()) return err;
    // Checked after calculateLength, which has nothing to sum without segments and then returns no
    // error.
    if (!path_ || segmentCount_ == 0) return PF_Err_BAD_CALLBACK_PARAM;
    const double total = totalLength(cumulativeLengths_);
    if (wrap && !open_) {
        // A closed path wraps over exactly its total length, where the end meets the start.
        const PiecePosition at = locatePiece(cumulativeLengths_, wrapLength(s, total));
        return evaluate(at.piece, at.local, point);
    }
    // An open path wraps over a period slightly longer than its total, which keeps its end among
    // the reachable lengths.
    if (wrap) s = wrapLength(s, total + 0.000001);
    // NaN and negative lengths clamp to the start of the first segment.
    if (std::isnan(s) || s < 0.0) return evaluate(0, 0.0, point);
    // Lengths at or past the total clamp to the end of the last segment.
    if (s >= total) return evaluate(segmentCount_ - 1, pieceLength(cumulativeLengths_, segmentCount_ - 1), point);
    const PiecePosition at = locatePiece(cumulativeLengths_, s);
    return evaluate(at.piece, at.local, point);
}

PF_Err Mask::getVertex(int vertexIndex, Orvane::PathVertex* vertex) {
    if (!path_) return PF_Err_BAD_CALLBACK_PARAM;
    PF_PathVertex v{};
    const PF_Err err = suites_.PathDataSuite1()->PF_PathVertexInfo(in_data_->effect_ref, path_, vertexIndex, &v);
    *vertex = {v.x / downsampleX_,        v.y / downsampleY_,        v.tan_in_x / downsampleX_,
               v.tan_in_y / downsampleY_, v.tan_out_x / downsampleX_, v.tan_out_y / downsampleY_};
    return err;
}

}  // namespace Common

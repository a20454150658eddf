// "PF Path Query Suite" 1 and "PF Path Data Suite" 1: the masks of the command's
// layer checked out at a time (every check-out logged in PathServices), and
// measuring any live path by arc length (sim/bezier_length.h), each segment's measure
// made once per live path and frequency (PathServices). Checked-out paths
// are scaled by the command's downsample factors. Every call counts under its name
// in Faults; bad arguments answer PF_Err_BAD_CALLBACK_PARAM.
#include <cmath>

#include "sim/command_scope.h"
#include "sim/host.h"
#include "sim/internal/streams.h"
#include "sim/internal/suites.h"

namespace Sim {

namespace {

// The frequency used when a length call is passed no preparation.
constexpr A_long kDefaultFrequency = 100;

// The active host, then PF_Err_BAD_CALLBACK_PARAM when the call's required
// arguments are missing, else the injected error.
PF_Err begin(Host** host, const char* call, bool argumentsPresent) {
    *host = Host::active();
    // A missing output is reported before any injected error is considered.
    if (!*host || !argumentsPresent) return PF_Err_BAD_CALLBACK_PARAM;
    return injected(**host, call);
}

const Layer* commandLayer(PF_ProgPtr effectRef) {
    CommandScope* scope = CommandScope::of(effectRef);
    return scope ? scope->setup().layer : nullptr;
}

// A zero denominator means no scaling; a scale of 1/2 gives 0.5.
double factor(const PF_RationalScale& scale) { return scale.den == 0 ? 1.0 : double(scale.num) / double(scale.den); }

PF_Err numPaths(PF_ProgPtr effectRef, A_long* countPL) {
    Host* host;
    // Outputs are cleared before any check, so a failed call never leaves them stale; the other
    // calls do the same.
    if (countPL) *countPL = 0;
    if (PF_Err err = begin(&host, "PF_NumPaths", countPL != nullptr)) return err;
    const Layer* layer = commandLayer(effectRef);
    *countPL = layer ? static_cast<A_long>(layer->masks.size()) : 0;
    return PF_Err_NONE;
}

PF_Err pathInfo(PF_ProgPtr effectRef, A_long index, PF_PathID* idP) {
    Host* host;
    if (idP) *idP = 0;
    if (PF_Err err = begin(&host, "PF_PathInfo", idP != nullptr)) return err;
    const Layer* layer = commandLayer(effectRef);
    // An index outside the layer's masks is an error here, although numPaths reports 0 when there
    // is no layer.
    if (!layer || index < 0 || index >= static_cast<A_long>(layer->masks.size())) return PF_Err_BAD_CALLBACK_PARAM;
    *idP = layer->masks[static_cast<std::size_t>(index)].id;
    return PF_Err_NONE;
}

PF_Err checkoutPath(PF_ProgPtr effectRef, PF_PathID id, A_long time, A_long step, A_u_long scale,
                    PF_PathOutlinePtr* pathPP) {
    Host* host;
    if (pathPP) *pathPP = nullptr;
    // Unlike the other calls, this one carries on after an error while a host exists, so every
    // attempted check-out, failed or not, reaches the log.
    PF_Err err = begin(&host, "PF_CheckoutPath", pathPP != nullptr);
    if (!host) return err;
    CommandScope* scope = CommandScope::of(effectRef);
    const Layer* layer = scope ? scope->setup().layer : nullptr;
    const Mask* mask = layer ? findMask(*layer, id) : nullptr;
    // A scale of 0 would divide by zero below. As an example, time 30 over scale 60 evaluates the
    // mask at 0.5.
    if (!err && (!mask || scale == 0)) err = PF_Err_BAD_CALLBACK_PARAM;
    BezierPath path;
    if (!err) {
        // Reaching this line means a mask was found, so scope cannot be null here.
        const PF_InData* in = scope->inData();
        // Positions are scaled to the command's resolution; a downsample of 1/2 in x halves every
        // x coordinate.
        path = mask->at(double(time) / double(scale)).scaled(factor(in->downsample_x), factor(in->downsample_y));
    }
    // On error an empty path is passed with the error in the record, so the attempt is logged and
    // out comes back null.
    PF_PathOutlinePtr out = host->paths().checkOut({id, time, step, scale, err}, std::move(path));
    if (pathPP) *pathPP = out;
    return err;
}

// The effect reference and the changed flag are ignored; only the identifier and the pointer must
// match a live check-out.
PF_Err checkinPath(PF_ProgPtr, PF_PathID id, PF_Boolean, PF_PathOutlinePtr path) {
    Host* host;
    if (PF_Err err = begin(&host, "PF_CheckinPath", true)) return err;
    if (!host->paths().checkIn(id, path)) {
        complain(*host, "PF_CheckinPath of a path that is not checked out under identifier " + std::to_string(id));
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    return PF_Err_NONE;
}

// The live path behind p, for a call with its required output present.
PF_Err livePath(Host** host, const char* call, PF_PathOutlinePtr p, bool outputPresent,
                std::shared_ptr<const BezierPath>* path) {
    if (PF_Err err = begin(host, call, outputPresent)) return err;
    *path = (*host)->paths().path(p);
    // A pointer that was checked in, disposed or never issued has no live path and is rejected.
    return *path ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err pathIsOpen(PF_ProgPtr, PF_PathOutlinePtr p, PF_Boolean* openPB) {
    Host* host;
    std::shared_ptr<const BezierPath> path;
    if (openPB) *openPB = false;
    if (PF_Err err = livePath(&host, "PF_PathIsOpen", p, openPB != nullptr, &path)) return err;
    *openPB = !path->closed;
    return PF_Err_NONE;
}

PF_Err pathNumSegments(PF_ProgPtr, PF_PathOutlinePtr p, A_long* countPL) {
    Host* host;
    std::shared_ptr<const BezierPath> path;
    if (countPL) *countPL = 0;
    if (PF_Err err = livePath(&host, "PF_PathNumSegments", p, countPL != nullptr, &path)) return err;
    *countPL = path->segmentCount();
    return PF_Err_NONE;
}

PF_Err pathVertexInfo(PF_ProgPtr, PF_PathOutlinePtr p, A_long which, PF_PathVertex* vertexP) {
    Host* host;
    std::shared_ptr<const BezierPath> path;
    if (vertexP) *vertexP = {};
    if (PF_Err err = livePath(&host, "PF_PathVertexInfo", p, vertexP != nullptr, &path)) return err;
    // Vertices are counted separately from segments, so the index is checked against the vertex
    // list.
    if (which < 0 || which >= static_cast<A_long>(path->vertices.size())) return PF_Err_BAD_CALLBACK_PARAM;
    const BezierVertex& v = path->vertices[static_cast<std::size_t>(which)];
    *vertexP = {v.x, v.y, v.inX, v.inY, v.outX, v.outY};
    return PF_Err_NONE;
}

PF_Err pathPrepareSegLength(PF_ProgPtr, PF_PathOutlinePtr p, A_long segment, A_long frequency,
                            PF_PathSegPrepPtr* prepPP) {
    Host* host;
    if (prepPP) *prepPP = nullptr;
    if (PF_Err err = begin(&host, "PF_PathPrepareSegLength", prepPP != nullptr)) return err;
    std::shared_ptr<const SegmentMeasure> measure = host->paths().measure(p, segment, frequency);
    // measure() returns null for a path that is not live and for a segment out of range.
    if (!measure) return PF_Err_BAD_CALLBACK_PARAM;
    *prepPP = host->paths().newPrep({p, segment, frequency, std::move(measure)});
    return PF_Err_NONE;
}

// The measure of a segment of a live path: its preparation when one is passed (it must be
// of that segment of that path), else the one at the default frequency.
PF_Err measureOf(Host& host, PF_PathOutlinePtr p, A_long segment, PF_PathSegPrepPtr* prepP0,
                 std::shared_ptr<const SegmentMeasure>* measure) {
    // A null pointer and a pointer to a null preparation both mean that no preparation was given.
    if (!prepP0 || !*prepP0) {
        *measure = host.paths().measure(p, segment, kDefaultFrequency);
        return *measure ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM;
    }
    std::optional<SegmentPrep> prep = host.paths().prep(*prepP0);
    // A preparation made for another path or segment is refused rather than used to measure the
    // wrong curve.
    if (!prep || prep->path != p || prep->segment != segment) return PF_Err_BAD_CALLBACK_PARAM;
    *measure = std::move(prep->measure);
    return PF_Err_NONE;
}

PF_Err pathGetSegLength(PF_ProgPtr, PF_PathOutlinePtr p, A_long segment, PF_PathSegPrepPtr* prepP0,
                        PF_FpLong* lengthPF) {
    Host* host;
    std::shared_ptr<const SegmentMeasure> measure;
    if (lengthPF) *lengthPF = 0.0;
    if (PF_Err err = begin(&host, "PF_PathGetSegLength", lengthPF != nullptr)) return err;
    if (PF_Err err = measureOf(*host, p, segment, prepP0, &measure)) return err;
    *lengthPF = measure->length();
    return PF_Err_NONE;
}

PF_Err pathEvalSegLengthDeriv1(PF_ProgPtr, PF_PathOutlinePtr p, PF_PathSegPrepPtr* prepP0, A_long segment,
                               PF_FpLong length, PF_FpLong* xPF, PF_FpLong* yPF, PF_FpLong* dxPF, PF_FpLong* dyPF) {
    Host* host;
    std::shared_ptr<const SegmentMeasure> measure;
    const bool outputs = xPF && yPF && dxPF && dyPF;
    if (outputs) *xPF = *yPF = *dxPF = *dyPF = 0.0;
    if (PF_Err err = begin(&host, "PF_PathEvalSegLengthDeriv1", outputs)) return err;
    if (PF_Err err = measureOf(*host, p, segment, prepP0, &measure)) return err;
    // at() gives the point and its first derivative at the given arc length along the segment.
    const SegmentPoint point = measure->at(length);
    *xPF = point.x;
    *yPF = point.y;
    *dxPF = point.dx;
    *dyPF = point.dy;
    return PF_Err_NONE;
}

PF_Err pathCleanupSegLength(PF_ProgPtr, PF_PathOutlinePtr, A_long, PF_PathSegPrepPtr* prepP) {
    Host* host;
    if (PF_Err err = begin(&host, "PF_PathCleanupSegLength", prepP != nullptr)) return err;
    // Cleaning up twice, or cleaning up an unknown handle, is reported and fails. Only success
    // clears the caller's handle.
    if (!host->paths().disposePrep(*prepP)) {
        complain(*host, "PF_PathCleanupSegLength of a preparation that is not live");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    *prepP = nullptr;
    return PF_Err_NONE;
}

// The initialiser order follows the suite structs' field order, which is what puts each function
// in its slot.
const PF_PathQuerySuite1 kPathQuerySuite = {numPaths, pathInfo, checkoutPath, checkinPath};
const PF_PathDataSuite1 kPathDataSuite = {pathIsOpen,           pathNumSegments,        pathVertexInfo,
                                          pathPrepareSegLength, pathGetSegLength,       pathEvalSegLengthDeriv1,
                                          pathCleanupSegLength};

}  // namespace

// Registers both suites, at version 1 only.
void addPathSuites(SuiteRegistry& registry) {
    registry.add(kPFPathQuerySuite, kPFPathQuerySuiteVersion1, &kPathQuerySuite);
    registry.add(kPFPathDataSuite, kPFPathDataSuiteVersion1, &kPathDataSuite);
}

}  // namespace Sim

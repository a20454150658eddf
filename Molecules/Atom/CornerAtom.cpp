/*
 * Implements both corner atoms, the Triangle and the Quadrangle. init binds the shape streams,
 * then the N corner points, then the remaining rows, in a fixed order. draw refreshes the streams
 * at time t and drops invisible instances. It then sends the instance to the texture or flat form,
 * and both run drawOn. drawOn places the corners and spreads them about their mean. It drops
 * shapes with no extent, resolves colours, stroke width and opacity, and hands the block to the
 * matching drawer.
 */
#include "Atom/CornerAtom.h"

#include <utility>

#include "Atom/CornerAtomParams.h"
#include "Atom/ParameterUnits.h"
#include "Drawer/QuadrangleDrawer.h"
#include "Drawer/TriangleDrawer.h"

namespace Common {

namespace {

// Below this length for the widest pair of corners, a shape draws nothing and still returns
// success.
constexpr double kMinExtent = 1e-6;

}  // namespace

template <int N, typename Block>
CornerAtom<N, Block>::CornerAtom(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_,
                                 std::shared_ptr<Orvane::EffectHandle> effect_, Drawers drawers)
    : ShapeAtom(pluginId_, inData_, suites_, std::move(effect_)), drawers_(std::move(drawers)) {}

template <int N, typename Block>
CornerAtom<N, Block>::~CornerAtom() {
    releaseLastFirst(streams);
}

template <int N, typename Block>
int CornerAtom<N, Block>::init() {
    using P = CornerParam<N>;
    using Units::percent;
    // initShape must succeed before anything else is bound; the corners then take indices
    // kFirstPoint + i, that is 2 to N + 1.
    if (const int err = initShape(P::kMoleculeId, P::kRepeaterBase, P::kOn)) return err;
    for (int i = 0; i < N; ++i) {
        if (const int err = addStream<Orvane::Vector2<double>>(streams, P::kFirstPoint + i, points[i])) return err;
    }
    // The binds run in the listed order, and the first nonzero error ends init, leaving later rows
    // unbound. The settings streams start one past kSettings.
    const std::function<int()> binds[] = {
        [&] { return addStream<double>(streams, P::kScale, scale, percent); },
        [&] { return addStream<int>(streams, P::kFillStroke, fillStroke); },
        [&] { return addStream<Orvane::Color<float>>(streams, P::kFillColor, fillColor); },
        [&] { return addStream<Orvane::Color<float>>(streams, P::kStrokeColor, strokeColor); },
        [&] { return addStream<double>(streams, P::kStrokeWidth, strokeWidth); },
        [&] { return addStream<double>(streams, P::kOpacity, opacity, percent); },
        [&] { return addWipeStreams(streams, P::kWipeFirst, parameters.wipe); },
        [&] { return addSettingsStreams(streams, P::kSettings + 1, settings); },
    };
    for (const auto& bind : binds) {
        if (const int err = bind()) return err;
    }
    return A_Err_NONE;
}

template <int N, typename Block>
int CornerAtom<N, Block>::draw(double t, const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
                               const StaticParameters& sp) {
    bool visible = false;
    // refresh reports visibility through its out-parameter. An invisible instance returns err,
    // which is 0 when refresh succeeded, and draws nothing.
    if (const int err = refresh(t, streams, parameters.wipe, visible); err || !visible) return err;
    // A non-null sprite block selects the Texture Z form.
    if (sp.spriteStaticParameters) return drawTexture(m, tp, dp, sp);
    return drawOn(false, m, tp, dp, sp);
}

template <int N, typename Block>
int CornerAtom<N, Block>::drawTexture(const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
                                      const StaticParameters& sp) {
    return drawOn(true, m, tp, dp, sp);
}

template <int N, typename Block>
void CornerAtom<N, Block>::spreadCorners(double k) {
    // Each corner moves to mean + k·(p − mean). For example, the corners (0,0), (3,0), (0,3) have
    // mean (1,1), and k = 2 moves them to (−1,−1), (5,−1), (−1,5); k = 0 collapses them onto the
    // mean.
    Orvane::Vector2<double> mean;
    for (const auto& p : parameters.points) mean += p;
    mean = mean / static_cast<double>(N);
    for (auto& p : parameters.points) p = (p - mean) * k + mean;
}

template <int N, typename Block>
double CornerAtom<N, Block>::largestCornerDistance() const {
    // Checks every pair with i < j, which is 3 pairs for a triangle and 6 for a quadrangle. The
    // result is 0 when all corners coincide.
    double largest = 0.0;
    for (int i = 0; i < N; ++i) {
        for (int j = i + 1; j < N; ++j) {
            const double d = (parameters.points[i] - parameters.points[j]).length();
            if (d > largest) largest = d;
        }
    }
    return largest;
}

template <int N, typename Block>
int CornerAtom<N, Block>::drawOn(bool texture, const Orvane::Matrix3<double>& m, const TransformParameters& tp,
                                 const DynamicParameters& dp, const StaticParameters& sp) {
    startBlock(parameters, sp);
    for (int i = 0; i < N; ++i) {
        parameters.points[i] = texture ? placeTexturePoint(points[i], m, sp) : placePoint(points[i], m, sp);
    }
    // M already carries the instance's scale; the graphic scale spreads the corners on top.
    // The repeater never draws an instance with |scaleX| below 1e-6, so the ratio is finite.
    spreadCorners(hostFabs(tp.graphicScale / tp.scaleX) * scale);
    if (largestCornerDistance() < kMinExtent) return A_Err_NONE;
    parameters.drawMode = fillStroke;
    // Colours are resolved only after the extent check, so a shape with no extent skips this work.
    instanceColors(parameters.fillColor, parameters.strokeColor, fillColor, strokeColor, dp, settings, sp);
    // "Scale" leaves the stroke alone; a mirrored graphic scale must not turn the width
    // negative, which would shrink the drawn area and cut the fill's edge.
    const double k = hostFabs(tp.graphicScale);
    parameters.strokeWidth = texture ? placeTextureLength(strokeWidth, k) : placeLength(strokeWidth, k, sp);
    // A false result from instanceOpacity skips the draw without an error.
    if (!instanceOpacity(opacity, tp, parameters.opacity)) return A_Err_NONE;
    parameters.rotation = tp.rotation;
    // The texture drawer gets no flips; only the flat path sets them from tp before executing.
    if (texture) return execute(drawers_.texture, parameters, sp);
    setFlips(parameters, tp);
    return execute(drawers_.flat, parameters, sp);
}

// These two instantiations are the only N and Block pairs this file builds.
template class CornerAtom<3, Drawer::TriangleDrawerParameters>;
template class CornerAtom<4, Drawer::QuadrangleDrawerParameters>;

}  // namespace Common

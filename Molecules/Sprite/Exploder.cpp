/*
 * Turns an Exploder block's parameters into per-sprite placements for each generation. init binds
 * the frame, colour transition, two transition groups and scatter to stream lists, then the
 * shape's own inputs. generate brings those lists to the time, builds the orientation frame from
 * the axes and hands over to generateExploder. The shapes then call runPipeline, which samples the
 * transitions and scatter per sprite and writes each record. The cached scatterValue_ is shared by
 * getScatterValue and the cache loader; init must run before generate.
 */
#include "Sprite/Exploder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Atom/ParameterUnits.h"
#include "Atom/RepeaterStreams.h"
#include "Common/GenerateR.h"
#include "OrvaneHashRandom.h"
#include "Sprite/ExploderParams.h"
#include "Sprite/GroupBinding.h"
#include "Sprite/GroupSampling.h"

namespace Common {

namespace {

// An outward vector no longer than this gets a zero direction instead of being divided by its
// length.
constexpr double kEpsilon = 2.220446049250313e-16;

}  // namespace

Exploder::Exploder(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, Orvane::Vector2<double> layerCentre,
                   std::shared_ptr<Orvane::EffectHandle> effect, int base)
    : paramBase_(base),
      layerCentre_(layerCentre),
      math_(inData),
      pluginId_(pluginId),
      inData_(inData),
      suites_(suites),
      effect_(std::move(effect)) {
    scatter_.firstSalt = ExploderBlock::kScatterStretch;
}

Exploder::~Exploder() = default;

// Without an effect handle the binding receives a null effect reference.
template <typename T>
int Exploder::addStream(StreamList& list, int index, T& target, typename Stream<T>::ConvertFunc converter) {
    const AEGP_EffectRefH effect = effect_ ? effect_->get() : nullptr;
    return bindStream<T>(pluginId_, inData_, suites_, effect, list, index, target, std::move(converter));
}

// The template is defined only in this file, so every type used elsewhere is instantiated here;
// any other T fails to link.
template int Exploder::addStream<int>(StreamList&, int, int&, Stream<int>::ConvertFunc);
template int Exploder::addStream<double>(StreamList&, int, double&, Stream<double>::ConvertFunc);
template int Exploder::addStream<bool>(StreamList&, int, bool&, Stream<bool>::ConvertFunc);
template int Exploder::addStream<float>(StreamList&, int, float&, Stream<float>::ConvertFunc);
template int Exploder::addStream<Orvane::Vector2<double>>(StreamList&, int, Orvane::Vector2<double>&,
                                                          Stream<Orvane::Vector2<double>>::ConvertFunc);
template int Exploder::addStream<Orvane::Color<float>>(StreamList&, int, Orvane::Color<float>&,
                                                       Stream<Orvane::Color<float>>::ConvertFunc);

// Skipped once err is set, so a chain of binds stops at the first failure and err keeps that code.
// offset is relative to the block's base.
template <typename T>
void Exploder::bind(int& err, StreamList& list, int offset, T& target, typename Stream<T>::ConvertFunc convert) {
    if (!err) err = addStream<T>(list, paramBase_ + offset, target, std::move(convert));
}

// The range into the main list, the values into the block's own.
void Exploder::bindTransition(int& err, int first, Range& range, TransitionParameters& values, StreamList& list) {
    namespace T = SpriteRepeaterGroup::Transition;
    // In point and duration go to the main list and follow each generate call; the values go to
    // the group's own list, sampled per sprite by updateTransition.
    bind(err, mainStreams_, first + T::kInPoint, range.inPoint);
    bind(err, mainStreams_, first + T::kDuration, range.duration);
    bindTransitionValues(
        [&](int member, auto& target, auto convert) {
            using V = std::remove_reference_t<decltype(target)>;
            bind<V>(err, list, first + member, target, convert);
        },
        layerCentre_, values);
}


// Binding order: frame, colour transition, transitions 1 and 2, scatter. Each is skipped after an
// error, and initExploder runs only if all succeeded.
int Exploder::init() {
    using namespace ExploderBlock;
    int err = 0;
    StreamList& main = mainStreams_;
    bindGroupFrame(*this, err, main, paramBase_,
                   {axes_, axisAutoOrient_, anchorPoint_, anchorPointZ_, position_, positionZ_, scale_, rotation_});
    bindColorTransition(*this, err, main, colorStreams_, paramBase_ + kColorTransitionMode, colorTransition_);
    bindTransition(err, kTransition, range1_, transition1_, transitionStreams1_);
    bindTransition(err, kTransition2, range2_, transition2_, transitionStreams2_);
    bindScatterSettings(*this, err, scatterStreams_, paramBase_ + kScatterStretch, scatter_, true);
    // Armed whatever happened, so the object answers consistently even after a failed bind.
    enableScatterParameters();
    // On a cache miss the loader writes into scatterValue_, the slot getScatterValue reads back
    // after get.
    scatterCache_.loader = [this](const ScatterKey& key, ScatterValue* value) {
        *value = scatter_.valueFor(key, true);
        return 0;
    };
    return err ? err : initExploder();
}

int Exploder::initExploder() { return 0; }

// Any failed update returns before generateExploder. Scatter streams are updated only when some
// amount is animated, and the scatter is then armed again with the new amounts.
int Exploder::generate(double t, int n, int seed, const Orvane::Matrix4<double>& matrix,
                       const StaticParameters& statics, SpriteSeed spriteSeed, std::vector<SpriteSeedWithM>& out) {
    if (const int err = updateStreams(mainStreams_, t)) return err;
    if (!scatterStreams_.empty()) {
        if (const int err = updateStreams(scatterStreams_, t)) return err;
        enableScatterParameters();
    }
    if (const int err = updateStreams(ownStreams_, t)) return err;
    const E frame = E{}.rotate(generateR(axes_));
    return generateExploder(t, n, seed, matrix, statics, frame, spriteSeed, out);
}

// Both groups are sampled at the same fraction x; the second is skipped if the first fails.
int Exploder::updateTransition(double x) {
    const int err = sampleGroup(transitionStreams1_, range1_, x);
    return err ? err : sampleGroup(transitionStreams2_, range2_, x);
}

// The colour streams are read at the time colorTransition_ gives for sprite i of n. With none
// bound this does nothing and returns 0.
int Exploder::updateColorTransition(int i, int n) {
    return colorStreams_.empty() ? 0 : updateStreams(colorStreams_, colorTransition_.sampleTime(i, n));
}

Exploder::ScatterValue Exploder::getScatterValue(double t, int i, int j, int k) {
    // Constant amounts: one value per sprite serves every explosion.
    scatterCache_.get({scatterStreams_.empty() ? 0.0 : t, i, j, k});
    return scatterValue_;
}

Orvane::Matrix4<double> Exploder::generateM() const {
    return generateTransform({anchorPoint_.x, anchorPoint_.y, anchorPointZ_}, scale_, rotation_,
                             {position_.x, position_.y, positionZ_});
}

// seed + ds is a double, so ds moves the whole draw: draw(5, 7, 0.5) hashes index 5 with 7.5.
double Exploder::draw(int i, int seed, double ds) { return hashRandom(i, seed + ds); }

int Exploder::cellOf(double u, int count) const { return Common::cellOf(math_, u, count); }

Orvane::Vector3<double> Exploder::nearestEdge(double fx, double fy, const E& frame) const {
    return Common::nearestEdge(math_, fx, fy, frame);
}

// The matrices are built before the n < 1 check. Without axis auto orient, r is the identity.
int Exploder::runPipeline(int n, int seed, const Orvane::Matrix4<double>& matrix, const StaticParameters& statics,
                          const E& frame, const SpriteSeed& spriteSeed, std::vector<SpriteSeedWithM>& out,
                          double scatterTime, const Place& place, const Adjust& adjust) {
    const Orvane::Matrix4<double> mm = generateM() * matrix;
    const Orvane::Matrix4<double> r = axisAutoOrient_ ? generateR(axes_) : Orvane::Matrix4<double>();
    if (n < 1) return 0;
    // The default direction is minus the frame applied to its own z axis: for the identity frame,
    // -(x·0 + y·0 + z·1) = (0, 0, -1).
    const Orvane::Vector3<double> d = -(frame.x * frame.z.x + frame.y * frame.z.y + frame.z * frame.z.z);
    const Orvane::Vector3<double> dM = Orvane::transformDirection(mm, d);
    for (int i = 0; i < n; ++i) {
        // Checked before each sprite, so an abort leaves out[i] and later records untouched.
        if (const int err = statics.abortBudget.spend(inData_)) return err;
        // Transitions are sampled at i / n: with n = 4, at 0, 0.25, 0.5 and 0.75.
        if (const int err = updateTransition(double(i) / n)) return err;
        Placement p;
        if (const int err = place(i, p)) return err;
        ScatterValue sv = getScatterValue(scatterTime, i, 0, seed);
        // Both transition groups fold into the scatter value before it is merged into the seed.
        foldTransition(sv, transition1_);
        foldTransition(sv, transition2_);

        // out must already hold n records.
        SpriteSeedWithM& e = out[std::size_t(i)];
        e.seed = spriteSeed;
        mergeScatterValue(e.seed, sv);
        // An adjust error is held as pending, and the record is still completed.
        int pending = adjust ? adjust(i, e.seed) : 0;
        // With "Z Depth" the atoms take their colour from the depth: the transition is not sampled.
        if (!statics.zDepth) {
            // A colour error is recorded only if nothing is pending; the mix is applied either
            // way.
            if (!pending) pending = updateColorTransition(i, n);
            e.seed.color = colorTransition_.mix(e.seed.color);
        }
        const Orvane::Vector3<double>& q = p.point;
        // The placement point plus the scatter offset, along the frame axes, is translated inside
        // the emitter's transform.
        const Orvane::Vector3<double> at = frame.x * (q.x + sv.x) + frame.y * (q.y + sv.y) + frame.z * (q.z + sv.z);
        e.matrix = Orvane::translation(at) * mm;
        e.orientation = {sv.orientationX, sv.orientationY, sv.orientationZ};
        e.seed.rotation += p.turn;
        if (p.outward) {
            const Orvane::Vector3<double>& o = *p.outward;
            const double length = std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z);
            e.orientationMatrix = turnZOnto(o);
            // A near-zero outward vector still sets the orientation matrix but leaves the
            // direction zero.
            e.direction = length > kEpsilon ? Orvane::transformDirection(mm, o / length) : Orvane::Vector3<double>();
        } else {
            e.orientationMatrix = r;
            e.direction = dM;
        }
        // The pending error is returned after the record is fully written, so the failing sprite
        // is complete and later ones stay as they were.
        if (pending) return pending;
    }
    return 0;
}

}  // namespace Common

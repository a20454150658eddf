/*
 * The base of the emitter shapes. init binds the frame, colour-transition and scatter streams and
 * then the subclass's initEmitter. For each frame, prepare resets the lives and stretches them by
 * the scatter. generate then updates the shape's own streams, turns the frame by the axes rotation
 * and calls generateEmitter, whose shape supplies placeBirths with a Place lambda. placeBirths
 * writes one out record per live birth, in place.
 */
#include "Sprite/Emitter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Atom/ParameterUnits.h"
#include "Atom/RepeaterColor.h"
#include "Atom/RepeaterStreams.h"
#include "Common/GenerateR.h"
#include "OrvaneHashRandom.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/GroupBinding.h"
#include "Sprite/ShapeCells.h"

namespace Common {

namespace {

namespace ColorTransitionMode {
enum : int { kPer = 1, kRandom = 2 };
}  // namespace ColorTransitionMode

constexpr double kSmallestLength = 2.220446049250313e-16;

// Where a sprite samples the transition palette, as a fraction of its duration.
double colorPhase(int mode, int per, int seed, long long index) {
    // Example for kPer: per = 4 gives index 5 a phase of 0.25, and index −1 a phase of 0.75.
    switch (mode) {
        case ColorTransitionMode::kRandom:
            return hashRandom(double(index), seed);
        case ColorTransitionMode::kPer: {
            // A period below 1 (an expression, a damaged project) acts as 1.
            const long long p = per < 1 ? 1 : per;
            long long q = index % p;
            // In C++ the remainder of a negative index is negative; adding p brings it into [0,
            // p).
            if (q < 0) q += p;
            return double(q) / double(p);
        }
        default:
            // Any other mode samples every sprite at the start of the transition.
            return 0.0;
    }
}

}  // namespace

Emitter::Emitter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                 std::shared_ptr<Orvane::EffectHandle> effect, int paramBase)
    : pluginId_(pluginId),
      inData_(inData),
      suites_(suites),
      paramBase_(paramBase),
      math_(inData),
      effect_(std::move(effect)) {
    scatter_.firstSalt = EmitterOffset::kScatterStretch;
}

Emitter::~Emitter() = default;

template <typename T>
int Emitter::addStream(StreamList& group, int index, T& member, typename Stream<T>::ConvertFunc convert) {
    // With no effect handle the stream is bound against a null effect reference.
    const AEGP_EffectRefH effect = effect_ ? effect_->get() : nullptr;
    return bindStream<T>(pluginId_, inData_, suites_, effect, group, index, member, std::move(convert));
}

// The template is defined in this file, so only these explicitly instantiated types can be used by
// shapes compiled elsewhere.
template int Emitter::addStream<int>(StreamList&, int, int&, Stream<int>::ConvertFunc);
template int Emitter::addStream<double>(StreamList&, int, double&, Stream<double>::ConvertFunc);
template int Emitter::addStream<bool>(StreamList&, int, bool&, Stream<bool>::ConvertFunc);
template int Emitter::addStream<float>(StreamList&, int, float&, Stream<float>::ConvertFunc);
template int Emitter::addStream<Orvane::Vector2<double>>(StreamList&, int, Orvane::Vector2<double>&,
                                                         Stream<Orvane::Vector2<double>>::ConvertFunc);
template int Emitter::addStream<Orvane::Color<float>>(StreamList&, int, Orvane::Color<float>&,
                                                      Stream<Orvane::Color<float>>::ConvertFunc);

int Emitter::init() {
    using namespace EmitterOffset;
    int err = 0;
    const auto bind = bindingOf(*this, err);
    const auto none = nullptr;
    // The frame streams and the helper binds below share err; initEmitter runs only if they all
    // left it zero.
    bindGroupFrame(*this, err, frameStreams_, paramBase_,
                   {axes_, axisAutoOrient_, anchorPoint_, anchorPointZ_, position_, positionZ_, scale_, rotation_});
    bind(frameStreams_, paramBase_ + kColorTransitionMode, colorTransitionMode_, none);
    bind(frameStreams_, paramBase_ + kColorTransitionPer, colorTransitionPer_, none);
    bind(frameStreams_, paramBase_ + kColorTransitionSeed, colorTransitionSeed_, none);
    bind(frameStreams_, paramBase_ + kColorTransitionInPoint, colorTransitionInPoint_, none);
    bind(frameStreams_, paramBase_ + kColorTransitionDuration, colorTransitionDuration_, none);
    // Colour and opacity sit in their own group: they are sampled per birth at a phase-dependent
    // time, not at the frame time.
    bind(colorStreams_, paramBase_ + kColorTransitionColor, colorTransitionColor_, none);
    bind(colorStreams_, paramBase_ + kColorTransitionOpacity, colorTransitionOpacity_, Units::percentFloat);
    bindScatterSettings(*this, err, scatterStreams_, paramBase_ + kScatterStretch, scatter_, true);
    // Armed whatever happened, so the object answers consistently even after a failed bind.
    enableScatterParameters();
    // On a cache miss the cache fills the value through computeScatter.
    scatterCache_.loader = [this](const ScatterKey& key, ScatterValue* value) { return computeScatter(key, value); };
    return err ? err : initEmitter();
}

int Emitter::initEmitter() { return 0; }

int Emitter::prepare(double time, long long count, long long first, int seed, std::vector<SpriteLife>& lives) {
    // Frame streams first. Scatter streams update only when any are bound, and the scatter
    // parameters are re-armed after the update.
    if (const int err = updateStreams(frameStreams_, time)) return err;
    if (!scatterStreams_.empty()) {
        if (const int err = updateStreams(scatterStreams_, time)) return err;
        enableScatterParameters();
    }
    const double y = double(seed) + double(scatter_.seedForScatter);
    // Only the first min(count, lives.size()) lives are touched.
    const long long n = std::min<long long>(count, static_cast<long long>(lives.size()));
    for (long long i = 0; i < n; ++i) {
        SpriteLife& life = lives[std::size_t(i)];
        // Every life starts dead and unstretched; placeBirths skips lives left dead.
        life.alive = false;
        life.lifeFactor = 1.0;
        if (scatter_.enableStretch) {
            const double u = hashRandom(double(first + i + EmitterOffset::kScatterStretch), y) - 0.5;
            // Example: stretch 0.5 and u = 0.4 give a factor of 1.4. Stretch 1 with u = −0.5 gives
            // 0, raised to the 0.01 floor.
            life.lifeFactor = std::max(0.01, 1.0 + 2.0 * scatter_.stretch * u);
        }
    }
    return 0;
}

int Emitter::generate(double time, long long count, long long first, int seed, const Orvane::Matrix4<double>& matrix,
                      const StaticParameters& staticParameters, const E& e, SpriteSeed spriteSeed,
                      const std::vector<SpriteLife>& lives, std::vector<SpriteSeedWithM>& out) {
    if (const int err = updateStreams(ownStreams_, time)) return err;
    const Orvane::Matrix4<double> r = generateR(axes_);
    E turned;
    // Each axis of e is remixed by a row of the axes rotation, so the shape works in the turned
    // frame.
    turned.x = e.x * r[0][0] + e.y * r[0][1] + e.z * r[0][2];
    turned.y = e.x * r[1][0] + e.y * r[1][1] + e.z * r[1][2];
    turned.z = e.x * r[2][0] + e.y * r[2][1] + e.z * r[2][2];
    return generateEmitter(time, count, first, seed, matrix, staticParameters, turned, spriteSeed, lives, out);
}

int Emitter::updateColorTransition(long long index) {
    // With no colour streams bound, nothing is sampled and the transition colour is left as it
    // was.
    if (colorStreams_.empty()) return 0;
    const double phase = colorPhase(colorTransitionMode_, colorTransitionPer_, colorTransitionSeed_, index);
    // Sample time is in-point plus phase times duration. For example in-point 2, duration 4 and
    // phase 0.75 sample at 5.
    return updateStreams(colorStreams_, colorTransitionInPoint_ + phase * colorTransitionDuration_);
}

Emitter::ScatterValue Emitter::getScatterValue(double time, long long index, int subIndex, int seed) {
    // Constant amounts: one value per birth serves every step and every call.
    scatterCache_.get({scatterStreams_.empty() ? 0.0 : time, index, subIndex, seed});
    return scatterValue_;
}

int Emitter::computeScatter(const ScatterKey& key, ScatterValue* value) const {
    const double y = double(key.subIndex) + double(scatter_.seedForScatter) + 0.345 * double(key.seed);
    *value = scatter_.valueAt(key.index, y, true);
    // The stretch scatter lengthens lives instead (prepare).
    value->stretch = 1.0;
    return 0;
}

int Emitter::placeBirths(long long count, long long first, int seed, const Orvane::Matrix4<double>& matrix,
                         const StaticParameters& staticParameters, const E& e, const SpriteSeed& spriteSeed,
                         const std::vector<SpriteLife>& lives, std::vector<SpriteSeedWithM>& out, double scatterTime,
                         const Place& place, const Adjust& adjust, OnColorError onColorError) {
    // The emitter's own transform applied before the caller's matrix.
    const Orvane::Matrix4<double> w = generateM() * matrix;
    // The reversed z axis of the frame, mapped by w: the direction of every birth whose shape
    // gives no outward vector.
    const Orvane::Vector3<double> d0 = -(e.x * e.z.x + e.y * e.z.y + e.z * e.z.z);
    const Orvane::Vector3<double> defaultDirection = Orvane::transformDirection(w, d0);
    // out must already hold a record for each birth; records are written in place at the birth's
    // position k.
    const long long n = std::min({count, static_cast<long long>(lives.size()), static_cast<long long>(out.size())});
    int pending = 0;
    for (long long k = 0; k < n; ++k) {
        if (!lives[std::size_t(k)].alive) continue;
        // pending keeps the first error from adjust or the colour update. kStopAtNextBirth returns
        // it before the next live birth; otherwise the loop ends and returns it. A Place error
        // returns at once.
        if (pending && onColorError == OnColorError::kStopAtNextBirth) return pending;
        const long long index = first + k;
        Placement p;
        if (const int err = place(index, p)) return err;
        const ScatterValue v = getScatterValue(scatterTime, index, 0, seed);

        SpriteSeedWithM& record = out[std::size_t(k)];
        record.seed = spriteSeed;
        // Reset per birth, so a record left from an earlier call keeps no old orientation.
        record.orientationMatrix = Orvane::Matrix4<double>();
        mergeScaltterValue(record.seed, v);
        if (adjust) {
            // adjust is told whether an error is already pending; only the first error is kept.
            const int err = adjust(index, pending != 0, record.seed);
            if (!pending) pending = err;
        }
        // With "Z Depth" the atoms take their colour from the depth: no transition at all.
        if (!staticParameters.zDepth) {
            if (!pending) pending = updateColorTransition(index);
            // The transition colour is laid over the sprite's colour even when its update failed.
            record.seed.color = layOver(record.seed.color, colorTransitionColor_, colorTransitionOpacity_);
        }
        const Orvane::Vector3<double>& q = p.point;
        // The scatter offset is added to the shape point in frame coordinates before the
        // translation.
        const Orvane::Vector3<double> at = e.x * (q.x + v.x) + e.y * (q.y + v.y) + e.z * (q.z + v.z);
        record.matrix = Orvane::translation(at) * w;
        record.orientation = {v.orientationX, v.orientationY, v.orientationZ};
        record.seed.rotation += p.turn;
        if (p.outward) {
            const Orvane::Vector3<double>& o = *p.outward;
            const double length = std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z);
            record.orientationMatrix = turnZOnto(o);
            // A zero-length outward vector still sets the orientation matrix, but its direction
            // becomes zero instead of a division by zero.
            record.direction =
                length > kSmallestLength ? Orvane::transformDirection(w, o / length) : Orvane::Vector3<double>();
        } else {
            record.direction = defaultDirection;
        }
    }
    return pending;
}

Orvane::Vector3<double> Emitter::nearestEdge(double u, double v, const E& e) const {
    return Common::nearestEdge(math_, u, v, e);
}

Orvane::Matrix4<double> Emitter::generateM() const {
    // Anchor and position take their separate z streams; scale and rotation are used whole.
    return generateTransform({anchorPoint_.x, anchorPoint_.y, anchorPointZ_}, scale_, rotation_,
                             {position_.x, position_.y, positionZ_});
}

}  // namespace Common

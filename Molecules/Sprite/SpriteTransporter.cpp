/*
 * Runs the Molecule Transporter generator, which turns its parameters into sprites that travel
 * from the emitter shape to the collector shape. init binds each parameter into a stream list
 * chosen by the time at which it is read: the call's time, each simulated frame start, the call's
 * time once per pass, each birth time, or a point of the Motion group's own timeline. It then
 * creates the emitter and collector shapes. generate re-runs the emission through simulate, and
 * its visitor collects each frame's births and builds one sprite per birth with makeSprite. The
 * per-call fields (held_, perFrameRead_, stretch_, longestLife_, shapesState_, made_) are reset at
 * the start of every pass, and held_ keeps the first stream error while the pass goes on.
 */
#include "Sprite/SpriteTransporter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Atom/LayoutMath.h"
#include "Atom/ParameterUnits.h"
#include "Atom/RepeaterStreams.h"
#include "Common/GenerateR.h"
#include "Common/SeedFolding.h"
#include "OrvaneHashRandom.h"
#include "Refusals.h"
#include "Sprite/GroupBinding.h"
#include "Sprite/LocalTime.h"
#include "Sprite/MoleculeTransporterParams.h"
#include "Sprite/StreamBinder.h"

namespace SpriteTransporter {

namespace {

using namespace Param;
using Common::hashRandom;
using Common::Units::percent;
using Common::Units::percentFloat;
using Common::Units::radians;
using Vector3 = Orvane::Vector3<double>;

// Amounts of magnitude at most 1e-6 count as zero, whether they are lives, scatter stretch or
// scatter orientation speeds.
constexpr double kNegligible = 1e-6;

bool significant(double amount) { return std::fabs(amount) > kNegligible; }

// Factors multiply, the rotation and the hue shift (hls.red) add; lightness and saturation are
// hls.green and hls.blue.
void mergeChanges(Common::Sprite& sprite, const Orvane::Vector2<double>& scale, double graphicScale,
                  double rotation, double opacity, const Orvane::Color<float>& hls) {
    sprite.scale.x *= scale.x;
    sprite.scale.y *= scale.y;
    sprite.graphicScale *= graphicScale;
    sprite.rotation += rotation;
    sprite.opacity *= opacity;
    // Hue adds, so 0 leaves it unchanged, while lightness and saturation multiply, so 1 leaves
    // them unchanged.
    sprite.hls.red += hls.red;
    sprite.hls.green *= hls.green;
    sprite.hls.blue *= hls.blue;
}

}  // namespace

SpriteGenerator::~SpriteGenerator() = default;

int SpriteGenerator::init() {
    int err = 0;
    bindNext(*this, err, updateStreams_, kMoleculeMode, moleculeMode_);
    bindNext(*this, err, updateStreams_, kMoleculeNumber, moleculeCount_);
    // After a failed read the count is passed to the slot binding as zero rather than as a value
    // that was never read.
    if (err) moleculeCount_ = 0;
    slots_.bind(*this, perFrameStreams_, kSlots, moleculeCount_, moleculeMode_, Common::MoleculeSlotBinding::kLife,
                err);
    bindSlotsAndSettings(err);
    bindScatter(err);
    // On any binding error no shape is created, so generate and bake, which check both shapes,
    // return without work.
    if (err) return err;
    err = Common::Transporter::create(pluginId, inData, suites, effectHandle, kEmitterBase, emitter_);
    if (!err) err = Common::Transporter::create(pluginId, inData, suites, effectHandle, kCollectorBase, collector_);
    // Both shapes are dropped when either one fails, so one is never used without the other.
    if (err) {
        emitter_.reset();
        collector_.reset();
    }
    return err;
}

void SpriteGenerator::bindSlotsAndSettings(int& err) {
    Settings& s = settings_;
    Common::StreamList& u = updateStreams_;
    Common::StreamList& perFrame = perFrameStreams_;
    Common::StreamList& perParticle = perParticleStreams_;
    // These four are read once per call at the call's time by update.
    bindNext(*this, err, u, kGraphicScalingOnly, s.graphicScalingOnly);
    bindNext(*this, err, u, kTransformOrientation, s.transformOrientation);
    bindNext(*this, err, u, kAutoOrient, s.autoOrient);
    bindNext(*this, err, u, kOn, s.on);
    // Rate, seed and Reverse are read at each simulated frame start, so an animated rate changes
    // emission frame by frame.
    bindNext(*this, err, numberStreams_, kNumber, numberPerSecond_);
    bindNext(*this, err, numberStreams_, kTransporterSeed, transporterSeed_);
    bindNext(*this, err, numberStreams_, kReverse, reverse_);
    // Motion in point and duration are read once per pass at the call's time; updateMotion maps
    // trip progress through them.
    bindNext(*this, err, perFrame, kMotionInPoint, motion_.inPoint);
    bindNext(*this, err, perFrame, kMotionDuration, motion_.duration);
    Common::bindMotionGroup(*this, err, motionStreams_, kMotionPosition, motion_);
    bindNext(*this, err, positionStreams_, kEmitterPosition, emitterPosition_);
    bindNext(*this, err, positionStreams_, kEmitterPositionZ, emitterZ_);
    bindNext(*this, err, positionStreams_, kCollectorPosition, collectorPosition_);
    bindNext(*this, err, positionStreams_, kCollectorPositionZ, collectorZ_);
    bindNext(*this, err, perFrame, kOrientationSpeedX, s.orientationSpeed.x, radians);
    bindNext(*this, err, perFrame, kOrientationSpeedY, s.orientationSpeed.y, radians);
    bindNext(*this, err, perFrame, kOrientationSpeedZ, s.orientationSpeed.z, radians);
    bindNext(*this, err, perFrame, kScatterOrientationSpeedX, s.scatterOrientationSpeed.x, radians);
    bindNext(*this, err, perFrame, kScatterOrientationSpeedY, s.scatterOrientationSpeed.y, radians);
    bindNext(*this, err, perFrame, kScatterOrientationSpeedZ, s.scatterOrientationSpeed.z, radians);
    bindNext(*this, err, perFrame, kMinScatterOrientationSpeed, s.minScatterOrientationSpeed, percent);
    // Read at each birth time, so every sprite keeps the values in force when it was born.
    bindNext(*this, err, perParticle, kScale, s.scale, percent);
    bindNext(*this, err, perParticle, kRotation, s.rotation, radians);
    bindNext(*this, err, perParticle, kOrientationX, s.orientation.x, radians);
    bindNext(*this, err, perParticle, kOrientationY, s.orientation.y, radians);
    bindNext(*this, err, perParticle, kOrientationZ, s.orientation.z, radians);
    bindNext(*this, err, perParticle, kColor, s.color);
    bindNext(*this, err, perParticle, kColorOpacity, s.colorOpacity, percentFloat);
    bindNext(*this, err, perParticle, kOpacity, s.opacity, percent);
    bindNext(*this, err, perParticle, kHue, s.hue);
    bindNext(*this, err, perParticle, kLightness, s.lightness, percentFloat);
    bindNext(*this, err, perParticle, kSaturation, s.saturation, percentFloat);
    bindNext(*this, err, perParticle, kSeed, s.seed);
}

// The values draw r(u + the channel's position, seed x 0.345 + "Seed for Scatter"); each value
// is computed from the amounts at its birth frame, so it holds whichever call computes it first.
void SpriteGenerator::bindScatter(int& err) {
    // The scatter draws take their salts from the first scatter parameter's index, the same number
    // lifeOf adds to u for its stretch draw.
    scatter_.firstSalt = kScatterStretch;
    Common::bindScatterSettings(*this, err, scatterStreams_, kScatterStretch, scatter_, true);
    scatter_.enable();
    // On a cache miss, the scatter list is brought to the key's time before the value is computed.
    // scatter_ then holds that time's amounts, so stretch_ is copied before any lookup.
    scatterCache_.loader = [this](const ScatterKey& key, ScatterValue* value) {
        int err = 0;
        if (!scatterStreams_.empty()) {
            err = Common::updateStreams(scatterStreams_, key.time);
            scatter_.enable();
        }
        *value = scatter_.valueFor(key, true);
        return err;
    };
}

int SpriteGenerator::update(double t) { return Common::updateStreams(updateStreams_, t); }

int SpriteGenerator::updateNumber(double t) { return Common::updateStreams(numberStreams_, t); }

// The scatter amounts are enabled only when the scatter list was read without error.
int SpriteGenerator::updatePerFrame(double t) {
    int err = Common::updateStreams(perFrameStreams_, t);
    if (!err && !scatterStreams_.empty()) {
        err = Common::updateStreams(scatterStreams_, t);
        if (!err) scatter_.enable();
    }
    return err;
}

// An error from the position list stops the per-particle list from being read.
int SpriteGenerator::updatePerParticle(double b) {
    const int err = Common::updateStreams(positionStreams_, b);
    return err ? err : Common::updateStreams(perParticleStreams_, b);
}

// x is trip progress. With in point 10 and duration 20, x = 0.25 reads the Motion list at 15.
// Without Motion streams, motion_ keeps its bound values.
int SpriteGenerator::updateMotion(double x) {
    return motionStreams_.empty() ? 0 : Common::updateStreams(motionStreams_, motion_.inPoint + x * motion_.duration);
}

int SpriteGenerator::getScatterValue(double frameTime, long long u, ScatterValue& value) {
    // Without animated scatter the key time is 0, so births share cached values by index and seed
    // alone. The result is copied from scatterValue_, whose address the cache was built with.
    const int err = scatterCache_.get({scatterStreams_.empty() ? 0.0 : frameTime, u, 0, transporterSeed_});
    value = scatterValue_;
    return err;
}

// Each axis salts its draw with its own base speed index, so the three axes scatter independently
// of each other.
Vector3 SpriteGenerator::calculateOrientationSpeeds(long long u) const {
    const Settings& s = settings_;
    Vector3 speed = s.orientationSpeed;
    const double m = s.minScatterOrientationSpeed;
    // A magnitude between m x w and w, with a random sign.
    const auto scatter = [&](double& axis, double w, int salt) {
        if (!significant(w)) return;
        const double q = 2.0 * (hashRandom(double(u + salt), transporterSeed_) - 0.5);
        // With m = 0.5 and w = 2, q = 0.6 adds (0.5 + 0.3) x 2 = 1.6, and q = -1 adds -2. A
        // negligible w leaves the axis unchanged.
        axis += (q < 0.0 ? -m + (1.0 - m) * q : m + (1.0 - m) * q) * w;
    };
    scatter(speed.x, s.scatterOrientationSpeed.x, kOrientationSpeedX);
    scatter(speed.y, s.scatterOrientationSpeed.y, kOrientationSpeedY);
    scatter(speed.z, s.scatterOrientationSpeed.z, kOrientationSpeedZ);
    return speed;
}

double SpriteGenerator::lifeOf(long long u, const Molecule& s, double timeStretch) const {
    double factor = 1.0;
    // With stretch 0.5 and q = -0.4, the factor is 0.6. The floor of 0.01 keeps a large stretch
    // from making a life zero or negative.
    if (significant(stretch_)) {
        const double q = hashRandom(double(u + kScatterStretch), transporterSeed_) - 0.5;
        factor = std::max(0.01, 1.0 + 2.0 * stretch_ * q);
    }
    return factor * s.life * timeStretch;
}

int SpriteGenerator::simulate(double end, double dt, const Common::StaticParameters& sp, const FrameVisitor& visitor) {
    // The negated test refuses NaN as well as too many frames.
    if (!(end / dt <= double(kMaxFrames))) return Common::refuseWork(kName, Common::Bound::SimulatedFrames, kMaxFrames);
    double acc = 0.0;
    long long emitted = 0;
    // Each frame's start is computed from f and dt rather than summed, so no rounding drift builds
    // up over many frames.
    for (long long f = 0; double(f) * dt < end; ++f) {
        if (const int err = sp.abortBudget.spend(inData)) return err;
        Frame frame;
        frame.number = f;
        frame.start = double(f) * dt;
        // Once an error is held, the rate keeps its last value.
        if (!held_) hold(updateNumber(frame.start));
        acc += numberPerSecond_ * dt;
        // Births are rounded up, so emission runs up to one birth ahead of the rate. At 2.5 per
        // frame the counts are 3, 2, 3. A negative rate lowers acc, and later births wait until it
        // is made up.
        const double n = std::ceil(acc - double(emitted));
        // Nothing is born, also when the rate is not a number.
        if (!(n > 0.0)) continue;
        if (n > kMaxBirthsPerFrame) return Common::refuseWork(kName, Common::Bound::BirthsPerFrame, kMaxBirthsPerFrame);
        frame.first = emitted;
        frame.count = int(n);
        frame.reverse = reverse_;
        if (const int err = sp.abortBudget.spend(inData, frame.count)) return err;
        if (const int err = visitor(frame)) return err;
        // The count advances only after the visitor succeeds; frames the visitor skips still count
        // their births, so indices stay the same from call to call.
        emitted += frame.count;
    }
    return 0;
}

int SpriteGenerator::collectBirths(const Frame& frame, double t, double dt, double from, double to,
                                   bool withProgress, const Common::StaticParameters& sp,
                                   const Common::SpriteSeed& seed) {
    births_.clear();
    // Births are spread evenly over the frame: with dt 0.04 and 4 births they fall at start,
    // +0.01, +0.02 and +0.03.
    const double spacing = dt / frame.count;
    for (int j = 0; j < frame.count; ++j) {
        Birth birth;
        birth.time = frame.start + j * spacing;
        // The window is half-open, so a birth exactly at to belongs to the next range.
        if (birth.time < from || birth.time >= to) continue;
        birth.index = frame.first + j;
        birth.slot = getMolecule(birth.index);
        const Molecule* s = birth.slot;
        if (!s || !(s->life > kNegligible) || !sp.hasMolecule(s->moleculeId)) continue;
        birth.life = lifeOf(birth.index, *birth.slot, seed.timeStretch);
        // A life that is no finite number gives no sprite.
        if (!(birth.life > kNegligible) || !std::isfinite(birth.life)) continue;
        if (withProgress) {
            const double p = (t - birth.time) / birth.life;
            // Births whose trip has not started or is over at t give no sprite.
            if (p < 0.0 || p > 1.0) continue;
            birth.progress = frame.reverse ? 1.0 - p : p;
        }
        // The cap counts sprites already made in this pass together with those collected for this
        // frame.
        if (made_ + births_.size() >= std::size_t(kMaxSprites)) {
            return Common::refuseWork(kName, Common::Bound::SpritesAtOnce, kMaxSprites);
        }
        births_.push_back(birth);
    }
    return 0;
}

bool SpriteGenerator::shapesReady(double t, const Common::StaticParameters& sp) {
    // shapesState_ is reset at each pass, so the shapes update once per pass. A missing outline
    // keeps every later frame from drawing.
    if (shapesState_ == 0) {
        if (!held_) hold(emitter_->update(t, sp));
        if (!held_) hold(collector_->update(t, sp));
        shapesState_ = emitter_->isValid() && collector_->isValid() ? 1 : 2;
    }
    return shapesState_ == 1;
}

void SpriteGenerator::tripEnds(long long u, Vector3& e, Vector3& c) {
    Vector3 offset;
    hold(emitter_->generate(u, transporterSeed_, offset));
    e = Vector3(emitterPosition_.x, emitterPosition_.y, emitterZ_) + offset;
    // The offset is cleared so the emitter's draw is not carried into the collector's.
    offset = Vector3();
    hold(collector_->generate(u, transporterSeed_, offset));
    c = Vector3(collectorPosition_.x, collectorPosition_.y, collectorZ_) + offset;
}

Common::Sprite SpriteGenerator::getDefaultSprite() const {
    const Settings& s = settings_;
    Common::Sprite sprite;
    // With graphic scaling only, the transform scale stays 1 and the scale reaches the sprite
    // through graphicScale alone.
    sprite.scale = s.graphicScalingOnly ? Orvane::Vector2<double>(1.0, 1.0) : Orvane::Vector2<double>(s.scale, s.scale);
    sprite.graphicScale = s.scale;
    sprite.rotation = s.rotation;
    sprite.opacity = s.opacity;
    sprite.hls = Orvane::Color<float>(0.0f, s.hue, s.lightness, s.saturation);
    sprite.color = s.tint();
    sprite.seed = s.seed;
    return sprite;
}

void SpriteGenerator::merge(Common::Sprite& sprite, const Molecule& s) const {
    mergeChanges(sprite, {s.scale, s.scale}, s.scale, s.rotation, s.opacity, {0.0f, s.hue, s.lightness, s.saturation});
    // The slot's color is laid over the settings' tint.
    sprite.color = Common::colorOver(s.color, sprite.color);
}

void SpriteGenerator::merge(Common::Sprite& sprite, const Motion& m) const {
    mergeChanges(sprite, {m.scale, m.scale}, m.scale, m.rotation, m.opacity, {0.0f, m.hue, m.lightness, m.saturation});
    sprite.color = Common::colorOver(m.tint(), sprite.color);
}

void SpriteGenerator::merge(Common::Sprite& sprite, const ScatterValue& v) const {
    mergeChanges(sprite, {v.scale, v.scale}, v.graphicScale, v.rotation, v.opacity, v.hls);
    // The seed is offset with wrapping addition rather than multiplied.
    sprite.seed = Common::wrappingAdd(sprite.seed, v.seed);
}

Common::Sprite SpriteGenerator::makeSprite(const Frame& frame, const Birth& birth, double t,
                                           const Orvane::Matrix4<double>& matrix, const Common::SpriteSeed& seed,
                                           const Vector3& motionBase) {
    const Molecule& s = *birth.slot;
    const double p = birth.progress;
    // Under Reverse the age counts down with the trip, so the spin runs backwards as well.
    const double age = frame.reverse ? birth.life - (t - birth.time) : t - birth.time;
    ScatterValue scatter;
    // The scatter lookup comes first because a cache miss moves the scatter streams. Motion is
    // then read at progress p, and the positions and per-particle values at the birth time.
    hold(getScatterValue(frame.start, birth.index, scatter));
    if (!held_) hold(updateMotion(p));
    if (!held_) hold(updatePerParticle(birth.time));

    const Settings& st = settings_;
    const Vector3 scatterOrientation(scatter.orientationX, scatter.orientationY, scatter.orientationZ);
    const Orvane::Matrix4<double> r = Common::generateR(st.orientation + motion_.orientation + scatterOrientation +
                                                        calculateOrientationSpeeds(birth.index) * age);
    Vector3 e, c;
    tripEnds(birth.index, e, c);
    const Vector3 scatterOffset(scatter.x, scatter.y, scatter.z);
    const Vector3 p0 = e + scatterOffset;
    const Vector3 d = c - e;

    Common::Sprite sprite = getDefaultSprite();
    sprite.birthTime = birth.time;
    sprite.localTime = Common::calculateLocalTime(p, s.inPoint, s.duration, birth.index, transporterSeed_, s.details);
    sprite.birthPosition = Orvane::transformPoint(matrix, p0);
    // The Motion offset is measured from Motion at progress 0, so it adds nothing at the trip's
    // start. With E at 0, C at 100 and p = 0.5, the sprite sits at 50 plus that offset.
    sprite.position = Orvane::transformPoint(matrix, p0 + d * p + (motion_.place() - motionBase));
    sprite.moleculeIndex = s.moleculeId;
    // Untransformed, only the sprite's own rotation applies. Otherwise the layer matrix follows
    // it, and with Auto-Orient the rotation also turns Z onto the trip's direction.
    if (!st.transformOrientation) {
        sprite.frame = sprite.frame.rotate(r);
    } else if (!st.autoOrient) {
        sprite.frame = sprite.frame.rotate(r * matrix);
    } else {
        sprite.frame = sprite.frame.rotate(r * Common::turnZOnto(d) * matrix);
    }
    // The order is slot, then Motion, then scatter, so later colors are laid over earlier ones.
    merge(sprite, s);
    merge(sprite, motion_);
    merge(sprite, scatter);
    Common::foldSeed(seed, sprite);
    return sprite;
}

int SpriteGenerator::generate(double t, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
                              Common::SpriteSeed seed, Common::GeneratedSprites& out) {
    if (!emitter_ || !collector_) return 0;
    // held_ starts each pass with the call-time read's error.
    held_ = update(t);
    if (!settings_.on) return held_;
    // Without a frame that advances, or at a time not after the first birth, nothing is born.
    if (inData->time_step == 0 || inData->time_scale == 0 || !(t > 0.0) || !std::isfinite(t)) return held_;
    // The magnitude is used, so a negative step still gives a positive frame length.
    const double dt = std::fabs(double(inData->time_step) / double(inData->time_scale));
    perFrameRead_ = false;
    shapesState_ = 0;
    made_ = 0;
    const int err = simulate(t, dt, sp, [&](const Frame& frame) -> int {
        if (!perFrameRead_) {
            // The per-frame lists are read at the call's time, not at the frame's time, and only
            // when some frame has births.
            if (!held_) hold(updatePerFrame(t));
            perFrameRead_ = true;
            stretch_ = scatter_.stretch;
            longestLife_ = 0.0;
            // 1 + |stretch| bounds lifeOf's factor: stretch 0.5 allows at most 1 + 2 x 0.5 x 0.5 =
            // 1.5.
            const double factor = significant(stretch_) ? std::max(0.01, 1.0 + std::fabs(stretch_)) : 1.0;
            for (const Molecule& s : slots_.slots()) longestLife_ = std::max(longestLife_, s.life * factor);
            // A negative time stretch counts as 0, and a NaN life makes no frame skippable.
            longestLife_ *= std::max(0.0, seed.timeStretch);
            if (std::isnan(longestLife_)) longestLife_ = std::numeric_limits<double>::infinity();
        }
        // Every birth of a frame this old has lived out its life (by more than a frame).
        if (double(frame.number + 2) * dt < t - longestLife_) return 0;
        // Only births before t are collected.
        if (const int err = collectBirths(frame, t, dt, -std::numeric_limits<double>::infinity(), t, true, sp, seed)) {
            return err;
        }
        if (births_.empty() || !shapesReady(t, sp)) return 0;
        // Motion at progress 0 gives the base that each sprite's Motion offset is measured from.
        if (!held_) hold(updateMotion(0.0));
        const Vector3 motionBase = motion_.place();
        for (const Birth& birth : births_) {
            out.push_back(makeSprite(frame, birth, t, matrix, seed, motionBase));
            ++made_;
        }
        return 0;
    });
    // An error that ended the simulation wins over a held stream error.
    return err ? err : held_;
}

}  // namespace SpriteTransporter

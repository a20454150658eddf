/*
 * Simulates an emitter by replaying its clock from time 0 up to the requested time on every
 * generate call. init binds the parameter streams into groups that are updated at different
 * moments, then creates the Emitter; without it, generate returns nothing. runClock steps through
 * simulated frames and works out how many particles each frame owes. generate's per-frame callback
 * keeps those still alive at the requested time, placeBatch asks the emitter for their seeds and
 * the batch orientation, and makeSprite builds each sprite from the particle values, its molecule
 * slot and its seed.
 */
#include "Sprite/SpriteEmitter.h"

#include <algorithm>
#include <cmath>

#include "Atom/LayoutMath.h"
#include "Atom/ParameterUnits.h"
#include "Atom/RepeaterStreams.h"
#include "Common/GenerateR.h"
#include "Common/SeedFolding.h"
#include "OrvaneHashRandom.h"
#include "Refusals.h"
#include "Sprite/LocalTime.h"
#include "Sprite/MoleculeEmitterParams.h"
#include "Sprite/StreamBinder.h"

namespace SpriteEmitter {

namespace {

using namespace Param;
using Common::bindNext;
using Common::Units::percent;
using Common::Units::percentFloat;
using Common::Units::radians;
using Vector3 = Orvane::Vector3<double>;

constexpr double kNegligible = 1e-6;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

SpriteGenerator::~SpriteGenerator() = default;

int SpriteGenerator::init() {
    int err = 0;
    bindNext(*this, err, streams_, kMoleculeMode, moleculeMode_);
    bindNext(*this, err, streams_, kMoleculeNumber, moleculeNumber_);
    // Only 1 to 10 slots exist, whatever an expression or a damaged project says.
    moleculeNumber_ = std::clamp(moleculeNumber_, 1, Common::kMoleculeSlotCount);
    // After an earlier error the slots are bound with a count of 0.
    slots_.bind(*this, perFrameStreams_, kSlots, err ? 0 : moleculeNumber_, moleculeMode_,
                Common::MoleculeSlotBinding::kLife, err, Common::MoleculeSlotWeights::kRunning);
    bindGroups(err);
    if (err) return err;
    err = Common::Emitter::create(pluginId, inData, suites, effectHandle, kBlock, emitter_);
    // A failed create leaves emitter_ empty, so generate's first check turns every later call into
    // a no-op.
    if (err) emitter_.reset();
    return err;
}

void SpriteGenerator::bindGroups(int& err) {
    bindNext(*this, err, streams_, kGraphicScalingOnly, graphicScalingOnly_);
    bindNext(*this, err, streams_, kTransformOrientation, transformOrientation_);
    bindNext(*this, err, streams_, kAutoOrient, autoOrient_);
    bindNext(*this, err, streams_, kOn, on_);
    bindNext(*this, err, numberStreams_, kNumber, number_);
    bindNext(*this, err, numberStreams_, kEmitterSeed, emitterSeed_);
    bindNext(*this, err, numberStreams_, kReverse, reverse_);

    // The groups are updated at different times. streams_ is read at the requested time,
    // numberStreams_ at every simulated frame and perFrameStreams_ at the start of each frame that
    // owes births. positionStreams_ and particleStreams_ are read at each particle's birth, and
    // motionStreams_ by life progress.
    Common::StreamList& f = perFrameStreams_;
    bindNext(*this, err, f, kVelocityX, velocity_.x);
    bindNext(*this, err, f, kVelocityY, velocity_.y);
    bindNext(*this, err, f, kVelocityZ, velocity_.z);
    bindNext(*this, err, f, kScatterVelocity, scatterVelocity_, percent);
    bindNext(*this, err, f, kInherentVelocity, inherentVelocity_);
    bindNext(*this, err, f, kScatterInherentVelocity, scatterInherentVelocity_, percent);
    bindNext(*this, err, f, kOmnidirectionalVelocity, omnidirectionalVelocity_);
    bindNext(*this, err, f, kScatterOmnidirectionalVelocity, scatterOmnidirectionalVelocity_, percent);
    bindNext(*this, err, f, kVelocityFromMotion, velocityFromMotion_, percent);
    bindNext(*this, err, f, kScatterVelocityFromMotion, scatterVelocityFromMotion_, percent);
    bindNext(*this, err, f, kResistance, resistance_, percent);
    bindNext(*this, err, f, kResistOrientation, resistOrientation_);
    bindNext(*this, err, f, kAccelerationX, acceleration_.x);
    bindNext(*this, err, f, kAccelerationY, acceleration_.y);
    bindNext(*this, err, f, kAccelerationZ, acceleration_.z);
    bindNext(*this, err, f, kMotionInPoint, motion_.inPoint);
    bindNext(*this, err, f, kMotionDuration, motion_.duration);

    Common::bindMotionGroup(*this, err, motionStreams_, kMotionPosition, motion_);

    Particle& p = particle_;
    bindNext(*this, err, positionStreams_, kPosition, p.position);
    bindNext(*this, err, positionStreams_, kPositionZ, p.positionZ);
    Common::StreamList& q = particleStreams_;
    bindNext(*this, err, q, kScale, p.scale, percent);
    bindNext(*this, err, q, kRotation, p.rotation, radians);
    bindNext(*this, err, q, kOrientationX, p.orientation.x, radians);
    bindNext(*this, err, q, kOrientationY, p.orientation.y, radians);
    bindNext(*this, err, q, kOrientationZ, p.orientation.z, radians);
    bindNext(*this, err, f, kOrientationSpeedX, orientationSpeed_.x, radians);
    bindNext(*this, err, f, kOrientationSpeedY, orientationSpeed_.y, radians);
    bindNext(*this, err, f, kOrientationSpeedZ, orientationSpeed_.z, radians);
    bindNext(*this, err, f, kScatterOrientationSpeedX, scatterOrientationSpeed_.x, radians);
    bindNext(*this, err, f, kScatterOrientationSpeedY, scatterOrientationSpeed_.y, radians);
    bindNext(*this, err, f, kScatterOrientationSpeedZ, scatterOrientationSpeed_.z, radians);
    bindNext(*this, err, f, kMinScatterOrientationSpeed, minScatterOrientationSpeed_, percent);
    bindNext(*this, err, q, kColor, p.color);
    bindNext(*this, err, q, kColorOpacity, p.colorOpacity, percentFloat);
    bindNext(*this, err, q, kOpacity, p.opacity, percent);
    bindNext(*this, err, q, kHue, p.hue);
    bindNext(*this, err, q, kLightness, p.lightness, percentFloat);
    bindNext(*this, err, q, kSaturation, p.saturation, percentFloat);
    bindNext(*this, err, q, kSeed, p.seed);
}

int SpriteGenerator::updatePerParticle(double t) {
    const int err = Common::updateStreams(positionStreams_, t);
    return err ? err : Common::updateStreams(particleStreams_, t);
}

int SpriteGenerator::updateMotion(double x) {
    // Life progress x is mapped onto the motion's own time: with In Point 1 and Duration 2, x =
    // 0.5 reads the motion at time 2.
    return motionStreams_.empty() ? 0 : Common::updateStreams(motionStreams_, motion_.inPoint + x * motion_.duration);
}

double SpriteGenerator::hash(double x) const { return Common::hashRandom(x, emitterSeed_); }

double SpriteGenerator::scatterFactor(double x, double share) const {
    // The factor spreads share either way around 1 by the hash's distance from 0.5 and is never
    // negative: hash 0.75 with a share of 40% gives 1.2.
    return std::max(0.0, (hash(x) - 0.5) * 2.0 * share + 1.0);
}

int SpriteGenerator::runClock(double end, double dt, const Common::StaticParameters& sp, const FrameVisit& visit) {
    // No frame starts before a time that is not positive (or not a number); more frames than
    // the bound would never finish.
    if (!(end > 0.0)) return 0;
    // Written negated so that a NaN ratio is refused too, not only one above kMaxFrames.
    if (!(end / dt <= kMaxFrames)) return Common::refuseWork(kName, Common::Bound::SimulatedFrames, kMaxFrames);
    long long births = 0;  // N
    double accumulated = 0.0;  // A: births owed since time 0, not the orientation matrix
    for (long long k = 0;; ++k) {
        Frame frame;
        frame.index = k;
        frame.start = double(k) * dt;
        if (!(frame.start < end)) return 0;
        if (const int err = sp.abortBudget.spend(inData)) return err;
        if (const int err = Common::updateStreams(numberStreams_, frame.start)) return err;
        // Births run ahead of the accumulated count by rounding up. At 30 per second and 1/24 s
        // frames, the owed counts are 2, 1, 1, 1, reaching 5 births exactly when 5 have
        // accumulated after four frames.
        accumulated += number_ * dt;
        const double owed = std::ceil(accumulated - double(births));
        // A zero or negative rate adds no births, but the frame has already paid its abort cost.
        if (!(owed > 0.0)) continue;
        if (owed > double(kMaxBirthsPerFrame)) {
            return Common::refuseWork(kName, Common::Bound::BirthsPerFrame, kMaxBirthsPerFrame);
        }
        frame.count = static_cast<long long>(owed);
        frame.first = births;
        // step spreads the frame's births evenly over its duration.
        frame.step = dt / double(frame.count);
        // Each birth is charged to the abort budget before the frame is visited.
        if (const int err = sp.abortBudget.spend(inData, frame.count)) return err;
        if (const int err = visit(frame)) return err;
        births += frame.count;
    }
}

const SpriteGenerator::Molecule* SpriteGenerator::liveMolecule(long long g, const Common::StaticParameters& sp,
                                                               double lifeFactor, const Common::SpriteSeed& seed,
                                                               double& life) const {
    const Molecule& slot = getMolecule(g);
    if (slot.life <= kNegligible || !sp.hasMolecule(slot.moleculeId)) return nullptr;
    // The span is the slot's life scaled by the per-birth factor the emitter prepared and by the
    // seed's time stretch. Spans at or below 1e-6 count as dead.
    life = slot.life * lifeFactor * seed.timeStretch;
    return life > kNegligible ? &slot : nullptr;
}

int SpriteGenerator::placeBatch(Batch& batch, double dt, const Orvane::Matrix4<double>& matrix,
                                const Common::StaticParameters& sp, const Common::SpriteSeed& seed) {
    const Frame& frame = *batch.frame;
    Orvane::Matrix4<double> turn;
    // Auto-orient aims the batch along the position's movement over one frame, from the frame's
    // start to start + dt.
    if (autoOrient_ && !positionStreams_.empty()) {
        int err = Common::updateStreams(positionStreams_, frame.start);
        const Vector3 p0 = particle_.place();
        if (!err) err = Common::updateStreams(positionStreams_, frame.start + dt);
        if (err) return err;
        turn = Common::turnZOnto(particle_.place() - p0);
    }
    // One fresh record per birth of the frame, for the emitter to fill.
    batch.records.assign(std::size_t(frame.count), Common::SpriteSeedWithM());
    const int err = emitter_->generate(frame.start, frame.count, frame.first, emitterSeed_, matrix, sp,
                                       Common::E{}.rotate(turn), seed, batch.lives, batch.records);
    if (err || batch.records.empty()) return err;
    batch.defaultR = emitter_->useDefaultR();
    if (batch.defaultR && emitter_->axisAutoOrient()) turn = Common::generateR(emitter_->axes()) * turn;
    batch.orientation = turn;
    batch.resisted = resistance_ > kNegligible && resistOrientation_;
    const int motionErr = updateMotion(0.0);
    // motionBase is the motion at progress 0, so each sprite's motion offset is measured from the
    // start of its motion.
    batch.motionBase = motion_.place();
    return motionErr;
}

int SpriteGenerator::generate(double time, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
                              Common::SpriteSeed seed, Common::GeneratedSprites& out) {
    if (!emitter_) return 0;
    // An update error or an off switch ends the call before anything is emitted.
    if (const int err = Common::updateStreams(streams_, time); err || !on_) return err;
    // Without a positive frame duration the clock would stand still: nothing is emitted.
    if (inData->time_step == 0 || inData->time_scale == 0) return 0;
    // fabs makes a negative time step still advance the clock.
    const double dt = Common::HostMath(inData).fabs(double(inData->time_step) / double(inData->time_scale));
    const std::size_t before = out.size();
    Batch batch;
    return runClock(time, dt, sp, [&](const Frame& frame) {
        batch.frame = &frame;
        batch.lives.resize(std::size_t(frame.count));
        int err = emitter_->prepare(frame.start, frame.count, frame.first, emitterSeed_, batch.lives);
        // The lives are judged by this frame's values, not by those a previous call left.
        if (!err) err = Common::updateStreams(perFrameStreams_, frame.start);
        if (err) return err;
        bool any = false;
        // The loop stops at the first birth that is not before the requested time.
        for (long long i = 0; i < frame.count && frame.birth(i) < time; ++i) {
            const long long g = frame.first + i;
            Common::SpriteLife& life = batch.lives[std::size_t(i)];
            double span = 0.0;
            const Molecule* slot = liveMolecule(g, sp, life.lifeFactor, seed, span);
            if (!slot) continue;
            // x is the fraction of life lived. Born at 1.0 with a 2-second span and asked for at
            // 1.5, x is 0.25; outside 0 to 1 the particle is unborn or dead.
            double x = (time - frame.birth(i)) / span;
            if (x < 0.0 || x > 1.0) continue;
            if (reverse_) x = 1.0 - x;
            life.alive = true;
            // Stored as the slot's index in slots_.slots(), which makeSprite reads back.
            life.slot = int(slot - slots_.slots().data());
            life.localTime = Common::calculateLocalTime(x, slot->inPoint, slot->duration, g, emitterSeed_,
                                                        slot->details);
            life.life = span;
            life.age = x;
            any = true;
        }
        // A frame with no living births skips placeBatch and the emitter's generate call entirely.
        if (!any) return 0;
        if ((err = placeBatch(batch, dt, matrix, sp, seed)) || batch.records.empty()) return err;
        for (long long j = 0; j < frame.count && !err; ++j) {
            if (!batch.lives[std::size_t(j)].alive) continue;
            // Only sprites added by this call count toward kMaxSprites; out may already hold
            // others.
            if (out.size() - before >= kMaxSprites) {
                return Common::refuseWork(kName, Common::Bound::SpritesAtOnce, kMaxSprites);
            }
            err = makeSprite(batch, j, time, dt, out);
        }
        return err;
    });
}

double SpriteGenerator::dragTime(double age) const {
    const double c = resistance_;
    // Resistance c turns elapsed time into the distance a decaying unit velocity covers: c = 0.5
    // and age 2 give (1 - e^-1)/0.5 ≈ 1.26 instead of 2.
    return c > kNegligible ? (1.0 - Common::HostMath(inData).exp(-c * age)) / c : age;
}

Vector3 SpriteGenerator::velocity(long long g, const Vector3& direction) const {
    const Common::HostMath math(inData);
    const double x = double(g);
    Vector3 v;
    const Vector3& d = velocity_;
    // Each term hashes the birth index with its own offset (342, 344, 345, 346). The scatters of
    // one particle therefore draw different hashes, yet stay the same for that particle on every
    // call.
    if (d.x * d.x + d.y * d.y + d.z * d.z > kNegligible) v = d * scatterFactor(x + 342, scatterVelocity_);
    if (math.fabs(inherentVelocity_) > kNegligible) {
        v += direction * (inherentVelocity_ * scatterFactor(x + 344, scatterInherentVelocity_));
    }
    if (math.fabs(omnidirectionalVelocity_) > kNegligible) {
        const double theta = kTwoPi * hash(x + 345);
        const double phi = kPi * hash((x + 345) + 0.3);
        const double sinPhi = math.sin(phi);
        // theta picks the heading around Z and phi the tilt away from Z; u has length 1.
        const Vector3 u(math.cos(theta) * sinPhi, math.sin(theta) * sinPhi, math.cos(phi));
        v += u * (omnidirectionalVelocity_ * scatterFactor(x + 346, scatterOmnidirectionalVelocity_));
    }
    return v;
}

int SpriteGenerator::addVelocityFromMotion(long long g, double birth, double dt, Vector3& v) {
    if (Common::HostMath(inData).fabs(velocityFromMotion_) <= kNegligible) return 0;
    // p0 must be the position at birth. That holds because makeSprite updates the per-particle
    // streams at birth before calling this.
    const Vector3 p0 = particle_.place();
    const int err = Common::updateStreams(positionStreams_, birth + dt);
    // The position's change over one frame, divided by dt, gives its speed at birth.
    const Vector3 motion = (particle_.place() - p0) / dt;
    v += motion * (velocityFromMotion_ * scatterFactor(double(g) + 348, scatterVelocityFromMotion_));
    return err;
}

Vector3 SpriteGenerator::calculateOrientationSpeeds(long long index) const {
    Vector3 w = orientationSpeed_;
    const double m = minScatterOrientationSpeed_;
    const auto scatter = [&](double& axis, double amount, int salt) {
        if (std::fabs(amount) <= kNegligible) return;
        const double u = 2.0 * (hash(double(index) + salt) - 0.5);
        // At least the share m of the amount either way; u = 0 counts as positive.
        const double q = u < 0.0 ? (1.0 - m) * u - m : (1.0 - m) * u + m;
        axis += q * amount;
    };
    scatter(w.x, scatterOrientationSpeed_.x, kOrientationSpeedX);
    scatter(w.y, scatterOrientationSpeed_.y, kOrientationSpeedY);
    scatter(w.z, scatterOrientationSpeed_.z, kOrientationSpeedZ);
    return w;
}

int SpriteGenerator::makeSprite(const Batch& batch, long long j, double time, double dt,
                                Common::GeneratedSprites& out) {
    const Frame& frame = *batch.frame;
    const Common::SpriteLife& life = batch.lives[std::size_t(j)];
    const double birth = frame.birth(j);
    const long long g = frame.first + j;
    const Molecule& slot = slots_.slots()[std::size_t(life.slot)];
    // The particle values must be read at birth, before p0 is taken below.
    int err = updatePerParticle(birth);
    if (!err) err = updateMotion(life.age);
    if (err) return err;
    Common::SpriteSeedWithM s = batch.records[std::size_t(j)];
    Common::mergeMotion(motion_, s);

    const Particle& p = particle_;
    const Vector3 p0 = p.place();
    // Reversed, the age counts down from the end of life, so the particle walks its path
    // backwards.
    const double age = reverse_ ? life.life - (time - birth) : time - birth;
    const double te = dragTime(age);
    Vector3 v = velocity(g, s.direction);
    if ((err = addVelocityFromMotion(g, birth, dt, v))) return err;
    // The offset adds the motion since its start, the velocity over drag-adjusted time, and half
    // the acceleration times age squared; the acceleration term ignores resistance.
    const Vector3 offset = (motion_.place() - batch.motionBase) + v * te + acceleration_ * (age * age / 2.0);

    Common::Sprite sprite;
    sprite.birthTime = birth;
    sprite.localTime = life.localTime;
    // Orientation speed runs over the drag-adjusted time only when resistance is set to apply to
    // orientation.
    const Orvane::Matrix4<double> spin = Common::generateR(
        p.orientation + s.orientation + calculateOrientationSpeeds(g) * (batch.resisted ? te : age));
    if (transformOrientation_) {
        // With Transform Orientation, the spin is composed with the batch orientation when the
        // emitter uses its default, or with the seed's own orientation otherwise, and then with
        // the seed's matrix.
        const Orvane::Matrix4<double>& x = batch.defaultR ? batch.orientation : s.orientationMatrix;
        sprite.frame = Common::E{}.rotate(spin * x * s.matrix);
    } else {
        sprite.frame = Common::E{}.rotate(spin);
    }
    sprite.birthPosition = Orvane::transformPoint(s.matrix, p0);
    sprite.position = Orvane::transformPoint(s.matrix, p0 + offset);
    // Graphic Scaling Only leaves the particle's scale out of the sprite's size; it still enters
    // graphicScale.
    const double scale = graphicScalingOnly_ ? slot.scale : slot.scale * p.scale;
    sprite.scale = {s.seed.scale.x * scale, s.seed.scale.y * scale};
    sprite.graphicScale = p.scale * slot.scale * s.seed.graphicScale;
    sprite.rotation = p.rotation + slot.rotation + s.seed.rotation;
    sprite.opacity = p.opacity * slot.opacity * s.seed.opacity;
    // The seed's colour channels carry HLS terms: red adds to hue, while green and blue multiply
    // lightness and saturation.
    sprite.hls = {0.0f, p.hue + slot.hue + s.seed.hls.red, p.lightness * slot.lightness * s.seed.hls.green,
                  p.saturation * slot.saturation * s.seed.hls.blue};
    sprite.color = Common::colorOver(s.seed.color, Common::colorOver(slot.color, p.tint()));
    sprite.moleculeIndex = slot.moleculeId;
    // The particle's seed is added to the emitter's seed with wrapping addition.
    sprite.seed = Common::wrappingAdd(s.seed.seed, p.seed);
    out.push_back(sprite);
    return 0;
}

}  // namespace SpriteEmitter

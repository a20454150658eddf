/*
 * Builds the Molecule Exploder's sprites. init reads the Explode keyframe times, binds the count,
 * delay, mode and slot tables, then every setting into the update list and the Motion group into a
 * list of its own, and finally creates the shape. generate walks the sorted explosion times up to
 * t. For each one, explode re-reads the parameters at that time and has the shape fill the shared
 * work vector with seeds, and each seed still within its life at t becomes one sprite. The random
 * draws made here hash the sprite index, a salt per kind and the explosion seed, so a frame does
 * not depend on earlier calls.
 */
#include "Sprite/SpriteExploder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Atom/LayoutMath.h"
#include "Atom/ParameterUnits.h"
#include "Atom/RepeaterStreams.h"
#include "Common/GenerateR.h"
#include "Common/SeedFolding.h"
#include "OrvaneHashRandom.h"
#include "Refusals.h"
#include "Sprite/LocalTime.h"
#include "Sprite/MoleculeExploderParams.h"
#include "orvane/stream/stream.h"

namespace SpriteExploder {

namespace {

using namespace Param;
using Common::hashRandom;
using Common::wrappingAdd;
using Vector3 = Orvane::Vector3<double>;

// Unit conversions that bind hands to addStream; none reads the parameter as it is.
constexpr auto deg = Common::Units::radians;
constexpr auto pct = Common::Units::percent;
constexpr auto pctFloat = Common::Units::percentFloat;
// Below this a scatter, velocity, resistance or life counts as zero and is skipped.
constexpr double kNegligible = 1e-6;
constexpr double kPi = 3.141592653589793;
// With Seed Changes Key by Key the explosion seed grows by this much per second of explosion time,
// e.g. 2.5 s adds trunc(2572.5) = 2572.
constexpr int kSeedPerSecond = 1029;

}  // namespace

SpriteGenerator::~SpriteGenerator() = default;

// Appends one time in layer seconds per Explode keyframe. A keyframe whose time cannot be read, or
// whose scale is zero, counts as 0 s.
int SpriteGenerator::readExplosionTimes() {
    Orvane::StreamBase explode(pluginId, inData, suites);
    int err = explode.init(effectHandle ? effectHandle->get() : nullptr, kExplode);
    int count = 0;
    if (!err) err = explode.getKeyframeNum(count);
    for (int k = 0; k < count; ++k) {
        A_Time time{0, 1};
        const int timeErr = err ? 0 : explode.getKeyframeTime(k, AEGP_LTimeMode_LayerTime, time);
        if (!err) err = timeErr;
        times_.push_back(!timeErr && time.scale ? double(time.value) / double(time.scale) : 0.0);
    }
    // Equal times stay: each keyframe is an explosion of its own.
    std::sort(times_.begin(), times_.end());
    return err;
}

int SpriteGenerator::bindSettings() {
    int err = 0;
    // After the first failure nothing more is added, so err keeps that first error; T is deduced
    // from the target, so each stream writes its member's own type.
    const auto bind = [&](Common::StreamList& list, int index, auto& target, auto convert) {
        using T = std::remove_reference_t<decltype(target)>;
        if (!err) err = addStream<T>(list, index, target, convert);
    };
    const auto none = nullptr;
    Common::StreamList& u = updateStreams_;
    Common::StreamList& m = motionStreams_;
    Settings& s = settings_;
    bind(u, kVelocityX, velocity_.x, none);
    bind(u, kVelocityY, velocity_.y, none);
    bind(u, kVelocityZ, velocity_.z, none);
    bind(u, kScatterVelocity, scatterVelocity_, pct);
    bind(u, kInherentVelocity, inherentVelocity_, none);
    bind(u, kScatterInherentVelocity, scatterInherentVelocity_, pct);
    bind(u, kOmnidirectionalVelocity, omnidirectionalVelocity_, none);
    bind(u, kScatterOmnidirectionalVelocity, scatterOmnidirectionalVelocity_, pct);
    bind(u, kResistance, resistance_, pct);
    bind(u, kResistOrientation, resistOrientation_, none);
    bind(u, kAccelerationX, acceleration_.x, none);
    bind(u, kAccelerationY, acceleration_.y, none);
    bind(u, kAccelerationZ, acceleration_.z, none);
    bind(u, kMotionInPoint, motion_.inPoint, none);
    bind(u, kMotionDuration, motion_.duration, none);
    // The Motion group goes into its own list, so updateMotion can re-read it at other times
    // without moving every other setting.
    Common::bindMotionGroup(*this, err, m, kMotionPosition, motion_);
    bind(u, kExploderSeed, exploderSeed_, none);
    bind(u, kSeedChangesKeyByKey, seedChangesKeyByKey_, none);
    bind(u, kReverse, reverse_, none);
    bind(u, kPosition, s.position, none);
    bind(u, kPositionZ, s.positionZ, none);
    bind(u, kScale, s.scale, pct);
    bind(u, kGraphicScalingOnly, s.graphicScalingOnly, none);
    bind(u, kRotation, s.rotation, deg);
    bind(u, kOrientationX, s.orientation.x, deg);
    bind(u, kOrientationY, s.orientation.y, deg);
    bind(u, kOrientationZ, s.orientation.z, deg);
    bind(u, kOrientationSpeedX, s.orientationSpeed.x, deg);
    bind(u, kOrientationSpeedY, s.orientationSpeed.y, deg);
    bind(u, kOrientationSpeedZ, s.orientationSpeed.z, deg);
    bind(u, kScatterOrientationSpeedX, s.scatterOrientationSpeed.x, deg);
    bind(u, kScatterOrientationSpeedY, s.scatterOrientationSpeed.y, deg);
    bind(u, kScatterOrientationSpeedZ, s.scatterOrientationSpeed.z, deg);
    bind(u, kMinScatterOrientationSpeed, s.minScatterOrientationSpeed, pct);
    bind(u, kTransformOrientation, s.transformOrientation, none);
    bind(u, kOpacity, s.opacity, pct);
    bind(u, kColor, s.color, none);
    bind(u, kColorOpacity, s.colorOpacity, pctFloat);
    bind(u, kHue, s.hue, none);
    bind(u, kLightness, s.lightness, pctFloat);
    bind(u, kSaturation, s.saturation, pctFloat);
    bind(u, kSeed, s.seed, none);
    bind(u, kOn, s.on, none);
    return err;
}

// The count and mode streams are bound before the slots because slots_.bind is given
// moleculeCount_ and moleculeMode_.
int SpriteGenerator::init() {
    if (const int err = readExplosionTimes()) return err;
    Common::StreamList& u = updateStreams_;
    int err = addStream<int>(u, kNumber, number_, {});
    if (!err) err = addStream<double>(u, kDelay, delay_, {});
    if (!err) err = addStream<int>(u, kMoleculeMode, moleculeMode_, {});
    moleculeCount_ = 0;
    if (!err) err = addStream<int>(u, kMoleculeNumber, moleculeCount_, {});
    // A failed binding leaves no count behind for the slot tables.
    if (err) moleculeCount_ = 0;
    // The weights and colour opacities are kept apart: update() rebuilds the tables from them.
    slots_.bind(*this, u, kSlots, moleculeCount_, moleculeMode_, Common::MoleculeSlotBinding::kLife, err,
                Common::MoleculeSlotWeights::kCompounding, Common::MoleculeSlotStorage::kApart);
    if (err) return err;
    if ((err = bindSettings())) return err;
    // The shape is created last, and only once every binding has succeeded.
    return Common::Exploder::create(pluginId, inData, suites, layerCentre, effectHandle, kBlock, exploder_);
}

// The slot tables are refreshed even when a stream failed; the error is still returned.
int SpriteGenerator::update(double time) {
    const int err = Common::updateStreams(updateStreams_, time);
    // The slot weights and colour opacities may be animated: the tables follow them.
    slots_.refresh();
    return err;
}

// Maps x from 0 to 1 onto the Motion's span, e.g. in point 1 s, duration 4 s, x 0.5 reads the list
// at 3 s.
int SpriteGenerator::updateMotion(double x) {
    return motionStreams_.empty() ? 0 : Common::updateStreams(motionStreams_, motion_.inPoint + x * motion_.duration);
}

// Example: time 2.5 s and Exploder Seed 7 give 2572 + 7 = 2579. Without Seed Changes Key by Key
// every explosion shares the exploder seed.
int SpriteGenerator::explosionSeed(double time) const {
    if (!seedChangesKeyByKey_) return exploderSeed_;
    // Truncated toward zero; a time beyond the int range counts as its end.
    const double key = std::clamp(std::trunc(time * kSeedPerSecond), -2147483648.0, 2147483647.0);
    return wrappingAdd(int(key), exploderSeed_);
}

// Each axis with a scatter draws q in [-1, 1) from the index salted by that axis's parameter.
// Example: m 0.25, w 2 rad/s and q -0.5 give f = -(0.25 + 0.75 x 0.5) = -0.625, so -1.25 rad/s is
// added.
Vector3 SpriteGenerator::calculateOrientationSpeeds(int i, int seed) const {
    const Settings& s = settings_;
    Vector3 speed = s.orientationSpeed;
    const double m = s.minScatterOrientationSpeed;
    const auto scatter = [&](double& axis, double w, int salt) {
        if (std::fabs(w) <= kNegligible) return;
        const double q = 2.0 * (hashRandom(wrappingAdd(i, salt), seed) - 0.5);
        // A magnitude between m x w and w, with a random sign.
        const double f = q < 0.0 ? -(m + (1.0 - m) * std::fabs(q)) : m + (1.0 - m) * q;
        axis += f * w;
    };
    scatter(speed.x, s.scatterOrientationSpeed.x, kOrientationSpeedX);
    scatter(speed.y, s.scatterOrientationSpeed.y, kOrientationSpeedY);
    scatter(speed.z, s.scatterOrientationSpeed.z, kOrientationSpeedZ);
    return speed;
}

// Example: k 0.5 and age 2 s give (1 - e^-1) / 0.5, about 1.26 s. However old the sprite, its
// velocity carries it at most 1/k seconds' worth.
double SpriteGenerator::effectiveTime(double age) const {
    const double k = resistance_;
    return k > kNegligible ? (1.0 - Common::HostMath(inData).exp(-k * age)) / k : age;
}

// Orientation slows only when resistance is on and Resist Orientation is set; otherwise it spins
// with the plain age.
double SpriteGenerator::spinTime(double age, double effective) const {
    return resistance_ > kNegligible && resistOrientation_ ? effective : age;
}

// Sums three parts: the fixed velocity, the inherent one along the seed's direction, and an
// omnidirectional one of random direction. Example factor: share 0.5 and hash 0.1 give (0.1 - 0.5)
// x 2 x 0.5 + 1 = 0.6.
Vector3 SpriteGenerator::velocity(int i, int seed, const Vector3& direction) const {
    const Common::HostMath math(inData);
    // A factor of 1 +- the scatter share, never below 0; each kind draws with its own salt.
    const auto factor = [&](int salt, double share) {
        return std::max(0.0, (hashRandom(wrappingAdd(i, salt), seed) - 0.5) * 2.0 * share + 1.0);
    };
    Vector3 v;
    const Vector3& d = velocity_;
    if (d.x * d.x + d.y * d.y + d.z * d.z > kNegligible) v = d * factor(kScatterVelocity, scatterVelocity_);
    if (math.fabs(inherentVelocity_) > kNegligible) {
        v += direction * (factor(kScatterInherentVelocity, scatterInherentVelocity_) * inherentVelocity_);
    }
    if (math.fabs(omnidirectionalVelocity_) > kNegligible) {
        // Both angles hash the same salted index; theta's input is offset by 0.3 so the two draws
        // differ. Theta lies in [0, pi) and phi in [0, 2 pi).
        const double theta = kPi * hashRandom(wrappingAdd(i, kOmnidirectionalVelocity) + 0.3, seed);
        const double phi = 2.0 * kPi * hashRandom(wrappingAdd(i, kOmnidirectionalVelocity), seed);
        const double f = factor(kScatterOmnidirectionalVelocity, scatterOmnidirectionalVelocity_);
        const double st = math.sin(theta);
        v += Vector3(math.cos(phi) * st, math.sin(phi) * st, math.cos(theta)) * (f * omnidirectionalVelocity_);
    }
    return v;
}

// Null when no slot is chosen, the slot's life is negligible, or its molecule is not present in
// sp.
const SpriteGenerator::Molecule* SpriteGenerator::liveMolecule(int i, int seed,
                                                               const Common::StaticParameters& sp) const {
    const Molecule* s = getMolecule(i, seed);
    if (!s || s->life <= kNegligible) return nullptr;
    return sp.hasMolecule(s->moleculeId) ? s : nullptr;
}

int SpriteGenerator::explode(double time, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
                             const Common::SpriteSeed& seed, unsigned long long heldSprites,
                             std::vector<Common::SpriteSeedWithM>& work, int& n, int& updateErr) {
    n = 0;
    if ((updateErr = update(time))) return updateErr;
    if (number_ <= 0) return 0;
    // The per-explosion bound is checked first, then the frame's total with the sprites already
    // held.
    if (number_ > kMaxSprites) return Common::refuseWork(kName, Common::Bound::Explosion, kMaxSprites);
    if (const int err = Common::checkFrameSprites(heldSprites, (unsigned long long)number_)) return err;
    // Tens of megabytes, first touched here: made in steps between spends, as the sprites that follow are.
    const std::size_t count = std::size_t(number_);
    // Work is shrunk to count, then grown in steps of at most kUnitsPerPoll, spending one abort
    // unit per seed so a stop can interrupt the growth.
    if (work.size() > count) work.resize(count);
    work.reserve(count);
    while (work.size() < count) {
        const std::size_t step = std::min(count - work.size(), std::size_t(Orvane::AbortBudget::kUnitsPerPoll));
        work.resize(work.size() + step);
        if (const int err = sp.abortBudget.spend(inData, std::int64_t(step))) return err;
    }
    const int err = exploder_->generate(time, number_, explosionSeed(time), matrix, sp, seed, work);
    // A failed or stopped explosion makes no sprites: the frame ends with its error.
    n = err || work.empty() ? 0 : number_;
    return err;
}

int SpriteGenerator::generate(double t, const Orvane::Matrix4<double>& matrix, const Common::StaticParameters& sp,
                              Common::SpriteSeed seed, Common::GeneratedSprites& out) {
    if (!exploder_) return 0;
    // On is judged at t; each explosion below re-reads the rest at its own time.
    int err = update(t);
    if (err || !settings_.on) return err;
    const Settings& st = settings_;
    std::vector<Common::SpriteSeedWithM> work;
    // Times ascend, so the loop ends at the first explosion after t or at the first error;
    // out.size() lets explode count what earlier explosions already made.
    for (std::size_t j = 0; j < times_.size() && times_[j] <= t && !err; ++j) {
        const double time = times_[j];
        int n = 0, updateErr = 0;
        // After this call every setting holds its value at the explosion, not at t.
        err = explode(time, matrix, sp, seed, out.size(), work, n, updateErr);
        // An update error also sets err, which ends the outer loop; an explosion that released
        // nothing just passes to the next.
        if (updateErr || n == 0) continue;
        const int explosion = explosionSeed(time);
        // In double, so a tiny delay cannot overflow the count.
        const int live = delay_ > 0.0 ? int(std::min(double(n), std::trunc((t - time) / delay_) + 1.0)) : n;
        if (!err) err = updateMotion(0.0);
        // Motion offsets are measured from this in-point position, so at x 0 a sprite is not
        // moved.
        const Vector3 base = motion_.place();
        for (int i = 0; i < live; ++i) {
            // One abort unit per sprite; a stop ends this explosion and, through err, the outer
            // loop.
            if (const int stop = sp.abortBudget.spend(inData)) {
                if (!err) err = stop;
                break;
            }
            const double birth = time + i * delay_;
            if (birth > t) break;
            const Molecule* s = liveMolecule(i, explosion, sp);
            if (!s) continue;
            Common::SpriteSeedWithM& e = work[std::size_t(i)];
            // The slot's life is stretched by the seed, and a stretched life that is negligible is
            // skipped.
            const double life = s->life * e.seed.timeStretch;
            if (life <= kNegligible) continue;
            // Reversed, the age runs down from the life, so the sprite starts at its final state.
            const double age = reverse_ ? life - (t - birth) : t - birth;
            const double x = age / life;
            // Outside its life the sprite is not drawn, e.g. a life of 2 s with age 2.5 s gives x
            // 1.25.
            if (x < 0.0 || x > 1.0) continue;

            Common::Sprite sprite;
            sprite.birthTime = birth;
            sprite.localTime = Common::calculateLocalTime(x, s->inPoint, s->duration, i, explosion, s->details);
            if (!err) err = updateMotion(x);
            Common::mergeMotion(motion_, e);
            const double te = effectiveTime(age);
            // Acceleration uses the plain age, and velocity uses the resisted time.
            const Vector3 displacement = acceleration_ * (age * 0.5 * age) + velocity(i, explosion, e.direction) * te +
                                         (motion_.place() - base);
            // The spin adds the seed's and the settings' orientation to speed x spin time. With
            // Transform Orientation it is composed with the seed's orientation and placement
            // matrices.
            const Orvane::Matrix4<double> spin = Common::generateR(
                e.orientation + st.orientation + calculateOrientationSpeeds(i, explosion) * spinTime(age, te));
            sprite.frame = Common::E{}.rotate(st.transformOrientation ? spin * e.orientationMatrix * e.matrix : spin);
            sprite.birthPosition = Orvane::transformPoint(e.matrix, st.place());
            sprite.position = Orvane::transformPoint(e.matrix, st.place() + displacement);
            // With Graphic Scaling Only the layout scale stays 1, and the setting scales only
            // graphicScale.
            const double g = st.graphicScalingOnly ? 1.0 : st.scale;
            sprite.scale = {g * s->scale * e.seed.scale.x, g * s->scale * e.seed.scale.y};
            sprite.graphicScale = st.scale * s->scale * e.seed.graphicScale;
            sprite.rotation = st.rotation + s->rotation + e.seed.rotation;
            sprite.opacity = st.opacity * s->opacity * e.seed.opacity;
            sprite.hls.red = st.hue + s->hue + e.seed.hls.red;
            sprite.hls.green = st.lightness * s->lightness * e.seed.hls.green;
            sprite.hls.blue = st.saturation * s->saturation * e.seed.hls.blue;
            // The slot colour lies over the settings' tint, and the seed's colour over both.
            sprite.color = Common::colorOver(e.seed.color, Common::colorOver(s->color, st.tint()));
            sprite.moleculeIndex = s->moleculeId;
            sprite.seed = wrappingAdd(st.seed, e.seed.seed);
            out.push_back(sprite);
        }
        // Each explosion is bounded on its own; their sum by the frame's bound.
        if (!err) err = Common::checkFrameSprites(out.size());
    }
    return err;
}

}  // namespace SpriteExploder

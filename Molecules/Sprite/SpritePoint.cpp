/*
 * Builds the sprites of the Molecule Point element from the records of its repeater. init binds
 * the inputs in order and makes the repeater only if every binding succeeded. generate and
 * countSprites first update the main streams, then stop early when the element is off, has no
 * repeater or has no slots. Both modes share generateRecords, which lists the records, builds one
 * template sprite and walks the records in listing order; a mode-specific step sets times and
 * positions and may drop a record; placeRecord then folds in the orientation, the slot and the
 * record. In Dynamic mode the shared motion_ state is evaluated again for each record.
 */
#include "Sprite/SpritePoint.h"

#include <algorithm>

#include "Atom/ParameterUnits.h"
#include "Atom/RepeaterStreams.h"
#include "Common/GenerateR.h"
#include "Common/SeedFolding.h"
#include "OrvaneHashRandom.h"
#include "Sprite/LocalTime.h"
#include "Sprite/MoleculePointParams.h"
#include "Sprite/StreamBinder.h"
#include "orvane/utility/background_release.h"

namespace SpritePoint {

namespace {

using namespace Param;
using Common::Units::percent;
using Common::Units::percentFloat;
using Common::Units::radians;

// Given to every sprite as its birthTime by makeTemplate.
constexpr double kSortKey = -1000.0;
// A slot life, or a life after stretching, at or below this gives no sprite, and everyRecordDraws
// applies the same bound.
constexpr double kShortestLife = 1e-6;

}  // namespace

SpriteGenerator::~SpriteGenerator() = default;

int SpriteGenerator::init() {
    int err = 0;
    bindNext(*this, err, mainStreams_, kMode, mode_);
    bindNext(*this, err, mainStreams_, kEternalLife, eternalLife_);
    bindNext(*this, err, mainStreams_, kTimeMode, timeMode_);
    bindNext(*this, err, mainStreams_, kTime, time_);
    bindNext(*this, err, mainStreams_, kDelay, delay_);
    bindNext(*this, err, mainStreams_, kDelayOrder, delayOrder_.mode);
    bindNext(*this, err, mainStreams_, kDelayOrderSeed, delayOrder_.seed);
    bindNext(*this, err, mainStreams_, kMoleculeMode, moleculeMode_);
    bindNext(*this, err, mainStreams_, kMoleculeNumber, moleculeCount_);
    // A failed binding zeroes the count, so generate and countSprites place and count nothing.
    if (err) moleculeCount_ = 0;

    // The Mode read here decides both how the slots bind and whether the Motion group is bound at
    // all; in Static mode motionStreams_ stays empty and updateMotion does nothing.
    const bool dynamic = mode_ == kModeDynamic;
    slots_.bind(*this, mainStreams_, kSlots, moleculeCount_, moleculeMode_,
                dynamic ? Common::MoleculeSlotBinding::kLife : Common::MoleculeSlotBinding::kStatic, err);
    bindNext(*this, err, mainStreams_, kMoleculeSeed, moleculeSeed_);
    if (dynamic) bindMotion(err);
    bindSettings(err);
    if (err) return err;
    // Reached only when every binding succeeded; while repeater_ is null, generate and
    // countSprites return 0.
    return Common::SpriteRepeater::create(pluginId, inData, suites, layerCentre, effectHandle, repeater_);
}

void SpriteGenerator::bindMotion(int& err) {
    Common::MotionGroup& m = motion_;
    bindNext(*this, err, mainStreams_, kMotionInPoint, m.inPoint);
    bindNext(*this, err, mainStreams_, kMotionDuration, m.duration);
    Common::bindMotionGroup(*this, err, motionStreams_, kMotionPosition, m);
}

void SpriteGenerator::bindSettings(int& err) {
    Common::StreamList& main = mainStreams_;
    bindNext(*this, err, main, kPosition, position_);
    bindNext(*this, err, main, kPositionZ, positionZ_);
    bindNext(*this, err, main, kScale, scale_, percent);
    bindNext(*this, err, main, kRotation, rotation_, radians);
    bindNext(*this, err, main, kOrientationX, orientation_.x, radians);
    bindNext(*this, err, main, kOrientationY, orientation_.y, radians);
    bindNext(*this, err, main, kOrientationZ, orientation_.z, radians);
    bindNext(*this, err, main, kTransformOrientation, transformOrientation_);
    bindNext(*this, err, main, kOpacity, opacity_, percent);
    bindNext(*this, err, main, kColor, color_);
    bindNext(*this, err, main, kColorOpacity, colorOpacity_, percentFloat);
    bindNext(*this, err, main, kHue, hls_.red);
    bindNext(*this, err, main, kLightness, hls_.green, percentFloat);
    bindNext(*this, err, main, kSaturation, hls_.blue, percentFloat);
    bindNext(*this, err, main, kSeed, seed_);
    bindNext(*this, err, main, kOn, on_);
}

int SpriteGenerator::generate(double time, const Orvane::Matrix4<double>& parent, const Common::StaticParameters& sp,
                              Common::SpriteSeed seed, Common::GeneratedSprites& out) {
    if (moleculeCount_ <= 0 || slots_.slots().empty()) return 0;
    // The main streams are updated before on_ and mode_ are tested, because both are bound among
    // them.
    if (const int err = Common::updateStreams(mainStreams_, time)) return err;
    if (!on_ || !repeater_) return 0;
    switch (mode_) {
        case kModeDynamic: return generateSprite(time, parent, sp, seed, out);
        case kModeStatic: return generateNormal(time, parent, sp, seed, out);
        // A mode other than Static or Dynamic places nothing and reports no error.
        default: return 0;
    }
}

int SpriteGenerator::countSprites(double time, const Orvane::Matrix4<double>&, const Common::StaticParameters& sp,
                                  Common::SpriteSeed seed, Common::FrameSpriteCount& count) {
    if (moleculeCount_ <= 0 || slots_.slots().empty()) return 0;
    if (const int err = Common::updateStreams(mainStreams_, time)) return err;
    // The same early exits as generate, so counting agrees with what generating would place.
    if (!on_ || !repeater_ || (mode_ != kModeStatic && mode_ != kModeDynamic)) return 0;
    long long records = 0;
    if (const int err = repeater_->countInstances(time, &records)) return err;
    // Every record is listed beside the sprites made before it, whichever become sprites.
    if (const int err = count.list((unsigned long long)records)) return err;
    // Sprites are added only when every record is sure to give one; otherwise only the listing is
    // recorded.
    return everyRecordDraws(time, sp, seed, records) ? count.add((unsigned long long)records) : 0;
}

// A Dynamic instance's life runs from a time of its own, unless "Eternal Life" clamps it or "Time Mode" fixes it.
bool SpriteGenerator::countsAlikeOverTime() const {
    const bool lifeHoldsTime = mode_ == kModeDynamic && !eternalLife_ && timeMode_ == kTimeModeRelative;
    // All three conditions must hold: an empty main stream list, a repeater that is missing or
    // counts alike, and no Dynamic life that depends on the time.
    return mainStreams_.empty() && (!repeater_ || repeater_->countsAlikeOverTime()) && !lifeHoldsTime;
}

// Products of positive factors round monotonically: a record's stretch (or life) is at least the one made of
// the least factors, in the order generateRecords multiplies them. A record's delayed time lies between those of
// the first and the last place in the "Delay Order".
bool SpriteGenerator::everyRecordDraws(double time, const Common::StaticParameters& sp,
                                       const Common::SpriteSeed& seed, long long records) const {
    const double leastStretch = repeater_->leastStretch();
    // A non-positive (or NaN) stretch could make a record skip its step, so no promise is made.
    if (!(seed.timeStretch > 0.0 && leastStretch > 0.0)) return false;
    const double leastTimeStretch = seed.timeStretch * leastStretch;
    const double first = baseTime(time);
    // Example: time_ 0 in Relative mode, time 2, delay 0.5 and 3 records give first 2 and last 1;
    // with a life of 4 and a least time stretch of 1, the latest progress is 2 / 4 = 0.5, which
    // passes. A negative delay swaps the two ends, which min and max undo.
    const double last = first - double(std::max(records - 1, 0LL)) * delay_;
    const double earliest = std::min(first, last), latest = std::max(first, last);
    for (const Common::MoleculeSlot& slot : slots_.slots()) {
        if (!sp.hasMolecule(slot.moleculeId)) return false;
        if (mode_ == kModeStatic) {
            // Static mode requires only a positive stretch, matching the test in generateNormal.
            if (!(slot.stretch > 0.0 && leastTimeStretch * slot.stretch > 0.0)) return false;
            continue;
        }
        const double leastLife = slot.life * leastTimeStretch;
        // Mirrors both life checks in generateSprite, using the least life, which gives the
        // largest progress.
        if (!(slot.life > kShortestLife && leastLife > kShortestLife)) return false;
        // Without "Eternal Life" a record draws while its progress lies in [0, 1].
        if (!eternalLife_ && !(earliest >= 0.0 && latest / leastLife <= 1.0)) return false;
    }
    return true;
}

double SpriteGenerator::baseTime(double time) const {
    // Relative mode adds the element's "Time" to the render time; otherwise "Time" alone is used
    // and the render time is ignored.
    return timeMode_ == kTimeModeRelative ? time_ + time : time_;
}

Common::Sprite SpriteGenerator::makeTemplate() const {
    Common::Sprite s;
    s.birthTime = kSortKey;
    s.scale = {scale_, scale_};
    // In Static mode the element scale also scales the graphic; in Dynamic mode the graphic scale
    // starts at 1.
    s.graphicScale = mode_ == kModeStatic ? scale_ : 1.0;
    s.rotation = rotation_;
    s.opacity = opacity_;
    // hls starts with 0 in its first component, and color starts with the colour opacity in its
    // first component.
    s.hls = Orvane::Color<float>(0.0f, hls_.red, hls_.green, hls_.blue);
    s.color = Orvane::Color<float>(colorOpacity_, color_.red, color_.green, color_.blue);
    s.seed = seed_;
    return s;
}

// The orientation, the slot and the record folded into a sprite whose positions are set.
void SpriteGenerator::placeRecord(const Common::MoleculeSlot& slot, const Common::SpriteSeedWithM& record,
                                  Common::Sprite& sprite) const {
    const Orvane::Matrix4<double> r = Common::generateFullR(orientation_ + record.orientation, true);
    // With "Transform Orientation" the orientation rotation is composed with the record's
    // orientation and placement matrices; otherwise the orientation rotation is applied alone.
    sprite.frame = sprite.frame.rotate(transformOrientation_ ? r * record.orientationMatrix * record.matrix : r);
    const Common::SpriteSeed& seed = record.seed;
    // Scales, opacity, lightness and saturation multiply by the slot and seed factors, while
    // rotation and hue add them.
    sprite.scale.x *= slot.scale * seed.scale.x;
    sprite.scale.y *= slot.scale * seed.scale.y;
    sprite.graphicScale *= slot.scale * seed.graphicScale;
    sprite.rotation += slot.rotation + seed.rotation;
    sprite.opacity *= slot.opacity * seed.opacity;
    sprite.hls.red += slot.hue + seed.hls.red;
    sprite.hls.green *= slot.lightness * seed.hls.green;
    sprite.hls.blue *= slot.saturation * seed.hls.blue;
    // The slot's colour is composed over the element's colour first, then the seed's colour over
    // that result.
    sprite.color = Common::colorOver(seed.color, Common::colorOver(slot.color, sprite.color));
    // The element seed and the record seed are summed with wrapping.
    sprite.seed = Common::wrappingAdd(sprite.seed, seed.seed);
    sprite.moleculeIndex = slot.moleculeId;
}

int SpriteGenerator::generateRecords(double time, const Orvane::Matrix4<double>& parent,
                                     const Common::StaticParameters& sp, const Common::SpriteSeed& seed,
                                     Common::GeneratedSprites& out, const RecordStep& step) {
    Records records;
    // What a stopped frame still lists (gigabytes) goes to the release thread: in small pages its release would
    // take most of a second.
    const Orvane::ReleaseInBackground<Records> releaseRecords(records);
    // Records are appended after the sprites already in out, whose count is passed along.
    if (const int err = repeater_->generate(time, parent, sp, seed, out.size(), records)) return err;
    const int n = int(records.size());
    const Common::Sprite prototype = makeTemplate();
    // The table is no longer than the records already listed, whose count toward the frame's bound covers it (4 bytes
    // an entry against a record's 392).
    std::function<int(int)> order;
    // Building the order table draws on the same abort budget as the records, through the
    // callback.
    if (const int err = Common::orderFunction(
            n, delayOrder_, orderTables_,
            [this, &sp](std::int64_t units) { return sp.abortBudget.spend(inData, units); }, order)) {
        return err;
    }
    // Each record is taken from the list as it is read, and each block of them released with its last: the list
    // and the sprites made of it take hardly more than the list alone.
    for (int i = 0; i < n; ++i, records.pop_front()) {
        // A record that gives no sprite (a Dynamic instance not alive) still costs its step.
        if (const int err = sp.abortBudget.spend(inData)) return err;
        // The slot is chosen by listing index i, while the delay uses the ordered index.
        const Common::MoleculeSlot& slot = *slots_.choose(i, moleculeSeed_);
        // A slot whose molecule is missing from the render skips the record after its budget unit
        // is spent.
        if (!sp.hasMolecule(slot.moleculeId)) continue;
        Common::Sprite sprite = prototype;
        Common::SpriteSeedWithM& record = records.front();
        if (!step(i, order(i), slot, record, sprite)) continue;
        placeRecord(slot, record, sprite);
        // The frame bound is checked before each push, so an overflow returns an error instead of
        // adding the sprite.
        if (const int err = Common::checkFrameSprites(out.size(), 1)) return err;
        out.push_back(sprite);
    }
    return 0;
}

int SpriteGenerator::generateNormal(double time, const Orvane::Matrix4<double>& parent,
                                    const Common::StaticParameters& sp, const Common::SpriteSeed& seed,
                                    Common::GeneratedSprites& out) {
    const double base = baseTime(time);
    const Orvane::Vector3<double> p(position_.x, position_.y, positionZ_);
    return generateRecords(time, parent, sp, seed, out,
                           [&](int, int ordered, const Common::MoleculeSlot& slot, Common::SpriteSeedWithM& record,
                               Common::Sprite& sprite) {
                               const double stretch = record.seed.timeStretch * slot.stretch;
                               if (!(stretch > 0.0)) return false;
                               // Example: base 3, ordered index 2, delay 0.5, stretch 2 and time
                               // offset 1 give (3 − 1) / 2 + 1 = 2 seconds.
                               sprite.localTime = (base - ordered * delay_) / stretch + slot.timeOffset;
                               // Static sprites do not move, so the birth position and the current
                               // position are the same point.
                               sprite.birthPosition = sprite.position = Orvane::transformPoint(record.matrix, p);
                               return true;
                           });
}

int SpriteGenerator::generateSprite(double time, const Orvane::Matrix4<double>& parent,
                                    const Common::StaticParameters& sp, const Common::SpriteSeed& seed,
                                    Common::GeneratedSprites& out) {
    const double base = baseTime(time);
    const Orvane::Vector3<double> p(position_.x, position_.y, positionZ_);
    // The Motion place at progress 0 is read once before the loop, so each sprite moves by the
    // difference from it and sits at p at progress 0.
    int motionErr = updateMotion(0.0);
    const Orvane::Vector3<double> motionBase = motion_.place();
    const int err = generateRecords(
        time, parent, sp, seed, out,
        [&](int index, int ordered, const Common::MoleculeSlot& slot, Common::SpriteSeedWithM& record,
            Common::Sprite& sprite) {
            if (slot.life <= kShortestLife) return false;
            const double life = slot.life * record.seed.timeStretch;
            if (life <= kShortestLife) return false;
            // Example: base 1.5, ordered index 1, delay 0.5 and life 2 give progress 0.5; with
            // "Eternal Life" a progress of −0.25 is clamped to 0 instead of being dropped.
            double progress = (base - ordered * delay_) / life;
            if (eternalLife_) {
                progress = std::clamp(progress, 0.0, 1.0);
            } else if (!(progress >= 0.0 && progress <= 1.0)) {
                return false;
            }
            // A failed Motion update leaves the values last read for the records after it.
            if (!motionErr) motionErr = updateMotion(progress);
            Common::mergeMotion(motion_, record);
            sprite.localTime =
                Common::calculateLocalTime(progress, slot.inPoint, slot.duration, index, moleculeSeed_, slot.details);
            sprite.birthPosition = Orvane::transformPoint(record.matrix, p);
            sprite.position = Orvane::transformPoint(record.matrix, p + (motion_.place() - motionBase));
            return true;
        });
    // An error from generateRecords is returned in preference to a Motion error, which surfaces
    // only after every record has been placed.
    return err ? err : motionErr;
}

int SpriteGenerator::updateMotion(double x) {
    if (motionStreams_.empty()) return 0;
    // The Motion streams run over their own window. Example: inPoint 1, duration 4 and x 0.25
    // evaluate them at time 2.
    return Common::updateStreams(motionStreams_, motion_.inPoint + x * motion_.duration);
}

}  // namespace SpritePoint

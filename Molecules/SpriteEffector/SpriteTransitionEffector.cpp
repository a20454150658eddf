/*
 * Changes sprites by where their test point stands in a line, sphere or cuboid zone. The zone
 * gives each point a phase and a weight. The zone, axes and timing parameters are read at the
 * effect time into streams. The change values are read into transitionStreams at In Point + phase
 * x Duration. Sprites are handled in blocks of up to 65536. On the calling thread, each block
 * first reads the values once for each distinct read time and stores them as SpriteChanges in a
 * table. Worker threads then only look up that table and apply it to their own sprites, scaled by
 * weight.
 */
#include "SpriteEffector/SpriteTransitionEffector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "Atom/ParameterUnits.h"
#include "Common/GenerateR.h"

namespace Common {

namespace {

using Units::percent;
using Units::percentFloat;
using Units::radians;
using TransitionZoneMode = ::SpriteTransitionEffector::ZoneMode;
using Point = Orvane::Vector3<double>;
using Rate = SpriteTransitionEffector::ZoneRate;

// Magnitude below which a time, offset, position, scale or orientation change counts as none.
constexpr double kMinTransitionAmount = 1e-6;
// Sprites whose values are looked up at a time: a block's table holds at most one value each.
constexpr std::size_t kSpritesPerBlock = std::size_t(1) << 16;


// A distance over a half size; at a zero size the exact centre or face counts as phase 0.
double phaseOf(double distance, double half) { return half > 0.0 ? distance / half : 0.0; }

// The double's bit pattern, so equal read times share one table entry. 0.0 and -0.0 give different
// keys.
std::uint64_t keyOf(double time) {
    std::uint64_t bits;
    std::memcpy(&bits, &time, sizeof bits);
    return bits;
}

}  // namespace

// Captures copies of the current zone parameters, so the returned function does not change when
// streams are read again later.
SpriteTransitionEffector::TransitionZoneFunc SpriteTransitionEffector::generateTransitionZoneFunc() const {
    const auto pow = inData->utils->ansi.pow;
    const auto sqrt = inData->utils->ansi.sqrt;
    const Point c(zoneCenter.x, zoneCenter.y, zoneCenterZ);
    const double r = zoneRadius, falloff = zoneFalloff, power = zonePower;
    // Squares are computed once so the outside and inside tests need no square root.
    const double r2 = r * r, outer2 = (r + falloff) * (r + falloff);
    const Orvane::Matrix4<double> q = generateR(zoneRotation);
    const Point ax = rowOf(q, 0), ay = rowOf(q, 1), az = rowOf(q, 2);
    // Inside up to radius r (tested on the distance or on its square q2), then the band.
    const auto radial = [=](double q2, bool byDistance) -> Rate {
        if (q2 >= outer2) return {1.0, 0.0};
        const double s = sqrt(q2);
        if (byDistance ? s <= r : q2 <= r2) return {phaseOf(s, r), 1.0};
        return {1.0, pow(1.0 - (s - r) / falloff, power)};
    };
    switch (zoneMode) {
        case TransitionZoneMode::kLine:
            return [=](const Point& p) {
                const Point d = p - c;
                // Distance to the zone's X axis through the centre, from the two other components.
                const double a = d.dot(ay), b = d.dot(az), q2 = a * a + b * b;
                return radial(q2, true);
            };
        case TransitionZoneMode::kSphere:
            return [=](const Point& p) {
                const Point d = p - c;
                const double q2 = d.dot(d);
                return radial(q2, false);
            };
        // o is the largest amount by which any axis exceeds its half size; e.g. hw 5, x 7 gives 2,
        // and with falloff 4 the weight is (1 - 0.5)^power. With zero falloff, a point exactly on
        // a face counts as outside, because that test comes first.
        case TransitionZoneMode::kCuboid: {
            const double hw = zoneWidth * 0.5, hh = zoneHeight * 0.5, hd = zoneDepth * 0.5;
            return [=](const Point& p) -> Rate {
                const Point d = p - c;
                const double x = std::fabs(d.dot(ax)), y = std::fabs(d.dot(ay)), z = std::fabs(d.dot(az));
                const double ex = x - hw, ey = y - hh, ez = z - hd;
                const double o = std::max(ex, std::max(ey, ez));
                if (o >= falloff) return {1.0, 0.0};
                if (o <= 0.0) {
                    // Phased along the dominant axis; ties go to x before y, to x or y before z.
                    if (ez > std::max(ex, ey)) return {phaseOf(z, hd), 1.0};
                    return ey > ex ? Rate{phaseOf(y, hh), 1.0} : Rate{phaseOf(x, hw), 1.0};
                }
                return {1.0, pow(1.0 - o / falloff, power)};
            };
        }
        // Any other mode: phase 1, weight 0 everywhere.
        default: return [](const Point&) { return Rate{1.0, 0.0}; };
    }
}

// Two lists: streams holds the zone, axes, timing and on flag, read at the effect time;
// transitionStreams (t) holds the change values, read per phase through updateTransition.
int SpriteTransitionEffector::init() {
    using namespace ::SpriteTransitionEffector::Param;
    const auto toIndex = [](int popup) { return popup - 1; };
    StreamList& t = transitionStreams;
    SpriteChanges& v = values.changes;
    int err = addSelectionStreams(streams, selection);
    if (!err) err = addStream(streams, kZoneMode, zoneMode);
    if (!err) err = addStream(streams, kZoneCenter, zoneCenter);
    if (!err) err = addStream(streams, kZoneCenterZ, zoneCenterZ);
    if (!err) err = addStream(streams, kZoneRadius, zoneRadius);
    if (!err) err = addStream(streams, kZoneWidth, zoneWidth);
    if (!err) err = addStream(streams, kZoneHeight, zoneHeight);
    if (!err) err = addStream(streams, kZoneDepth, zoneDepth);
    if (!err) err = addStream(streams, kZoneFalloff, zoneFalloff);
    if (!err) err = addStream(streams, kZonePower, zonePower);
    if (!err) err = addStream<double>(streams, kZoneRotationX, zoneRotation.x, radians);
    if (!err) err = addStream<double>(streams, kZoneRotationY, zoneRotation.y, radians);
    if (!err) err = addStream<double>(streams, kZoneRotationZ, zoneRotation.z, radians);
    if (!err) err = addStream<double>(streams, kAxisX, axes.x, radians);
    if (!err) err = addStream<double>(streams, kAxisY, axes.y, radians);
    if (!err) err = addStream<double>(streams, kAxisZ, axes.z, radians);
    if (!err) err = addStream(streams, kInPoint, transitionInPoint);
    if (!err) err = addStream(streams, kDuration, transitionDuration);
    if (!err) err = addStream(streams, kOverrideMoleculeId, overrideMoleculeId);
    if (!err) err = addStream<int>(t, kMoleculeId, v.moleculeId, toIndex);
    if (!err) err = addStream(t, kTime, v.time);
    if (!err) err = addStream(t, kX, v.x);
    if (!err) err = addStream(t, kY, v.y);
    if (!err) err = addStream(t, kZ, v.z);
    if (!err) err = addStream(t, kR, v.r);
    if (!err) err = addStream(t, kUseZoneCenter, values.useZoneCenter);
    if (!err) err = addStream(t, kRCenter, values.rCenter);
    if (!err) err = addStream(t, kRCenterZ, values.rCenterZ);
    if (!err) err = addStream<double>(t, kScale, v.scale, percent);
    if (!err) err = addStream(t, kGraphicScalingOnly, v.graphicScalingOnly);
    if (!err) err = addStream<double>(t, kRotation, v.rotation, radians);
    if (!err) err = addStream<double>(t, kOrientationX, v.orientation.x, radians);
    if (!err) err = addStream<double>(t, kOrientationY, v.orientation.y, radians);
    if (!err) err = addStream<double>(t, kOrientationZ, v.orientation.z, radians);
    if (!err) err = addStream<double>(t, kOpacity, v.opacity, percent);
    if (!err) err = addStream(t, kColor, v.color);
    if (!err) err = addStream<float>(t, kColorOpacity, v.colorOpacity, percentFloat);
    if (!err) err = addStream(t, kHue, v.hue);
    if (!err) err = addStream<double>(t, kLightness, v.lightness, percent);
    if (!err) err = addStream<double>(t, kSaturation, v.saturation, percent);
    if (!err) err = addStream(streams, kOn, on);
    return err;
}

// Reads at phase x Duration + In Point; e.g. phase 0.5, Duration 2, In Point 1 reads at 2.
int SpriteTransitionEffector::updateTransition(double phase) {
    return updateStreams(transitionStreams, phase * transitionDuration + transitionInPoint);
}

// Copies the values just read, then marks each change active or not. Near-zero tests use the
// threshold; the exact tests below treat NaN as a change.
SpriteChanges SpriteTransitionEffector::changesOf(const Transition& t, const Axes& unitAxes) const {
    SpriteChanges c = t.changes;
    SpriteChanges::Active& a = c.active;
    a.moleculeId = overrideMoleculeId;
    a.time = std::fabs(c.time) > kMinTransitionAmount;
    a.r = std::fabs(c.r) > kMinTransitionAmount;
    a.x = std::fabs(c.x) > kMinTransitionAmount;
    a.y = std::fabs(c.y) > kMinTransitionAmount;
    a.z = std::fabs(c.z) > kMinTransitionAmount;
    // Scale is a factor, so it is active when it differs from 1.
    a.scale = std::fabs(c.scale - 1.0) > kMinTransitionAmount;
    // Exact tests: any change but none applies, a NaN included.
    a.rotation = !(c.rotation == 0.0);
    a.orientation = std::sqrt(c.orientation.dot(c.orientation)) > kMinTransitionAmount;
    a.opacity = !(c.opacity == 1.0);
    a.color = !(c.colorOpacity == 0.0f);
    a.hue = !(c.hue == 0.0);
    a.lightness = !(c.lightness == 1.0);
    a.saturation = !(c.saturation == 1.0);
    // Rotation centre: the zone's centre, or the value read at this phase.
    c.rCentre = t.useZoneCenter ? Point(zoneCenter.x, zoneCenter.y, zoneCenterZ)
                                : Point(t.rCenter.x, t.rCenter.y, t.rCenterZ);
    c.axisX = unitAxes.x;
    c.axisY = unitAxes.y;
    c.axisZ = unitAxes.z;
    return c;
}

// Each block runs its host reads and abort checks on the calling thread, then applies changes
// through runPieces. Any error returns at once; sprites of blocks already applied keep their
// changes.
int SpriteTransitionEffector::effect(double time, const StaticParameters& sp, std::vector<Sprite>& sprites) {
    if (const int err = updateStreams(streams, time)) return err;
    if (!on) return 0;
    const TransitionZoneFunc rateAt = generateTransitionZoneFunc();
    const Axes unitAxes = unitAxesOf(axes);

    // The host is asked on this thread only: every selected sprite's phase first, then the
    // animated values once per distinct read time. Workers only look them up, and a failed
    // read ends the call before any sprite of its block changes. Each sprite may read at its
    // own time: a block holds no more values than kSpritesPerBlock.
    struct Selected {
        double weight = 0.0;
        int changes = -1;  // index into table; -1 leaves the sprite
    };
    // Never larger than the sprite count, so small scenes allocate only what they need.
    const std::size_t block = std::min(sprites.size(), kSpritesPerBlock);
    std::vector<Selected> selected(block);
    std::vector<SpriteChanges> table;
    std::unordered_map<std::uint64_t, int> byTime;
    const auto sqrt = inData->utils->ansi.sqrt;
    for (std::size_t begin = 0; begin < sprites.size(); begin += block) {
        const std::size_t size = std::min(block, sprites.size() - begin);
        // Table and keys are per block, so each block holds at most kSpritesPerBlock entries.
        table.clear();
        byTime.clear();
        for (std::size_t k = 0; k < size; ++k) {
            // Checked once per sprite, so a cancel can stop the call mid-block.
            if (const int err = sp.abortBudget.spend(inData)) return err;
            const Sprite& sprite = sprites[begin + k];
            // Reset first, so a skipped sprite keeps index -1 from an earlier block out of its
            // slot.
            selected[k] = {};
            if (!selection.selects(sprite)) continue;
            const Rate rate = rateAt(selection.testPoint(sprite));
            // A NaN weight fails this test too and skips the sprite.
            if (!(rate.weight >= kMinWeight)) continue;
            // Without transition streams, every sprite shares key 0 and one table entry.
            const std::uint64_t key =
                transitionStreams.empty() ? 0 : keyOf(rate.phase * transitionDuration + transitionInPoint);
            auto found = byTime.find(key);
            if (found == byTime.end()) {
                // The read overwrites values, so changesOf copies them at once, before the next
                // distinct time.
                if (const int err = updateTransition(rate.phase)) return err;
                table.push_back(changesOf(values, unitAxes));
                found = byTime.emplace(key, int(table.size()) - 1).first;
            }
            selected[k] = {rate.weight, found->second};
        }
        // Workers only read selected and table and write their own sprites, so pieces never touch
        // the same sprite.
        auto worker = [&](std::size_t first, std::size_t last) {
            for (std::size_t k = first; k < last; ++k) {
                const Selected& s = selected[k];
                if (s.changes >= 0) table[std::size_t(s.changes)].apply(sprites[begin + k], s.weight, sqrt);
            }
        };
        if (const int err = runPieces(sp, size, kSpritesPerThread, worker)) return err;
    }
    return 0;
}

}  // namespace Common

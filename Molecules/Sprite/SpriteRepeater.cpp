/*
 * Builds the repeater's per-frame axis frame and forwards the bake, generate and count calls to
 * the layout's overrides. Each entry point first refreshes the main and scatter stream lists at
 * the requested time through setUpFrame, then passes the frame on; an error there stops the call
 * before the layout runs. The two constructors differ only in whether a child generator is held.
 * The counting answers depend on the child, on whether the layout knows its instances before
 * walking, and on whether any bound stream list is animated.
 */
#include "Sprite/SpriteRepeater.h"

#include <climits>
#include <utility>

#include "Atom/RepeaterStreams.h"
#include "Common/GenerateR.h"
#include "Refusals.h"

namespace Common {

SpriteRepeater::SpriteRepeater(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                               Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect,
                               std::shared_ptr<SpriteGenerator> child, int base, int axisCount)
    : SpriteGenerator(pluginId, inData, suites, layerCentre, std::move(effect)),
      paramBase_(base),
      child_(std::move(child)),
      hasChild_(true),
      axisCount_(axisCount) {}

SpriteRepeater::SpriteRepeater(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                               Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect,
                               int base, int axisCount)
    : SpriteGenerator(pluginId, inData, suites, layerCentre, std::move(effect)),
      paramBase_(base),
      hasChild_(false),
      axisCount_(axisCount) {}

SpriteRepeater::~SpriteRepeater() = default;

int SpriteRepeater::refuseInstances(const char* settings) const {
    // The Molecule Point carries the childless form.
    const char* element = paramBase_ == kEmbeddedBase ? "Molecule Point" : "Molecule Repeater";
    // The element named depends only on the base: the embedded base means the Point effect, and
    // any other base means the stand-alone repeater.
    return refuseWork(element, Bound::Instances, INT_MAX, settings);
}

int SpriteRepeater::setUpFrame(double time, E& frame) {
    if (const int err = updateStreams(mainStreams_, time)) return err;
    // Only animated scatter inputs are refreshed per frame and the scatter re-armed; constant ones
    // keep what init set.
    if (!scatterStreams_.empty()) {
        if (const int err = updateStreams(scatterStreams_, time)) return err;
        enableScatterParameters();
    }
    // The frame's axes are the rows of the axis rotation.
    const Orvane::Matrix4<double> r = generateR(axes_);
    frame.x = {r[0][0], r[0][1], r[0][2]};
    frame.y = {r[1][0], r[1][1], r[1][2]};
    frame.z = {r[2][0], r[2][1], r[2][2]};
    return 0;
}

int SpriteRepeater::bake(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp,
                         SpriteSeed seed, const BakeStaticParameters& bp) {
    E frame;
    const int err = setUpFrame(time, frame);
    return err ? err : bakeRepeater(time, parent, sp, frame, seed, bp);
}

int SpriteRepeater::generate(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp,
                             SpriteSeed seed, GeneratedSprites& out) {
    E frame;
    const int err = setUpFrame(time, frame);
    return err ? err : generateRepeater(time, parent, sp, frame, seed, out);
}

int SpriteRepeater::generate(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp,
                             SpriteSeed seed, unsigned long long heldSprites, SpriteSeedList& out) {
    E frame;
    const int err = setUpFrame(time, frame);
    return err ? err : generateRepeater(time, parent, sp, frame, seed, heldSprites, out);
}

// Counting needs a child that itself counts and a layout whose instance total is known before
// walking, so the childless form never counts.
bool SpriteRepeater::countsSprites() const { return child_ && child_->countsSprites() && knowsInstances(); }

int SpriteRepeater::countSprites(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp,
                                 SpriteSeed seed, FrameSpriteCount& count) {
    // Returns success with count untouched when counting is not possible.
    if (!countsSprites()) return 0;
    E frame;
    const int err = setUpFrame(time, frame);
    return err ? err : countRepeater(time, parent, sp, frame, seed, count);
}

bool SpriteRepeater::countsAlikeOverTime() const {
    // Any bound main or scatter stream makes the answer false; a missing child counts as alike.
    return mainStreams_.empty() && scatterStreams_.empty() && layoutIsConstant() &&
           (!child_ || child_->countsAlikeOverTime());
}

int SpriteRepeater::countInstances(double time, long long* count) {
    *count = 0;
    return knowsInstances() ? countRepeaterInstances(time, count) : 0;
}

double SpriteRepeater::leastStretch() const {
    // An instance's scatter stretch is 1 unless its amount is set (or may be, animated).
    double least = scatterStreams_.empty() && !scatter_.enableStretch ? 1.0 : kLeastScatterStretch;
    // The groups in the order an instance folds them in.
    const auto fold = [&least](const StreamList& varying, const TransitionParameters& group) {
        // A transition with varying streams, or a stretch of 0 or below, drops the bound to 0, and
        // it stays 0 for later groups; otherwise stretches multiply, e.g. least 1 with stretches
        // 0.5 then 2 gives 1.
        least = varying.empty() && group.stretch > 0.0 ? least * group.stretch : 0.0;
    };
    fold(transitionStreams_, transition_);
    fold(transitionStreamsX_, transitionX_);
    // Only the axes the layout has are folded, matching the groups init binds.
    if (axisCount_ >= 2) fold(transitionStreamsY_, transitionY_);
    if (axisCount_ >= 3) fold(transitionStreamsZ_, transitionZ_);
    return least;
}

}  // namespace Common

/*
 * Binds the Molecule Transform's parameters to its stream lists and runs its child once per copy.
 * runCopies first updates the main streams at the call's time. For each copy it then samples the
 * transform and transition groups at the copy's fraction f, draws the copy's scatter, folds both
 * transitions into it and builds the copy's matrix and seed. generate, countSprites and bake share
 * that loop and differ only in how they call the child. init must run first, since Transform Mode
 * decides which groups it binds.
 */
#include "Sprite/SpriteTransform.h"

#include <type_traits>
#include <utility>

#include "Atom/ParameterUnits.h"
#include "Atom/RepeaterStreams.h"
#include "Sprite/GroupSampling.h"
#include "Sprite/SpriteTransformParams.h"

namespace Common {

SpriteTransform::SpriteTransform(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                                 Orvane::Vector2<double> layerCentre, std::shared_ptr<Orvane::EffectHandle> effect,
                                 std::shared_ptr<SpriteGenerator> child)
    : SpriteGenerator(pluginId, inData, suites, layerCentre, std::move(effect)), child_(std::move(child)) {}

SpriteTransform::~SpriteTransform() = default;

// Binds one transform group's twelve fields, with each index offset by shift. Once err is set,
// every later bind is skipped, so the first error is kept.
void SpriteTransform::bindTransform(int& err, StreamList& list, int shift, TransformParameters& values) {
    using namespace SpriteTransformParam;
    constexpr auto pct = Units::percent;
    constexpr auto deg = Units::radians;
    // T is the field's own type, so each field gets a stream of its type, and convert applies the
    // field's unit.
    const auto bind = [&](auto& target, int index, auto convert) {
        using T = std::decay_t<decltype(target)>;
        if (!err) err = addStream<T>(list, index + shift, target, convert);
    };
    bind(values.anchorPoint, kAnchorPoint, Stream<Orvane::Vector2<double>>::ConvertFunc{});
    bind(values.anchorPointZ, kAnchorPointZ, Stream<double>::ConvertFunc{});
    bind(values.position, kPosition, Stream<Orvane::Vector2<double>>::ConvertFunc{});
    bind(values.positionZ, kPositionZ, Stream<double>::ConvertFunc{});
    bind(values.uniformScaling, kUniformScaling, Stream<bool>::ConvertFunc{});
    bind(values.scale.x, kScaleX, pct);
    bind(values.scale.y, kScaleY, pct);
    bind(values.scale.z, kScaleZ, pct);
    bind(values.graphicScaling, kGraphicScaling, pct);
    bind(values.rotation.x, kXRotation, deg);
    bind(values.rotation.y, kYRotation, deg);
    bind(values.rotation.z, kZRotation, deg);
}

// The window's in point and duration go to mainStreams_ and follow the call's time. The other
// fields go to list and are sampled per copy along that window.
void SpriteTransform::bindTransition(int& err, StreamList& list, int shift, Range& window,
                                     TransitionParameters& values) {
    using namespace SpriteTransformParam;
    const Orvane::Vector2<double> centre = layerCentre;
    const auto bind = [&](StreamList& into, auto& target, int index, auto convert) {
        using T = std::decay_t<decltype(target)>;
        if (!err) err = addStream<T>(into, index + shift, target, convert);
    };
    const Stream<double>::ConvertFunc none;
    bind(mainStreams_, window.inPoint, kTransitionInPoint, none);
    bind(mainStreams_, window.duration, kTransitionDuration, none);
    bind(list, values.stretch, kTransitionStretch, Units::percent);
    // Position is stored relative to the layer centre: with centre (960, 540), a point at (1060,
    // 540) becomes (100, 0).
    bind(list, values.position, kTransitionPosition,
         [centre](Orvane::Vector2<double> p) { return p - centre; });
    bind(list, values.positionZ, kTransitionPositionZ, none);
    bind(list, values.scale, kTransitionScale, Units::percent);
    bind(list, values.graphicScalingOnly, kTransitionGraphicScalingOnly, Stream<bool>::ConvertFunc{});
    bind(list, values.rotation, kTransitionRotation, Units::radians);
    bind(list, values.opacity, kTransitionOpacity, Units::percent);
    // Hue, lightness and saturation fill the red, green and blue slots of hls, in that order.
    bind(list, values.hls.red, kTransitionHue, Stream<float>::ConvertFunc{});
    bind(list, values.hls.green, kTransitionLightness, Units::percentFloat);
    bind(list, values.hls.blue, kTransitionSaturation, Units::percentFloat);
}

// Scatter amounts go to mainStreams_. They follow the call's time and are shared by every copy of
// that call.
void SpriteTransform::bindScatter(int& err) {
    using namespace SpriteTransformParam;
    const auto bind = [&](auto& target, int index, auto convert) {
        using T = std::decay_t<decltype(target)>;
        if (!err) err = addStream<T>(mainStreams_, index, target, convert);
    };
    const Stream<double>::ConvertFunc none;
    ScatterSettings& s = scatter_;
    bind(s.stretch, kScatterStretch, Units::percent);
    bind(s.x, kScatterX, none);
    bind(s.y, kScatterY, none);
    bind(s.z, kScatterZ, none);
    bind(s.scale, kScatterScale, Units::percent);
    bind(s.graphicScalingOnly, kScatterGraphicScalingOnly, Stream<bool>::ConvertFunc{});
    bind(s.rotation, kScatterRotation, Units::radians);
    bind(s.opacity, kScatterOpacity, Units::percent);
    bind(s.hue, kScatterHue, none);
    bind(s.lightness, kScatterLightness, Units::percent);
    bind(s.saturation, kScatterSaturation, Units::percent);
    bind(s.seed, kScatterSeed, Stream<int>::ConvertFunc{});
    bind(s.seedForScatter, kSeedForScatter, Stream<int>::ConvertFunc{});
}

int SpriteTransform::init() {
    using namespace SpriteTransformParam;
    int err = 0;
    const Stream<int>::ConvertFunc none;
    const auto bindMain = [&](auto& target, int index, auto convert) {
        using T = std::decay_t<decltype(target)>;
        if (!err) err = addStream<T>(mainStreams_, index, target, convert);
    };
    bindMain(timeMode_, kTimeMode, none);
    bindMain(time_, kTime, Stream<double>::ConvertFunc{});
    bindMain(transformMode_, kTransformMode, none);
    bindMain(number_, kNumber, none);
    bindMain(delay_, kDelay, Stream<double>::ConvertFunc{});
    // Transform Mode is read right after its binding, so an error stops here, before a group is
    // chosen.
    if (err) return err;
    // "Transform Mode" cannot vary over time: the groups of the other mode are never read.
    if (transformMode_ == kFirstAndLast) {
        bindTransform(err, mainStreams_, kFirstShift, firstTransform_);
        bindTransform(err, mainStreams_, kLastShift, lastTransform_);
    } else if (transformMode_ == kInPointAndDuration) {
        bindMain(transformWindow_.inPoint, kInPoint, Stream<double>::ConvertFunc{});
        bindMain(transformWindow_.duration, kDuration, Stream<double>::ConvertFunc{});
        bindTransform(err, transformStreams_, 0, transform_);
    }
    // Both transition groups are bound in either mode; the second one's indices are offset by
    // kTransition2Shift.
    bindTransition(err, transitionStreams_, 0, transitionWindow_, transition_);
    bindTransition(err, transition2Streams_, kTransition2Shift, transition2Window_, transition2_);
    bindScatter(err);
    return err;
}

int SpriteTransform::updateTransform(double f) { return sampleGroup(transformStreams_, transformWindow_, f); }

int SpriteTransform::updateTransition(double f) {
    const int err = sampleGroup(transitionStreams_, transitionWindow_, f);
    // The second transition is sampled only if the first one succeeded.
    return err ? err : sampleGroup(transition2Streams_, transition2Window_, f);
}

template <typename RunChild>
int SpriteTransform::runCopies(double t, const Orvane::Matrix4<double>& parent, const StaticParameters& sp,
                               const SpriteSeed& seed, RunChild runChild) {
    using namespace SpriteTransformParam;
    if (const int err = updateStreams(mainStreams_, t)) return err;
    // Absolute uses Time as the child's time, Relative adds Time to the call's time, and any other
    // value keeps the call's time.
    const double tt = timeMode_ == kAbsolute ? time_ : timeMode_ == kRelative ? t + time_ : t;
    const int n = number_;
    // No copies, or a Transform Mode outside the two modes, produces nothing and no error.
    if (n < 1 || (transformMode_ != kInPointAndDuration && transformMode_ != kFirstAndLast)) return 0;
    // Each copy spends one unit of the abort budget first. With n = 5 the copies take f = 0, 0.25,
    // 0.5, 0.75 and 1.
    for (int i = 0; i < n; ++i) {
        if (const int err = sp.abortBudget.spend(inData)) return err;
        // The last copy reaches the end of each window.
        const double f = n == 1 ? 0.0 : double(i) / double(n - 1);
        if (transformMode_ == kInPointAndDuration) {
            if (const int err = updateTransform(f)) return err;
        }
        if (const int err = updateTransition(f)) return err;
        // The copy index i is the only hash input that varies between copies.
        ScatterValue v = getScatterValue(i, 0, 0);
        // Both transitions are folded into the scatter value before it reaches the seed.
        SpriteRepeater::foldTransition(v, transition_);
        SpriteRepeater::foldTransition(v, transition2_);
        const TransformParameters values =
            transformMode_ == kFirstAndLast ? blend(firstTransform_, lastTransform_, f) : transform_;
        // Each copy starts from the caller's seed, so scatter and graphic scaling do not build up
        // from copy to copy.
        SpriteSeed copy = seed;
        mergeScaltterValue(copy, v);
        copy.graphicScale *= values.graphicScaling;
        // Copy i runs i delays earlier: with a delay of 0.1 s, copy 3 runs at tt - 0.3 s. The
        // first child error ends the loop.
        if (const int err = runChild(tt - i * delay_, instanceMatrix(values, v, parent), copy)) return err;
    }
    return 0;
}

int SpriteTransform::generate(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp,
                              SpriteSeed seed, GeneratedSprites& out) {
    return runCopies(time, parent, sp, seed, [&](double t, const Orvane::Matrix4<double>& m, const SpriteSeed& s) {
        const int err = child_->generate(t, m, sp, s, out);
        // After each child run the sprite total goes to checkFrameSprites, and its error stops the
        // remaining copies.
        return err ? err : checkFrameSprites(out.size());
    });
}

int SpriteTransform::countSprites(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp,
                                  SpriteSeed seed, FrameSpriteCount& count) {
    // When the child does not count sprites, no copy runs and count is left as it was.
    if (!countsSprites()) return 0;
    return runCopies(time, parent, sp, seed, [&](double t, const Orvane::Matrix4<double>& m, const SpriteSeed& s) {
        return child_->countSprites(t, m, sp, s, count);
    });
}

int SpriteTransform::bake(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp,
                          SpriteSeed seed, const BakeStaticParameters& bp) {
    return runCopies(time, parent, sp, seed, [&](double t, const Orvane::Matrix4<double>& m, const SpriteSeed& s) {
        return child_->bake(t, m, sp, s, bp);
    });
}

}  // namespace Common

// Binding the Molecule Repeater group to the generator's members.
#include "Sprite/SpriteRepeater.h"
#include "Atom/ParameterUnits.h"
#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

namespace {

using namespace SpriteRepeaterGroup;

constexpr auto deg = Units::radians;
constexpr auto pct = Units::percent;
constexpr auto pctFloat = Units::percentFloat;

}  // namespace

template <typename T>
void SpriteRepeater::bind(int& err, StreamList& list, int offset, T& target, typename Stream<T>::ConvertFunc convert) {
    if (!err) err = addStream<T>(list, paramBase_ + offset, target, std::move(convert));
}

// One axis: the transition range and the order into the main list, the values into the group's.
void SpriteRepeater::bindAxisGroup(int& err, int orderOffset, int transitionOffset, OrderParameters& order,
                                   Range& range, TransitionParameters& values, StreamList& list) {
    namespace T = Transition;
    const int t = transitionOffset;
    const Orvane::Vector2<double> centre = layerCentre;
    bind(err, mainStreams_, t + T::kInPoint, range.inPoint);
    bind(err, mainStreams_, t + T::kDuration, range.duration);
    bind(err, mainStreams_, orderOffset + Order::kMode, order.mode);
    bind(err, mainStreams_, orderOffset + Order::kSeed, order.seed);
    bindTransitionValues(
        [&](int member, auto& target, auto convert) {
            using V = std::remove_reference_t<decltype(target)>;
            bind<V>(err, list, t + member, target, convert);
        },
        centre, values);
}

// The orientations only matter where instances are handed back as seeds.
void SpriteRepeater::bindScatter(int& err) {
    StreamList& list = scatterStreams_;
    bind<double>(err, list, kScatterStretch, scatter_.stretch, pct);
    bind(err, list, kScatterX, scatter_.x);
    bind(err, list, kScatterY, scatter_.y);
    bind(err, list, kScatterZ, scatter_.z);
    bind<double>(err, list, kScatterScale, scatter_.scale, pct);
    bind(err, list, kScatterGraphicScalingOnly, scatter_.graphicScalingOnly);
    bind<double>(err, list, kScatterRotation, scatter_.rotation, deg);
    if (!hasChild_) {
        bind<double>(err, list, kScatterOrientationX, scatter_.orientationX, deg);
        bind<double>(err, list, kScatterOrientationY, scatter_.orientationY, deg);
        bind<double>(err, list, kScatterOrientationZ, scatter_.orientationZ, deg);
    }
    bind<double>(err, list, kScatterOpacity, scatter_.opacity, pct);
    bind(err, list, kScatterHue, scatter_.hue);
    bind<double>(err, list, kScatterLightness, scatter_.lightness, pct);
    bind<double>(err, list, kScatterSaturation, scatter_.saturation, pct);
    bind(err, list, kScatterSeed, scatter_.seed);
    bind(err, list, kSeedForScatter, scatter_.seedForScatter);
}

int SpriteRepeater::init() {
    int err = 0;
    StreamList& main = mainStreams_;
    // Delays shift a child's time; without a child there is nothing to shift.
    if (hasChild_) {
        bind(err, main, kDelay, delay_);
        bind(err, main, kDelayX, delayX_);
        if (axisCount_ >= 2) bind(err, main, kDelayY, delayY_);
        if (axisCount_ >= 3) bind(err, main, kDelayZ, delayZ_);
    }
    bind<double>(err, main, kXAxis, axes_.x, deg);
    bind<double>(err, main, kYAxis, axes_.y, deg);
    bind<double>(err, main, kZAxis, axes_.z, deg);
    bind(err, main, kAxisAutoOrient, axisAutoOrient_);
    bind(err, main, kAnchorPoint, anchorPoint_);
    bind(err, main, kAnchorPointZ, anchorPointZ_);
    bind(err, main, kPosition, position_);
    bind(err, main, kPositionZ, positionZ_);
    bind<double>(err, main, kScale, scale_, pct);
    bind<double>(err, main, kXRotation, rotation_.x, deg);
    bind<double>(err, main, kYRotation, rotation_.y, deg);
    bind<double>(err, main, kZRotation, rotation_.z, deg);
    bind(err, main, kColorTransitionMode, colorTransition_.mode);
    bind(err, main, kColorTransitionPer, colorTransition_.per);
    bind(err, main, kColorTransitionSeed, colorTransition_.seed);
    bind(err, main, kColorTransitionInPoint, colorTransition_.inPoint);
    bind(err, main, kColorTransitionDuration, colorTransition_.duration);
    bind(err, colorStreams_, kColorTransitionColor, colorTransition_.color);
    bind<float>(err, colorStreams_, kColorTransitionOpacity, colorTransition_.opacity, pctFloat);
    bindAxisGroup(err, kOrder, kTransition, order_, transitionRange_, transition_, transitionStreams_);
    bindAxisGroup(err, kOrderX, kTransitionX, orderX_, transitionRangeX_, transitionX_, transitionStreamsX_);
    if (axisCount_ >= 2) {
        bindAxisGroup(err, kOrderY, kTransitionY, orderY_, transitionRangeY_, transitionY_, transitionStreamsY_);
    }
    if (axisCount_ >= 3) {
        bindAxisGroup(err, kOrderZ, kTransitionZ, orderZ_, transitionRangeZ_, transitionZ_, transitionStreamsZ_);
    }
    bindScatter(err);
    // Armed whatever happened, so the object answers consistently even after a failed bind.
    enableScatterParameters();
    scatterCache_.loader = [this](const ScatterKey& key, ScatterValue* value) { return loadScatter(key, value); };
    return err ? err : initRepeater();
}

int SpriteRepeater::initRepeater() { return 0; }

}  // namespace Common

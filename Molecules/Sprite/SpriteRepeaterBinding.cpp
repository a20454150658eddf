// Binding the Molecule Repeater group to the generator's members.
#include "Sprite/GroupBinding.h"
#include "Sprite/SpriteRepeater.h"
#include "Sprite/SpriteRepeaterParams.h"

namespace Common {

template <typename T>
void SpriteRepeater::bind(int& err, StreamList& list, int offset, T& target, typename Stream<T>::ConvertFunc convert) {
    if (!err) err = addStream<T>(list, paramBase_ + offset, target, std::move(convert));
}

// One axis: the transition range and the order into the main list, the values into the group's.
void SpriteRepeater::bindAxisGroup(int& err, int orderOffset, int transitionOffset, OrderParameters& order,
                                   Range& range, TransitionParameters& values, StreamList& list) {
    using namespace SpriteRepeaterGroup;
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

int SpriteRepeater::init() {
    using namespace SpriteRepeaterGroup;
    int err = 0;
    StreamList& main = mainStreams_;
    // Delays shift a child's time; without a child there is nothing to shift.
    if (hasChild_) {
        bind(err, main, kDelay, delay_);
        bind(err, main, kDelayX, delayX_);
        if (axisCount_ >= 2) bind(err, main, kDelayY, delayY_);
        if (axisCount_ >= 3) bind(err, main, kDelayZ, delayZ_);
    }
    bindGroupFrame(*this, err, main, paramBase_,
                   {axes_, axisAutoOrient_, anchorPoint_, anchorPointZ_, position_, positionZ_, scale_, rotation_});
    bindColorTransition(*this, err, main, colorStreams_, paramBase_ + kColorTransitionMode, colorTransition_);
    bindAxisGroup(err, kOrder, kTransition, order_, transitionRange_, transition_, transitionStreams_);
    bindAxisGroup(err, kOrderX, kTransitionX, orderX_, transitionRangeX_, transitionX_, transitionStreamsX_);
    if (axisCount_ >= 2) {
        bindAxisGroup(err, kOrderY, kTransitionY, orderY_, transitionRangeY_, transitionY_, transitionStreamsY_);
    }
    if (axisCount_ >= 3) {
        bindAxisGroup(err, kOrderZ, kTransitionZ, orderZ_, transitionRangeZ_, transitionZ_, transitionStreamsZ_);
    }
    // The orientations only matter where instances are handed back as seeds.
    bindScatterSettings(*this, err, scatterStreams_, paramBase_ + kScatterStretch, scatter_, !hasChild_);
    // Armed whatever happened, so the object answers consistently even after a failed bind.
    enableScatterParameters();
    scatterCache_.loader = [this](const ScatterKey& key, ScatterValue* value) { return loadScatter(key, value); };
    return err ? err : initRepeater();
}

int SpriteRepeater::initRepeater() { return 0; }

}  // namespace Common

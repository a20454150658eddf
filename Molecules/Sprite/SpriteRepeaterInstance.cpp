// The per-instance services of the Molecule Repeater: orders, transition and colour-transition
// samples, the memoised scatter and the repeater matrix.
#include <cmath>

#include "Atom/RepeaterStreams.h"
#include "Common/GenerateR.h"
#include "OrvaneHashRandom.h"
#include "Sprite/GroupSampling.h"
#include "Sprite/SpriteRepeater.h"

namespace Common {

int SpriteRepeater::getOrderFunc(int n, const OrderParameters& order, const StaticParameters& sp,
                                 std::function<int(int)>& out) {
    return orderFunction(
        n, order, orderTables_, [this, &sp](std::int64_t units) { return sp.abortBudget.spend(inData, units); }, out);
}

int SpriteRepeater::updateTransition(double fraction) {
    return sampleGroup(transitionStreams_, transitionRange_, fraction);
}
int SpriteRepeater::updateTransitionX(double fraction) {
    return sampleGroup(transitionStreamsX_, transitionRangeX_, fraction);
}
int SpriteRepeater::updateTransitionY(double fraction) {
    return sampleGroup(transitionStreamsY_, transitionRangeY_, fraction);
}
int SpriteRepeater::updateTransitionZ(double fraction) {
    return sampleGroup(transitionStreamsZ_, transitionRangeZ_, fraction);
}

int SpriteRepeater::updateColorTransition(int index, int count) {
    return colorStreams_.empty() ? 0 : updateStreams(colorStreams_, colorTransition_.sampleTime(index, count));
}

SpriteRepeater::ScatterValue SpriteRepeater::getScatterValue(double time, int i, int j, int k) {
    // Without amounts there is nothing to keep: a memo of the instances' neutral values would take megabytes.
    if (!scatter_.scatters()) return ScatterValue();
    // Constant amounts: one value per instance serves every frame.
    scatterCache_.get({scatterStreams_.empty() ? 0.0 : time, i, j, k});
    return scatterValue_;
}

int SpriteRepeater::loadScatter(const ScatterKey& key, ScatterValue* value) const {
    *value = scatter_.valueFor(key, !hasChild_);
    return 0;
}

void SpriteRepeater::mergeScaltterValue(SpriteSeed& seed, const ScatterValue& value) {
    mergeScatterValue(seed, value);
}

void SpriteRepeater::foldTransition(ScatterValue& v, const TransitionParameters& t) { Common::foldTransition(v, t); }

Orvane::Matrix4<double> SpriteRepeater::generateM() const {
    return generateTransform({anchorPoint_.x, anchorPoint_.y, anchorPointZ_}, scale_, rotation_,
                             {position_.x, position_.y, positionZ_});
}

}  // namespace Common

#include "Sprite/MoleculeSlots.h"

#include <algorithm>
#include <climits>

#include "Atom/ParameterUnits.h"
#include "OrvaneHashRandom.h"

namespace Common {

namespace {

using Field = MoleculeSlotField;

int toIndex(int popupValue) { return popupValue - 1; }

// Compounds one weight: the stored value grows by the running one, which then grows by the
// stored value. Times saturate instead of wrapping, so huge weights keep their order.
int compound(int& stored, long long& running) {
    const long long value = std::min<long long>(INT_MAX, stored + running);
    stored = int(value);
    running = std::min<long long>(INT_MAX, running + value);
    return stored;
}
void compound(double& stored, double& running) {
    stored += running;
    running += stored;
}

}  // namespace

void MoleculeSlots::bind(SpriteGenerator& generator, StreamList& list, const MoleculeSlotLayout& layout, int count,
                         int moleculeMode, MoleculeSlotBinding binding, int& err) {
    mode_ = moleculeMode;
    totalTimes_ = 0;
    slots_.assign(std::size_t(std::clamp(count, 0, kMoleculeSlotCount)), MoleculeSlot());
    const auto at = [&](int slot, Field field) { return layout.position(slot, field); };
    long long runningTimes = 0;
    double runningProbability = 0.0;
    const bool life = binding == MoleculeSlotBinding::kLife;

    for (int n = 0; n < int(slots_.size()); ++n) {
        MoleculeSlot& s = slots_[std::size_t(n)];
        const auto bindOne = [&](Field field, auto& target, auto convert) {
            if (!err) err = generator.addStream(list, at(n, field), target, convert);
        };
        const auto bindLife = [&] {
            bindOne(Field::kInPoint, s.inPoint, nullptr);
            bindOne(Field::kDuration, s.duration, nullptr);
            bindOne(Field::kLife, s.life, nullptr);
        };
        bindOne(Field::kId, s.moleculeId, toIndex);
        if (mode_ == kMoleculeModeRandom) {
            bindOne(Field::kProbability, s.cumulativeProbability, nullptr);
            compound(s.cumulativeProbability, runningProbability);
        } else if (mode_ == kMoleculeModeSequential) {
            bindOne(Field::kTimes, s.cumulativeTimes, nullptr);
            compound(s.cumulativeTimes, runningTimes);
        }
        // Slots without static timing read their life before the transform.
        if (life && !layout.staticTiming) bindLife();
        bindOne(Field::kScale, s.scale, Units::percent);
        bindOne(Field::kRotation, s.rotation, Units::radians);
        bindOne(Field::kOpacity, s.opacity, Units::percent);
        bindOne(Field::kColor, s.color, nullptr);
        bindOne(Field::kColorOpacity, s.color.alpha, Units::percentFloat);
        bindOne(Field::kHue, s.hue, nullptr);
        bindOne(Field::kLightness, s.lightness, Units::percentFloat);
        bindOne(Field::kSaturation, s.saturation, Units::percentFloat);
        if (life) {
            if (layout.staticTiming) bindLife();
            bindOne(Field::kLoopType, s.details.loopType, nullptr);
            bindOne(Field::kLoop, s.details.loop, nullptr);
            bindOne(Field::kRandomizeStartTime, s.details.randomizeStartTime, nullptr);
            bindOne(Field::kStartTimeSeed, s.details.startTimeSeed, nullptr);
        } else {
            bindOne(Field::kStretch, s.stretch, Units::percent);
            bindOne(Field::kTimeOffset, s.timeOffset, nullptr);
        }
    }
    finishWeights();
}

void MoleculeSlots::finishWeights() {
    if (slots_.empty()) return;
    if (mode_ == kMoleculeModeRandom) {
        const double last = slots_.back().cumulativeProbability;
        // Weights that failed to bind stay 0 rather than turning into NaN.
        if (last > 0.0) {
            for (MoleculeSlot& s : slots_) s.cumulativeProbability /= last;
        }
        slots_.back().cumulativeProbability += 1e-6;
    } else if (mode_ == kMoleculeModeSequential) {
        totalTimes_ = slots_.back().cumulativeTimes;
        for (MoleculeSlot& s : slots_) s.cumulativeTimes -= 1;
    }
}

const MoleculeSlot* MoleculeSlots::choose(long long index, int seed) const {
    if (slots_.empty()) return nullptr;
    const auto firstAtLeast = [this](auto key, auto value) -> const MoleculeSlot* {
        for (const MoleculeSlot& s : slots_) {
            if (s.*key >= value) return &s;
        }
        return &slots_.front();
    };
    if (mode_ == kMoleculeModeRandom) {
        return firstAtLeast(&MoleculeSlot::cumulativeProbability, hashRandom(double(index), seed));
    }
    // A cycle of 0 (tables never built) takes the first slot.
    if (mode_ == kMoleculeModeSequential && totalTimes_ > 0) {
        return firstAtLeast(&MoleculeSlot::cumulativeTimes, index % totalTimes_);
    }
    return &slots_.front();
}

}  // namespace Common

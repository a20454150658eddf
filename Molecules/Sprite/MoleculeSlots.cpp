/*
 * Binds each slot in use to its parameter streams, runs the slot weights up into cumulative tables
 * and picks a slot per instance from them. bind sizes the slot records and ties every input the
 * mode and binding read to a record field, or to ApartValues when stored apart; it then builds the
 * tables. refresh rebuilds them only when the weights live apart, and choose searches the finished
 * tables. mode_ and weights_ are fixed at bind, so the tables and choose agree on the mode.
 */
#include "Sprite/MoleculeSlots.h"

#include <algorithm>
#include <climits>

#include "Atom/ParameterUnits.h"
#include "OrvaneHashRandom.h"

namespace Common {

namespace {

using Field = MoleculeSlotField;

// Popup values start at 1; slot records keep 0-based molecule indices.
int toIndex(int popupValue) { return popupValue - 1; }

// Runs one weight up: the stored value grows by the running one, which then grows by the
// stored value (compounding) or by the weight (running totals). Times saturate instead of
// wrapping, so huge weights keep their order.
void runUp(int& stored, long long& running, MoleculeSlotWeights weights) {
    // Summed in 64 bits, so weight + running cannot overflow before the cap; both inputs stay at
    // most INT_MAX.
    const long long weight = stored;
    const long long value = std::min<long long>(INT_MAX, weight + running);
    stored = int(value);
    running = std::min<long long>(INT_MAX, weights == MoleculeSlotWeights::kRunning ? value : running + value);
}
// The same run-up for probabilities, without a cap.
void runUp(double& stored, double& running, MoleculeSlotWeights weights) {
    stored += running;
    running = weights == MoleculeSlotWeights::kRunning ? stored : running + stored;
}

}  // namespace

void MoleculeSlots::bind(SpriteGenerator& generator, StreamList& list, const MoleculeSlotLayout& layout, int count,
                         int moleculeMode, MoleculeSlotBinding binding, int& err, MoleculeSlotWeights weights,
                         MoleculeSlotStorage storage) {
    mode_ = moleculeMode;
    weights_ = weights;
    const bool apart = storage == MoleculeSlotStorage::kApart;
    // count is clamped to 0..10, so a negative or oversized count gives no slots or all ten.
    const std::size_t slotCount = std::size_t(std::clamp(count, 0, kMoleculeSlotCount));
    slots_.assign(slotCount, MoleculeSlot());
    apart_.assign(apart ? slotCount : 0, ApartValues());
    const auto at = [&](int slot, Field field) { return layout.position(slot, field); };
    const bool life = binding == MoleculeSlotBinding::kLife;

    for (int n = 0; n < int(slots_.size()); ++n) {
        MoleculeSlot& s = slots_[std::size_t(n)];
        // These references pick the storage once per slot, so the bindings below need no branch.
        int& times = apart ? apart_[std::size_t(n)].times : s.cumulativeTimes;
        double& probability = apart ? apart_[std::size_t(n)].probability : s.cumulativeProbability;
        float& colorOpacity = apart ? apart_[std::size_t(n)].colorOpacity : s.color.alpha;
        const auto bindOne = [&](Field field, auto& target, auto convert) {
            if (!err) err = generator.addStream(list, at(n, field), target, convert);
        };
        const auto bindLife = [&] {
            bindOne(Field::kInPoint, s.inPoint, nullptr);
            bindOne(Field::kDuration, s.duration, nullptr);
            bindOne(Field::kLife, s.life, nullptr);
        };
        bindOne(Field::kId, s.moleculeId, toIndex);
        // Only the weight the mode reads is bound; the other stays 0 in every slot.
        if (mode_ == kMoleculeModeRandom) {
            bindOne(Field::kProbability, probability, nullptr);
        } else if (mode_ == kMoleculeModeSequential) {
            bindOne(Field::kTimes, times, nullptr);
        }
        // Slots without static timing read their life before the transform.
        if (life && !layout.staticTiming) bindLife();
        bindOne(Field::kScale, s.scale, Units::percent);
        bindOne(Field::kRotation, s.rotation, Units::radians);
        bindOne(Field::kOpacity, s.opacity, Units::percent);
        bindOne(Field::kColor, s.color, nullptr);
        bindOne(Field::kColorOpacity, colorOpacity, Units::percentFloat);
        bindOne(Field::kHue, s.hue, nullptr);
        bindOne(Field::kLightness, s.lightness, Units::percentFloat);
        bindOne(Field::kSaturation, s.saturation, Units::percentFloat);
        // Life binding reads the in point, duration, life and details; static binding reads the
        // stretch and time offset instead.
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
    // Runs even after a binding error, over whatever values were bound.
    buildTables();
}

void MoleculeSlots::refresh() {
    // Tables bound in place already hold run-up values, and building them again would compound
    // them a second time, so only apart storage is rebuilt.
    if (!apart_.empty()) buildTables();
}

void MoleculeSlots::buildTables() {
    long long runningTimes = 0;
    double runningProbability = 0.0;
    for (std::size_t n = 0; n < slots_.size(); ++n) {
        MoleculeSlot& s = slots_[n];
        // Copying from apart_ first makes each rebuild start again from the raw weights.
        if (!apart_.empty()) {
            s.cumulativeTimes = apart_[n].times;
            s.cumulativeProbability = apart_[n].probability;
            s.color.alpha = apart_[n].colorOpacity;
        }
        if (mode_ == kMoleculeModeRandom) {
            runUp(s.cumulativeProbability, runningProbability, weights_);
        } else if (mode_ == kMoleculeModeSequential) {
            runUp(s.cumulativeTimes, runningTimes, weights_);
        }
    }
    finishWeights();
}

void MoleculeSlots::finishWeights() {
    totalTimes_ = 0;
    if (slots_.empty()) return;
    if (mode_ == kMoleculeModeRandom) {
        // Worked case: weights 1 and 1 compound to 1 and 2, divide to 0.5 and 1, and the last
        // becomes 1.000001, just above 1.
        const double last = slots_.back().cumulativeProbability;
        // Weights that failed to bind stay 0 rather than turning into NaN.
        if (last > 0.0) {
            for (MoleculeSlot& s : slots_) s.cumulativeProbability /= last;
        }
        slots_.back().cumulativeProbability += 1e-6;
    } else if (mode_ == kMoleculeModeSequential) {
        // Worked case: running weights 1, 1, 1 store 1, 2, 3, giving a cycle of 3 and bounds 0, 1,
        // 2, so index % 3 picks each slot once. Compounding weights 1, 1, 1 give bounds 0, 1, 3
        // with a cycle of 4, so slot 3 takes two of every four.
        totalTimes_ = slots_.back().cumulativeTimes;
        for (MoleculeSlot& s : slots_) s.cumulativeTimes -= 1;
    }
}

const MoleculeSlot* MoleculeSlots::choose(long long index, int seed) const {
    if (slots_.empty()) return nullptr;
    // Linear search for the first slot whose bound reaches the draw; a draw above every bound
    // falls back to the first slot.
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
    // Modes other than Random and Sequential take the first slot.
    return &slots_.front();
}

}  // namespace Common

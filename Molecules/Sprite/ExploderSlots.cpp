/*
 * Binds the parameters of up to ten exploder slots into animated streams and builds the running
 * weight tables that pick a slot for each sprite. It also shows, hides and greys the slot controls
 * in Effect Controls. bind records the mode, resets the slots and ends with accumulate. choose
 * reads the tables built for that mode, so accumulate must run again whenever the weights' streams
 * change.
 */
#include "Sprite/ExploderSlots.h"

#include <algorithm>

#include "Atom/GroupUiUpdate.h"
#include "Atom/ParameterUnits.h"
#include "OrvaneHashRandom.h"
#include "Sprite/SpriteGenerator.h"

namespace Common {

namespace {

// Raises the last normalised running probability from 1 to 1 + 1e-6, so a draw of exactly 1 still
// stops at the last slot.
constexpr double kLastProbabilityMargin = 1e-6;

enum LoopType { kOneShot = 1, kLoop = 2, kPingpong = 3, kRandomSampling = 4 };

class SlotUiUpdate : private GroupUiUpdate {
public:
    SlotUiUpdate(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                 const ExploderSlotLayout& layout)
        : GroupUiUpdate(pluginId, in_data, suites, params, 0), layout_(layout) {}

    // Slots from count on only have their group hidden. streams_ is cleared after each slot
    // because show reads back the stream it has just bound.
    PF_Err run(int mode, int count) {
        PF_Err err = initEffect();
        for (int slot = 0; !err && slot < kExploderSlotCount; ++slot) {
            err = slot < count ? showSlot(slot, mode) : show(layout_.at(slot, layout_.group), false);
            streams_.clear();
        }
        return err;
    }

private:
    PF_Err show(int index, bool shown) {
        const PF_Err err = bind(index);
        return err ? err : setShown(streams_.back(), shown);
    }

    PF_Err showSlot(int slot, int mode) {
        const auto at = [&](int member) { return layout_.at(slot, member); };
        PF_Err err = show(at(layout_.group), true);
        if (!err && (mode == kExploderSequential || mode == kExploderRandom)) {
            err = show(at(layout_.times), mode == kExploderSequential);
            if (!err) err = show(at(layout_.probability), mode == kExploderRandom);
        }
        // A loop type outside 1..4 leaves the loop controls as they are.
        const A_long loopType = value(at(layout_.loopType));
        if (err || loopType < kOneShot || loopType > kRandomSampling) return err;
        const bool looping = loopType == kLoop || loopType == kPingpong;
        const bool randomStart = value(at(layout_.randomizeStartTime)) != 0;
        err = grey(at(layout_.loop), !looping);
        if (!err) err = grey(at(layout_.randomizeStartTime), !looping);
        // Example: One-shot (1) greys all three controls; Random Sampling (4) greys loop and
        // randomize but not the seed; Loop (2) greys the seed only while randomize start is off.
        if (!err) err = grey(at(layout_.startTimeSeed), looping ? !randomStart : loopType != kRandomSampling);
        return err;
    }

    const ExploderSlotLayout& layout_;
};

}  // namespace

int ExploderSlots::bind(SpriteGenerator& generator, StreamList& streams, const ExploderSlotLayout& layout,
                        int count, int mode) {
    mode_ = mode;
    // Every slot starts from defaults, so a weight the mode does not bind stays 0.
    slots_.assign(std::size_t(std::clamp(count, 0, kExploderSlotCount)), ExploderSlot{});
    int err = 0;
    const auto add = [&](int slot, int member, auto& target, auto convert) {
        using T = std::remove_reference_t<decltype(target)>;
        // After the first failure every later add is skipped, and those members keep their
        // defaults.
        if (!err) err = generator.addStream<T>(streams, layout.at(slot, member), target, convert);
    };
    const auto none = nullptr;
    for (int n = 0; n < int(slots_.size()); ++n) {
        ExploderSlot& s = slots_[std::size_t(n)];
        // Stored 0-based, so a Molecule ID of 1 becomes 0.
        add(n, layout.id, s.moleculeId, [](int v) { return v - 1; });
        if (mode == kExploderRandom) add(n, layout.probability, s.probability, none);
        if (mode == kExploderSequential) add(n, layout.times, s.times, none);
        add(n, layout.inPoint, s.inPoint, none);
        add(n, layout.duration, s.duration, none);
        add(n, layout.life, s.life, none);
        add(n, layout.scale, s.scale, Units::percent);
        add(n, layout.rotation, s.rotation, Units::radians);
        add(n, layout.opacity, s.opacity, Units::percent);
        add(n, layout.color, s.color, none);
        add(n, layout.colorOpacity, s.colorOpacity, Units::percentFloat);
        add(n, layout.hue, s.hue, none);
        add(n, layout.lightness, s.lightness, Units::percentFloat);
        add(n, layout.saturation, s.saturation, Units::percentFloat);
        add(n, layout.loopType, s.details.loopType, none);
        add(n, layout.loop, s.details.loop, none);
        add(n, layout.randomizeStartTime, s.details.randomizeStartTime, none);
        add(n, layout.startTimeSeed, s.details.startTimeSeed, none);
    }
    accumulate();
    return err;
}

void ExploderSlots::accumulate() {
    runningProbability_.assign(slots_.size(), 0.0);
    runningTimes_.assign(slots_.size(), 0);
    cycle_ = 0;
    if (slots_.empty()) return;
    double p = 0.0;
    long long times = 0;
    for (std::size_t n = 0; n < slots_.size(); ++n) {
        // The running value grows by the stored value, not by the weight.
        runningProbability_[n] = slots_[n].probability + p;
        p += runningProbability_[n];
        runningTimes_[n] = slots_[n].times + times;
        times += runningTimes_[n];
    }
    const double last = runningProbability_.back();
    // Running values 1, 2 and 4 become 0.25, 0.5 and 1.
    for (double& v : runningProbability_) v /= last;
    runningProbability_.back() += kLastProbabilityMargin;
    // Times of 1, 1 and 1 run to 1, 2 and 4, so the cycle is 4 and the stored bounds are 0, 1 and
    // 3.
    cycle_ = runningTimes_.back();
    for (long long& v : runningTimes_) v -= 1;
}

const ExploderSlot* ExploderSlots::choose(int i, int seed) const {
    if (slots_.empty()) return nullptr;
    std::size_t chosen = 0;
    if (mode_ == kExploderRandom) {
        const double v = hashRandom(i, seed);
        while (chosen < slots_.size() && !(runningProbability_[chosen] >= v)) ++chosen;
    } else if (mode_ == kExploderSequential && cycle_ > 0) {
        // Negative i wraps as well: i = -1 with a cycle of 4 gives 3. With bounds 0, 1 and 3, k =
        // 0 picks slot 0, k = 1 slot 1, and k = 2 or 3 slot 2.
        const long long k = ((long long)i % cycle_ + cycle_) % cycle_;
        while (chosen < slots_.size() && runningTimes_[chosen] < k) ++chosen;
    }
    // A search that runs past the last slot falls back to slot 0.
    return &slots_[chosen < slots_.size() ? chosen : 0];
}

PF_Err updateExploderSlotsUi(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                             const ExploderSlotLayout& layout, int mode, int count) {
    // end is where an eleventh slot would start. Checking it against num_params before anything is
    // bound rejects a layout whose slots run past the effect's parameters.
    const int end = layout.at(kExploderSlotCount, 0);
    if (!params || layout.first < 0 || end > in_data->num_params) return PF_Err_INVALID_INDEX;
    return SlotUiUpdate(pluginId, in_data, suites, params, layout).run(mode, count);
}

}  // namespace Common

// The generator side of the molecule slots: binding each slot in use to its record, turning
// the slot weights into cumulative tables and choosing a slot per instance. A slot's colour
// is laid over a sprite's with colorOver (SeedFolding.h).
//
// Weights compound by default: with a running value a from 0, each slot's stored weight v
// becomes v + a and a then grows by that stored value, so three slots of weight 1 store 1, 2
// and 4 (saved projects look as they always did). Plain running totals store 1, 2 and 3
// instead. Random mode then divides by the last value and adds 1e-6 to it; Sequential mode
// takes the last value as the cycle and subtracts 1 from every slot.
#pragma once

#include <vector>

#include "Sprite/MoleculeDetails.h"
#include "Sprite/MoleculeSlotLayout.h"
#include "Sprite/SpriteGenerator.h"
#include "orvane/color.h"

namespace Common {

struct MoleculeSlot {
    int moleculeId = 0;  // "Molecule ID " - 1
    int cumulativeTimes = 0;
    double cumulativeProbability = 0.0;
    double stretch = 0.0;     // fraction; static timing only
    double timeOffset = 0.0;  // seconds; static timing only
    double inPoint = 0.0;     // seconds; life timing only
    double duration = 0.0;
    double life = 0.0;
    double scale = 0.0;
    double rotation = 0.0;  // radians
    double opacity = 0.0;
    Orvane::Color<float> color;  // alpha: the slot's colour opacity
    float hue = 0.0f;            // degrees
    float lightness = 0.0f;
    float saturation = 0.0f;
    MoleculeDetails details;  // life timing only
};

// How the slot weights run up.
enum class MoleculeSlotWeights {
    kCompounding,  // each stored value adds the sum of the stored values before it
    kRunning,      // each stored value is the sum of the weights up to it
};

// Where the weights and the colour opacity are bound.
enum class MoleculeSlotStorage {
    // Into the tables and the colour's alpha, which are built once: a refreshed animated weight
    // or colour writes over them.
    kInPlace,
    // Apart from them: refresh() rebuilds the tables and the colour's alpha after the streams moved.
    kApart,
};

// Which timing inputs a generator reads of its slots.
enum class MoleculeSlotBinding {
    kStatic,  // stretch and time offset
    kLife,    // in point, duration, life and the details
};

class MoleculeSlots {
public:
    // Binds count slots of the element to new records into list, in the mode read at init.
    // A set err skips every binding (the weights still compound over the slots there are);
    // the first binding error is left in err.
    void bind(SpriteGenerator& generator, StreamList& list, const MoleculeSlotLayout& layout, int count,
              int moleculeMode, MoleculeSlotBinding binding, int& err,
              MoleculeSlotWeights weights = MoleculeSlotWeights::kCompounding,
              MoleculeSlotStorage storage = MoleculeSlotStorage::kInPlace);
    // Rebuilds the tables and the colours' alpha from the values bound apart, after their
    // streams moved; slots bound in place are left as they are.
    void refresh();

    // The slot of instance index under seed, chosen in the mode the tables were built for, so
    // an animated "Molecule Mode" cannot meet tables of the other kind. Null without slots.
    // The index is 64 bits wide: emitting generators count births past 2^31.
    const MoleculeSlot* choose(long long index, int seed) const;

    const std::vector<MoleculeSlot>& slots() const { return slots_; }
    int totalTimes() const { return totalTimes_; }

private:
    // What the streams of a slot bound apart write to.
    struct ApartValues {
        int times = 0;
        double probability = 0.0;
        float colorOpacity = 0.0f;
    };

    void buildTables();
    void finishWeights();

    std::vector<MoleculeSlot> slots_;
    std::vector<ApartValues> apart_;  // one per slot when bound apart, else none
    int mode_ = 0;
    MoleculeSlotWeights weights_ = MoleculeSlotWeights::kCompounding;
    int totalTimes_ = 0;
};

}  // namespace Common

// The ten molecule slots of the Exploder (one stride of 24 from slot 1): which
// molecule each sprite draws and with what time range, life, transform, colour and details.
// Slots are weighted by running values, so three slots of weight 1 weigh 1, 2 and 4: in the
// Random mode the weights are probabilities, in the Sequential mode times in a cycle.
// Parameterised by where slot 1 starts and the stride between slots.
#pragma once

#include <vector>

#include "AEGP_SuiteHandler.h"
#include "Sprite/MoleculeDetails.h"
#include "StreamBinding.h"
#include "orvane/color.h"
#include "pf_effect.h"

namespace Common {

class SpriteGenerator;

// Positions of a slot's parameters: slot n (0-based) member m is at first + n x stride + m.
struct ExploderSlotLayout {
    int first = 0;
    int stride = 0;
    int group = 0;
    int id = 1;
    int times = 2;
    int probability = 3;
    int inPoint = 4;
    int duration = 5;
    int life = 6;
    int scale = 8;
    int rotation = 9;
    int opacity = 10;
    int color = 11;
    int colorOpacity = 12;
    int hue = 13;
    int lightness = 14;
    int saturation = 15;
    int loopType = 18;
    int loop = 19;
    int randomizeStartTime = 20;
    int startTimeSeed = 21;

    int at(int slot, int member) const { return first + slot * stride + member; }
};

// "Molecule Mode" values.
enum ExploderMoleculeMode : int { kExploderSequential = 1, kExploderRandom = 2 };

constexpr int kExploderSlotCount = 10;

struct ExploderSlot {
    int moleculeId = 0;  // "Molecule ID" - 1
    int times = 0;       // weight of the Sequential mode
    double probability = 0.0;  // weight of the Random mode
    double inPoint = 0.0;      // seconds of the molecule's time range
    double duration = 0.0;
    double life = 0.0;  // seconds a sprite lives
    double scale = 0.0;
    double rotation = 0.0;  // radians
    double opacity = 0.0;
    Orvane::Color<float> color;  // its alpha is not read
    float colorOpacity = 0.0f;   // 0..1; kept apart so an animated colour cannot overwrite it
    float hue = 0.0f;            // degrees
    float lightness = 0.0f;
    float saturation = 0.0f;
    MoleculeDetails details;

    // The slot's colour with its colour opacity as alpha.
    Orvane::Color<float> tint() const { return {colorOpacity, color.red, color.green, color.blue}; }
};

class ExploderSlots {
public:
    // Binds slots 0 .. count - 1 (count clamped to 0..10) into streams for the mode read
    // now: the times in the Sequential mode, the probabilities in the Random mode, neither
    // otherwise. Stops at the first error; the tables are built over the slots all the same.
    int bind(SpriteGenerator& generator, StreamList& streams, const ExploderSlotLayout& layout, int count, int mode);
    // Rebuilds the running tables from the weights (after the weights' streams moved).
    void accumulate();
    // The slot of sprite index i of a batch with seed: Random mode the first slot whose
    // running probability reaches r(i, seed); Sequential mode the first whose running times
    // minus 1 reach i mod the cycle; the first slot otherwise. Null without slots.
    const ExploderSlot* choose(int i, int seed) const;
    int mode() const { return mode_; }
    bool empty() const { return slots_.empty(); }

private:
    std::vector<ExploderSlot> slots_;
    std::vector<double> runningProbability_;  // divided by the last, the last + 1e-6
    std::vector<long long> runningTimes_;     // minus 1
    long long cycle_ = 0;                     // the last running times
    int mode_ = 0;                            // the mode the tables are built for
};

// The Effect Controls of the slots: slots 0 .. count - 1 shown with the weight of the mode,
// the loop inputs greyed by the loop type; the others hidden. mode and count are the current
// "Molecule Mode" and "Molecule Number". The first error ends the work.
PF_Err updateExploderSlotsUi(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                             const ExploderSlotLayout& layout, int mode, int count);

}  // namespace Common

// Where a generator element keeps its ten molecule slots. Every slot is one group of the same
// parameters, repeated at a fixed stride; the Point's slots carry a stretch and a time offset
// for its static timing (26 parameters), the Exploder's and Transporter's do not (24).
#pragma once

namespace Common {

inline constexpr int kMoleculeSlotCount = 10;

// "Molecule Mode" items.
inline constexpr int kMoleculeModeSequential = 1;
inline constexpr int kMoleculeModeRandom = 2;

// The parameters of one slot, in their order.
enum class MoleculeSlotField : int {
    kGroup = 0,
    kId,
    kTimes,
    kProbability,
    kStretch,     // with static timing only
    kTimeOffset,  // with static timing only
    kInPoint,
    kDuration,
    kLife,
    kTransform,
    kScale,
    kRotation,
    kOpacity,
    kColor,
    kColorOpacity,
    kHue,
    kLightness,
    kSaturation,
    kTransformEnd,
    kDetails,
    kLoopType,
    kLoop,
    kRandomizeStartTime,
    kStartTimeSeed,
    kDetailsEnd,
    kGroupEnd,
};

struct MoleculeSlotLayout {
    int first;          // position of slot 1's group start
    bool staticTiming;  // the slots carry "Molecule Stretch " and "Molecule Time Offset "
    bool collapsedEnds = true;  // the details' and the slot's group ends carry the collapse flag

    constexpr int stride() const { return staticTiming ? 26 : 24; }
    // Position of a field of slot (0-based). Static-timing fields have no position without
    // static timing; asking for one is a programming error.
    constexpr int position(int slot, MoleculeSlotField field) const {
        const int k = static_cast<int>(field);
        const bool shifted = !staticTiming && k > static_cast<int>(MoleculeSlotField::kTimeOffset);
        return first + stride() * slot + (shifted ? k - 2 : k);
    }
    constexpr int end() const { return first + stride() * kMoleculeSlotCount; }
};

}  // namespace Common

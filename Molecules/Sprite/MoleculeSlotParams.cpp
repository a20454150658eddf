/*
 * Declares the ten molecule slot groups on the effect and keeps them tidy in the Effect Controls.
 * addMoleculeSlotParams walks kSlotRows once per slot. When the layout has no static timing it
 * drops the stretch and time offset rows, so identifiers run on from layout.first, one per added
 * row. updateMoleculeSlotsUi first checks that the whole slot span lies in params. SlotsUpdate
 * then visits every slot in order: it hides unused groups and, in used ones, sets the weight, the
 * timing inputs and the details' greying. Both stop at the first error.
 */
#include "Sprite/MoleculeSlotParams.h"

#include <string>

#include "Atom/GroupUiUpdate.h"
#include "Sprite/GeneratorParamRows.h"

namespace Common {

namespace {

using Field = MoleculeSlotField;

constexpr const char* kMoleculeItems =
    "Molecule 1|Molecule 2|Molecule 3|Molecule 4|Molecule 5|Molecule 6|Molecule 7|Molecule 8|Molecule 9|"
    "Molecule 10";
constexpr const char* kLoopTypeItems = "One Shot|Loop|Pingpong|Random Sampling";
// The host's name field ends with a terminator, so one byte less than its size is left for
// characters.
constexpr std::size_t kMaxNameLength = sizeof(PF_ParamDef{}.name) - 1;

// One slot with static timing, in field order; the slot number follows each name.
constexpr ParamRow kSlotRows[] = {
    groupStart("Molecule "),
    popup("Molecule ID ", kMoleculeItems, 1, kStaticTwirly),
    intSlider("Molecule Times ", 1, 1, 10000, 1, 5, kStaticTwirly),
    floatSlider("Molecule Probability ", 1, 0.00001, 100000, 0.01, 10, 2, kStaticTwirly),
    percentSlider("Molecule Stretch ", 100, 0.001, 1000000, 50, 200, 2),
    secondsSlider("Molecule Time Offset ", 0, -3000, 3000, -10, 10, 5),
    secondsSlider("Molecule In Point ", 0, -3000, 3000, -10, 10, 5),
    secondsSlider("Molecule Duration ", 1, -3000, 3000, -10, 10, 5),
    secondsSlider("Molecule Life ", 1, 0, 3000, 0, 10, 5),
    groupStart("Molecule Transform "),
    percentSlider("Molecule Scale ", 100, 0, 100000, 0, 100, 2, kStaticTwirly),
    angle("Molecule Rotation ", 0, kStaticTwirly),
    percentSlider("Molecule Opacity ", 100, 0, 100, 0, 100, 1, kStaticTwirly),
    color("Molecule Color ", kOpaqueWhite, kStaticTwirly),
    percentSlider("Molecule Color Opacity ", 0, 0, 100, 0, 100, 1, kStaticTwirly),
    angle("Molecule Hue ", 0, kStaticTwirly),
    percentSlider("Molecule Lightness ", 100, 0, 10000, 0, 200, 1, kStaticTwirly),
    percentSlider("Molecule Saturation ", 100, 0, 10000, 0, 200, 1, kStaticTwirly),
    groupEnd(),
    groupStart("Molecule Details "),
    popup("Molecule Loop Type ", kLoopTypeItems, 1),
    floatSlider("Molecule Loop ", 1, 0, 1000, 1, 5, 2),
    checkbox("Molecule Randomize Start Time ", false),
    intSlider("Molecule Start Time Seed ", 0, -1000000, 1000000, 0, 10),
    collapsedGroupEnd(),
    collapsedGroupEnd(),
};
// The table holds the static-timing layout, so its length must equal that stride of 26; without
// static timing two rows are skipped, giving 24.
static_assert(std::size(kSlotRows) == 26, "one row per field");

// k is an index into kSlotRows, whose rows follow MoleculeSlotField order, so the field values
// double as row indices.
bool isStaticTimingField(int k) {
    return k == int(Field::kStretch) || k == int(Field::kTimeOffset);
}

// A name one character too long ("... Start Time10") loses the blank before the number, so
// the number stays readable; the host's field holds 31 characters.
PF_Err addSlotRow(PF_InData* in_data, ParamRow row, int id, int slotNumber) {
    const std::string number = std::to_string(slotNumber);
    std::string name = row.name;
    // Worked case: "Molecule Randomize Start Time " is 30 characters; with "1" it fits the 31,
    // with "10" it reaches 32, so only slot 10 loses the blank. Names that do not end in a blank
    // are left as they are.
    if (name.size() + number.size() + (row.tail ? std::char_traits<char>::length(row.tail) : 0) > kMaxNameLength &&
        !name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    // row.name now points into the local string, which lives until addParamRow below returns.
    row.name = name.c_str();
    // Group ends stay unnamed.
    return addParamRow(in_data, row, id, row.type == PF_Param_GROUP_END ? "" : number.c_str());
}

class SlotsUpdate : private GroupUiUpdate {
public:
    SlotsUpdate(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                const MoleculeSlotLayout& layout)
        : GroupUiUpdate(pluginId, in_data, suites, params, 0), layout_(layout) {}

    // Slots from count on get only their group hidden. Shown slots have their weight and timing
    // set, and their details' greying unless static timing is shown. The loop ends at the first
    // error.
    PF_Err run(int count, int moleculeMode, MoleculeSlotTiming timing) {
        PF_Err err = initEffect();
        for (int slot = 0; !err && slot < kMoleculeSlotCount; ++slot) {
            if (slot >= count) {
                err = show(slot, Field::kGroup, false);
                continue;
            }
            err = show(slot, Field::kGroup, true);
            if (!err) err = showWeight(slot, moleculeMode);
            if (!err) err = showTiming(slot, timing);
            // With static timing shown, the details group is hidden, so its greying is left alone.
            if (!err && timing != MoleculeSlotTiming::kStatic) err = greyDetails(slot);
        }
        return err;
    }

private:
    // Binds the parameter at the field's position, then sets the visibility of the last stream in
    // streams_.
    PF_Err show(int slot, Field field, bool shown) {
        const PF_Err err = bind(layout_.position(slot, field));
        return err ? err : setShown(streams_.back(), shown);
    }

    PF_Err showWeight(int slot, int moleculeMode) {
        // Any other mode value leaves both inputs as they were; Sequential shows Molecule Times
        // and hides Molecule Probability, Random the reverse.
        if (moleculeMode != kMoleculeModeSequential && moleculeMode != kMoleculeModeRandom) return PF_Err_NONE;
        const bool random = moleculeMode == kMoleculeModeRandom;
        const PF_Err err = show(slot, Field::kTimes, !random);
        return err ? err : show(slot, Field::kProbability, random);
    }

    PF_Err showTiming(int slot, MoleculeSlotTiming timing) {
        // Slots without static timing have no stretch or time offset position to ask for, so
        // nothing is toggled for them.
        if (timing == MoleculeSlotTiming::kLifeOnly) return PF_Err_NONE;
        const bool life = timing == MoleculeSlotTiming::kLife;
        PF_Err err = PF_Err_NONE;
        for (Field field : {Field::kStretch, Field::kTimeOffset}) {
            if (!err) err = show(slot, field, !life);
        }
        for (Field field : {Field::kInPoint, Field::kDuration, Field::kLife, Field::kDetails}) {
            if (!err) err = show(slot, field, life);
        }
        return err;
    }

    // Loop and Pingpong use the loop count and may randomise the start (whose seed matters only
    // then); Random Sampling uses only the seed; One Shot none of them.
    PF_Err greyDetails(int slot) {
        // Loop type popup values follow kLoopTypeItems from 1: 1 One Shot, 2 Loop, 3 Pingpong, 4
        // Random Sampling.
        const A_long loopType = value(layout_.position(slot, Field::kLoopType));
        const bool randomize = value(layout_.position(slot, Field::kRandomizeStartTime)) != 0;
        const bool looping = loopType == 2 || loopType == 3;
        const bool sampling = loopType == 4;
        PF_Err err = grey(layout_.position(slot, Field::kLoop), !looping);
        if (!err) err = grey(layout_.position(slot, Field::kRandomizeStartTime), !looping);
        // Trace: Loop with randomize off greys the seed; Random Sampling greys the loop and
        // randomize but leaves the seed active; One Shot greys all three.
        if (!err) err = grey(layout_.position(slot, Field::kStartTimeSeed), looping ? !randomize : !sampling);
        return err;
    }

    // Held by reference, which holds because each SlotsUpdate lives only for one call of
    // updateMoleculeSlotsUi.
    const MoleculeSlotLayout& layout_;
};

}  // namespace

PF_Err addMoleculeSlotParams(PF_InData* in_data, const MoleculeSlotLayout& layout) {
    int id = layout.first;
    for (int n = 1; n <= kMoleculeSlotCount; ++n) {
        for (int k = 0; k < int(std::size(kSlotRows)); ++k) {
            if (!layout.staticTiming && isStaticTimingField(k)) continue;
            ParamRow row = kSlotRows[k];
            // The ID popup counts from 1, so slot n defaults to "Molecule n".
            if (k == int(Field::kId)) row.dephault = n;
            // Rows from kDetailsEnd on are the two group ends; clearing their flags drops the
            // collapse flag for layouts built without collapsed ends.
            if (k >= int(Field::kDetailsEnd) && !layout.collapsedEnds) row.flags = 0;
            // id rises only for rows actually added, so without static timing slot 2 starts at
            // first + 24.
            if (const PF_Err err = addSlotRow(in_data, row, id++, n)) return err;
        }
    }
    return PF_Err_NONE;
}

PF_Err updateMoleculeSlotsUi(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                             const MoleculeSlotLayout& layout, int count, int moleculeMode,
                             MoleculeSlotTiming timing) {
    // A params array that does not hold the whole span from first to end() is refused before
    // anything changes; for the Transporter that span is positions 5 to 244.
    if (!groupInParams(in_data, params, layout.first, layout.end() - layout.first)) return PF_Err_INVALID_INDEX;
    return SlotsUpdate(pluginId, in_data, suites, params, layout).run(count, moleculeMode, timing);
}

}  // namespace Common

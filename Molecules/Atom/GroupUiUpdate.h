// What the parameter-UI updates of the shared groups have in common: reading popup and
// checkbox values from the command's parameter array, opening the streams whose hidden flags
// show and hide parameters, and greying through the host's parameter-UI update.
#pragma once

#include <cstddef>
#include <deque>

#include "AEGP_SuiteHandler.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/parameter/checkout.h"
#include "orvane/stream/stream.h"
#include "pf_effect.h"

namespace Common {

// Visibility cells of the layout tables: S shown, H hidden; D shown only in the Distance random
// mode and N only in the Number random mode.
inline bool shownInCell(char cell, A_long randomMode) {
    constexpr A_long kDistanceMode = 2;
    switch (cell) {
        case 'S': return true;
        case 'D': return randomMode == kDistanceMode;
        case 'N': return randomMode != kDistanceMode;
        default: return false;
    }
}

// A row of a visibility table: a parameter's offset and one cell per column (layout or shape).
struct VisibilityRow {
    int offset;
    const char* columns;
};

// Every row of the table has as many cells as there are columns.
template <std::size_t N>
constexpr bool everyRowHasColumns(const VisibilityRow (&rows)[N], int columns) {
    for (const VisibilityRow& row : rows) {
        int n = 0;
        while (row.columns[n]) ++n;
        if (n != columns) return false;
    }
    return true;
}

// A group of count parameters from base lies within the command's parameters.
inline bool groupInParams(const PF_InData* in_data, PF_ParamDef* params[], int base, int count) {
    if (!params || base < 0 || base > in_data->num_params - count) return false;
    for (int offset = 0; offset < count; ++offset) {
        if (!params[base + offset]) return false;
    }
    return true;
}

class GroupUiUpdate {
public:
    GroupUiUpdate(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[], int base)
        : pluginId_(pluginId), in_data_(in_data), suites_(suites), params_(params), base_(base),
          effect_(pluginId, in_data, suites) {}

protected:
    // The calling effect, whose streams are opened.
    PF_Err initEffect() { return effect_.init(); }

    // A popup's item or a checkbox's state at base + offset.
    A_long value(int offset) const {
        const PF_ParamDef& def = *params_[base_ + offset];
        return def.param_type == PF_Param_CHECKBOX ? def.u.bd.value : def.u.pd.value;
    }

    // Opens the stream of base + offset as the last of streams_.
    PF_Err bind(int offset) {
        streams_.emplace_back(pluginId_, in_data_, suites_);
        return streams_.back().init(effect_.get(), base_ + offset);
    }

    PF_Err setShown(const Orvane::StreamBase& stream, bool shown) const {
        return shown ? stream.show(effect_.get()) : stream.hide(effect_.get());
    }

    PF_Err grey(int offset, bool disabled) {
        return Orvane::grayOutParameter(in_data_, suites_, params_, base_ + offset, disabled);
    }

    // "Color Transition Mode" 1 (Normal) greys its Per and Seed, 2 (Per) only Seed, 3 (Random)
    // only Per; any other value changes nothing.
    PF_Err greyColorTransition(int modeOffset, int perOffset, int seedOffset) {
        const A_long mode = value(modeOffset);
        if (mode < 1 || mode > 3) return PF_Err_NONE;
        const PF_Err err = grey(perOffset, mode != 2);
        return err ? err : grey(seedOffset, mode != 3);
    }

private:
    int pluginId_;
    PF_InData* in_data_;
    AEGP_SuiteHandler& suites_;
    PF_ParamDef** params_;
    int base_;
    Orvane::EffectHandle effect_;

protected:
    std::deque<Orvane::StreamBase> streams_;  // declared last: released before the effect handle
};

}  // namespace Common

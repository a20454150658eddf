// Visibility and greying of the "Repeater" group by its current settings.
#include <deque>
#include <iterator>

#include "Atom/RepeaterParams.h"
#include "Atom/RepeaterUi.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/parameter/checkout.h"
#include "orvane/stream/stream.h"

namespace Common {

namespace {

using namespace RepeaterGroup;

// One column per layout: Point, Line, Curve, Circle, Spiral, Polygon, Rectangle, Path,
// Text Layer, Grid, Plane, Disk. S shown, H hidden; D shown only in the Distance random
// mode and N only in the Number random mode.
struct VisibilityRow {
    int offset;
    const char* columns;
};
constexpr VisibilityRow kVisibility[] = {
    {kPoint1, "HHSHHHHHHHHH"},        {kPoint2, "HHSHHHHHHHHH"},       {kPoint3, "HHSHHHHHHHHH"},
    {kPoint4, "HHSHHHHHHHHH"},        {kPath, "HHHHHHHSHHHH"},         {kAllPaths, "HHHHHHHSHHHH"},
    {kTextLayer, "HHHHHHHHSHHH"},     {kOutlineIndex, "HHHHHHHHSHHH"}, {kAllOutlines, "HHHHHHHHSHHH"},
    {kPathTransform, "HHSHHHHSSHHH"}, {kRandomMode, "HHHHHHHHHHSS"},   {kRandomDistance, "HHHHHHHHHHDD"},
    {kRandomSeed, "HHHHHHHHHHSS"},    {kNumberX, "SSSSSSSSSSNN"},      {kWidth, "HSHHHHSHHSSH"},
    {kAlignmentX, "HSHHHHHHHSHH"},    {kOffsetX, "HSSSSSSSSSSS"},      {kNumberY, "HHHSHHHHHSHH"},
    {kDelayY, "HHHSHHHHHSHH"},        {kHeight, "HHHHHHSHHSSH"},       {kAlignmentY, "HHHHHHHHHSHH"},
    {kOffsetY, "HHHSHHHHHSHH"},       {kBorderRadius, "HHHHHHSHHHHH"}, {kEvenRowOffset, "HHHHHHHHHSHH"},
    {kSides, "HHHHHSHHHHHH"},         {kCentralAngle, "HHHSSSHHHHHH"}, {kRadius, "HHHSSSHHHHHS"},
    {kRadius2, "HHHSSHHHHHHH"},       {kRotation, "HSHSSSSHHSSS"},     {kAutoRotate, "HSSSSSSSSSSS"},
    {kOrderYTopic, "HHHSHHHHHSHH"},   {kTransitionYTopic, "HHHSHHHHHSHH"},
};

// The column of each "Repeater Type" value 1..15; a separator takes the column after it.
constexpr int kColumnOfType[RepeaterType::kCount] = {0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 10, 10, 11};

// Shown only on the Repeater atom.
constexpr int kRepeaterAtomOnly[] = {kScatterSeed, kDrawMode, kDrawSeed};

constexpr A_long kRandomDistanceMode = 2;

enum ColorTransitionMode { kColorNormal = 1, kColorPer = 2, kColorRandom = 3 };

bool shownIn(char cell, A_long randomMode) {
    switch (cell) {
        case 'S': return true;
        case 'D': return randomMode == kRandomDistanceMode;
        case 'N': return randomMode != kRandomDistanceMode;
        default: return false;
    }
}

class GroupUpdate {
public:
    GroupUpdate(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[], int base)
        : pluginId_(pluginId), in_data_(in_data), suites_(suites), params_(params), base_(base),
          effect_(pluginId, in_data, suites) {}

    PF_Err run(bool repeaterAtom) {
        PF_Err err = effect_.init();
        for (const VisibilityRow& row : kVisibility) {
            if (err) break;
            err = bind(row.offset);
        }
        const A_long type = value(kType);
        if (!err && type >= 1 && type <= RepeaterType::kCount) err = applyLayout(type);
        if (!err) err = greyColorTransition();
        if (!err) err = applyRepeaterAtomOnly(repeaterAtom);
        return err;
    }

private:
    A_long value(int offset) const {
        const PF_ParamDef& def = *params_[base_ + offset];
        return def.param_type == PF_Param_CHECKBOX ? def.u.bd.value : def.u.pd.value;
    }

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

    // The streams of kVisibility are the first ones bound, in its order.
    PF_Err applyLayout(A_long type) {
        const int column = kColumnOfType[type - 1];
        const A_long randomMode = value(kRandomMode);
        PF_Err err = PF_Err_NONE;
        for (std::size_t i = 0; i < std::size(kVisibility) && !err; ++i) {
            const int offset = kVisibility[i].offset;
            err = setShown(streams_[i], shownIn(kVisibility[i].columns[column], randomMode));
            if (!err && type == RepeaterType::kPath && offset == kPath) err = grey(kPath, value(kAllPaths) != 0);
            if (!err && type == RepeaterType::kTextLayer && offset == kOutlineIndex) {
                err = grey(kOutlineIndex, value(kAllOutlines) != 0);
            }
        }
        return err;
    }

    PF_Err greyColorTransition() {
        const A_long mode = value(kColorTransitionMode);
        if (mode < kColorNormal || mode > kColorRandom) return PF_Err_NONE;
        const PF_Err err = grey(kColorTransitionPer, mode != kColorPer);
        return err ? err : grey(kColorTransitionSeed, mode != kColorRandom);
    }

    PF_Err applyRepeaterAtomOnly(bool repeaterAtom) {
        const std::size_t first = streams_.size();
        PF_Err err = PF_Err_NONE;
        for (const int offset : kRepeaterAtomOnly) {
            if (err) break;
            err = bind(offset);
        }
        for (std::size_t i = first; i < streams_.size() && !err; ++i) err = setShown(streams_[i], repeaterAtom);
        return err;
    }

    int pluginId_;
    PF_InData* in_data_;
    AEGP_SuiteHandler& suites_;
    PF_ParamDef** params_;
    int base_;
    Orvane::EffectHandle effect_;
    std::deque<Orvane::StreamBase> streams_;  // released before the effect handle
};

bool groupInParams(const PF_InData* in_data, PF_ParamDef* params[], int base) {
    if (!params || base < 0 || base > in_data->num_params - kCount) return false;
    for (int offset = 0; offset < kCount; ++offset) {
        if (!params[base + offset]) return false;
    }
    return true;
}

}  // namespace

PF_Err RepeaterUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                            int base, bool repeaterAtom) {
    if (!groupInParams(in_data, params, base)) return PF_Err_INVALID_INDEX;
    return GroupUpdate(pluginId, in_data, suites, params, base).run(repeaterAtom);
}

}  // namespace Common

/*
 * Bakes the Locus's movement along a path into Position keyframes. bakePosition resolves the
 * effect's own layer and picks a source by Position Type and All Paths: the Molecules effect's
 * chosen mask, all masks of the Locus's layer, or the Molecules effect's chosen text layer. Each
 * source becomes a callback giving the point at a layer time, with Path Position re-read per
 * sample as a fraction of the path length. bakeLoop steps frame by frame in exact rationals, runs
 * each point through the Path Transform, adds it as a key, and sets Position Type back to Normal
 * inside one undo group.
 */
#include "Sprite/LocusBake.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include <boost/rational.hpp>

#include "Atom/ParameterUnits.h"
#include "Common/MoleculesParams.h"
#include "OrvaneAllMasks.h"
#include "OrvaneMask.h"
#include "OrvaneStream.h"
#include "OrvaneTextLayer.h"
#include "Sprite/LocusPathTransform.h"
#include "Sprite/MoleculeLocusParams.h"
#include "aegp_effect_suites.h"
#include "aegp_layer_suite.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/path_point.h"
#include "orvane/stream/stream.h"

namespace SpriteLocus {

namespace {

using namespace Param;
using Rational = boost::rational<std::int64_t>;
// The point of the source at a layer time (seconds); found stays true unless the source has
// none then (a mask without a segment).
using Source = std::function<PF_Err(double time, Orvane::PathPoint& point, bool& found)>;

constexpr const char* kUndoName = "OrvaneSpriteLocus: Bake Path Position";
// Having nothing to bake is not an error; the command ends without change.
constexpr PF_Err kNothingToBake = PF_Err_NONE;

struct Context {
    int pluginId;
    PF_InData* in_data;
    AEGP_SuiteHandler& suites;
    PF_ParamDef** params;
    AEGP_LayerH layer = nullptr;
    Orvane::EffectHandle self;

    // self is the Locus effect itself; bakePosition initialises it before any of its streams are
    // opened.
    Context(int id, PF_InData* in, AEGP_SuiteHandler& s, PF_ParamDef** p)
        : pluginId(id), in_data(in), suites(s), params(p), self(id, in, s) {}
    A_Time now() const { return {in_data->current_time, in_data->time_scale}; }
    // The Molecules parameter that item k (1..10) of the popup names, first + k - 1; -1 for
    // a value outside the items.
    int slotParam(int popup, int first) const {
        // Example: item 3 with first = kParamPath1 gives kParamPath1 + 2; an item outside
        // 1..kSlotCount gives -1.
        const A_long item = params[popup]->u.pd.value;
        return item >= 1 && item <= Molecules::kSlotCount ? first + int(item) - 1 : -1;
    }
};

// PF_Fixed is 16.16 fixed point, so 65536 stands for 1.0.
double fixedToDouble(PF_Fixed v) { return v / 65536.0; }

PathTransform pathTransformOf(PF_ParamDef* params[]) {
    PathTransform m;
    m.anchor = {fixedToDouble(params[kPathAnchorPoint]->u.td.x_value),
                fixedToDouble(params[kPathAnchorPoint]->u.td.y_value)};
    m.position = {fixedToDouble(params[kPathTransformPosition]->u.td.x_value),
                  fixedToDouble(params[kPathTransformPosition]->u.td.y_value)};
    // Scale is read as a percent into a fraction, and rotation from fixed-point angle to radians.
    m.scale = Common::Units::percent(params[kPathScale]->u.fs_d.value);
    m.rotation = Common::Units::radians(fixedToDouble(params[kPathRotation]->u.ad.value));
    return m;
}

// The value of parameter `index` of the first Molecules effect on the layer, found by match
// name; 0 when there is none.
PF_Err readMoleculesParam(Context& c, int index, int& value) {
    value = 0;
    // A -1 from slotParam reads nothing and leaves 0, which the callers treat as no source.
    if (index < 0) return PF_Err_NONE;
    A_long count = 0;
    PF_Err err = c.suites.EffectSuite3()->AEGP_GetLayerNumEffects(c.layer, &count);
    for (A_long i = 0; !err && i < count; ++i) {
        Orvane::EffectHandle effect(c.pluginId, c.in_data, c.suites);
        int key = 0;
        err = effect.init(c.layer, int(i));
        if (!err) err = effect.getKey(key);
        // An error ends the search through the loop condition and is returned; only a zero key or
        // a different match name without error moves on to the next effect.
        if (err || key == 0) continue;
        A_char matchName[AEGP_MAX_EFFECT_MATCH_NAME_SIZE + 1] = {};
        err = c.suites.EffectSuite3()->AEGP_GetEffectMatchName(key, matchName);
        if (err || std::strcmp(matchName, Molecules::getPluginName()) != 0) continue;
        // Only the first matching effect is read, at the current time in layer time.
        return Orvane::getEffectValue<int>(c.pluginId, c.in_data, c.suites, effect.get(), index, c.now(),
                                           AEGP_LTimeMode_LayerTime, false, &value);
    }
    return err;
}

// One keyframe per frame from 0 up to (not including) the layer's end, in exact rationals; a
// frame where the source has no point gets none. The undo group opens with the first key, so
// when no frame has a point nothing changes.
PF_Err bakeLoop(Context& c, const Source& source) {
    // Without a time scale or a positive step no frame can be stepped, so it returns before
    // opening a stream or undo group.
    if (c.in_data->time_scale == 0 || c.in_data->time_step <= 0) return kNothingToBake;
    // Example: total_time 300 and step 1 on scale 30 give end 10 and step 1/30, so keys at 0, 1/30
    // … 299/30; exact rationals never drift past end as a double sum could.
    const Rational end(c.in_data->total_time, std::int64_t(c.in_data->time_scale));
    const Rational step(c.in_data->time_step, std::int64_t(c.in_data->time_scale));
    // The transform is read once from the current params and applies unchanged to every frame.
    const PathTransform m = pathTransformOf(c.params);
    Orvane::Stream<AEGP_TwoDVal> position(c.pluginId, c.in_data, c.suites);
    PF_Err err = position.init(c.self.get(), kPosition);
    if (err) return err;

    const AEGP_UtilitySuite7* utility = c.suites.UtilitySuite7();
    bool grouped = false;
    bool skipped = false;
    // The group opens lazily with the first key; grouped records it so that the end call below
    // pairs with a start.
    const auto openGroup = [&] {
        const PF_Err started = utility->AEGP_StartUndoGroup(kUndoName);
        grouped = !started;
        return started;
    };
    {
        // Keys commit when the keyframer is destroyed at the closing brace, before the undo group
        // ends.
        Orvane::Stream<AEGP_TwoDVal>::Keyframer keys = position.getKeyframer();
        for (Rational t = 0; !err && t < end; t += step) {
            Orvane::PathPoint p{};
            bool found = true;
            // found starts true; only sources that can have gaps clear it.
            err = source(boost::rational_cast<double>(t), p, found);
            // skipped remembers any frame without a point, which blocks the type reset when no key
            // was added.
            skipped = skipped || !found;
            if (!err && found && !grouped) err = openGroup();
            if (err) break;
            if (found) {
                const Orvane::Vector2<double> q = m.apply({p.x, p.y});
                // The reduced fraction becomes the A_Time directly: 299/30 gives value 299 on
                // scale 30.
                const A_Time time{A_long(t.numerator()), A_u_long(t.denominator())};
                err = keys.add(AEGP_LTimeMode_LayerTime, time, AEGP_TwoDVal{q.x, q.y});
            }
            // The host's abort check runs after each frame; its error ends the loop, keeping the
            // keys added so far.
            if (!err && c.in_data->inter.abort) err = c.in_data->inter.abort(c.in_data->effect_ref);
        }
    }  // the keyframer commits what was added
    if (!grouped) {
        // No key was added. A layer without frames still turns the type back.
        if (err || skipped) return err;
        // Only a loop that ran no frame without error gets here; a group opens just to reset
        // Position Type.
        if (const PF_Err started = openGroup()) return started;
    }
    if (!err) {
        // The new value with the changed-value flag hands the reset Position Type back to the
        // host.
        c.params[kPositionType]->u.pd.value = kTypeNormal;
        c.params[kPositionType]->uu.change_flags = PF_ChangeFlag_CHANGED_VALUE;
    }
    const PF_Err ended = utility->AEGP_EndUndoGroup();
    // The loop's error takes precedence over the end-of-group error.
    return err ? err : ended;
}

// "Path Position" as a fraction of the length, refreshed per sample.
struct PathPosition {
    // Declared before stream so it exists when stream is constructed with a reference to it.
    double fraction = 0.0;
    Common::Stream<double> stream;
    explicit PathPosition(Context& c) : stream(c.pluginId, c.in_data, c.suites, fraction, Common::Units::percent) {}
};

PF_Err bakeMask(Context& c) {
    int maskId = 0;
    // The mask id is read from the Molecules effect's Path slot that the Locus's Path popup names;
    // 0 bakes nothing.
    PF_Err err = readMoleculesParam(c, c.slotParam(kPath, Molecules::kParamPath1), maskId);
    if (err || maskId == 0) return err;
    std::unique_ptr<Common::Mask> mask;
    err = Common::Mask::create(c.pluginId, c.in_data, c.suites, unsigned(maskId), mask);
    if (err || !mask) return err;
    PathPosition at(c);
    err = at.stream.init(c.self.get(), kPathPosition);
    if (err) return err;
    return bakeLoop(c, [&](double t, Orvane::PathPoint& p, bool& found) {
        double length = 0.0;
        // Mask shape, its length and Path Position are all brought to t before the lookup; an
        // empty mask reports found false, so that frame gets no key.
        PF_Err e = mask->update(t);
        if (!e) e = mask->getTotalLength(&length);
        if (!e) e = at.stream.update(t);
        found = !mask->empty();
        // Example: a 400-pixel mask with Path Position 25% gives the point 100 along it.
        return e || !found ? e : mask->getPathPoint(length * at.fraction, true, &p);
    });
}

// All masks of the Locus's own layer, whatever layer the Molecules effect reads.
PF_Err bakeAllMasks(Context& c) {
    std::unique_ptr<Common::AllMasks> masks;
    // This reads c.layer, the Locus's own layer, not a layer taken from the Molecules effect.
    PF_Err err = Common::AllMasks::create(c.pluginId, c.in_data, c.suites, c.layer, masks);
    if (err || !masks) return err;
    err = masks->init();
    PathPosition at(c);
    if (!err) err = at.stream.init(c.self.get(), kPathPosition);
    if (err) return err;
    return bakeLoop(c, [&](double t, Orvane::PathPoint& p, bool& found) {
        double length = 0.0;
        PF_Err e = masks->update(t);
        if (!e) e = masks->getTotalLength(&length);
        if (!e) e = at.stream.update(t);
        found = !masks->empty();
        return e || !found ? e : masks->getPathPoint(length * at.fraction, true, &p);
    });
}

// The text as it stands at the text layer's current time, for the whole bake.
PF_Err bakeText(Context& c) {
    int layerId = 0;
    PF_Err err = readMoleculesParam(c, c.slotParam(kTextLayer, Molecules::kParamTextLayer1), layerId);
    if (err || layerId == 0) return err;
    const AEGP_LayerSuite13* layers = c.suites.LayerSuite13();
    AEGP_CompH comp = nullptr;
    AEGP_LayerH textLayer = nullptr;
    AEGP_ObjectType type = AEGP_ObjectType_NONE;
    err = layers->AEGP_GetLayerParentComp(c.layer, &comp);
    if (!err) err = layers->AEGP_GetLayerFromLayerID(comp, layerId, &textLayer);
    if (!err && textLayer) err = layers->AEGP_GetLayerObjectType(textLayer, &type);
    // No layer, or one that isn't text, ends without a bake and returns only an error that was
    // reported.
    if (err || !textLayer || type != AEGP_ObjectType_TEXT) return err;
    A_Time textTime{0, 1};
    // The text layer's current comp time fixes the outlines once; they do not follow the bake's
    // frames.
    err = layers->AEGP_GetLayerCurrentTime(textLayer, AEGP_LTimeMode_CompTime, &textTime);
    if (err) return err;
    Common::TextLayer text(c.pluginId, c.in_data, c.suites, textLayer);
    err = text.init(textTime);
    if (err || !text.isValid()) return err;
    int count = 0;
    double total = 0.0;
    err = text.getOutlineNum(&count);
    if (!err) err = text.getTotalLength(&total);
    PathPosition at(c);
    int outlineIndex = 0;
    bool allOutlines = false;
    Common::Stream<int> outlineStream(c.pluginId, c.in_data, c.suites, outlineIndex, nullptr);
    Common::Stream<bool> allStream(c.pluginId, c.in_data, c.suites, allOutlines, nullptr);
    if (!err) err = at.stream.init(c.self.get(), kPathPosition);
    if (!err) err = outlineStream.init(c.self.get(), kOutlineIndex);
    if (!err) err = allStream.init(c.self.get(), kAllOutlines);
    // A text without outlines bakes nothing; count > 0 also keeps the modulo below from dividing
    // by zero.
    if (err || count <= 0) return err;
    // found is never cleared here, so every frame gets a key.
    return bakeLoop(c, [&](double t, Orvane::PathPoint& p, bool&) {
        PF_Err e = at.stream.update(t);
        if (!e) e = outlineStream.update(t);
        if (!e) e = allStream.update(t);
        if (e) return e;
        // All Outlines measures along the total length, so 50% lands halfway through all outlines
        // together.
        if (allOutlines) return text.getPathPoint(total * at.fraction, true, &p);
        // The double modulo wraps negatives too: index -1 with 4 outlines gives 3, and 5 gives 1.
        const int outline = ((outlineIndex % count) + count) % count;
        double length = 0.0;
        e = text.getOutlineLength(outline, &length);
        return e ? e : text.getPathPoint(outline, length * at.fraction, true, &p);
    });
}

}  // namespace

PF_Err bakePosition(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    Context c(pluginId, in_data, suites, params);
    PF_Err err = c.self.init();
    if (!err) err = suites.PFInterfaceSuite1()->AEGP_GetEffectLayer(in_data->effect_ref, &c.layer);
    if (err) return err;
    // Normal and any other value return without baking.
    switch (params[kPositionType]->u.pd.value) {
        case kTypeTextLayer: return bakeText(c);
        case kTypePath: return params[kAllPaths]->u.bd.value ? bakeAllMasks(c) : bakeMask(c);
        default: return PF_Err_NONE;
    }
}

}  // namespace SpriteLocus

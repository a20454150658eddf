/*
 * Fills a WorldPtr from each source of pixels: the input and output checked out through the
 * smart-render callbacks, a parameter checked out at a time, a caller's layer record, or pixels
 * made by NewWorld. Factories backed by an owning type go through adoptOnSuccess. On failure the
 * caller's pointer is left unchanged, and the half-made object is destroyed with its shared
 * pointer. cloneWorld builds on createWorld and then copy.
 */
#include "orvane/world/world.h"

namespace Orvane {

namespace {

// Runs init on a new world and hands it over only when it succeeded.
template <typename Made, typename Init>
PF_Err adoptOnSuccess(std::shared_ptr<Made> made, Init&& init, WorldPtr& world) {
    const PF_Err err = init(*made);
    if (!err) world = std::move(made);
    return err;
}

}  // namespace

PF_Err getInputWorld(PF_InData* in_data, PF_SmartRenderExtra* extra, int index, WorldPtr& world) {
    if (!extra || !extra->cb) return PF_Err_BAD_CALLBACK_PARAM;
    PF_EffectWorld* pixels = nullptr;
    const PF_Err err = extra->cb->checkout_layer_pixels(in_data->effect_ref, index, &pixels);
    // Even after a failed checkout, world gets a World around a null layer. Later compositing
    // calls on it therefore return PF_Err_BAD_CALLBACK_PARAM, and the checkout error is returned
    // here too.
    world = std::make_shared<World>(err ? nullptr : pixels);
    return err;
}

PF_Err getOutputWorld(PF_InData* in_data, PF_SmartRenderExtra* extra, WorldPtr& world) {
    if (!extra || !extra->cb) return PF_Err_BAD_CALLBACK_PARAM;
    PF_EffectWorld* pixels = nullptr;
    const PF_Err err = extra->cb->checkout_output(in_data->effect_ref, &pixels);
    world = std::make_shared<World>(err ? nullptr : pixels);
    return err;
}

PF_Err getParameterWorld(PF_InData* in_data, AEGP_SuiteHandler& suites, int index, A_Time time, WorldPtr& world) {
    return adoptOnSuccess(
        std::make_shared<ParameterWorld>(in_data, suites), [&](ParameterWorld& w) { return w.init(index, time); },
        world);
}

PF_Err setExistingWorld(PF_InData* /*in_data*/, AEGP_SuiteHandler& /*suites*/, PF_LayerDef& existing,
                        WorldPtr& world) {
    // Wraps the caller's record directly and always succeeds.
    world = std::make_shared<World>(&existing);
    return PF_Err_NONE;
}

PF_Err createWorld(PF_InData* in_data, PF_OutData* out_data, AEGP_SuiteHandler& suites, Bpc bpc, int width,
                   int height, bool clear, WorldPtr& world) {
    return adoptOnSuccess(
        std::make_shared<NewWorld>(in_data, out_data, suites),
        [&](NewWorld& w) { return w.init(bpc, width, height, clear); }, world);
}

PF_Err cloneWorld(PF_InData* in_data, PF_OutData* out_data, AEGP_SuiteHandler& suites, Bpc bpc,
                  const WorldPtr& source, WorldPtr& world) {
    const PF_LayerDef* src = source ? source->get() : nullptr;
    WorldPtr clone;
    // A null source, or one without a record, makes a 0 x 0 world. The clone is created without
    // clearing.
    const PF_Err err =
        createWorld(in_data, out_data, suites, bpc, src ? src->width : 0, src ? src->height : 0, false, clone);
    if (err) return err;
    // world takes the clone before the copy, so a failing copy still leaves the new, unfilled
    // clone in world while the copy's error is returned.
    world = clone;
    return src ? copy(in_data, source, world) : PF_Err_NONE;  // nothing to copy into a 0 x 0 clone
}

}  // namespace Orvane

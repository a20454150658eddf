// The command scope's parameters: adding, check-out and check-in, the parameter
// array of a command, and changed values stored back.
#include <limits>

#include "sim/command_scope.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/layer_source.h"
#include "sim/world_downsample.h"

namespace Sim {

namespace {

// Points the def's name-list field at text, or at null when it is empty. The def borrows the
// string's buffer, so the pointer stays valid only while that string is unchanged.
void setText(PF_ParamDef& def, const std::string& text) {
    const char* p = text.empty() ? nullptr : text.c_str();
    switch (def.param_type) {
        case PF_Param_POPUP: def.u.pd.namesptr = p; break;
        case PF_Param_CHECKBOX: def.u.bd.nameptr = p; break;
        case PF_Param_BUTTON: def.u.button_d.namesptr = p; break;
        default: break;
    }
}

// A layer's source at the command's resolution (as is where the factors are not a host's).
std::shared_ptr<World> atCommandSize(Host& host, const CommandSetup& setup, std::shared_ptr<World> source) {
    const PF_RationalScale& x = setup.downsampleX;
    const PF_RationalScale& y = setup.downsampleY;
    // A null source, or a factor that validDownsample rejects, returns the source at full size.
    if (!source || !validDownsample(x) || !validDownsample(y)) return source;
    return reducedWorld(host, std::move(source), x, y);
}

}  // namespace

// Resolves a layer parameter to pixels at time seconds. Parameter 0 is always the input. Otherwise
// the parameter's first value chooses: -1 means the effect's own layer source, and n >= 1 means
// the composition's layer n. The result is null for an index out of range, a non-layer parameter
// or a missing layer.
std::shared_ptr<World> CommandScope::layerWorld(PF_ParamIndex index, double time) {
    auto& params = effect_->params();
    if (index < 0 || index >= static_cast<PF_ParamIndex>(params.size())) return nullptr;
    const Param& param = params[index];
    if (param.def.param_type != PF_Param_LAYER) return nullptr;
    if (index == 0) return inputWorld();
    const std::vector<double> value = param.value.at(time, false);
    const double chosen = value.empty() ? 0.0 : value[0];
    // -1 with no layer in the setup falls back to the input world.
    if (chosen == -1.0) {
        if (!setup_.layer) return inputWorld();
        return atCommandSize(host_, setup_, sourceWorld(host_, *setup_.layer, setup_.depth, time));
    }
    // The negated range test also rejects NaN and values too big for the int cast; 0 and other
    // values under 1 give null.
    if (!setup_.layer || !(chosen >= 1.0 && chosen <= std::numeric_limits<int>::max())) return nullptr;
    const Layer* other = setup_.layer->composition().layer(static_cast<int>(chosen));
    if (!other) return nullptr;
    // The time is the effect layer's; the other layer is met at the same composition time.
    Downsample downsample{setup_.downsampleX, setup_.downsampleY};
    // Invalid factors are dropped rather than failing, so the other layer is then made at full
    // size.
    if (!validDownsample(downsample.x) || !validDownsample(downsample.y)) downsample = {};
    return Driver(host_).layerImage(*other, setup_.layer->compTime(time), setup_.depth, downsample);
}

// Copies the stored def and fills in its value at time. For a layer, the world is handed back
// through *world, which must stay held while the def's pixel pointers are used.
PF_ParamDef CommandScope::deliver(PF_ParamIndex index, double time, std::shared_ptr<World>* world) {
    const Param& param = effect_->params()[index];
    PF_ParamDef def = param.def;
    setText(def, param.itemText);
    if (def.param_type == PF_Param_LAYER) {
        *world = layerWorld(index, time);
        // The layer part is replaced wholesale by the world's own def, so dephault is saved first
        // and put back after.
        const A_long dephault = def.u.ld.dephault;
        def.u.ld = *world ? *(*world)->def() : PF_LayerDef{};
        def.u.ld.dephault = dephault;
    } else {
        deliverValue(param.value.at(time, param.interpolates()), def);
    }
    return def;
}

// Builds the parameter array once per scope at setup_.time; later calls return the same pointers.
PF_ParamDef** CommandScope::params() {
    if (paramPtrs_.empty()) {
        const auto count = static_cast<PF_ParamIndex>(effect_->params().size());
        paramDefs_.reserve(count);
        // paramWorlds_ is sized up front because deliver writes into its elements by address.
        paramWorlds_.resize(count);
        for (PF_ParamIndex i = 0; i < count; ++i) {
            paramDefs_.push_back(deliver(i, setup_.time, &paramWorlds_[i]));
            // Change flags start cleared, so storeChangedParams sees only what the plug-in set
            // during the command.
            paramDefs_.back().uu.change_flags = PF_ChangeFlag_NONE;
        }
        for (auto& def : paramDefs_) paramPtrs_.push_back(&def);
    }
    return paramPtrs_.data();
}

// Writes back each value the plug-in marked CHANGED_VALUE. A keyframed value gets a keyframe at
// setup_.time, and a constant one is replaced. Layers are never stored.
void CommandScope::storeChangedParams() {
    for (std::size_t i = 0; i < paramDefs_.size(); ++i) {
        const PF_ParamDef& def = paramDefs_[i];
        if (!(def.uu.change_flags & PF_ChangeFlag_CHANGED_VALUE) || def.param_type == PF_Param_LAYER) continue;
        Param& param = effect_->params()[i];
        // A path parameter stores only its path_id, as a single component.
        std::vector<double> value = def.param_type == PF_Param_PATH ? std::vector<double>{double(def.u.path_d.path_id)}
                                                                     : valueOfDef(def);
        if (param.value.animated()) {
            param.value.setKeyframe(setup_.time, std::move(value));
        } else {
            param.value.setConstant(std::move(value));
        }
    }
}

PF_Err CommandScope::addParam(PF_ParamIndex index, const PF_ParamDef* def) {
    if (!def) return PF_Err_BAD_CALLBACK_PARAM;
    if (auto err = host_.faults().onCall(Call::AddParam)) return *err;
    // Parameters can only be appended: the index must be -1 or the current count, and any other
    // index is refused.
    if (index != -1 && index != static_cast<PF_ParamIndex>(effect_->params().size())) return PF_Err_INVALID_INDEX;
    if (!effect_->addParam(*def)) return PF_Err_UNRECOGNIZED_PARAM_TYPE;
    // num_params follows the effect's list after each add.
    in_.num_params = static_cast<A_long>(effect_->params().size());
    return PF_Err_NONE;
}

// Every call is recorded in records().checkouts, failures included. The entry's index is kept so
// checkinParam can mark it checked in and a later cancel can rewrite its result.
PF_Err CommandScope::checkoutParam(PF_ParamIndex index, A_long time, A_long step, A_u_long scale,
                                   PF_ParamDef* param) {
    if (!param) return PF_Err_BAD_CALLBACK_PARAM;
    PF_Err err = PF_Err_NONE;
    if (auto fault = host_.faults().onCall(Call::CheckoutParam)) {
        err = *fault;
    } else if (index < 0 || index >= static_cast<PF_ParamIndex>(effect_->params().size())) {
        err = PF_Err_INVALID_INDEX;
    } else if (scale == 0) {
        err = PF_Err_BAD_CALLBACK_PARAM;
    }
    std::size_t record;
    {
        std::lock_guard<std::mutex> lock(host_.records().mutex);
        // The index is read under the same lock as the push, so it names this call's entry even
        // while other threads log checkouts.
        record = host_.records().checkouts.size();
        host_.records().checkouts.push_back({effect_->matchName(), index, time, step, scale, err});
    }
    if (err) {
        *param = PF_ParamDef{};
        return err;
    }
    std::shared_ptr<World> world;
    *param = deliver(index, static_cast<double>(time) / scale, &world);
    // A layer whose pixels the user's stop kept from being made is refused, as an output asked for after it is.
    if (param->param_type == PF_Param_LAYER && !world && host_.faults().abortRaised()) {
        *param = PF_ParamDef{};
        std::lock_guard<std::mutex> lock(host_.records().mutex);
        host_.records().checkouts[record].result = PF_Interrupt_CANCEL;
        return PF_Interrupt_CANCEL;
    }
    // The plug-in's pointer, a copy of what was delivered and the layer world are kept together,
    // which keeps the world alive until check-in.
    checkouts_.push_back({param, record, std::move(world), *param});
    return PF_Err_NONE;
}

void CommandScope::markCheckedIn(std::size_t record) {
    std::lock_guard<std::mutex> lock(host_.records().mutex);
    host_.records().checkouts[record].checkedIn = true;
}

PF_Err CommandScope::checkinParam(PF_ParamDef* param) {
    if (!param) return PF_Err_BAD_CALLBACK_PARAM;
    // The plug-in's own record first; a copy of it is matched by its layer pixels or identifier.
    auto match = checkouts_.end();
    // The last entry at the same address wins, so of repeated check-outs into one struct, the
    // newest is matched.
    for (auto it = checkouts_.begin(); it != checkouts_.end(); ++it) {
        if (it->where == param) match = it;
    }
    // Only when no address matched are the entries searched newest first for a copy: the same
    // layer data pointer, or for other types the same type and id.
    for (auto it = checkouts_.rbegin(); match == checkouts_.end() && it != checkouts_.rend(); ++it) {
        const PF_ParamDef& d = it->delivered;
        const bool sameLayer = d.param_type == PF_Param_LAYER && param->param_type == PF_Param_LAYER &&
                               d.u.ld.data == param->u.ld.data;
        const bool sameParam = d.param_type != PF_Param_LAYER && d.param_type == param->param_type &&
                               d.uu.id == param->uu.id;
        // it.base() points one past the reverse iterator's element, so std::prev gives the forward
        // iterator to that element.
        if (sameLayer || sameParam) match = std::prev(it.base());
    }
    if (match == checkouts_.end()) {
        std::lock_guard<std::mutex> lock(host_.records().mutex);
        host_.records().hostMessages.push_back("check-in of a parameter that is not checked out");
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    markCheckedIn(match->record);
    // Erasing drops the entry's layer world, and a second check-in of the same parameter finds
    // nothing and is refused.
    checkouts_.erase(match);
    return PF_Err_NONE;
}

}  // namespace Sim

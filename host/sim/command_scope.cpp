/*
 * Builds one command's host state. The constructor fills PF_InData from the setup and the effect,
 * then prepares the render request and the pre-render and smart-render extras, which point at the
 * scope's own members. Callbacks get back here through the effect reference, a PF_ProgressInfo
 * holding this scope, which of() unwraps. The input world is made lazily. The pre-render data the
 * plug-in leaves in the pre-render output is handed on to smart render and freed in the
 * destructor.
 */
#include "sim/command_scope.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "sim/host.h"
#include "sim/internal/progress.h"
#include "sim/internal/suites.h"
#include "sim/layer_source.h"

namespace Sim {

namespace {

constexpr int kBareInputSize = 64;

// Rounds seconds times scale to time units and saturates to the A_long range. For example, 1.5 s
// at scale 30 gives 45; a NaN or infinite product gives 0.
A_long toTimeUnits(double seconds, A_u_long scale) {
    const double units = std::round(seconds * scale);
    return std::isfinite(units) ? static_cast<A_long>(std::clamp(units, -2147483648.0, 2147483647.0)) : 0;
}

}  // namespace

// Members are initialised in declaration order, and that order matters here: effect_ reads
// ownEffect_, and the input size reads input_ and setup_. With no effect given, the scope owns a
// bare one with a null type.
CommandScope::CommandScope(Host& host, CommandSetup setup)
    : host_(host),
      setup_(std::move(setup)),
      ownEffect_(setup_.effect ? nullptr : std::make_unique<EffectInstance>(nullptr)),
      effect_(setup_.effect ? setup_.effect : ownEffect_.get()),
      ref_(std::make_unique<PF_ProgressInfo>(PF_ProgressInfo{this})),
      input_(setup_.input),
      inputWidth_(input_ ? input_->width() : setup_.layer ? setup_.layer->width() : kBareInputSize),
      inputHeight_(input_ ? input_->height() : setup_.layer ? setup_.layer->height() : kBareInputSize),
      utils_(utilCallbacks()),
      preCallbacks_(preRenderCallbacks()),
      renderCallbacks_(smartRenderCallbacks()) {
    // Must run after the initialisers, because it reads effect_, the input size and utils_.
    wireInData();
    request_.rect = {0, 0, inputWidth_, inputHeight_};
    request_.field = PF_Field_FRAME;
    request_.channel_mask = PF_ChannelMask_ARGB;
    const auto bits = static_cast<A_short>(setup_.depth);
    preInput_.output_request = request_;
    preInput_.bitdepth = bits;
    // The extras hold pointers into this object, so moving or copying a scope would leave them
    // dangling.
    preExtra_ = {&preInput_, &preOutput_, &preCallbacks_};
    renderInput_.output_request = request_;
    renderInput_.bitdepth = bits;
    renderExtra_ = {&renderInput_, &renderCallbacks_};
}

CommandScope::CommandScope(Host& host, EffectInstance* effect, CommandSetup setup)
    : CommandScope(host, [&] {
          setup.effect = effect;
          return std::move(setup);
      }()) {}

CommandScope::~CommandScope() {
    // Runs only when the plug-in set both the function and the data. An exception it throws is
    // counted in Records::escapedExceptions rather than leaving the destructor.
    if (preOutput_.delete_pre_render_data_func && preOutput_.pre_render_data) {
        try {
            preOutput_.delete_pre_render_data_func(preOutput_.pre_render_data);
        } catch (...) {
            std::lock_guard<std::mutex> lock(host_.records().mutex);
            ++host_.records().escapedExceptions;
        }
    }
}

void CommandScope::wireInData() {
    const Layer* layer = setup_.layer;
    in_.inter = interactCallbacks();
    in_.utils = &utils_;
    in_.effect_ref = ref_.get();
    in_.quality = PF_Quality_HI;
    in_.version = host_.settings().apiVersion;
    in_.serial_num = 1;
    in_.appl_id = 0x46585443;  // 'FXTC'
    in_.num_params = static_cast<A_long>(effect_->params().size());
    in_.current_time = toTimeUnits(setup_.time, setup_.timeScale);
    in_.time_step = setup_.timeStep;
    in_.local_time_step = setup_.timeStep;
    in_.time_scale = setup_.timeScale;
    // The layer's duration in the setup's time scale; 0 without a layer.
    in_.total_time = layer ? toTimeUnits(layer->duration, setup_.timeScale) : 0;  // as a host gives it
    in_.field = PF_Field_FRAME;
    // A host gives the layer's full-resolution size here even while the worlds are
    // downsampled; a scope without a layer has only its input to go by.
    in_.width = layer ? layer->width() : inputWidth_;
    in_.height = layer ? layer->height() : inputHeight_;
    in_.extent_hint = {0, 0, inputWidth_, inputHeight_};
    in_.downsample_x = setup_.downsampleX;
    in_.downsample_y = setup_.downsampleY;
    in_.pixel_aspect_ratio = {1, 1};
    // An effect without a type, such as the bare one, gets null global data.
    in_.global_data = effect_->type() ? effect_->type()->globalData : nullptr;
    in_.sequence_data = effect_->sequenceData;
    in_.pica_basicP = host_.basicSuite();
}

CommandScope* CommandScope::of(PF_ProgPtr effectRef) { return effectRef ? effectRef->scope : nullptr; }

PF_PreRenderExtra* CommandScope::preRenderExtra() { return &preExtra_; }

PF_SmartRenderExtra* CommandScope::smartRenderExtra() {
    // Copied on every call, so whatever the plug-in stored during pre-render reaches smart render.
    renderInput_.pre_render_data = preOutput_.pre_render_data;
    return &renderExtra_;
}

// Moves the output out, so output() returns null afterwards.
std::shared_ptr<World> CommandScope::takeOutput() { return std::move(output_); }

std::shared_ptr<World> CommandScope::inputWorld() {
    if (input_) return input_;
    if (setup_.layer) {
        // Cached in input_, so later calls and input() get the same world.
        input_ = sourceWorld(host_, *setup_.layer, setup_.depth, setup_.time);
    } else {
        input_ = host_.worlds().make(kBareInputSize, kBareInputSize, setup_.depth);
    }
    return input_;
}

}  // namespace Sim

// One command's worth of host state: fully wired PF_InData / PF_OutData (every
// callback, utils, ANSI table, basic suite, effect reference, time, downsample),
// the smart pre-render and render extras with their check-out callbacks, and the
// parameter array. PF_InData's width and height are the layer's full-resolution size
// while the input, the output and extent_hint are downsampled, as in a host. The
// driver sends every command through a scope; unit tests of framework code make one
// directly, e.g.
//     Sim::Host host;
//     Sim::CommandScope scope(host);
//     Orvane::Default::PreRender(scope.inData(), scope.outData(), scope.preRenderExtra());
//
// Smart render rules: checkout_layer_pixels gives only what checkout_layer asked
// for (same scope) and checkout_output a transparent world of the input's size.
// Pre-render results: result_rect = max_result_rect = the layer's rect (or the setup's
// inputResultRect).
// Check-outs not checked in by the end of the scope stay in Records::checkouts
// with checkedIn false. The pre-render data's delete function runs at the end.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host_api.h"
#include "sim/project.h"
#include "sim/world.h"

struct PF_ProgressInfo;

namespace Sim {

class Host;

struct CommandSetup {
    EffectInstance* effect = nullptr;  // whose parameters add/check-out reach; null: a bare one owned by the scope
    const Layer* layer = nullptr;      // the effect's layer: source of layer parameters; may be null
    double time = 0.0;                 // layer time in seconds
    A_u_long timeScale = 30;           // with a layer: its composition's; 0 is passed on (current_time is then 0)
    A_long timeStep = 1;
    BitDepth depth = BitDepth::Eight;
    std::shared_ptr<World> input;      // input 0; null: the layer's source, else a transparent 64 x 64 world,
                                       // made when a callback first asks for it
    PF_RationalScale downsampleX{1, 1};
    PF_RationalScale downsampleY{1, 1};
    // What a check-out of the input reports as its result (and maximum result) rectangle,
    // like the bounds of a text layer's glyphs; unset: the input's whole rectangle.
    std::optional<PF_LRect> inputResultRect;
};

class CommandScope {
public:
    explicit CommandScope(Host& host, CommandSetup setup = {});
    CommandScope(Host& host, EffectInstance* effect, CommandSetup setup = {});
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

    Host& host() { return host_; }
    EffectInstance& effect() { return *effect_; }
    const CommandSetup& setup() const { return setup_; }

    PF_InData* inData() { return &in_; }
    PF_OutData* outData() { return &out_; }
    PF_PreRenderExtra* preRenderExtra();
    PF_SmartRenderExtra* smartRenderExtra();
    // The effect's parameters checked out at the scope's time (index 0 the input
    // world), for commands that carry them (USER_CHANGED_PARAM, UPDATE_PARAMS_UI, ...).
    PF_ParamDef** params();
    // Parameters the effect marked PF_ChangeFlag_CHANGED_VALUE in params() are stored
    // back into the effect (keyframed ones at the scope's time).
    void storeChangedParams();

    World& input() { return *inputWorld(); }
    // The world checkout_output handed out; null before.
    World* output() { return output_.get(); }
    std::shared_ptr<World> takeOutput();

    // Serving the callbacks (used by the host's callback tables).
    PF_Err addParam(PF_ParamIndex index, const PF_ParamDef* def);
    PF_Err checkoutParam(PF_ParamIndex index, A_long time, A_long step, A_u_long scale, PF_ParamDef* param);
    PF_Err checkinParam(PF_ParamDef* param);
    PF_Err checkoutLayer(PF_ParamIndex index, A_long checkoutId, const PF_RenderRequest* req, A_long time,
                         A_u_long timeScale, PF_CheckoutResult* result);
    PF_Err checkoutLayerPixels(A_long checkoutId, PF_EffectWorld** pixels);
    PF_Err checkinLayerPixels(A_long checkoutId);
    PF_Err checkoutOutput(PF_EffectWorld** output);
    // After a successful smart pre-render: complains (Records::hostMessages) when the
    // result rectangle leaves the maximum result rectangle, or leaves the request
    // without the returns-extra-pixels output flag.
    void checkPreRenderOutput();
    // The world a layer parameter names at a layer time (null when none).
    std::shared_ptr<World> layerWorld(PF_ParamIndex index, double time);

    static CommandScope* of(PF_ProgPtr effectRef);

private:
    struct Checkout {
        PF_ParamDef* where;            // the plug-in's record
        std::size_t record;            // index in Records::checkouts
        std::shared_ptr<World> world;  // layer parameters
        PF_ParamDef delivered;         // what the plug-in received
    };
    struct LayerCheckout {
        PF_ParamIndex index;
        double time;
        std::shared_ptr<World> world;  // once pixels are checked out
    };
    void wireInData();
    // Input 0, made when first asked for: a command that reads no pixels (parameter setup) makes no world.
    std::shared_ptr<World> inputWorld();
    // The stored definition with its texts and its value at a layer time (layers: their world).
    PF_ParamDef deliver(PF_ParamIndex index, double time, std::shared_ptr<World>* world);
    void markCheckedIn(std::size_t record);

    Host& host_;
    CommandSetup setup_;
    std::unique_ptr<EffectInstance> ownEffect_;
    EffectInstance* effect_;
    std::unique_ptr<PF_ProgressInfo> ref_;
    std::shared_ptr<World> input_;  // null until inputWorld()
    int inputWidth_, inputHeight_;
    std::shared_ptr<World> output_;
    PF_UtilCallbacks utils_{};
    PF_PreRenderCallbacks preCallbacks_{};
    PF_SmartRenderCallbacks renderCallbacks_{};
    PF_InData in_{};
    PF_OutData out_{};
    PF_RenderRequest request_{};
    PF_PreRenderInput preInput_{};
    PF_PreRenderOutput preOutput_{};
    PF_PreRenderExtra preExtra_{};
    PF_SmartRenderInput renderInput_{};
    PF_SmartRenderExtra renderExtra_{};
    std::vector<PF_ParamDef> paramDefs_;
    std::vector<PF_ParamDef*> paramPtrs_;
    std::vector<std::shared_ptr<World>> paramWorlds_;
    std::vector<Checkout> checkouts_;
    std::map<A_long, LayerCheckout> layerCheckouts_;
};

}  // namespace Sim

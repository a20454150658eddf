/*
 * App is the context for one host call, built from the host's in/out data. Its public constructors
 * are for a user-changed-parameter event (mode 0) or a smart render (mode 1), and both delegate to
 * one private constructor. execute resolves the effect's layer and parent comp and initialises
 * effect_, then dispatches on mode to the render path or to command(). executeSmartRender gathers
 * the thread count, the input and output worlds and the bit depth, in that order, before calling
 * render(). getBpc maps a world's pixel format to a Bpc, acquiring and releasing the world suite
 * around the query.
 */
#include "orvane/plugin/app.h"

#include "AEFX_SuiteHelper.h"
#include "aegp_layer_suite.h"
#include "aegp_pf_interface_suite.h"
#include "orvane/utility/first_error.h"

namespace Orvane::Plugin {

namespace {

// A zero denominator is no factor at all: read as 1 rather than divided by.
double factor(const PF_RationalScale& scale) { return scale.den ? double(scale.num) / double(scale.den) : 1.0; }

}  // namespace

App::App(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_UserChangedParamExtra* extra,
         const ParameterValue* params)
    : App(0, pluginId, in_data, out_data, extra, nullptr, params, false) {}

App::App(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_SmartRenderExtra* extra,
         const ParameterValue* params, bool flag)
    : App(1, pluginId, in_data, out_data, nullptr, extra, params, flag) {}

App::App(int mode, int pluginId, PF_InData* in_data, PF_OutData* out_data,
         PF_UserChangedParamExtra* userChangedExtra, PF_SmartRenderExtra* smartRenderExtra,
         const ParameterValue* params, bool flag)
    : mode_(mode),
      pluginId_(pluginId),
      in_data_(in_data),
      out_data_(out_data),
      userChangedExtra_(userChangedExtra),
      smartRenderExtra_(smartRenderExtra),
      params_(params),
      flag_(flag),
      suites_(in_data->pica_basicP),
      effect_(pluginId, in_data, suites_),
      time_(in_data->current_time),
      timeScale_(in_data->time_scale),
      downsampleX_(factor(in_data->downsample_x)),
      downsampleY_(factor(in_data->downsample_y)) {}

App::~App() = default;

PF_Err App::execute() {
    // The layer must exist before its comp can be asked for, and any failure stops before
    // dispatch.
    PF_Err err = suites_.PFInterfaceSuite1()->AEGP_GetEffectLayer(in_data_->effect_ref, &layer_);
    if (!err) err = suites_.LayerSuite13()->AEGP_GetLayerParentComp(layer_, &comp_);
    if (!err) err = effect_.init();
    if (err) return err;
    return mode_ == 1 ? executeSmartRender() : command();
}

PF_Err App::executeSmartRender() {
    A_long threads = 0;
    PF_Err err = suites_.IterateSuite1()->AEGP_GetNumThreads(&threads);
    // threadCount_ changes only when the host query succeeds.
    if (!err) threadCount_ = threads;
    if (!err) err = getInputWorld(in_data_, smartRenderExtra_, 0, inputWorld_);
    if (!err) err = getOutputWorld(in_data_, smartRenderExtra_, outputWorld_);
    // Without an input world, a null world is passed to the pixel-format query.
    if (!err) err = getBpc(in_data_, out_data_, inputWorld_ ? inputWorld_->get() : nullptr, &bpc_);
    if (!err) err = render();
    return err;
}

PF_Err getBpc(PF_InData* in_data, PF_OutData* out_data, PF_LayerDef* world, Bpc* bpc) {
    const PF_WorldSuite2* worlds = nullptr;
    const PF_Err acquired =
        AEFX_AcquireSuite(in_data, out_data, kPFWorldSuite, kPFWorldSuiteVersion2, "Couldn't load suite.", &worlds);
    PF_Err format = PF_Err_NONE;
    if (!acquired && worlds) {
        PF_PixelFormat pixelFormat = PF_PixelFormat_INVALID;
        format = worlds->PF_GetPixelFormat(world, &pixelFormat);
        if (!format) {
            switch (pixelFormat) {
                case PF_PixelFormat_ARGB32: *bpc = Bpc::Bits8; break;
                case PF_PixelFormat_ARGB64: *bpc = Bpc::Bits16; break;
                case PF_PixelFormat_ARGB128: *bpc = Bpc::Float32; break;
                // Other formats leave *bpc as the caller set it.
                default: break;
            }
        }
    }
    // Only a suite that was acquired is released, so the host's ledger stays balanced.
    const PF_Err released = acquired ? PF_Err_NONE
                                     : AEFX_ReleaseSuite(in_data, out_data, kPFWorldSuite, kPFWorldSuiteVersion2,
                                                         "Couldn't release suite.");
    // Precedence is acquisition error first, then format error, then release error.
    return firstError(firstError(acquired, format), released);
}

}  // namespace Orvane::Plugin

// Image buffers as host worlds behind one polymorphic wrapper, so the smart-render
// input and output, checked-out layers and temporary buffers look alike to the
// drawers and the compositing code.
#pragma once

#include <memory>

#include "AEGP_SuiteHandler.h"
#include "orvane/bpc.h"
#include "orvane/color.h"
#include "orvane/rect.h"
#include "orvane/vector.h"
#include "pf_extras.h"

namespace Orvane {

// Wraps a host-owned world (or nothing).
class World {
public:
    explicit World(PF_LayerDef* world = nullptr) : world_(world) {}
    virtual ~World() = default;

    World(const World&) = delete;
    World& operator=(const World&) = delete;

    PF_LayerDef* get() const { return world_; }
    bool hasPixels() const { return world_ && world_->data; }

protected:
    PF_LayerDef* world_;
};

// A temporary world the system makes and owns until destruction.
class NewWorld : public World {
public:
    NewWorld(PF_InData* in_data, PF_OutData* out_data, AEGP_SuiteHandler& suites);
    ~NewWorld() override;

    // Makes the host world once; a second call does nothing and returns 0. Float
    // worlds come from World Suite 2 (516 and a message when it is missing), the
    // others from World Suite 1. An unknown bit depth makes no pixels.
    PF_Err init(Bpc bpc, int width, int height, bool clear);

private:
    PF_Err makeFloatWorld(int width, int height, bool clear);
    void dispose();

    PF_InData* in_data_;
    PF_OutData* out_data_;
    AEGP_SuiteHandler& suites_;
    Bpc bpc_ = Bpc::Bits8;
    bool created_ = false;
    std::unique_ptr<PF_LayerDef> record_;
};

// A layer parameter checked out at a time and checked back in on destruction.
class ParameterWorld : public World {
public:
    ParameterWorld(PF_InData* in_data, AEGP_SuiteHandler& suites);
    ~ParameterWorld() override;

    PF_Err init(int index, A_Time time);

private:
    PF_InData* in_data_;
    PF_ParamDef param_{};
    bool checkedOut_ = false;
};

// Blending modes of whole-world compositing. 0..16 are also the per-pixel blend indexes.
enum BlendingMode : int32_t {
    kBlendNone = -1,
    kBlendNormal = 0,
    kBlendDissolve = 1,
    kBlendAdd = 2,
    kBlendMultiply = 3,
    kBlendScreen = 4,
    kBlendOverlay = 5,
    kBlendSoftLight = 6,
    kBlendHardLight = 7,
    kBlendColorDodge = 8,
    kBlendColorBurn = 9,
    kBlendDarken = 10,
    kBlendLighten = 11,
    kBlendDifference = 12,
    kBlendExclusion = 13,
    kBlendHue = 14,
    kBlendSaturation = 15,
    kBlendLuminosity = 16,
    kBlendAlphaAdd = 17,
    kBlendLinearBurn = 18,
    kBlendClassicColorBurn = 19,
    kBlendLinearDodge = 20,
    kBlendClassicColorDodge = 21,
    kBlendLinearLight = 22,
    kBlendVividLight = 23,
    kBlendPinLight = 24,
    kBlendHardMix = 25,
    kBlendClassicDifference = 26,
    kBlendColor = 27,
    kBlendStencilAlpha = 28,
    kBlendStencilLuma = 29,
    kBlendSilhouetteAlpha = 30,
    kBlendSilhouetteLuma = 31,
};

// The host transfer mode of a blending mode; unknown modes composite in front.
PF_TransferMode transferModeOf(BlendingMode mode);

using WorldPtr = std::shared_ptr<World>;

// Each returns the host's error code and hands the world back through `world`.
PF_Err getInputWorld(PF_InData* in_data, PF_SmartRenderExtra* extra, int index, WorldPtr& world);
PF_Err getOutputWorld(PF_InData* in_data, PF_SmartRenderExtra* extra, WorldPtr& world);
// On failure `world` is left as it was (also for createWorld and cloneWorld).
PF_Err getParameterWorld(PF_InData* in_data, AEGP_SuiteHandler& suites, int index, A_Time time, WorldPtr& world);
PF_Err setExistingWorld(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_LayerDef& existing, WorldPtr& world);
PF_Err createWorld(PF_InData* in_data, PF_OutData* out_data, AEGP_SuiteHandler& suites, Bpc bpc, int width,
                   int height, bool clear, WorldPtr& world);
PF_Err cloneWorld(PF_InData* in_data, PF_OutData* out_data, AEGP_SuiteHandler& suites, Bpc bpc,
                  const WorldPtr& source, WorldPtr& world);

// Copies through the host; a missing world is a bad parameter (516).
PF_Err copy(PF_InData* in_data, const WorldPtr& src, const WorldPtr& dst);
PF_Err copy(PF_InData* in_data, PF_LayerDef* src, PF_LayerDef* dst);
PF_Err copy(PF_InData* in_data, const WorldPtr& src, const WorldPtr& dst, const Rect<int>& srcRect,
            const Rect<int>& dstRect);
PF_Err copy(PF_InData* in_data, PF_LayerDef* src, PF_LayerDef* dst, const Rect<int>& srcRect,
            const Rect<int>& dstRect);

// Fills with the colour converted to an 8-bit pixel; the host converts for deeper worlds.
PF_Err fill(PF_InData* in_data, const WorldPtr& world, const Color<float>& color);
PF_Err fill(PF_InData* in_data, const WorldPtr& world, const Rect<int>& rect, const Color<float>& color);

// Composites the whole source at the destination's origin, fully opaque.
PF_Err blend(PF_InData* in_data, const WorldPtr& src, const WorldPtr& dst, Bpc bpc, BlendingMode mode);
// Composites a source rectangle at a position; the opacity is clamped to 0..1 (NaN is 0).
PF_Err blend(PF_InData* in_data, const WorldPtr& src, const WorldPtr& dst, Bpc bpc, const Rect<int>& srcRect,
             Vector2<int> position, BlendingMode mode, double opacity, bool rgbOnly);

}  // namespace Orvane

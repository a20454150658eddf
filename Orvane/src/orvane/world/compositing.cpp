/*
 * Wraps the host's pixel utilities for copying, filling and blending worlds held behind WorldPtr
 * handles. Each public call resolves its handles to layer records through layerOf, turns integer
 * rectangles into host rectangles, and hands the work to in_data->utils. A null handle, or a
 * handle whose world has no layer record, yields PF_Err_BAD_CALLBACK_PARAM before the host is
 * called. Blending maps the project's blending modes onto host transfer modes through
 * kTransferModes and builds a composite record from a clamped opacity.
 */
#include <array>

#include "orvane/world/world.h"

namespace Orvane {

namespace {

// Host transfer mode of each blending mode, looked up at mode + 1.
constexpr std::array<PF_TransferMode, 33> kTransferModes = {
    PF_Xfer_NONE,                       // -1 none
    PF_Xfer_IN_FRONT,                   // 0 normal
    PF_Xfer_DISSOLVE,                   // 1 dissolve
    PF_Xfer_ADD,                        // 2 add
    PF_Xfer_MULTIPLY,                   // 3 multiply
    PF_Xfer_SCREEN,                     // 4 screen
    PF_Xfer_OVERLAY,                    // 5 overlay
    PF_Xfer_SOFT_LIGHT,                 // 6 soft light
    PF_Xfer_HARD_LIGHT,                 // 7 hard light
    PF_Xfer_COLOR_DODGE2,               // 8 colour dodge
    PF_Xfer_COLOR_BURN2,                // 9 colour burn
    PF_Xfer_DARKEN,                     // 10 darken
    PF_Xfer_LIGHTEN,                    // 11 lighten
    PF_Xfer_DIFFERENCE2,                // 12 difference
    PF_Xfer_EXCLUSION,                  // 13 exclusion
    PF_Xfer_HUE,                        // 14 hue
    PF_Xfer_SATURATION,                 // 15 saturation
    PF_Xfer_LUMINOSITY,                 // 16 luminosity
    PF_Xfer_ALPHA_ADD,                  // 17 alpha add
    PF_Xfer_LINEAR_BURN,                // 18 linear burn
    PF_Xfer_COLOR_BURN,                 // 19 classic colour burn
    PF_Xfer_LINEAR_DODGE,               // 20 linear dodge
    PF_Xfer_COLOR_DODGE,                // 21 classic colour dodge
    PF_Xfer_LINEAR_LIGHT,               // 22 linear light
    PF_Xfer_VIVID_LIGHT,                // 23 vivid light
    PF_Xfer_PIN_LIGHT,                  // 24 pin light
    PF_Xfer_HARD_MIX,                   // 25 hard mix
    PF_Xfer_DIFFERENCE,                 // 26 classic difference
    PF_Xfer_COLOR,                      // 27 colour
    PF_Xfer_MULTIPLY_ALPHA,             // 28 stencil alpha
    PF_Xfer_MULTIPLY_ALPHA_LUMA,        // 29 stencil luma
    PF_Xfer_MULTIPLY_NOT_ALPHA,         // 30 silhouette alpha
    PF_Xfer_MULTIPLY_NOT_ALPHA_LUMA,    // 31 silhouette luma
};

// Copies the fields in the host's order (left, top, right, bottom) without changing them.
PF_Rect toHostRect(const Rect<int>& r) { return PF_Rect{r.left, r.top, r.right, r.bottom}; }

// Both a null handle and a world holding no record come out as null, so callers test a single
// pointer.
PF_LayerDef* layerOf(const WorldPtr& world) { return world ? world->get() : nullptr; }

// Keeps opacity in [0, 1]. The negated comparison also sends NaN to 0, because NaN > 0.0 is false.
// For example, -0.2 becomes 0.0 and 1.7 becomes 1.0.
double clampOpacity(double opacity) {
    if (!(opacity > 0.0)) return 0.0;
    return opacity < 1.0 ? opacity : 1.0;
}

PF_Err copyWorlds(PF_InData* in_data, PF_LayerDef* src, PF_LayerDef* dst, PF_Rect* srcRect, PF_Rect* dstRect) {
    // This check is the only null guard before the host call, for both copy overloads.
    if (!src || !dst) return PF_Err_BAD_CALLBACK_PARAM;
    return in_data->utils->copy(in_data->effect_ref, src, dst, srcRect, dstRect);
}

PF_Err fillWorld(PF_InData* in_data, const WorldPtr& world, const PF_Rect* rect, const Color<float>& color) {
    PF_LayerDef* layer = layerOf(world);
    if (!layer) return PF_Err_BAD_CALLBACK_PARAM;
    const PF_Pixel pixel = color;
    return in_data->utils->fill(in_data->effect_ref, &pixel, rect, layer);
}

}  // namespace

PF_TransferMode transferModeOf(BlendingMode mode) {
    // Modes outside kBlendNone..kBlendSilhouetteLuma fall back to normal (in front) rather than
    // indexing past the table. Inside the range, adding 1 moves -1 to index 0, so kBlendNone gives
    // PF_Xfer_NONE, and mode 3 reads index 4, PF_Xfer_MULTIPLY. These bounds must keep spanning
    // exactly the 33 rows.
    if (mode < kBlendNone || mode > kBlendSilhouetteLuma) return PF_Xfer_IN_FRONT;
    return kTransferModes[static_cast<std::size_t>(mode + 1)];
}

PF_Err copy(PF_InData* in_data, PF_LayerDef* src, PF_LayerDef* dst) {
    // No rectangles are passed, unlike the overload taking Rect<int> areas.
    return copyWorlds(in_data, src, dst, nullptr, nullptr);
}

PF_Err copy(PF_InData* in_data, const WorldPtr& src, const WorldPtr& dst) {
    return copy(in_data, layerOf(src), layerOf(dst));
}

PF_Err copy(PF_InData* in_data, PF_LayerDef* src, PF_LayerDef* dst, const Rect<int>& srcRect,
            const Rect<int>& dstRect) {
    PF_Rect from = toHostRect(srcRect);
    PF_Rect to = toHostRect(dstRect);
    return copyWorlds(in_data, src, dst, &from, &to);
}

PF_Err copy(PF_InData* in_data, const WorldPtr& src, const WorldPtr& dst, const Rect<int>& srcRect,
            const Rect<int>& dstRect) {
    return copy(in_data, layerOf(src), layerOf(dst), srcRect, dstRect);
}

PF_Err fill(PF_InData* in_data, const WorldPtr& world, const Color<float>& color) {
    return fillWorld(in_data, world, nullptr, color);
}

PF_Err fill(PF_InData* in_data, const WorldPtr& world, const Rect<int>& rect, const Color<float>& color) {
    const PF_Rect area = toHostRect(rect);
    return fillWorld(in_data, world, &area, color);
}

PF_Err blend(PF_InData* in_data, const WorldPtr& src, const WorldPtr& dst, Bpc bpc, BlendingMode mode) {
    const PF_LayerDef* source = layerOf(src);
    // Covers the whole source, placed at the destination's origin at full opacity with alpha
    // included. A null source gives an empty rectangle, and the full overload then returns
    // PF_Err_BAD_CALLBACK_PARAM.
    const Rect<int> whole = source ? Rect<int>(0, 0, source->width, source->height) : Rect<int>();
    return blend(in_data, src, dst, bpc, whole, Vector2<int>(0, 0), mode, 1.0, false);
}

// The bit depth argument is not read here.
PF_Err blend(PF_InData* in_data, const WorldPtr& src, const WorldPtr& dst, Bpc /*bpc*/, const Rect<int>& srcRect,
             Vector2<int> position, BlendingMode mode, double opacity, bool rgbOnly) {
    PF_LayerDef* source = layerOf(src);
    PF_LayerDef* destination = layerOf(dst);
    if (!source || !destination) return PF_Err_BAD_CALLBACK_PARAM;

    const double o = clampOpacity(opacity);
    PF_CompositeMode composite{};
    composite.xfer = transferModeOf(mode);
    composite.rand_seed = 0;
    // Both opacity fields come from the same clamped value, truncated toward zero: 0.5 gives 127
    // on the 0..255 scale and 16384 on the 0..32768 scale, while 1.0 gives 255 and 32768.
    composite.opacity = static_cast<A_u_char>(static_cast<int>(255 * o));
    composite.rgb_only = rgbOnly;
    composite.opacitySu = static_cast<A_u_short>(static_cast<int>(o * 32768));

    const PF_Rect from = toHostRect(srcRect);
    // The srcRect area of the source lands with its top-left at position in the destination, using
    // high quality, straight alpha, the whole frame and no mask world.
    return in_data->utils->transfer_rect(in_data->effect_ref, PF_Quality_HI, PF_MF_Alpha_STRAIGHT, PF_Field_FRAME,
                                         &from, source, &composite, nullptr, position.x, position.y, destination);
}

}  // namespace Orvane

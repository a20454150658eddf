/*
 * Draws one copy of a chosen layer's image. init binds the atom's parameter streams, and draw
 * refreshes them and hands over to drawOn. drawOn turns the atom's time into a source time and
 * converts it into the Molecules layer's time. It then fetches the image unless the same slot and
 * time are already held, and fills the drawer block. The flat path first asks doDraw whether the
 * scaled, rotated box reaches the output, so copies off the output fetch nothing, while the
 * texture path draws every copy on its sprite's plane. The held world, its visible region and the
 * cache keys persist across draws.
 */
#include "Atom/LayerAtom.h"

#include <cmath>
#include <functional>
#include <utility>

#include "Atom/LayerAtomParams.h"
#include "Atom/LayerRegion.h"
#include "Atom/ParameterUnits.h"
#include "Drawer/LayerTextureDrawer.h"
#include "OrvaneTime.h"

namespace LayerAtom {

using Common::Units::percent;
using Common::Units::percentFloat;
using Common::Units::radians;
using namespace Param;

namespace {

// Smallest drawn width, height or combined opacity worth drawing; below it a copy is skipped.
constexpr double kMinSize = 1e-6;

// A slot index is usable only inside the render's layer list and when that slot is marked valid;
// -1, or an index equal to the list's size, gives false.
bool validSlot(int index, const Common::StaticParameters& sp) {
    return index >= 0 && index < static_cast<int>(sp.layers.size()) && sp.layers[index].valid;
}

// The image's width and height; false for an image without pixels or size.
bool imageSize(const Orvane::WorldPtr& world, int& w, int& h) {
    const PF_LayerDef* image = world ? world->get() : nullptr;
    if (!image || !image->data) return false;
    w = image->width;
    h = image->height;
    return w > 0 && h > 0;
}

}  // namespace

// Either drawer may be left empty in a Drawers passed to the constructor; drawOn then draws
// nothing on that path and returns 0.
Drawers Drawers::standard() { return {Drawer::LayerDrawer::execute, Drawer::LayerTextureDrawer::execute}; }

Atom::Atom(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_,
           std::shared_ptr<Orvane::EffectHandle> effect_, Drawers drawers)
    : ShapeAtom(pluginId_, inData_, suites_, std::move(effect_)), drawers_(std::move(drawers)) {}

// The held image is released first, then the streams through releaseLastFirst.
Atom::~Atom() {
    world.reset();
    Common::releaseLastFirst(streams);
}

int Atom::init() {
    // The shape's own binds come first; any error code stops init and is returned.
    if (const int err = initShape(kMoleculeId, kRepeaterBase, kOn)) return err;
    // The popup's items count from 1 and the slots from 0, so item 3 becomes layerIndex 2.
    if (const int err = addStream<int>(streams, kLayer, layerIndex, [](int v) { return v - 1; })) return err;
    // Freeze Frame is read before the table because the first three binds depend on it: frozen
    // binds only Time(%), playing binds only Stretch and Time Offset, and the unbound fields keep
    // their defaults.
    if (const int err = readOnce<bool>(kFreezeFrame, freezeFrame)) return err;
    using C = Orvane::Color<float>;
    // Each entry returns a host error code; the unit conversions turn percentages into fractions
    // and angles into radians.
    const std::function<int()> binds[] = {
        [&] { return freezeFrame ? addStream<double>(streams, kTimePercent, timePercent, percent) : A_Err_NONE; },
        [&] { return freezeFrame ? A_Err_NONE : addStream<double>(streams, kStretch, stretch, percent); },
        [&] { return freezeFrame ? A_Err_NONE : addStream<double>(streams, kTimeOffset, timeOffset); },
        [&] { return addStream<Orvane::Vector2<double>>(streams, kPosition, position); },
        [&] { return addStream<double>(streams, kSize, size); },
        [&] { return addStream<double>(streams, kScale, scale, percent); },
        [&] { return addStream<double>(streams, kRotation, rotation, radians); },
        [&] { return addStream<double>(streams, kOpacity, opacity, percent); },
        [&] { return addStream<int>(streams, kColorMode, colorMode); },
        [&] { return addStream<float>(streams, kHue, hue); },
        [&] { return addStream<float>(streams, kLightness, lightness, percentFloat); },
        [&] { return addStream<float>(streams, kSaturation, saturation, percentFloat); },
        [&] { return addStream<C>(streams, kColor, color); },
        [&] { return addWipeStreams(streams, kWipeFirst, parameters.wipe); },
        [&] { return addStream<float>(streams, kBlendWithColor, blendWithColor, percentFloat); },
        [&] { return addStream<bool>(streams, kApplyHlsToColor, applyHlsToColor); },
    };
    return Common::firstError(binds);
}

int Atom::draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp,
               Common::DynamicParameters dp, const Common::StaticParameters& sp) {
    bool visible = false;
    // refresh reports through visible whether the copy shows; a hidden copy returns the code,
    // which is zero unless refresh failed.
    if (const int err = refresh(t, streams, parameters.wipe, visible); err || !visible) return err;
    // Sprite static parameters choose the texture path.
    return drawOn(t, sp.spriteStaticParameters != nullptr, m, tp, dp, sp);
}

bool Atom::sourceTime(double t, const Common::StaticParameters::Layer& slot, double& seconds) const {
    if (freezeFrame) {
        // Frozen, with inPoint 2 s, duration 10 s and Time(%) 25, gives 2 + 0.25 x 10 = 4.5 s.
        seconds = slot.inPoint + timePercent * slot.duration;
        return true;
    }
    // A zero, negative or NaN stretch leaves no time, so the copy is skipped rather than divided
    // by it.
    if (!(stretch > 0)) return false;
    // Playing, with t 3 s, Stretch 200%, Time Offset 1 s and inPoint 2 s, gives 3 / 2 + 1 + 2 =
    // 4.5 s.
    seconds = t / stretch + timeOffset + slot.inPoint;
    return true;
}

int Atom::fetch(int converted, double lt, const Common::StaticParameters& sp) {
    // The same slot and layer time keep the held image and region, even when this time conversion
    // failed.
    if (layerIndex == cachedLayerIndex && lt == cachedTime) return A_Err_NONE;
    // A failed conversion fetches nothing new, and its code is returned.
    if (converted) return converted;
    Orvane::WorldPtr fetched;
    // The host counts in whole 1/50000 s within its 32 bits: far times are clamped.
    const int err = Orvane::getParameterWorld(inData, suites, sp.layerParamBase + layerIndex,
                                              Common::Time::toHostTime(lt), fetched);
    if (err) return err;
    // The held image and cache keys change only after a successful fetch; a failed fetch keeps the
    // old ones.
    world = std::move(fetched);
    cachedLayerIndex = layerIndex;
    cachedTime = lt;
    // An image without pixels still becomes the held one but leaves region at its last value;
    // imageSize in drawOn then stops the draw.
    const PF_LayerDef* image = world ? world->get() : nullptr;
    if (!image || !image->data) return A_Err_NONE;
    // The visible bounds are scanned at the render's depth; any other value leaves region
    // unchanged.
    switch (sp.bpc) {
        case Orvane::Bpc::Bits8: region = calcRegion<PF_Pixel>(*image); break;
        case Orvane::Bpc::Bits16: region = calcRegion<PF_Pixel16>(*image); break;
        case Orvane::Bpc::Float32: region = calcRegion<PF_PixelFloat>(*image); break;
    }
    return A_Err_NONE;
}

bool Atom::doDraw(const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                  const Common::StaticParameters& sp) const {
    // The slot is not checked here; drawOn calls this only after validSlot.
    const Common::StaticParameters::Layer& slot = sp.layers[layerIndex];
    const double w = slot.width;
    const double h = slot.height;
    // A slot without size has nothing to show, and the scale below would divide by it.
    if (!(w > 0) || !(h > 0) || !sp.output) return false;
    // The box is scaled as the drawer will scale the image.
    const double k = scale * size * tp.graphicScale * sp.downsample.x / w;
    // The !(>=) test also rejects a NaN opacity.
    if (hostFabs(w * k) < kMinSize || hostFabs(h * k) < kMinSize || !(opacity * tp.opacity >= kMinSize)) {
        return false;
    }
    const Orvane::Vector2<double> centre = placePoint(position, m, sp);
    const double a = rotation + tp.rotation;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // w - 1 and h - 1 are the last pixel column and row.
    const Orvane::Vector2<double> corners[] = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}};
    const int outW = sp.output->width;
    const int outH = sp.output->height;
    // NaN or values at or below 0 give 0, values at or past high give high: -3.2 gives 0, and 2000
    // with high 1920 gives 1920.
    const auto clampTo = [](double v, int high) {
        if (!(v > 0)) return 0;
        return v < high ? static_cast<int>(v) : high;
    };
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (const auto& corner : corners) {
        // Each corner is taken about the slot's centre, scaled by k, rotated by a and moved to
        // centre.
        const double x = (corner.x - w / 2) * k;
        const double y = (corner.y - h / 2) * k;
        const double px = x * c - y * s + centre.x;
        const double py = x * s + y * c + centre.y;
        // Minima are truncated and maxima rounded up from .5, so the box covers each pixel a
        // corner reaches.
        minX = std::fmin(minX, std::trunc(px));
        minY = std::fmin(minY, std::trunc(py));
        maxX = std::fmax(maxX, std::trunc(px + 0.5));
        maxY = std::fmax(maxY, std::trunc(py + 0.5));
    }
    const int left = clampTo(minX, outW);
    const int top = clampTo(minY, outH);
    const int right = clampTo(maxX, outW);
    const int bottom = clampTo(maxY, outH);
    // A box wholly beyond one edge clamps to zero width or height and is not drawn.
    return right > left && bottom > top;
}

void Atom::applyColorMode(const Common::DynamicParameters& dp, const Common::StaticParameters& sp) {
    Block& b = parameters;
    // Z-depth renders fill every copy with the instance's colour and turn shading off, whatever
    // the Color Mode.
    if (sp.zDepth) {
        b.mode = kFill;
        b.color = dp.color;
        b.shading = false;
        return;
    }
    // Any other mode keeps the block's previous colour.
    b.mode = colorMode;
    if (colorMode == kTint || colorMode == kFill) {
        b.color = blendInstanceColor(color, dp, blendWithColor, applyHlsToColor);
    } else if (colorMode == kHls) {
        // Hue in degrees, lightness and saturation factors, in the colour's red, green, blue.
        b.color.red = applyHlsToColor ? hue + dp.hls.red : hue;
        // With Apply HLS to Color the instance's hue is added and its factors multiply, so
        // Lightness 1.5 with an instance's 0.8 gives 1.2.
        b.color.green = applyHlsToColor ? lightness * dp.hls.green : lightness;
        b.color.blue = applyHlsToColor ? saturation * dp.hls.blue : saturation;
    }
    b.shading = sp.shading;
    b.lightColor = dp.light;
}

int Atom::drawOn(double t, bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                 const Common::DynamicParameters& dp, const Common::StaticParameters& sp) {
    // An invalid slot draws nothing and reports no error.
    if (!validSlot(layerIndex, sp)) return A_Err_NONE;
    // Copies placed outside the output fetch nothing; on a sprite's plane every copy may show.
    if (!texture && !doDraw(m, tp, sp)) return A_Err_NONE;
    const Common::StaticParameters::Layer& slot = sp.layers[layerIndex];
    double seconds = 0.0;
    if (!sourceTime(t, slot, seconds)) return A_Err_NONE;

    // The layer suite converts composition seconds into the Molecules layer's time, which keys the
    // cache.
    const A_Time compTime = Common::Time::toHostTime(seconds);
    A_Time layerTime{0, 1};
    const int converted = suites.LayerSuite13()->AEGP_ConvertCompToLayerTime(sp.layer, &compTime, &layerTime);
    // A zero scale from the host gives time 0 instead of dividing by zero.
    const double lt = layerTime.scale ? static_cast<double>(layerTime.value) / layerTime.scale : 0.0;
    // After a failed conversion a held image of the same slot and time still fills the block
    // below, but the code is returned before drawing.
    if (const int err = fetch(converted, lt, sp)) return err;
    int w = 0;
    int h = 0;
    if (!imageSize(world, w, h)) return converted;

    Block& b = parameters;
    startBlock(b, sp);
    b.region = region;
    b.position = texture ? placeTexturePoint(position, m, sp) : placePoint(position, m, sp);
    // The texture path works in layer pixels, so downsample is left out.
    const double k = texture ? scale * size * tp.graphicScale / w
                             : scale * size * tp.graphicScale * sp.downsample.x / w;
    b.scale = {k, k};
    if (!texture) {
        // A negative transform scale mirrors that axis, on the flat path only.
        if (tp.scaleX < 0) b.scale.x = -k;
        if (tp.scaleY < 0) b.scale.y = -k;
    }
    if (hostFabs(b.scale.x * w) < kMinSize || hostFabs(b.scale.x * h) < kMinSize) return A_Err_NONE;
    // Half an output pixel measured in source pixels: k 0.25 gives 2.
    b.sampleRadius = 0.5 / hostFabs(b.scale.x);
    if (!instanceOpacity(opacity, tp, b.opacity)) return A_Err_NONE;
    applyColorMode(dp, sp);
    b.rotation = rotation + tp.rotation;
    if (converted) return converted;
    PF_LayerDef* image = world->get();
    // An empty drawer draws nothing and returns 0.
    if (texture) return drawers_.texture ? drawers_.texture(inData, suites, sp.bpc, image, sp.output, &b, sp) : 0;
    return drawers_.flat ? drawers_.flat(inData, suites, sp.bpc, image, sp.output, &b) : A_Err_NONE;
}

}  // namespace LayerAtom

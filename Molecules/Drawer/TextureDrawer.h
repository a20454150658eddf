// What every perspective ("texture") drawer shares. A texture drawer decides coverage, wipe and colour in the
// shape's own flat local coordinates, exactly as its flat twin does in output pixels, and reaches them from each
// output sample through a projective map built from the shape's box projected by the camera:
//   - `TextureParameters`: the quads and maps one `execute` builds on its stack and hands to its leaf;
//   - `generateMapFunc`, `isEmpty`, `generateDepthFunc`: the projective map, the degenerate-quad test and the
//     depth colour;
//   - `prepareTexture`: the common steps of a texture `execute` once the shape's boxes are known;
//   - `TextureDrawerBase`: the pixel area over the projected quad and the four-sample pixel pipeline.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>

#include "Common/RenderParameters.h"
#include "Drawer/Drawer.h"

namespace Drawer {

using Quad = std::array<Vector, 4>;
using MapFunc = std::function<Vector(double x, double y)>;
using DepthColorFunc = std::function<Orvane::Color<float>(double x, double y, float alpha)>;

// Corner 0 has the smallest local x and y, corner 1 lies from it along +x, corner 2 opposite it, corner 3 along +y.
struct TextureParameters {
    Quad localQuad{};
    Quad screenQuad{};          // the same corners in output-world pixels
    MapFunc forwardMap;         // local -> output
    MapFunc inverseMap;         // output -> local
    DepthColorFunc depthColor;  // empty unless "Z Depth" is on
};

// forward := the projective map taking corner i of `from` onto corner i of `to`, inverse := its inverse. Both
// capture their coefficients by value. A singular system or w = 0 gives non-finite points, never a throw.
void generateMapFunc(const Quad& from, const Quad& to, MapFunc& forward, MapFunc& inverse);

// True when the quad has (almost) no area; a sum that is not a number is not empty.
bool isEmpty(const Quad& quad);

// out := the depth colour over `quad` read as an axis-aligned box: the corner values (value i at corner i)
// interpolated bilinearly, clamped to the box, then color0 and color1 mixed by it; the alpha is the one passed.
void generateDepthFunc(const Quad& quad, const std::array<double, 4>& values, const Orvane::Color<float>& color0,
                       const Orvane::Color<float>& color1, DepthColorFunc& out);

// How far a sprite's plane geometry shrinks or grows with its depth and the perspective amount.
struct Perspective {
    double m;      // max(1 + (k - 1) x perspective, 0), k the sprite's perspective ratio
    double ratio;  // m / k: plane geometry is multiplied by it before it is placed on the sprite plane

    // Local units per unit of plane geometry: the local frame measures the shape in output pixels.
    double pixelScale(const Common::StaticParameters& statics) const {
        return m * std::fabs(statics.scale) * statics.downsample.x;
    }
};
// Empty for a record that cannot be drawn: no sprite record or projection, a ratio k that is not a positive
// finite number (a new record starts at 0), or "Z Depth" without a depth function.
std::optional<Perspective> perspectiveOf(const Common::StaticParameters& statics);

// Projects the shape's plane corners (`planeCorners`, in the order of `texture.localQuad`, which the caller has
// filled) through the sprite's frame and camera into `texture.screenQuad`, and builds the maps and, with
// "Z Depth", the depth colour. False when nothing is to be drawn: a corner the camera cannot see or whose
// projection is not finite, or a degenerate projected quad. Requires a record that `perspectiveOf` accepted.
// The depth colour is read over `texture.localQuad`, or over `depthBox` when given (for a caller that maps its
// points into that box itself).
bool prepareTexture(const Quad& planeCorners, const Common::StaticParameters& statics, TextureParameters& texture,
                    const Quad* depthBox = nullptr);

// The output pixels the projected quad can touch: its bounding box grown by `margin` pixels, clamped to the world.
Orvane::Rect<int> texturePixelArea(const Quad& screenQuad, const PF_LayerDef* output, double margin = 1.0);

// The fill (coverage fa) over the stroke (coverage sa) by normal, in float: the colour of the sample and its
// alpha before the opacity.
inline Orvane::Color<float> fillOverStrokeSample(Orvane::Color<float> fill, Orvane::Color<float> stroke, float fa,
                                                 float sa) {
    fill.alpha = fa;
    stroke.alpha = sa;
    if (sa == 0.0f) return fill;
    if (fa == 0.0f) return stroke;
    const float c = sa * (1.0f - fa);
    const float A = fa + c;
    return Orvane::Color<float>(A, (fill.red * fa + stroke.red * c) / A, (fill.green * fa + stroke.green * c) / A,
                                (fill.blue * fa + stroke.blue * c) / A);
}

// How a leaf multiplies a sample's alpha by the wipe.
enum class WipeProduct {
    Float,   // the wipe value rounded to float, then a float product
    Double,  // a double product rounded to float
};

// The base of every texture shape base: the area over the projected quad and the four-sample pixel pipeline.
template <typename P>
class TextureDrawerBase : public DrawerBase<P> {
public:
    using Color = Orvane::Color<float>;

    TextureDrawerBase(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                      PF_LayerDef* output, P* params, const TextureParameters* texture)
        : DrawerBase<P>(in_data, suites, bpc, input, output, params), texture(texture) {
        this->area = texturePixelArea(texture->screenQuad, output);
    }

    // Four samples a pixel, each mapped to the plane.
    static constexpr std::int64_t kSamplesPerPixel = kSamplesPerTexturePixel;
    std::int64_t pixelWork() const { return kSamplesPerPixel * kTextureSampleWork; }

protected:
    // Draws the band: each pixel not skipped is sampled at its four quarter-pixel corners through
    // `sample(lx, ly)` at the local point of each (or `sample(lx, ly, sx, sy)` with the output position too, for
    // leaves that read the depth colour there); a sample whose local point is not finite weighs nothing.
    template <typename Pixel, typename Sample>
    void drawSamples(const Orvane::Rect<int>& band, Sample&& sample) const {
        const MapFunc& toLocal = texture->inverseMap;
        drawOutputSamples<Pixel>(
            band,
            [&](double sx, double sy) -> Color {
                const Vector local = toLocal(sx, sy);
                if (!std::isfinite(local.x) || !std::isfinite(local.y)) return Color();
                if constexpr (std::is_invocable_v<Sample&, double, double, double, double>) {
                    return sample(local.x, local.y, sx, sy);
                } else {
                    return sample(local.x, local.y);
                }
            },
            [] { return false; });
    }

    // Draws the band from `sampleAt(sx, sy)` at each pixel's four quarter-pixel corners in output pixels: the
    // premultiplied samples are averaged, and the result goes under the destination by the blend of `blendIndex`
    // unless its alpha is 0; a pixel whose average is not finite is left. After each row, `stop()` true ends the
    // band.
    template <typename Pixel, typename SampleAt, typename Stop>
    void drawOutputSamples(const Orvane::Rect<int>& band, SampleAt&& sampleAt, Stop&& stop) const {
        static constexpr double kOffsets[4][2] = {{-0.25, -0.25}, {0.25, -0.25}, {0.25, 0.25}, {-0.25, 0.25}};
        const bool skipOpaque = this->skipOpaque;
        withBlend<Pixel>(this->params->blendIndex, [&](auto blend) {
            for (int y = band.top; y < band.bottom; ++y) {
                Pixel* row = rowOf<Pixel>(*this->output, y);
                for (int x = band.left; x < band.right; ++x) {
                    // A huge sprite over what is drawn already is mostly opaque pixels: passed over in a tight run.
                    if (skipOpaque) {
                        while (x < band.right && DepthOf<Pixel>::isOpaque(row[x])) ++x;
                        if (x == band.right) break;
                    }
                    Pixel& dst = row[x];
                    Color sum;
                    for (const auto& offset : kOffsets) {
                        const Color s = sampleAt(x + offset[0], y + offset[1]);
                        sum += Color(s.alpha, s.red * s.alpha, s.green * s.alpha, s.blue * s.alpha);
                    }
                    Color mean(sum.alpha / 4.0f, sum.red / 4.0f, sum.green / 4.0f, sum.blue / 4.0f);
                    if (mean.alpha > 0.0f) {
                        mean.red /= mean.alpha;
                        mean.green /= mean.alpha;
                        mean.blue /= mean.alpha;
                    }
                    if (!finite(mean)) continue;
                    const Pixel shape = Orvane::toPixel<Pixel>(mean);
                    if (DepthOf<Pixel>::visible(shape.alpha)) dst = blend(shape, dst);
                }
                if (stop()) return;
            }
        });
    }

    // The end of every sample of colour `colour` and alpha `alpha` at (lx, ly): the wipe scales the alpha, and
    // with "Z Depth" the depth colour there replaces the colour.
    template <WipeProduct product>
    Color finishSample(Color colour, float alpha, double lx, double ly) const {
        return finishSample<product>(colour, alpha, lx, ly, Vector(lx, ly));
    }
    // As above, with the depth colour read at `depthAt`.
    template <WipeProduct product>
    Color finishSample(Color colour, float alpha, double lx, double ly, Vector depthAt) const {
        if (this->wipeFunc) {
            const double wipe = this->wipeFunc(lx, ly);
            alpha = product == WipeProduct::Float ? alpha * static_cast<float>(wipe) : static_cast<float>(alpha * wipe);
        }
        if (texture->depthColor) return texture->depthColor(depthAt.x, depthAt.y, alpha);
        colour.alpha = alpha;
        return colour;
    }

    const TextureParameters* texture;

private:
    static bool finite(const Color& c) {
        return std::isfinite(c.alpha) && std::isfinite(c.red) && std::isfinite(c.green) && std::isfinite(c.blue);
    }
};

// The body of every texture `execute` once the leaf is chosen.
template <typename Leaf, typename P>
PF_Err drawTextureShape(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                        PF_LayerDef* output, P* params, const TextureParameters* texture) {
    Leaf leaf(in_data, suites, bpc, input, output, params, texture);
    return runBands(leaf, in_data, suites);
}

}  // namespace Drawer

// The projective map, the depth colour and the shared steps of every texture `execute`.
#include "Drawer/TextureDrawer.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

#include "orvane/matrix.h"

namespace Drawer {

namespace {

// Twice the quad's area below this: nothing to draw.
constexpr double kEmptyArea = 1e-6;
// The pixel area's bounds are held this far around the world before they become integers.
constexpr double kTextureAreaSlack = 2.0;

}  // namespace

// Solves the eight unknowns of the homography with the last entry fixed at 1. Each corner pair
// gives two linear equations, X(h6x + h7y + 1) = h0x + h1y + h2, and the same for Y, so four
// corners fix the map.
void generateMapFunc(const Quad& from, const Quad& to, MapFunc& forward, MapFunc& inverse) {
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(8, 8);
    Eigen::VectorXd b(8);
    for (int i = 0; i < 4; ++i) {
        const double x = from[i].x;
        const double y = from[i].y;
        const double X = to[i].x;
        const double Y = to[i].y;
        a.row(i) << x, y, 1.0, 0.0, 0.0, 0.0, -x * X, -y * X;
        a.row(4 + i) << 0.0, 0.0, 0.0, x, y, 1.0, -x * Y, -y * Y;
        b(i) = X;
        b(4 + i) = Y;
    }
    // Partial-pivot LU on the 8x8 system; prepareTexture rejects a degenerate screen quad through
    // isEmpty before calling this.
    const Eigen::VectorXd solution = a.partialPivLu().solve(b);
    double h[8];
    for (int i = 0; i < 8; ++i) h[i] = solution(i);

    // The coefficients are captured by value, so the map stays usable after this call returns.
    forward = [h0 = h[0], h1 = h[1], h2 = h[2], h3 = h[3], h4 = h[4], h5 = h[5], h6 = h[6], h7 = h[7]](double x,
                                                                                                       double y) {
        const double w = h6 * x + h7 * y + 1.0;
        return Vector((h0 * x + h1 * y + h2) / w, (h3 * x + h4 * y + h5) / w);
    };

    // The adjugate of H = ((h0, h1, h2), (h3, h4, h5), (h6, h7, 1)) over its determinant; the bottom-right entry
    // stays as it comes out.
    const double d =
        h[0] * h[4] + h[1] * h[5] * h[6] + h[2] * h[3] * h[7] - h[0] * h[5] * h[7] - h[2] * h[4] * h[6] - h[1] * h[3];
    const double m00 = (h[4] - h[5] * h[7]) / d;
    const double m01 = (h[2] * h[7] - h[1]) / d;
    const double m02 = (h[1] * h[5] - h[2] * h[4]) / d;
    const double m10 = (h[5] * h[6] - h[3]) / d;
    const double m11 = (h[0] - h[2] * h[6]) / d;
    const double m12 = (h[2] * h[3] - h[0] * h[5]) / d;
    const double m20 = (h[3] * h[7] - h[4] * h[6]) / d;
    const double m21 = (h[1] * h[6] - h[0] * h[7]) / d;
    const double m22 = (h[0] * h[4] - h[1] * h[3]) / d;
    // The numerators and w share the factor 1/d, so this map is the homography's inverse even
    // though m22 is not 1.
    inverse = [m00, m01, m02, m10, m11, m12, m20, m21, m22](double x, double y) {
        const double w = m20 * x + m21 * y + m22;
        return Vector((m00 * x + m01 * y + m02) / w, (m10 * x + m11 * y + m12) / w);
    };
}

bool isEmpty(const Quad& quad) {
    const Vector& p0 = quad[0];
    // The quad is split along the diagonals from p0 and the two cross products are summed, giving
    // twice the area; a unit square gives 1 + 1 = 2. Absolute values keep a self-crossing quad
    // from cancelling to zero.
    const double twiceArea =
        std::fabs(cross(quad[1] - p0, quad[2] - p0)) + std::fabs(cross(quad[2] - p0, quad[3] - p0));
    return twiceArea < kEmptyArea;
}

void generateDepthFunc(const Quad& quad, const std::array<double, 4>& values, const Orvane::Color<float>& color0,
                       const Orvane::Color<float>& color1, DepthColorFunc& out) {
    const double x0 = quad[0].x;
    const double y0 = quad[0].y;
    const double dx = quad[1].x - x0;
    // Only corner 0, quad[1].x and quad[3].y are read, so the box is treated as axis-aligned from
    // corner 0.
    const double dy = quad[3].y - y0;
    out = [x0, y0, dx, dy, values, color0, color1](double x, double y, float alpha) {
        // Clamping gives points outside the box the depth of the nearest edge.
        const double u = std::clamp((x - x0) / dx, 0.0, 1.0);
        const double t = std::clamp((y - y0) / dy, 0.0, 1.0);
        // This is bilinear over the four corner values; at u = t = 0.5, f is their mean.
        const double f = (1.0 - u) * (1.0 - t) * values[0] + u * (1.0 - t) * values[1] + u * t * values[2] +
                         (1.0 - u) * t * values[3];
        const auto mix = [f](float c0, float c1) {
            // f of 0 gives color0 and f of 1 gives color1; alpha passes through unchanged.
            return static_cast<float>(c0 * (1.0 - f)) + static_cast<float>(c1 * f);
        };
        return Orvane::Color<float>(alpha, mix(color0.red, color1.red), mix(color0.green, color1.green),
                                    mix(color0.blue, color1.blue));
    };
}

std::optional<Perspective> perspectiveOf(const Common::StaticParameters& statics) {
    const Common::SpriteStaticParameters* sprite = statics.spriteStaticParameters.get();
    if (!sprite || !sprite->project) return std::nullopt;
    // Depth colouring needs the depth factor, so without it there is no perspective.
    if (statics.zDepth && !sprite->depthFactor) return std::nullopt;
    const double k = sprite->perspectiveRatio;
    if (!(k > 0.0) || !std::isfinite(k)) return std::nullopt;
    // For example, k = 2 and perspective 0.5 give m = 1.5 and m / k = 0.75. Perspective 0 gives m
    // = 1 and perspective 1 gives m = k; the value is clamped at 0.
    const double m = std::max(1.0 + (k - 1.0) * statics.perspective, 0.0);
    return Perspective{m, m / k};
}

bool prepareTexture(const Quad& planeCorners, const Common::StaticParameters& statics, TextureParameters& texture,
                    const Quad* depthBox) {
    // Dereferenced unchecked, so call this only after perspectiveOf has succeeded for the same
    // statics.
    const Common::SpriteStaticParameters& sprite = *statics.spriteStaticParameters;
    std::array<double, 4> depths{};
    for (std::size_t i = 0; i < planeCorners.size(); ++i) {
        const Vector& p = planeCorners[i];
        // Each plane corner is placed at position + x * frame.x + y * frame.y and projected; one
        // hidden corner refuses the whole quad.
        const auto [q, visible] = sprite.project(sprite.position + p.x * sprite.frame.x + p.y * sprite.frame.y);
        if (!visible) return false;
        const Vector screen =
            Orvane::transformPoint(sprite.matrix, Vector(q.x * statics.downsample.x, q.y * statics.downsample.y)) -
            statics.origin;
        if (!finite(screen) || !std::isfinite(q.z)) return false;
        texture.screenQuad[i] = screen;
        depths[i] = q.z;
    }
    if (isEmpty(texture.screenQuad)) return false;
    // The maps run from the local quad to the screen quad, so localQuad must be set before this
    // call.
    generateMapFunc(texture.localQuad, texture.screenQuad, texture.forwardMap, texture.inverseMap);
    if (statics.zDepth) {
        for (double& depth : depths) depth = sprite.depthFactor(depth);
        // Depth is interpolated over depthBox when one is given, else over the local quad, in the
        // local units the drawer passes.
        generateDepthFunc(depthBox ? *depthBox : texture.localQuad, depths, sprite.zColor1, sprite.zColor2,
                          texture.depthColor);
    }
    return true;
}

Orvane::Rect<int> texturePixelArea(const Quad& screenQuad, const PF_LayerDef* output, double margin) {
    if (!output) return {};
    const int width = std::max<A_long>(output->width, 0);
    const int height = std::max<A_long>(output->height, 0);
    // Clamped before the conversion, so far-away corners cannot overflow it; inside the slack nothing changes.
    const auto toInt = [](double v, int limit) {
        // With width 1920, a corner at x = 1e12 becomes 1922 here, and the final clamp cuts it to
        // 1920.
        return static_cast<int>(std::clamp(v, -kTextureAreaSlack, limit + kTextureAreaSlack));
    };
    // The rect starts inverted (left at width, right at 0), so the first corner sets both sides.
    int left = width;
    int top = height;
    int right = 0;
    int bottom = 0;
    for (const Vector& p : screenQuad) {
        if (!finite(p)) return {};
        left = std::min(left, toInt(std::floor(p.x - margin), width));
        top = std::min(top, toInt(std::floor(p.y - margin), height));
        right = std::max(right, toInt(std::ceil(p.x + margin), width));
        bottom = std::max(bottom, toInt(std::ceil(p.y + margin), height));
    }
    // The final clamp to 0..width and 0..height drops the slack.
    return Orvane::Rect<int>(std::clamp(left, 0, width), std::clamp(top, 0, height), std::clamp(right, 0, width),
                             std::clamp(bottom, 0, height));
}

}  // namespace Drawer

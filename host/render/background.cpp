#include "background.h"

namespace Render {
namespace {

// Float worlds may hold any alpha; coverage outside 0..1 (or NaN) means nothing here.
double coverage(double alpha) { return alpha > 0 ? (alpha < 1 ? alpha : 1) : 0; }

Sim::Color over(const Sim::Color& p, const Sim::Color& b) {
    const double top = coverage(p.alpha);
    const double under = b.alpha * (1 - top);
    const double alpha = top + under;
    if (alpha <= 0) return {0, 0, 0, 0};
    auto mix = [&](double pc, double bc) { return (pc * top + bc * under) / alpha; };
    return {alpha, mix(p.red, b.red), mix(p.green, b.green), mix(p.blue, b.blue)};
}

void store(Sim::World& world, int x, int y, const Sim::Color& c) {
    switch (world.depth()) {
        case Sim::BitDepth::Eight: world.at<PF_Pixel8>(x, y) = Sim::toPixel8(c); return;
        case Sim::BitDepth::Sixteen: world.at<PF_Pixel16>(x, y) = Sim::toPixel16(c); return;
        case Sim::BitDepth::Float: world.at<PF_PixelFloat>(x, y) = Sim::toPixelFloat(c); return;
    }
}

}  // namespace

void putOverBackground(Sim::World& world, const Rgba& background) {
    if (background[3] <= 0) return;
    const Sim::Color b{background[3], background[0], background[1], background[2]};
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x) store(world, x, y, over(world.colorAt(x, y), b));
}

}  // namespace Render

// Decoded images into worlds, shared by the libpng and stb_image readers.
#include "png_channels.h"
#include "png_io.h"

namespace Render {

namespace {

// Converts each 16-bit sample to the pixel type's channel through PngChannel. Each row is reached
// through rowbytes, so padded rows are honoured. image.rgba holds four samples per pixel in red,
// green, blue, alpha order.
template <typename Pixel>
void copyImageToWorld(const Image& image, PF_EffectWorld& world) {
    using Channel = PngChannel<Pixel>;
    for (A_long y = 0; y < image.height; ++y) {
        Pixel* row = reinterpret_cast<Pixel*>(static_cast<char*>(world.data) + ptrdiff_t{y} * world.rowbytes);
        // y is cast to size_t first, so the product y × width × 4 is computed in size_t.
        const uint16_t* in = image.rgba.data() + size_t{static_cast<size_t>(y)} * image.width * 4;
        for (A_long x = 0; x < image.width; ++x, in += 4) {
            row[x].red = Channel::fromPng16(in[0]);
            row[x].green = Channel::fromPng16(in[1]);
            row[x].blue = Channel::fromPng16(in[2]);
            row[x].alpha = Channel::fromPng16(in[3]);
        }
    }
}

}  // namespace

Sim::World imageToWorld(const Image& image, Sim::BitDepth depth) {
    Sim::World world(image.width, image.height, depth);
    // The generic lambda takes its pixel type from the value withPixelType passes for this depth.
    withPixelType(depth, [&](auto pixel) { copyImageToWorld<decltype(pixel)>(image, *world.def()); });
    return world;
}

}  // namespace Render

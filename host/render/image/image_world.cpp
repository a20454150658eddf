// Decoded images into worlds, shared by the libpng and stb_image readers.
#include <cstring>

#include "png_channels.h"
#include "png_io.h"

namespace Render {

namespace {

// Every row is written whole, padding included, so the world need not be cleared first: a large image's world is a
// page fault every few kilobytes on fresh memory, taken once here, a row at a time between the asks.
template <typename Pixel>
void copyImageToWorld(const Image& image, PF_EffectWorld& world, const Sim::World::StopCheck& stopped) {
    using Channel = PngChannel<Pixel>;
    const size_t pixelBytes = sizeof(Pixel) * static_cast<size_t>(image.width);
    for (A_long y = 0; y < image.height; ++y) {
        if (stopped && stopped()) throw ReadStopped();
        char* bytes = static_cast<char*>(world.data) + ptrdiff_t{y} * world.rowbytes;
        Pixel* row = reinterpret_cast<Pixel*>(bytes);
        const uint16_t* in = image.rgba.data() + size_t{static_cast<size_t>(y)} * image.width * 4;
        for (A_long x = 0; x < image.width; ++x, in += 4) {
            row[x].red = Channel::fromPng16(in[0]);
            row[x].green = Channel::fromPng16(in[1]);
            row[x].blue = Channel::fromPng16(in[2]);
            row[x].alpha = Channel::fromPng16(in[3]);
        }
        std::memset(bytes + pixelBytes, Sim::World::kPadByte, static_cast<size_t>(world.rowbytes) - pixelBytes);
    }
}

}  // namespace

Sim::World imageToWorld(const Image& image, Sim::BitDepth depth, const Sim::World::StopCheck& stopped) {
    Sim::World world(image.width, image.height, depth, Sim::World::Uncleared{});
    withPixelType(depth, [&](auto pixel) { copyImageToWorld<decltype(pixel)>(image, *world.def(), stopped); });
    return world;
}

}  // namespace Render

// Image files for the Windows build of orvane-render, which has no libpng: PNGs are
// read through stb_image, which widens 8-bit samples by x 257 as libpng does, and
// renders are written as raw pixel files (raw_io.h), the form the platforms compare.
#ifdef _WIN32

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cstring>
#include <memory>

#include "file_error.h"
#include "png_io.h"

namespace Render {

// stb_image decodes a file in one call: the stop is heard before and after it, and the samples are copied out a row
// at a time between asks.
Image readPng(const std::string& path, const Sim::World::StopCheck& stopped) {
    const auto stop = [&] {
        if (stopped && stopped()) throw ReadStopped();
    };
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(path.c_str(), &width, &height, &channels)) throw PngError(fileFault(path, "not a PNG file"));
    if (width > kMaxImageSide || height > kMaxImageSide || int64_t{width} * height > kMaxImagePixels)
        throw PngError(fileFault(path, "image of " + std::to_string(width) + "x" + std::to_string(height) +
                                           " pixels is too large"));
    stop();
    std::unique_ptr<stbi_us, void (*)(void*)> samples(stbi_load_16(path.c_str(), &width, &height, &channels, 4),
                                                     &stbi_image_free);
    if (!samples) throw PngError(fileFault(path, stbi_failure_reason()));
    Image image;
    image.width = width;
    image.height = height;
    const std::size_t rowSamples = std::size_t(width) * 4;
    image.rgba.resize(rowSamples * height);
    for (int y = 0; y < height; ++y) {
        stop();
        std::memcpy(image.rgba.data() + rowSamples * y, samples.get() + rowSamples * y, rowSamples * 2);
    }
    return image;
}

void writePng(const std::string& path, const Sim::World&, int, Sim::ThreadPool*, const Sim::World::StopCheck&) {
    throw PngError(fileFault(path, "this build writes raw pixel files only; name the output *.raw"));
}

}  // namespace Render

#endif

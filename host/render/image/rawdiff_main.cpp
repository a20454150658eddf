// orvane-rawdiff: compares two raw pixel files (raw_io.h) channel by channel. Renders of
// one scene on two platforms may differ where the platforms' C maths libraries round
// differently: a difference of one integer step at 8 and 16 bits, or of up to four ulps in
// float (a value that passes through several library calls, such as a sprite's position
// from sines and powers, collects a few), is listed and tolerated; anything more is a failure.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <type_traits>

#include "png_io.h"
#include "raw_io.h"

namespace {

// Distance in representable steps: integer units for 8 and 16 bits, ulps for floats.
std::int64_t floatSteps(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
    auto ordered = [](float f) {
        std::int32_t i;
        std::memcpy(&i, &f, sizeof i);
        return i < 0 ? std::int64_t(INT32_MIN) - i : std::int64_t(i);
    };
    return std::llabs(ordered(a) - ordered(b));
}

template <typename Pixel>
std::int64_t steps(const Pixel& a, const Pixel& b, int channel) {
    const auto pick = [channel](const Pixel& p) {
        switch (channel) {
            case 0: return p.alpha;
            case 1: return p.red;
            case 2: return p.green;
            default: return p.blue;
        }
    };
    if constexpr (std::is_same_v<Pixel, PF_PixelFloat>)
        return floatSteps(pick(a), pick(b));
    else
        return std::llabs(std::int64_t(pick(a)) - std::int64_t(pick(b)));
}

template <typename Pixel>
constexpr std::int64_t kTolerance = std::is_same_v<Pixel, PF_PixelFloat> ? 4 : 1;

// Lists every differing channel; true when one differs by more than the tolerance.
template <typename Pixel>
bool compare(const Sim::World& a, const Sim::World& b) {
    static const char* const kChannels[] = {"alpha", "red", "green", "blue"};
    bool beyond = false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            for (int c = 0; c < 4; ++c) {
                const std::int64_t d = steps(a.at<Pixel>(x, y), b.at<Pixel>(x, y), c);
                if (d == 0) continue;
                std::cout << x << ' ' << y << ' ' << kChannels[c] << ": " << d << (d == 1 ? " step\n" : " steps\n");
                beyond = beyond || d > kTolerance<Pixel>;
            }
        }
    }
    return beyond;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: orvane-rawdiff a.raw b.raw\n";
        return 2;
    }
    try {
        const Sim::World a = Render::readRaw(argv[1]), b = Render::readRaw(argv[2]);
        if (a.width() != b.width() || a.height() != b.height() || a.depth() != b.depth()) {
            std::cout << "the files differ in size or depth\n";
            return 1;
        }
        bool beyond = false;
        switch (a.depth()) {
            case Sim::BitDepth::Eight: beyond = compare<PF_Pixel8>(a, b); break;
            case Sim::BitDepth::Sixteen: beyond = compare<PF_Pixel16>(a, b); break;
            case Sim::BitDepth::Float: beyond = compare<PF_PixelFloat>(a, b); break;
        }
        return beyond ? 1 : 0;
    } catch (const Render::PngError& e) {
        std::cerr << "orvane-rawdiff: " << e.what() << '\n';
        return 2;
    }
}

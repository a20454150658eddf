// A 16-bit world whose channels differ from pixel to pixel, so that every PNG level has work to do on every row and
// no file is much smaller than its pixels.
#pragma once

#include "sim/world.h"

namespace RenderTest {

inline Sim::World noisyWorld(int width, int height) {
    Sim::World world(width, height, Sim::BitDepth::Sixteen);
    unsigned v = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            v = v * 1103515245u + 12345u;
            world.at<PF_Pixel16>(x, y) = {A_u_short(v >> 17 & 0x7fff), A_u_short(v >> 9 & 0x7fff), A_u_short(x * 300),
                                          A_u_short(y * 400)};
        }
    return world;
}

}  // namespace RenderTest

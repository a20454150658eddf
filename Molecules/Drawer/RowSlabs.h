// A shape's pixel area is drawn in slabs of rows, the abort polled on the calling thread after each. One poll a
// shape is heard late when a shape is big: a Noise rectangle of 30 octaves over a 2048 x 2048 frame is seconds of
// work, a Texture Z sprite scaled up 200 times covers the output with four samples a pixel. A slab holds at most
// one poll's worth of work on each host thread, estimated from its pixels and what a leaf says one of its pixels
// may cost, so the abort is heard after a bounded amount of work whatever the shape's size or the counts it draws
// with. The estimate is the most a pixel costs, and a slab keeps to it whatever the slabs before it took: rows that
// cost little (already opaque under an opaque blend, off a sprite's plane) say nothing of the rows after them.
#pragma once

#include <cstdint>

#include "orvane/rect.h"

namespace Drawer {

// A pixel's work in units of about a nanosecond on one core.
// A flat pixel: coverage, wipe and blend.
inline constexpr std::int64_t kPlainPixelWork = 8;
// One of a texture pixel's four samples: the map to the shape's plane and the coverage there.
inline constexpr std::int64_t kTextureSampleWork = 32;
inline constexpr std::int64_t kSamplesPerTexturePixel = 4;
// Pixel work per unit of the abort budget (a unit is a few microseconds of work).
inline constexpr std::int64_t kPixelWorkPerAbortUnit = 4096;
// Above this a leaf's pixel work counts as this: past it a slab is one row anyway, and products stay in range.
inline constexpr std::int64_t kMaxPixelWork = std::int64_t(1) << 32;

// The number of slabs of `area`: enough that each holds at most one poll's worth of work per share (`shares` host
// threads draw a slab at once) at `pixelWork` a pixel, but none thinner than `minRows` rows (nor than one row).
// At least 1, also for an empty area.
int slabCount(const Orvane::Rect<int>& area, std::int64_t pixelWork, int shares, int minRows);

// Slab i of `count` of the area's rows: the rows from area.top + height * i / count on.
Orvane::Rect<int> slabOf(const Orvane::Rect<int>& area, int i, int count);

// The slabs of an area, top to bottom, each of the rows slabCount gives (the last may hold fewer).
class SlabWalk {
public:
    SlabWalk(const Orvane::Rect<int>& area, std::int64_t pixelWork, int shares, int minRows);

    bool done() const { return top_ >= area_.bottom; }
    Orvane::Rect<int> next();

private:
    Orvane::Rect<int> area_;
    int top_;
    int rows_;
};

}  // namespace Drawer

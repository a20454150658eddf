// How a curve or path stroke becomes discs for the field makers: its dashes are laid out along the stroke's
// length, each dash is sampled at equal steps (both ends included), and each sample gets the radius of half the
// width times the "Scale " profile read at that point of the stroke.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "Drawer/Drawer.h"
#include "Drawer/Field.h"
#include "Drawer/StrokeOwner.h"
#include "Drawer/TextureDrawer.h"
#include "OrvaneStream.h"

namespace Drawer {

// The largest number of samples (and dash periods) one stroke takes; a stroke that needs more returns out of
// memory. 2^22 discs are about 100 MB; "Path Scale" up to 1,000,000 % can otherwise ask for billions.
inline constexpr std::int64_t kMaxStrokeSamples = std::int64_t(1) << 22;

// An axis-aligned box that starts inverted (empty) and grows by points.
struct Bounds {
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double maxX = -std::numeric_limits<double>::max();
    double maxY = -std::numeric_limits<double>::max();

    void add(Vector p);
    void grow(double pad);
    // Scaled by k about its centre; an empty box stays as it is.
    void scaleAbout(double k);
    // (min x, min y), (max x, min y), (max x, max y), (min x, max y).
    Quad corners() const;
};

// The samples of one stroke.
struct Points {
    FieldPoints points;     // the discs kept: radius above 1e-6
    WipeBox wipeBox{};      // the padded box of all samples in the frame turned by the rotation, turned back
    Bounds bounds;          // all samples, kept or not
    Bounds rotatedBounds;   // all samples in the frame turned by the rotation
};

// What the sampler reads of a curve or path block.
struct StrokeLayout {
    double length;         // fraction of the stroke the dashes are laid over
    double offset;         // dash phase; its fractional part counts
    int segmentNumber;     // dash periods
    double segmentLength;  // drawn part of each period
    double width;
    double scaleInPoint;   // seconds
    double scaleDuration;  // seconds covered by the whole stroke
    double* scale;         // the profile's current value, which `scaleStream` writes
    Common::StreamBase* scaleStream;  // none: `scale` throughout
    double rotation;       // radians, turns the wipe box
    StrokeOwner owner;     // named when the stroke needs too many samples
};

template <typename Block>
StrokeLayout layoutOf(Block& block) {
    return {block.length,       block.offset,        block.segmentNumber, block.segmentLength,
            block.width,        block.scaleInPoint,  block.scaleDuration, &block.scale,
            block.scaleStream,  block.rotation,      block.owner};
}

// The point at fraction t of the stroke's length.
using StrokePositionFunc = std::function<PF_Err(double t, Vector* out)>;
// Told of each sample taken; a non-zero answer (the user's abort) ends the sampling with that code.
using StrokeWorkFunc = std::function<PF_Err()>;

// out := the samples of the dashes of a stroke `total` long. Samples lie 0.1 x scale x width apart (1 to 10) with
// a constant "Scale ", else 1 apart, in units of `stepUnit` (1: the stroke's own length unit). The scale stream is
// read at every sample, at t x scaleDuration + scaleInPoint, so `scale` ends with the last sample's value. The
// first failure of `position` or of the stream is returned; out of memory above kMaxStrokeSamples, with the owner's
// reason. `work` hears of every sample as it is taken.
PF_Err generatePoints(const StrokeLayout& layout, double total, double stepUnit, const StrokePositionFunc& position,
                      const StrokeWorkFunc& work, Points& out);

// The samples and both boxes scaled by k about their boxes' centres; radii stay.
void scalePoints(Points& points, double k);

// Grows both boxes by pad and turns the padded rotated box back into the wipe box.
void finishPoints(Points& points, double rotation, double pad);

}  // namespace Drawer

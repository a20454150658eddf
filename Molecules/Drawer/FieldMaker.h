// The field makers: they fold the discs of a sampled stroke into a field (see Field.h) on the host's threads.
// Each share takes every n-th disc, the windows of neighbouring discs overlap, and cells are lowered by a
// compare-and-swap minimum, so the field does not depend on how the discs are dealt out:
//   - DistanceMaker: how far each cell's centre lies outside the union of the discs, less half a pixel (-0.5 on
//     the outline); written out to strokeWidth beyond the discs. A cell below -0.5 is left as it is: every such
//     value gives the same coverage.
//   - AlphaMaker: each cell's distance to the nearest disc centre in units of that disc's radius, times the
//     stroke's nominal radius, so every disc's rim reads the nominal radius. Always the exact minimum.
// Shares are run as iterate pieces (`Orvane::iterateOnHostThreads`), always, whatever the amount of work.
#pragma once

#include "Drawer/Field.h"

namespace Drawer {

struct DistanceMakerParameters {
    const FieldPoints* points = nullptr;
    const FieldCells* field = nullptr;
    double strokeWidth = 0.0;  // how far beyond the discs distances are written; 0 when no stroke band is drawn
    Orvane::Rect<int> area;    // the field's area
};

struct AlphaMakerParameters {
    const FieldPoints* points = nullptr;
    const FieldCells* field = nullptr;
    double radius = 0.0;  // nominal radius of the stroke: half its width
    Orvane::Rect<int> area;
};

class DistanceMaker {
public:
    explicit DistanceMaker(const DistanceMakerParameters* params) : params(params) {}

    // Share i of n: discs i, i + n, i + 2n, ...
    PF_Err operator()(int i, int n) const;

private:
    const DistanceMakerParameters* params;
};

class AlphaMaker {
public:
    explicit AlphaMaker(const AlphaMakerParameters* params) : params(params) {}

    // Share i of n: discs i, i + n, i + 2n, ...
    PF_Err operator()(int i, int n) const;

private:
    const AlphaMakerParameters* params;
};

}  // namespace Drawer

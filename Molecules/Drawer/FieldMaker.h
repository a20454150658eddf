// The field makers: they fold the discs of a sampled stroke into a field (see Field.h) on the host's threads.
// Each share takes every n-th disc, the windows of neighbouring discs overlap, and cells are lowered by a
// compare-and-swap minimum, so the field does not depend on how the discs are dealt out:
//   - DistanceMaker: how far each cell's centre lies outside the union of the discs, less half a pixel (-0.5 on
//     the outline); written out to strokeWidth beyond the discs. A cell below -0.5 is left as it is: every such
//     value gives the same coverage.
//   - AlphaMaker: each cell's distance to the nearest disc centre in units of that disc's radius, times the
//     stroke's nominal radius, so every disc's rim reads the nominal radius. Always the exact minimum.
// Shares are run as iterate pieces (`Orvane::iterateOnHostThreads`), always, whatever the amount of work; a maker
// folds one run of the discs, all of them unless told otherwise (see FieldRuns.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "Drawer/Field.h"

namespace Drawer {

// Discs first to last (exclusive, held to the discs there are) of a stroke.
struct DiscRun {
    std::size_t first = 0;
    std::size_t last = std::numeric_limits<std::size_t>::max();
};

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
    explicit DistanceMaker(const DistanceMakerParameters* params, DiscRun run = {}) : params(params), run(run) {}

    // Share i of n of the run: discs first + i, first + i + n, ...
    PF_Err operator()(int i, int n) const;
    // The cells of the area disc k visits: its work.
    static std::int64_t cellsOf(const DistanceMakerParameters& params, std::size_t k);

private:
    const DistanceMakerParameters* params;
    DiscRun run;
};

class AlphaMaker {
public:
    explicit AlphaMaker(const AlphaMakerParameters* params, DiscRun run = {}) : params(params), run(run) {}

    // Share i of n of the run: discs first + i, first + i + n, ...
    PF_Err operator()(int i, int n) const;
    // The cells of the area disc k visits: its work.
    static std::int64_t cellsOf(const AlphaMakerParameters& params, std::size_t k);

private:
    const AlphaMakerParameters* params;
    DiscRun run;
};

}  // namespace Drawer

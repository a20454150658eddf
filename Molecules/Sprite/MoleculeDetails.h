// The "Molecule Details" values of one molecule slot of a generator element: how the
// molecule's time range is run through over a sprite's life.
#pragma once

namespace Common {

struct MoleculeDetails {
    int loopType = 1;  // 1-based "One Shot|Loop|Pingpong|Random Sampling"
    double loop = 0.0;  // runs through the time range over the sprite's life
    bool randomizeStartTime = false;  // random start phase per sprite (Loop and Pingpong)
    int startTimeSeed = 0;            // added to the generator's seed for that phase
};

}  // namespace Common

// The reasons the elements give when one of their bounds refuses work, as the user reads them:
// "Molecule Emitter: more than 131,072 births in one frame (Number[/sec] at this frame rate)".
#pragma once

namespace Common {

enum class Bound {
    SimulatedFrames,  // frames one call replays from time 0
    BirthsPerFrame,
    SpritesAtOnce,    // sprites one call makes
    KeysPerLife,      // keys one baked sprite takes
    Explosion,        // sprites one explosion releases
    Instances,        // instances of a molecule repeater layout
    Copies,           // copies of an atom's repeater
    StrokeSamples,    // samples along one curve or path stroke
    StrokeField,      // pixels of one stroke's field
    FrameSprites,     // sprites one frame holds, over all generators
    FrameOrderEntries,  // entries the atom repeaters' Random orders' tables hold at once
};

// Records the reason for the element's bound (the element's display name, e.g. "Molecule Emitter"; none:
// "Molecules") and returns PF_Err_OUT_OF_MEMORY. `settings` names what sets the count where the bound has no setting of its own
// (instances, copies, stroke samples); otherwise it is not read.
int refuseWork(const char* element, Bound bound, unsigned long long limit, const char* settings = nullptr);

}  // namespace Common

#include "orvane/utility/version.h"

namespace Orvane {

namespace {

constexpr A_short kNewestKnownMajor = 13;
constexpr A_short kNewestKnownMinor = 9;
constexpr int kNewestGeneration = 8;

// Generation of each 13.x minor version, 13.0 to 13.9. 13.8 is a generation of its own (0).
constexpr int kGenerationOf13[] = {3, 4, 5, 5, 6, 6, 6, 7, 0, 8};

}  // namespace

int getAEGPVersion(PF_SpecVersion version) {
    if (version.major == 12) {
        if (version.minor == 13) return 1;
        if (version.minor == 14) return 2;
        return 0;
    }
    if (version.major == kNewestKnownMajor && version.minor >= 0 && version.minor <= kNewestKnownMinor)
        return kGenerationOf13[version.minor];
    // Hosts newer than every row keep the newest features.
    if (version.major > kNewestKnownMajor || (version.major == kNewestKnownMajor && version.minor > kNewestKnownMinor))
        return kNewestGeneration;
    return 0;
}

}  // namespace Orvane

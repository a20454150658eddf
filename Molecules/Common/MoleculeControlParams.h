// What bake targets know of the control effect that baked shape layers carry: its
// match name (its installed key is found by it and expressions name it) and the
// indices of the parameters they key. The indices are the identifiers saved projects
// store.
#pragma once

namespace MoleculeControl {

inline const char* getPluginName() { return "OrvaneMoleculeControl"; }

enum Param : int {
    kPosition = 1,  // point: x, y
    kPositionZ = 2,
    kScale = 3,     // percent
    kRotation = 4,  // degrees
    kOrientationsStart = 5,
    kOrientationX = 6,  // degrees
    kOrientationY = 7,
    kOrientationZ = 8,
    kOrientationsEnd = 9,
    kOpacity = 10,  // percent
    kColor = 11,
    kColorOpacity = 12,  // percent
    kHue = 13,           // degrees
    kLightness = 14,     // percent
    kSaturation = 15,    // percent
};

}  // namespace MoleculeControl

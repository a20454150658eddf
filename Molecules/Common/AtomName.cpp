/*
 * Maps an element type to the match name of its element effect through one fixed table whose
 * position is the type. The blank entries stand where the popup has separators, so the types after
 * them keep their popup numbering.
 */
#include "Common/AtomName.h"

namespace Common {

namespace {

// Slots 11, 14, 20 and 23 are blank separators. Type 0, popup value 1, gives "OrvaneLineAtom".
constexpr const char* kAtomNames[] = {
    "OrvaneLineAtom",           "OrvaneCrossAtom",         "OrvaneCurveAtom",
    "OrvanePathAtom",           "OrvaneTriangleAtom",      "OrvaneQuadrangleAtom",
    "OrvaneRectangleAtom",      "OrvaneCircleAtom",        "OrvanePolygonAtom",
    "OrvaneNoiseAtom",          "OrvaneLayerAtom",         "",
    "OrvaneRepeaterAtom",       "OrvaneTransformAtom",     "",
    "OrvaneMoleculeLocus",      "OrvaneMoleculePoint",     "OrvaneMoleculeTransporter",
    "OrvaneMoleculeExploder",   "OrvaneMoleculeEmitter",   "",
    "OrvaneMoleculeRepeater",   "OrvaneMoleculeTransform", "",
    "OrvaneNoiseField",         "OrvaneMoleculeEffector",  "OrvaneMoleculeTransEffector",
    "OrvaneMoleculeDistortion", "OrvaneMoleculeMap",
};
constexpr int kAtomNameCount = sizeof(kAtomNames) / sizeof(kAtomNames[0]);
// The assert fails to compile if a name is added or removed without the table still covering every
// popup item.
static_assert(kAtomNameCount == 29, "one name per \"Atom Type\" item");

}  // namespace

const char* getAtomName(int elementType) {
    // Negative values, and any from 29 up, get "" instead of reading outside the table.
    if (elementType < 0 || elementType >= kAtomNameCount) return "";
    return kAtomNames[elementType];
}

}  // namespace Common

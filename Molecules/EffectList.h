// The one list of effects in the plug-in file. The registry (and a Windows
// resource script, when one is generated) are expanded from it.
//
// ORVANE_EFFECT(Entry, "Menu name", "Match name", out flags, out flags 2)
//   Entry names the exported function EntryPointFunc<Entry>.
#pragma once

// A list macro: each row calls the macro name passed in with five arguments, so every expansion
// site sees every effect in the same order. Adding an effect means adding one row. Every row
// except the last ends in a line-continuation backslash, so a new last row must take over that
// position. The two flag words pass through unchanged as the row's outFlags and outFlags2; nothing
// here interprets them.
#define ORVANE_EFFECTS(ORVANE_EFFECT) \
    ORVANE_EFFECT(Molecules, "Molecules", "OrvaneMolecules", 0x06088002, 0x1487) \
    ORVANE_EFFECT(CircleAtom, "Orvane Circle Atom", "OrvaneCircleAtom", 0x06208020, 0x1480) \
    ORVANE_EFFECT(RectangleAtom, "Orvane Rectangle Atom", "OrvaneRectangleAtom", 0x06208020, 0x1480) \
    ORVANE_EFFECT(QuadrangleAtom, "Orvane Quadrangle Atom", "OrvaneQuadrangleAtom", 0x06208020, 0x1480) \
    ORVANE_EFFECT(TriangleAtom, "Orvane Triangle Atom", "OrvaneTriangleAtom", 0x06208020, 0x1480) \
    ORVANE_EFFECT(CrossAtom, "Orvane Cross Atom", "OrvaneCrossAtom", 0x06208020, 0x1480) \
    ORVANE_EFFECT(PolygonAtom, "Orvane Polygon Atom", "OrvanePolygonAtom", 0x06208020, 0x1480) \
    ORVANE_EFFECT(RepeaterAtom, "Orvane Repeater Atom", "OrvaneRepeaterAtom", 0x06208020, 0x1480) \
    ORVANE_EFFECT(TransformAtom, "Orvane Transform Atom", "OrvaneTransformAtom", 0x06200020, 0x1480) \
    ORVANE_EFFECT(SpriteRepeater, "Orvane Molecule Repeater", "OrvaneMoleculeRepeater", 0x06208020, 0x1480) \
    ORVANE_EFFECT(SpriteTransform, "Orvane Molecule Transform", "OrvaneMoleculeTransform", 0x06200020, 0x1480) \
    ORVANE_EFFECT(LineAtom, "Orvane Line Atom", "OrvaneLineAtom", 0x06208020, 0x1480) \
    ORVANE_EFFECT(NoiseAtom, "Orvane Noise Atom", "OrvaneNoiseAtom", 0x06208020, 0x1480) \
    ORVANE_EFFECT(CurveAtom, "Orvane Curve Atom", "OrvaneCurveAtom", 0x06208020, 0x1480) \
    ORVANE_EFFECT(PathAtom, "Orvane Path Atom", "OrvanePathAtom", 0x06208020, 0x1480) \
    ORVANE_EFFECT(LayerAtom, "Orvane Layer Atom", "OrvaneLayerAtom", 0x06208020, 0x1480) \
    ORVANE_EFFECT(SpriteEffector, "Orvane Molecule Effector", "OrvaneMoleculeEffector", 0x06208020, 0x1480) \
    ORVANE_EFFECT(NoiseField, "Orvane Noise Field", "OrvaneNoiseField", 0x06208020, 0x1480) \
    ORVANE_EFFECT(SpriteTransitionEffector, "Orvane Molecule Transition Effector", "OrvaneMoleculeTransEffector", 0x06208020, 0x1480) \
    ORVANE_EFFECT(SpriteDistortion, "Orvane Molecule Distortion", "OrvaneMoleculeDistortion", 0x06208020, 0x1480) \
    ORVANE_EFFECT(SpriteMap, "Orvane Molecule Map", "OrvaneMoleculeMap", 0x06208020, 0x1480) \
    ORVANE_EFFECT(MoleculeControl, "Orvane Molecule Control", "OrvaneMoleculeControl", 0x06200000, 0x1480) \
    ORVANE_EFFECT(SpriteExploder, "Orvane Molecule Exploder", "OrvaneMoleculeExploder", 0x06208020, 0x1480) \
    ORVANE_EFFECT(SpritePoint, "Orvane Molecule Point", "OrvaneMoleculePoint", 0x06208020, 0x1480) \
    ORVANE_EFFECT(SpriteLocus, "Orvane Molecule Locus", "OrvaneMoleculeLocus", 0x06208020, 0x1480) \
    ORVANE_EFFECT(SpriteEmitter, "Orvane Molecule Emitter", "OrvaneMoleculeEmitter", 0x06208020, 0x1480) \
    ORVANE_EFFECT(SpriteTransporter, "Orvane Molecule Transporter", "OrvaneMoleculeTransporter", 0x06208020, 0x1480)

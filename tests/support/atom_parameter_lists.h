// Parameter lists of the shape and Transform atom effects as stand-in effects carry them:
// the layout (index, type, name) of the effects with their default values, the positions
// given in layer pixels. A shape list's Repeater group holds "Repeater Type" (Point) at its
// base and placeholders after it.
#pragma once

#include <vector>

#include "sim/project.h"

namespace TestSupport {

// Indices 1..152 of the Circle atom effect (index 0, the input layer, is the stand-in's own).
std::vector<Sim::Param> circleAtomParams();
// Indices 1..147 of the Rectangle atom effect.
std::vector<Sim::Param> rectangleAtomParams();
// Indices 1..148 of the Cross atom effect.
std::vector<Sim::Param> crossAtomParams();
// Indices 1..154 of the Polygon atom effect.
std::vector<Sim::Param> polygonAtomParams();
// Indices 1..147 of the Quadrangle atom effect.
std::vector<Sim::Param> quadrangleAtomParams();
// Indices 1..146 of the Triangle atom effect.
std::vector<Sim::Param> triangleAtomParams();
// Indices 1..160 of the Line atom effect.
std::vector<Sim::Param> lineAtomParams();
// Indices 1..167 of the Noise atom effect.
std::vector<Sim::Param> noiseAtomParams();
// Indices 1..160 of the Curve atom effect.
std::vector<Sim::Param> curveAtomParams();
// Indices 1..163 of the Path atom effect.
std::vector<Sim::Param> pathAtomParams();
// Indices 1..150 of the Layer atom effect.
std::vector<Sim::Param> layerAtomParams();
// Indices 1..16 of the Transform atom effect.
std::vector<Sim::Param> transformAtomParams();

}  // namespace TestSupport

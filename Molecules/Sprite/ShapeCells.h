// Point sets that the exploder and transporter shapes share: a draw d in [0, 1) either used
// directly or, with "Use Number", turned into the cell floor(d N) of N cells and spread over
// the shape. Maths goes through the host's table; counts below 1 act as 1.
#pragma once

#include "Atom/LayoutMath.h"
#include "orvane/vector.h"

namespace Common {

// floor(u x count), within 0 .. count - 1 (a hash of exactly 1 would name the cell past the last).
int numberedCell(const HostMath& math, double u, int count);
// index / (count - 1), or the index itself for a count of 1.
inline double spreadCell(double index, int count) { return count == 1 ? index : index / (double(count) - 1); }

// Fractions 0..1 of a numbered grid of count.x columns, count.y rows and count.z layers; odd
// rows are shifted by rowOffset of a column.
Orvane::Vector3<double> gridFractions(const HostMath& math, const Orvane::Vector3<double>& draws,
                                      const Orvane::Vector3<int>& count, double rowOffset);

// Where a point lies on an ellipse: its radius and its angle, both as fractions.
struct PolarFractions {
    double radius = 1.0;
    double turn = 0.0;
};
// Inside the ellipse, uniform over the area; numbered: rings from the centre to the rim and
// spokes, odd rings turned by ringOffset of a spoke.
PolarFractions diskFractions(const HostMath& math, double radiusDraw, double turnDraw, bool numbered, int rings,
                             int spokes, double ringOffset);
// On the ellipse; numbered: count evenly spaced angles from 0.
double ringTurn(const HostMath& math, double draw, bool numbered, int count);

// A direction on the unit sphere: the azimuth (radians) and the height cos(polar angle).
struct SphereDirection {
    double azimuth = 0.0;
    double height = 0.0;
};
// Uniform over the sphere's directions; numbered: meridians and polar bands from the pole.
SphereDirection sphereDirection(const HostMath& math, double azimuthDraw, double heightDraw, bool numbered,
                                int meridians, int bands);
// The radius fraction, uniform over the volume; numbered: shells from the centre to the surface.
double sphereShell(const HostMath& math, double draw, bool numbered, int shells);

// The share of an outline's length; numbered: an open outline takes both its ends, a closed
// one does not repeat its start.
double outlineFraction(const HostMath& math, double draw, bool numbered, int count, bool open);

}  // namespace Common

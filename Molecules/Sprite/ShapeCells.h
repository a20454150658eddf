// Snapping a random draw to the cells of "Use Number", the point sets built on it and facing
// out of a rectangle: the arithmetic the Exploder's, the Emitter's and the Transporter's shapes
// share. Maths goes through the host's table.
#pragma once

#include "Atom/LayoutMath.h"
#include "Camera/E.h"
#include "orvane/vector.h"

namespace Common {

// floor(u x count) through the host's maths, within 0 .. count - 1 (a count below 1 as 1): a
// hash of exactly 1, or a cube root rounded up to 1, would name the cell past the last.
int cellOf(const HostMath& math, double u, int count);

// A turn fraction times this is the angle in radians.
inline constexpr double kRadiansPerTurn = 6.283185307179586;

// The shapes hold their sizes halved.
inline double halved(double size) { return size * 0.5; }

// The 0-based slot a "Path", "Text Layer" or "Layer" popup value names.
inline int popupSlot(int popupValue) { return popupValue - 1; }

// index / (count - 1) along a span that includes both ends; a count of 1 (or less) leaves the
// index as it is.
inline double spread(double index, int count) { return count <= 1 ? index : index / (count - 1); }

// The way to the nearest edge of a rectangle at fractions (fx, fy) of it, in the frame's x-y
// plane; ties go to the x edges, the middle counts as the positive side.
Orvane::Vector3<double> nearestEdge(const HostMath& math, double fx, double fy, const E& frame);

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

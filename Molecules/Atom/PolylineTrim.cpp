/*
 * Trims a polyline of up to five points to the part that Length and Alignment select. The segment
 * lengths are summed into a total, and the two values become a distance to skip from the first
 * point and a distance to draw. The walk then passes over whole skipped segments, emits the start
 * point inside a segment, copies the inner vertices it crosses and ends with the end point.
 */
#include "Atom/PolylineTrim.h"

#include <cmath>

namespace LineAtom {

namespace {

// The double machine epsilon: a segment shorter than this keeps its raw difference as its
// direction.
constexpr double kEpsilon = 2.220446049250313e-16;

// Returns the unit vector from `from` to `to`, or the unnormalised difference when the two points
// nearly coincide.
Orvane::Vector2<double> directionOf(const Orvane::Vector2<double>& from, const Orvane::Vector2<double>& to) {
    const Orvane::Vector2<double> d = to - from;
    const double len = std::hypot(d.x, d.y);
    return len > kEpsilon ? Orvane::Vector2<double>(d.x / len, d.y / len) : d;
}

}  // namespace

bool trimPolyline(const PolylinePoints& p, int n, double length, double alignment, PolylinePoints& out, int& count) {
    // Clamped so that every index stays inside the five-entry arrays.
    if (n > kMaxPolylinePoints) n = kMaxPolylinePoints;
    count = 0;
    // len[i] is the length of the segment from point i to point i + 1.
    std::array<double, kMaxPolylinePoints> len{};
    double total = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        len[i] = std::hypot(p[i + 1].x - p[i].x, p[i + 1].y - p[i].y);
        total += len[i];
    }

    double skip = 0.0;
    double visible = 0.0;
    // The part runs off the start, so it starts at point 0 and shortens. For a total of 100,
    // Length 0.5 and Alignment -0.2, visible is 30. When visible falls below 0, nothing is drawn.
    if (alignment < 0) {
        visible = length * total + alignment * total;
        if (visible < 0) return false;
    } else if (alignment > 1) {
        const double skipped = (alignment - 1) * total;
        visible = length * total - skipped;
        if (visible < 0) return false;
        skip = skipped + total * (1 - length);
    } else {
        visible = length * total;
        skip = alignment * (total - visible);
    }

    bool emitting = false;
    for (int i = 0; i + 1 < n; ++i) {
        const bool last = i == n - 2;
        const Orvane::Vector2<double> d = directionOf(p[i], p[i + 1]);
        if (!emitting) {
            // Strictly greater, so a start that lands exactly on a vertex begins at the end of the
            // segment that ends there.
            if (skip > len[i]) {
                skip -= len[i];
                continue;
            }
            out[count] = p[i] + d * skip;
            const double rest = len[i] - skip;
            // The whole visible part fits in the rest of this segment, so two points are enough.
            if (visible <= rest) {
                out[count + 1] = p[i] + d * (skip + visible);
                count += 2;
                return true;
            }
            // On the last segment the part is cut at the final point.
            if (last) {
                out[count + 1] = p[i] + d * (skip + rest);
                count += 2;
                return true;
            }
            // Only the start point is counted so far; the inner vertices are emitted on the next
            // segments.
            ++count;
            visible -= rest;
            emitting = true;
        } else if (last) {
            out[count] = p[i];
            out[count + 1] = p[i] + d * visible;
            count += 2;
            return true;
        } else if (visible > len[i]) {
            out[count++] = p[i];
            visible -= len[i];
        } else if (visible >= 0) {
            out[count] = p[i];
            out[count + 1] = p[i] + d * visible;
            count += 2;
            return true;
        }
    }
    // Reached when the loop never runs, for example with fewer than two points; count stays 0.
    return true;
}

}  // namespace LineAtom

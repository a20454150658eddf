/*
 * Turns a stroke's dashes into stored discs and keeps two boxes of every sample: one in the
 * stroke's frame and one in the frame turned by the rotation. generatePoints lays out the dash
 * periods and samples each dash through the position callback. scalePoints may then scale the
 * samples and boxes about the box centre. finishPoints pads both boxes and rotates the turned box
 * back into the wipe box. One budget caps the dash periods and the samples together.
 */
#include "Drawer/StrokeSampling.h"

#include <algorithm>
#include <cmath>

#include "Refusals.h"

namespace Drawer {

namespace {

// Samples closer to nothing than this are not stored (they still widen the boxes).
constexpr double kMinRadius = 1e-6;
// An end this little past the end of the stroke is still sampled as one stretch.
constexpr double kEndSlack = 1.000001;

// This turns p by minus the rotation, the inverse of what finishPoints applies, so rotatedBounds
// is the box in the wipe's own frame.
Vector turned(Vector p, double cosA, double sinA) { return Vector(p.x * cosA + p.y * sinA, -p.x * sinA + p.y * cosA); }

PF_Err tooManySamples(const StrokeOwner& owner) {
    return Common::refuseWork(owner.effect, Common::Bound::StrokeSamples, kMaxStrokeSamples, owner.lengthSettings);
}

}  // namespace

void Bounds::add(Vector p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
}

void Bounds::grow(double pad) {
    minX -= pad;
    minY -= pad;
    maxX += pad;
    maxY += pad;
}

// A negative k mirrors the box: its corners are put back in order.
void Bounds::scaleAbout(double k) {
    // An empty box still holds its inverted extremes; scaling them would break the emptiness, so
    // it is left as it is.
    if (!(minX <= maxX && minY <= maxY)) return;
    const double cx = (minX + maxX) / 2;
    const double cy = (minY + maxY) / 2;
    const double x0 = (minX - cx) * k + cx;
    const double x1 = (maxX - cx) * k + cx;
    const double y0 = (minY - cy) * k + cy;
    const double y1 = (maxY - cy) * k + cy;
    // For k = -1 the range 0 to 4 maps to 4 to 0, so min and max are taken again.
    minX = std::min(x0, x1);
    maxX = std::max(x0, x1);
    minY = std::min(y0, y1);
    maxY = std::max(y0, y1);
}

Quad Bounds::corners() const { return {Vector(minX, minY), Vector(maxX, minY), Vector(maxX, maxY), Vector(minX, maxY)}; }

PF_Err generatePoints(const StrokeLayout& layout, double total, double stepUnit, const StrokePositionFunc& position,
                      const StrokeWorkFunc& work, Points& out) {
    out = Points();
    // With no stream or a constant one, the step grows with the width: scale 1 and width 40 give
    // 4, held in 1 to 10 and then divided by stepUnit. A varying scale keeps a step of 1 so its
    // changes are followed.
    const bool constant = !layout.scaleStream || layout.scaleStream->isConstant();
    const double step = (constant ? std::clamp(0.1 * *layout.scale * layout.width, 1.0, 10.0) : 1.0) / stepUnit;
    const double halfWidth = layout.width * 0.5;
    const double cosA = std::cos(layout.rotation);
    const double sinA = std::sin(layout.rotation);
    std::int64_t budget = kMaxStrokeSamples;

    // Fractions a to b of the stroke; not a number of samples (NaN input) counts as too many.
    const auto stretch = [&](double a, double b) -> PF_Err {
        // Each stretch takes at least two samples so both of its ends are drawn; for example,
        // total 100, stretch 0.2 to 0.5 and step 4 give ceil(7.5) = 8.
        const double count = std::max(std::ceil(total * (b - a) / step), 2.0);
        if (!(count <= static_cast<double>(budget))) return tooManySamples(layout.owner);
        const std::int64_t n = static_cast<std::int64_t>(count);
        budget -= n;
        for (std::int64_t i = 0; i < n; ++i) {
            // Since n is at least 2, the divisor is at least 1 and t lands exactly on a and b.
            const double t = a + (b - a) * static_cast<double>(i) / static_cast<double>(n - 1);
            Vector p;
            if (const PF_Err err = position(t, &p)) return err;
            out.bounds.add(p);
            out.rotatedBounds.add(turned(p, cosA, sinA));
            if (layout.scaleStream) {
                // The stream is updated before the radius is read, so each radius uses the profile
                // at its own t.
                if (const PF_Err err = layout.scaleStream->update(t * layout.scaleDuration + layout.scaleInPoint)) {
                    return err;
                }
            }
            const double radius = halfWidth * *layout.scale;
            // A dropped sample has already widened both boxes above, so the wipe box still covers
            // it.
            if (radius > kMinRadius) out.points.push_back({p, radius});
            if (const PF_Err err = work()) return err;
        }
        return PF_Err_NONE;
    };

    // A dash pushed past the end continues at the start, open strokes too.
    double phase = std::fmod(layout.offset, 1.0);
    // std::fmod keeps the sign of its input, so -0.25 becomes 0.75 here.
    if (phase < 0.0) phase += 1.0;
    const int periods = layout.segmentNumber;
    for (int k = 0; k < periods; ++k) {
        // Each period costs one unit of the same budget, so a huge segmentNumber is refused even
        // when its dashes are empty.
        if (--budget < 0) return tooManySamples(layout.owner);
        double start = static_cast<double>(k) / periods;
        if (start > layout.length) break;
        // With 4 periods and segmentLength 0.5, period 1 runs from 0.25 to 0.375, and the end is
        // then capped by length.
        const double e = (static_cast<double>(k + 1) / periods - start) * layout.segmentLength + start;
        double end = e < 0.0 ? 0.0 : std::min(layout.length, e);
        if (start == end) continue;
        start += phase;
        end += phase;
        PF_Err err = PF_Err_NONE;
        // After the phase shift a dash may pass 1. Within the slack it is sampled as it is; wholly
        // past 1 it is moved back one stroke; across 1 it is split. For example, 0.9 to 1.2
        // becomes 0.9 to 1 and 0 to 0.2.
        if (end <= kEndSlack) {
            err = stretch(start, end);
        } else if (start > 1.0) {
            err = stretch(start - 1.0, end - 1.0);
        } else {
            err = stretch(start, 1.0);
            if (!err) err = stretch(0.0, end - 1.0);
        }
        if (err) return err;
    }
    return PF_Err_NONE;
}

void scalePoints(Points& points, double k) {
    const Bounds& b = points.bounds;
    if (b.minX <= b.maxX && b.minY <= b.maxY) {
        const Vector centre((b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2);
        // Only the positions move; the radii are kept.
        for (PointWithValue<double>& p : points.points) p.point = (p.point - centre) * k + centre;
    }
    points.bounds.scaleAbout(k);
    points.rotatedBounds.scaleAbout(k);
}

void finishPoints(Points& points, double rotation, double pad) {
    points.bounds.grow(pad);
    points.rotatedBounds.grow(pad);
    const double cosA = std::cos(rotation);
    const double sinA = std::sin(rotation);
    const Quad corners = points.rotatedBounds.corners();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector& c = corners[i];
        // This rotates by plus the angle, undoing turned().
        points.wipeBox[i] = Vector(c.x * cosA - c.y * sinA, c.x * sinA + c.y * cosA);
    }
}

}  // namespace Drawer

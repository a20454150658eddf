// Poisson-disk sampling of an axis-aligned box, optionally held within a radius of
// its centre: PoissonDisk in the plane, PoissonDiskZ in space. Only the candidate
// around a point differs between the two (PoissonDisk.cpp, PoissonDiskZ.cpp).
#pragma once

#include <cmath>
#include <vector>

#include "Random/PoissonSampler.h"

namespace Common {

template <typename Point>
class PoissonBox : public PoissonSampler {
public:
    struct Settings {
        Settings(const Point& minimum, const Point& maximum, double radiusLimit_, double distance,
                 bool firstPointAtCentre_)
            : frame(minimum, maximum, distance), centre(minimum + frame.size * 0.5), radiusLimit(radiusLimit_),
              firstPointAtCentre(firstPointAtCentre_) {}

        // A negative (or NaN) limit is no limit.
        bool outsideRadiusLimit(const Point& p) const {
            return radiusLimit >= 0 && (p - centre).length() > radiusLimit;
        }

        GridFrame<Point> frame;
        Point centre;
        double radiusLimit;
        bool firstPointAtCentre;
    };
    using State = PoissonState<Point>;

    // A first-point search that draws this often without meeting the radius limit
    // (a limit of 0 practically never is) takes the centre, which always meets it.
    static constexpr long kFirstPointDraws = 1L << 20;
    static constexpr long kDrawsPerAbortPoll = 1L << 12;

    using PoissonSampler::PoissonSampler;

    // Appends to out (not cleared) as many points as fit at the distance; returns 0,
    // the host's abort code or PF_Err_OUT_OF_MEMORY, keeping the points found so far.
    // A negative distance acts as its magnitude; a non-finite box or distance gives
    // no points.
    PF_Err sample(const Point& minimum, const Point& maximum, double radiusLimit, double distance, int tries,
                  bool firstPointAtCentre, std::vector<Point>& out) {
        if (!isFinite(minimum) || !isFinite(maximum) || !std::isfinite(distance)) {
            return PF_Err_NONE;
        }
        reseed();
        return guardMemory([&]() -> PF_Err {
            const Settings settings(minimum, maximum, radiusLimit, std::fabs(distance), firstPointAtCentre);
            if (!settings.frame.finite()) {
                return PF_Err_NONE;
            }
            State state(settings.frame.counts, out);
            if (const PF_Err err = addFirstPoint(settings, state)) {
                return err;
            }
            return runRounds(state, tries, [&](const Point& p) { return addNextPoint(p, settings, state); });
        });
    }

    PF_Err addFirstPoint(const Settings& settings, State& state) {
        Point p = settings.centre;
        if (!settings.firstPointAtCentre) {
            if (const PF_Err err = searchFirstPoint(settings, p)) {
                return err;
            }
        }
        state.accept(settings.frame.cellOf(p), p);
        return PF_Err_NONE;
    }

    bool addNextPoint(const Point& p, const Settings& settings, State& state) {
        const Point q = generateRandomAround(p, settings);
        if (settings.outsideRadiusLimit(q)) {
            return false;
        }
        return state.acceptIfFree(settings.frame, q);
    }

    // A point between d and 2d away from p, in a uniformly drawn direction.
    Point generateRandomAround(const Point& p, const Settings& settings);

private:
    static bool isFinite(const Point& p) {
        for (auto axis : GridAxes<Point>::members) {
            if (!std::isfinite(p.*axis)) {
                return false;
            }
        }
        return true;
    }

    PF_Err searchFirstPoint(const Settings& settings, Point& p) {
        for (long draws = 1; draws <= kFirstPointDraws; ++draws) {
            p = settings.frame.minimum;
            for (auto axis : GridAxes<Point>::members) {
                p.*axis += uniform() * settings.frame.size.*axis;
            }
            if (!settings.outsideRadiusLimit(p)) {
                return PF_Err_NONE;
            }
            if (draws % kDrawsPerAbortPoll == 0) {
                if (const PF_Err err = pollAbort()) {
                    return err;
                }
            }
        }
        p = settings.centre;
        return PF_Err_NONE;
    }
};

template <>
Orvane::Vector2<double> PoissonBox<Orvane::Vector2<double>>::generateRandomAround(const Orvane::Vector2<double>& p,
                                                                                    const Settings& settings);
template <>
Orvane::Vector3<double> PoissonBox<Orvane::Vector3<double>>::generateRandomAround(const Orvane::Vector3<double>& p,
                                                                                    const Settings& settings);

}  // namespace Common

// The background grid of the Poisson-disk samplers. A cell's diagonal is the minimum
// distance, so a cell holds at most one accepted point and the distance test of a
// candidate looks only at the cells within two of its own.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "orvane/vector.h"

namespace Common {

// Cells along x, y and z (1 along z in the plane).
using GridIndex = std::array<std::uint64_t, 3>;

// Per-dimension facts: the axes of a point, the ratio of minimum distance to cell
// side (the square root of the dimension) and the most cells along one axis.
template <typename Point>
struct GridAxes;

template <>
struct GridAxes<Orvane::Vector2<double>> {
    using Point = Orvane::Vector2<double>;
    static constexpr std::array<double Point::*, 2> members{&Point::x, &Point::y};
    static constexpr double cellRoot = 1.4142135623730951;
    static constexpr double maxCells = 5000;
};

template <>
struct GridAxes<Orvane::Vector3<double>> {
    using Point = Orvane::Vector3<double>;
    static constexpr std::array<double Point::*, 3> members{&Point::x, &Point::y, &Point::z};
    static constexpr double cellRoot = 1.7320508075688772;
    static constexpr double maxCells = 300;
};

// The box sampled, the minimum distance and the grid laid over the box.
template <typename Point>
struct GridFrame {
    using Axes = GridAxes<Point>;

    GridFrame(const Point& minimum_, const Point& maximum_, double distance_)
        : minimum(minimum_), maximum(maximum_), size(maximum_ - minimum_), distance(distance_),
          distance2(distance_ * distance_), cellSize(distance_ / Axes::cellRoot) {
        // The cap bounds the grid's memory; it raises the minimum distance of large boxes.
        bool tooManyCells = false;
        for (auto axis : Axes::members) {
            tooManyCells = tooManyCells || std::ceil(size.*axis / cellSize) > Axes::maxCells;
        }
        if (tooManyCells) {
            cellSize = size.*Axes::members[0] / Axes::maxCells;
            for (auto axis : Axes::members) {
                cellSize = std::max(cellSize, size.*axis / Axes::maxCells);
            }
            distance = Axes::cellRoot * cellSize;
            distance2 = distance * distance;
        }
        for (std::size_t k = 0; k < Axes::members.size(); ++k) {
            counts[k] = cellsAlong(size.*Axes::members[k]);
        }
    }

    // False when the box is too large for doubles (its size overflowed).
    bool finite() const {
        for (auto axis : Axes::members) {
            if (!std::isfinite(size.*axis)) {
                return false;
            }
        }
        return true;
    }

    // minimum <= p < maximum on every axis.
    bool contains(const Point& p) const {
        for (auto axis : Axes::members) {
            if (!(p.*axis >= minimum.*axis && p.*axis < maximum.*axis)) {
                return false;
            }
        }
        return true;
    }

    // The cell by truncation, held inside the grid: a point on the far edge (a draw
    // of exactly 1) would otherwise fall one past the last cell.
    GridIndex cellOf(const Point& p) const {
        GridIndex cell{0, 0, 0};
        for (std::size_t k = 0; k < Axes::members.size(); ++k) {
            const auto axis = Axes::members[k];
            const double c = (p.*axis - minimum.*axis) / cellSize;
            if (c > 0 && counts[k] > 0) {
                cell[k] = c < static_cast<double>(counts[k]) ? static_cast<std::uint64_t>(c) : counts[k] - 1;
            }
        }
        return cell;
    }

    Point minimum, maximum, size;
    double distance;
    double distance2;
    double cellSize;
    GridIndex counts{0, 0, 1};

private:
    // An axis of no (or negative) size has no cells.
    std::uint64_t cellsAlong(double length) const {
        const double c = std::ceil(length / cellSize);
        return c > 0 ? static_cast<std::uint64_t>(c) : 0;
    }
};

template <typename Point>
class PoissonGrid {
public:
    struct Cell {
        Point point;
        bool filled = false;
    };

    // All cells empty. Throws std::bad_alloc when the memory is not there.
    explicit PoissonGrid(const GridIndex& counts) : counts_(counts), cells_(counts[0] * counts[1] * counts[2]) {}

    // No stored point in the cells within two of cell lies closer to p than the
    // distance whose square is distance2 (a point exactly at the distance is allowed).
    bool isFarFromAll(const GridIndex& cell, const Point& p, double distance2) const {
        const GridIndex first = {below(cell[0]), below(cell[1]), below(cell[2])};
        const GridIndex end = {above(cell[0], counts_[0]), above(cell[1], counts_[1]), above(cell[2], counts_[2])};
        for (std::uint64_t l = first[2]; l < end[2]; ++l) {
            for (std::uint64_t j = first[1]; j < end[1]; ++j) {
                for (std::uint64_t i = first[0]; i < end[0]; ++i) {
                    const Cell& c = cells_[index({i, j, l})];
                    if (!c.filled) {
                        continue;
                    }
                    const Point d = c.point - p;
                    if (d.dot(d) < distance2) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    // Replaces what the cell held; a grid without cells stores nothing.
    void store(const GridIndex& cell, const Point& p) {
        if (!cells_.empty()) {
            cells_[index(cell)] = Cell{p, true};
        }
    }

private:
    static std::uint64_t below(std::uint64_t i) { return i >= 2 ? i - 2 : 0; }
    static std::uint64_t above(std::uint64_t i, std::uint64_t count) { return std::min(i + 3, count); }
    std::size_t index(const GridIndex& cell) const {
        return static_cast<std::size_t>(cell[0] + (cell[1] + cell[2] * counts_[1]) * counts_[0]);
    }

    GridIndex counts_;
    std::vector<Cell> cells_;
};

}  // namespace Common

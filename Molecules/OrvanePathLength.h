// Positions along paths measured piecewise (segments of a mask, outlines of a text,
// masks of a layer): tables of cumulative lengths, entry i = length of pieces 0..i.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "host_types.h"

namespace Common {

// The frequency the host prepares a path's segment lengths at.
inline constexpr A_long kLengthFrequency = 100;

struct PiecePosition {
    int piece;     // index of the piece
    double local;  // length from the piece's start
};

// The first piece whose cumulative length is not below s (the last one when s lies
// beyond the table, which rounding can cause), and s minus the length before it.
// The table must not be empty.
inline PiecePosition locatePiece(const std::vector<double>& cumulative, double s) {
    const auto found = std::lower_bound(cumulative.begin(), cumulative.end(), s);
    const int piece = std::min(static_cast<int>(found - cumulative.begin()), static_cast<int>(cumulative.size()) - 1);
    return {piece, piece == 0 ? s : s - cumulative[static_cast<std::size_t>(piece) - 1]};
}

// Entry i minus entry i - 1 (entry 0 for i = 0).
inline double pieceLength(const std::vector<double>& cumulative, int i) {
    const auto at = static_cast<std::size_t>(i);
    return i == 0 ? cumulative[0] : cumulative[at] - cumulative[at - 1];
}

// The last entry, 0 for an empty table.
inline double totalLength(const std::vector<double>& cumulative) {
    return cumulative.empty() ? 0.0 : cumulative.back();
}

// s modulo period, plus period when negative. A period that is not positive, or a
// result that is not a number (infinite s), gives 0: never a division by zero.
inline double wrapLength(double s, double period) {
    if (!(period > 0.0)) return 0.0;
    double wrapped = std::fmod(s, period);
    if (wrapped < 0.0) wrapped += period;
    return std::isnan(wrapped) ? 0.0 : wrapped;
}

// s clamped to [0, total]; NaN gives 0.
inline double clampLength(double s, double total) {
    return std::isnan(s) ? 0.0 : std::clamp(s, 0.0, std::max(total, 0.0));
}

}  // namespace Common

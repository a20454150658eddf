// Seeded, smooth 4-D gradient noise over a stretched simplex honeycomb (OpenSimplex). One
// object holds its permutation only; eval writes nothing, so any number of threads may
// share one object. No host call is made.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace OSN {

// Only the 4-D specialisation below is defined.
template <int Dimension>
class Noise;

template <>
class Noise<4> {
public:
    // Builds perm from the seed with a 64-bit linear congruential step. Three steps are discarded
    // first. Then one step per slot, from 255 down, picks one of the i + 1 values left in
    // source[0..i] and moves source[i] into the picked place. perm therefore ends as a permutation
    // of 0..255, and equal seeds give equal tables.
    explicit Noise(std::int64_t seed) {
        constexpr std::uint64_t kA = 6364136223846793005ull, kC = 1442695040888963407ull;
        std::array<int, 256> source{};
        for (int i = 0; i < 256; ++i) source[i] = i;
        std::uint64_t state = std::uint64_t(seed);  // wraps modulo 2^64
        for (int k = 0; k < 3; ++k) state = state * kA + kC;
        for (int i = 255; i >= 0; --i) {
            state = state * kA + kC;
            // The remainder takes the dividend's sign, then is brought into 0..i.
            std::int64_t r = std::int64_t(state + 31) % (i + 1);
            if (r < 0) r += i + 1;
            perm[i] = source[r];
            source[r] = source[i];
        }
    }

    template <typename T>
    T eval(T x, T y, T z, T w) const;

    std::array<std::int32_t, 256> perm{};

private:
    using Offset = std::array<int, 4>;
    static constexpr double kStretch = -0.13819660112501053;  // (1 / sqrt(5) - 1) / 4
    static constexpr double kSquish = 0.30901699437494745;    // (sqrt(5) - 1) / 4
    static constexpr double kNorm = 0.03333333333333333;
    // Beyond this a cell origin no longer fits the integers the lattice uses.
    static constexpr double kLargest = 4.0e18;

    static constexpr int kAllAxes = 15;

    struct Candidate {
        int axes;  // bit 0 x, 1 y, 2 z, 3 w
        double score;
    };

    // Each set bit puts a 1 on its axis, so vertexOf(6) is {0, 1, 1, 0}.
    static Offset vertexOf(int axes) { return {axes & 1, (axes >> 1) & 1, (axes >> 2) & 1, (axes >> 3) & 1}; }
    static Offset unit(int axis, int length = 1) {
        Offset o{0, 0, 0, 0};
        o[axis] = length;
        return o;
    }
    static Offset plus(Offset a, const Offset& b, int sign = 1) {
        for (int k = 0; k < 4; ++k) a[k] += sign * b[k];
        return a;
    }
    static int bitCount(int axes) { return (axes & 1) + ((axes >> 1) & 1) + ((axes >> 2) & 1) + ((axes >> 3) & 1); }
    static int onlyAxis(int axes) {
        for (int k = 0; k < 4; ++k) {
            if (axes & (1 << k)) return k;
        }
        // An empty mask gives axis 0; every caller passes a mask with exactly one bit set.
        return 0;
    }

    // Regions A and C keep the two largest scores, B and D the two smallest.
    static void offerHigh(Candidate& a, Candidate& b, const Candidate& p) {
        // a and b hold the kept pair. p replaces whichever of them has the lower score, and only
        // when p scores strictly higher; on a tie between a and b, b is the one replaced.
        if (a.score >= b.score && p.score > b.score) {
            b = p;
        } else if (a.score < b.score && p.score > a.score) {
            a = p;
        }
    }
    static void offerLow(Candidate& a, Candidate& b, const Candidate& p) {
        if (a.score <= b.score && p.score < b.score) {
            b = p;
        } else if (a.score > b.score && p.score < a.score) {
            a = p;
        }
    }

    // One evaluation: the cell and the sum of the vertex contributions so far.
    struct Cell {
        const Noise& noise;
        std::int64_t origin[4];
        double d0[4];
        double sum = 0.0;

        void add(const Offset& v) {
            const int total = v[0] + v[1] + v[2] + v[3];
            double d[4], a = 2.0;
            for (int k = 0; k < 4; ++k) {
                // d is the point's offset from origin + v once v is unsquished by kSquish times
                // its coordinate sum. The weight 2 − |d|² reaches zero at radius √2, so farther
                // vertices add nothing; a kept vertex adds a⁴ times the dot of d with its
                // gradient.
                d[k] = d0[k] - v[k] - kSquish * total;
                a -= d[k] * d[k];
            }
            if (!(a > 0.0)) return;
            const std::int32_t* g = &gradients[noise.gradientIndex(origin, v)];
            const double a2 = a * a;
            sum += a2 * a2 * (g[0] * d[0] + g[1] * d[1] + g[2] * d[2] + g[3] * d[3]);
        }
    };

    int gradientIndex(const std::int64_t (&origin)[4], const Offset& v) const {
        // 32-bit additions, low eight bits kept as two's complement.
        std::uint32_t index = 0;
        for (int k = 0; k < 4; ++k) {
            // Because of the & 255, only the low eight bits of each coordinate affect the index,
            // so the gradient pattern repeats every 256 cells along each axis. Each step feeds the
            // previous perm value into the next axis's lookup.
            const std::uint32_t lattice = std::uint32_t(std::uint64_t(origin[k])) + std::uint32_t(v[k]);
            index = std::uint32_t(perm[(index + lattice) & 255u]);
        }
        // Clearing the two low bits gives 0, 4, …, 252: the start of one of the 64 four-entry
        // gradients.
        return int(index & 0xFCu);
    }

    static void regionA(Cell& cell, const double (&ins)[4], double inSum);
    static void regionB(Cell& cell, const double (&ins)[4], double inSum);
    static void regionC(Cell& cell, const double (&ins)[4], double inSum);
    static void regionD(Cell& cell, const double (&ins)[4], double inSum);

    static const std::array<std::int32_t, 256> gradients;
};

// Sign pattern s (bit k: component k negative) and p: magnitude 3 in component p, 1 elsewhere.
inline const std::array<std::int32_t, 256> Noise<4>::gradients = [] {
    // Example: s = 5 and p = 1 give (−1, 3, −1, 1) at entries 84..87.
    std::array<std::int32_t, 256> g{};
    for (int s = 0; s < 16; ++s) {
        for (int p = 0; p < 4; ++p) {
            for (int c = 0; c < 4; ++c) g[16 * s + 4 * p + c] = (c == p ? 3 : 1) * ((s >> c) & 1 ? -1 : 1);
        }
    }
    return g;
}();

inline void Noise<4>::regionA(Cell& cell, const double (&ins)[4], double inSum) {
    // Region A holds points near the cell origin. The origin and the four unit vertices are always
    // added, then three more are chosen from the two largest ins coordinates.
    cell.add({0, 0, 0, 0});
    for (int k = 0; k < 4; ++k) cell.add(unit(k));
    Candidate a{1, ins[0]}, b{2, ins[1]};
    for (int k = 2; k < 4; ++k) offerHigh(a, b, {1 << k, ins[k]});
    const double u = 1.0 - inSum;
    // u is the origin's own score. If it beats either kept axis, the larger axis c adds c −
    // unit(k) for each other axis; for example, c = x adds (1,−1,0,0), (1,0,−1,0) and (1,0,0,−1).
    // Otherwise the two axes form a pair such as xy, which adds (1,1,0,0), (1,1,−1,0) and
    // (1,1,0,−1).
    if (u > a.score || u > b.score) {
        const int c = b.score > a.score ? b.axes : a.axes;
        for (int k = 0; k < 4; ++k) {
            if (!(c & (1 << k))) cell.add(plus(vertexOf(c), unit(k), -1));
        }
    } else {
        const int c = a.axes | b.axes;
        cell.add(vertexOf(c));
        for (int k = 0; k < 4; ++k) {
            if (!(c & (1 << k))) cell.add(plus(vertexOf(c), unit(k), -1));
        }
    }
}

inline void Noise<4>::regionB(Cell& cell, const double (&ins)[4], double inSum) {
    // Region B mirrors A: each vertex is (1,1,1,1) minus one that A would add, and scores are
    // compared from below. For example, the triple missing x adds (0,2,1,1), (0,1,2,1) and
    // (0,1,1,2).
    for (int k = 0; k < 4; ++k) cell.add(vertexOf(kAllAxes & ~(1 << k)));
    cell.add({1, 1, 1, 1});
    Candidate a{kAllAxes & ~1, ins[0]}, b{kAllAxes & ~2, ins[1]};
    for (int k = 2; k < 4; ++k) offerLow(a, b, {kAllAxes & ~(1 << k), ins[k]});
    const double u = 4.0 - inSum;
    if (u < a.score || u < b.score) {
        const int c = b.score < a.score ? b.axes : a.axes;
        for (int k = 0; k < 4; ++k) {
            if (c & (1 << k)) cell.add(plus(vertexOf(c), unit(k)));
        }
    } else {
        const int c = a.axes & b.axes;
        cell.add(vertexOf(c));
        for (int k = 0; k < 4; ++k) {
            if (c & (1 << k)) cell.add(plus(vertexOf(c), unit(k)));
        }
    }
}

inline void Noise<4>::regionC(Cell& cell, const double (&ins)[4], double inSum) {
    constexpr int kPairs[] = {3, 5, 9, 6, 10, 12};  // xy, xz, xw, yz, yw, zw
    // Region C always adds the four unit vertices and the six pair vertices, then more from the
    // two best candidates. Pairs are scored by their coordinate sum, and single axes by 2 − inSum
    // + ins[k].
    for (int k = 0; k < 4; ++k) cell.add(unit(k));
    for (int pair : kPairs) cell.add(vertexOf(pair));
    const double x = ins[0], y = ins[1], z = ins[2], w = ins[3];
    Candidate a = x + y > z + w ? Candidate{3, x + y} : Candidate{12, z + w};
    Candidate b = x + z > y + w ? Candidate{5, x + z} : Candidate{10, y + w};
    offerHigh(a, b, x + w > y + z ? Candidate{9, x + w} : Candidate{6, y + z});
    for (int k = 0; k < 4; ++k) offerHigh(a, b, {1 << k, 2.0 - inSum + ins[k]});
    const bool aPair = bitCount(a.axes) == 2, bPair = bitCount(b.axes) == 2;
    // The pair candidates come from the complementary groups xy/zw, xz/yw and xw/yz, so any two
    // kept pairs share exactly one axis. With xy and xz, c1 = xyz adds (1,1,1,0) and (1,1,1,−1),
    // and the shared x adds (2,0,0,0).
    if (aPair && bPair) {
        const int c1 = a.axes | b.axes, c2 = a.axes & b.axes;
        cell.add(vertexOf(c1));
        cell.add(plus(vertexOf(c1), unit(onlyAxis(kAllAxes & ~c1)), -1));
        cell.add(unit(onlyAxis(c2), 2));
    } else if (!aPair && !bPair) {
        const int c = a.axes | b.axes;
        cell.add({0, 0, 0, 0});
        for (int k = 0; k < 4; ++k) {
            if (!(c & (1 << k))) cell.add(plus(vertexOf(c), unit(k), -1));
        }
    } else {
        const int c1 = aPair ? a.axes : b.axes, c2 = aPair ? b.axes : a.axes;
        for (int k = 0; k < 4; ++k) {
            if (!(c1 & (1 << k))) cell.add(plus(vertexOf(c1), unit(k), -1));
        }
        cell.add(unit(onlyAxis(c2), 2));
    }
}

inline void Noise<4>::regionD(Cell& cell, const double (&ins)[4], double inSum) {
    constexpr int kPairs[] = {3, 5, 9, 6, 10, 12};
    const Offset ones{1, 1, 1, 1};
    // Region D mirrors C: each vertex is (1,1,1,1) minus one that C would add. That is why a pair
    // candidate such as 12 is scored by x + y, the sum its mirror uses in C.
    for (int k = 0; k < 4; ++k) cell.add(vertexOf(kAllAxes & ~(1 << k)));
    for (int pair : kPairs) cell.add(vertexOf(pair));
    const double x = ins[0], y = ins[1], z = ins[2], w = ins[3];
    Candidate a = x + y < z + w ? Candidate{12, x + y} : Candidate{3, z + w};
    Candidate b = x + z < y + w ? Candidate{10, x + z} : Candidate{5, y + w};
    offerLow(a, b, x + w < y + z ? Candidate{6, x + w} : Candidate{9, y + z});
    for (int k = 0; k < 4; ++k) offerLow(a, b, {kAllAxes & ~(1 << k), 3.0 - inSum + ins[k]});
    const bool aPair = bitCount(a.axes) == 2, bPair = bitCount(b.axes) == 2;
    if (aPair && bPair) {
        // Example: pairs 12 and 10 share w and both miss x, which adds (0,0,0,1), (0,0,0,2) and
        // (−1,1,1,1).
        const int c1 = onlyAxis(a.axes & b.axes), m = onlyAxis(kAllAxes & ~(a.axes | b.axes));
        cell.add(unit(c1));
        cell.add(unit(c1, 2));
        cell.add(plus(ones, unit(m, 2), -1));
    } else if (!aPair && !bPair) {
        const int c = a.axes & b.axes;
        cell.add(ones);
        for (int k = 0; k < 4; ++k) {
            if (c & (1 << k)) cell.add(plus(vertexOf(c), unit(k)));
        }
    } else {
        const int c1 = aPair ? a.axes : b.axes, triple = aPair ? b.axes : a.axes;
        for (int k = 0; k < 4; ++k) {
            if (c1 & (1 << k)) cell.add(plus(vertexOf(c1), unit(k)));
        }
        cell.add(plus(ones, unit(onlyAxis(kAllAxes & ~triple), 2), -1));
    }
}

template <typename T>
T Noise<4>::eval(T x, T y, T z, T w) const {
    const double p[4] = {double(x), double(y), double(z), double(w)};
    // The stretch skews the input onto the cubic lattice. The floor of each stretched coordinate
    // is the cell origin, and the fractions in ins place the point inside that cell.
    const double s = (p[0] + p[1] + p[2] + p[3]) * kStretch;
    Cell cell{*this, {}, {}};
    double ins[4];
    std::int64_t originSum = 0;
    for (int k = 0; k < 4; ++k) {
        const double stretched = p[k] + s;
        // Not finite or too large for the lattice: no noise.
        if (!(std::fabs(stretched) < kLargest)) return T(0);
        const std::int64_t t = std::int64_t(stretched);
        // Truncation rounds towards zero, so negatives step down one: −0.5 gives origin −1 and ins
        // 0.5.
        cell.origin[k] = stretched < 0.0 ? t - 1 : t;
        ins[k] = stretched - double(cell.origin[k]);
        originSum += cell.origin[k];
    }
    const double q = double(originSum) * kSquish;
    // q unstretches the origin sum with kSquish, so d0 is the input point's offset from the origin
    // vertex in input space.
    for (int k = 0; k < 4; ++k) cell.d0[k] = p[k] - (double(cell.origin[k]) + q);
    const double inSum = ins[0] + ins[1] + ins[2] + ins[3];
    // The fraction sum picks the region: up to 1 is A, at least 3 is B, above 1 up to 2 is C, and
    // between 2 and 3 is D.
    if (inSum <= 1.0) {
        regionA(cell, ins, inSum);
    } else if (inSum >= 3.0) {
        regionB(cell, ins, inSum);
    } else if (inSum <= 2.0) {
        regionC(cell, ins, inSum);
    } else {
        regionD(cell, ins, inSum);
    }
    return T(cell.sum * kNorm);
}

}  // namespace OSN

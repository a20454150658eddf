// Seeded in-place shuffle: position k is swapped with a drawn position, for k = 0..n−1 in turn.
#pragma once

#include <utility>

#include "orvane/xorshift.h"

namespace Orvane {

// Steps k = first..last−1 of the shuffle of n entries, so that a long shuffle can be done in parts with the same
// result: the drawn index trunc(u·n) reaches n for the single draw u = 1; it is kept inside the array as n − 1.
template <typename T, typename Random>
void shuffleSteps(T* data, int n, int first, int last, Random& random) {
    for (int k = first; k < last; ++k) {
        const double u = random.next() / static_cast<double>(Random::maximum);
        int j = static_cast<int>(u * n);
        if (j >= n) {
            j = n - 1;
        }
        std::swap(data[k], data[j]);
    }
}

// Arrays shorter than 2 are left alone and draw nothing.
template <typename T, typename Random>
void shuffle(T* data, int n, Random& random) {
    if (n < 2) {
        return;
    }
    shuffleSteps(data, n, 0, n, random);
}

}  // namespace Orvane

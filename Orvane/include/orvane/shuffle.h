// Seeded in-place shuffle: position k is swapped with a drawn position, for k = 0..n−1 in turn.
#pragma once

#include <utility>

#include "orvane/xorshift.h"

namespace Orvane {

// Arrays shorter than 2 are left alone and draw nothing. The drawn index trunc(u·n) reaches n for
// the single draw u = 1; it is kept inside the array as n − 1.
template <typename T, typename Random>
void shuffle(T* data, int n, Random& random) {
    if (n < 2) {
        return;
    }
    for (int k = 0; k < n; ++k) {
        const double u = random.next() / static_cast<double>(Random::maximum);
        int j = static_cast<int>(u * n);
        if (j >= n) {
            j = n - 1;
        }
        std::swap(data[k], data[j]);
    }
}

}  // namespace Orvane

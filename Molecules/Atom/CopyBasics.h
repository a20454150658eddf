// The parameters every layout but the sampled and path ones binds first, in this order:
// "Delay(sec)", "Repeater Center", "Number X", "Delay X(sec)".
#pragma once

#include <algorithm>

#include "Atom/RepeaterLayout.h"
#include "Atom/RepeaterParams.h"
#include "orvane/vector.h"

namespace Common {

// The valid maximum of "Number X" and "Number Y": a larger stored value draws this many.
constexpr int kMaxCopies = 10000000;

inline int copyCount(int number) { return std::min(number, kMaxCopies); }

struct CopyBasics {
    Orvane::Vector2<double> center;  // layer pixels
    double delay = 0.0;              // seconds per main order position
    int numberX = 0;
    double delayX = 0.0;  // seconds per X order position

    int bindBasics(int base, LayoutBinder& add) {
        int err = add(base + RepeaterGroup::kDelay, delay, {});
        if (err == 0) err = add(base + RepeaterGroup::kCenter, center, {});
        if (err == 0) err = add(base + RepeaterGroup::kNumberX, numberX, {});
        if (err == 0) err = add(base + RepeaterGroup::kDelayX, delayX, {});
        return err;
    }
};

// A one-row layout's row: identity 0, no Y order.
inline LayoutRow singleRow(int r) { return LayoutRow{r, 0, 0, 1.0}; }

// A one-row copy whose order lookups, colour index and identity come from the layout.
inline LayoutCopy rowCopy(int slot, std::int64_t identity, int lookup, double divisor, int count) {
    LayoutCopy c;
    c.slot = slot;
    c.identity = identity;
    c.lookupMain = lookup;
    c.lookupX = lookup;
    c.divisorMain = divisor;
    c.divisorX = divisor;
    c.colorIndex = lookup;
    c.colorCount = count;
    return c;
}

// A two-axis copy: the main order runs row by row over nx x ny copies (fractions o / total),
// the X order along the row (ox / nx); the colour follows the main lookup.
inline LayoutCopy twoAxisCopy(int slot, std::int64_t identity, int lookupX, int lookupY, int nx, std::int64_t total) {
    const int lookupMain = static_cast<int>(lookupX + std::int64_t(lookupY) * nx);
    LayoutCopy c = rowCopy(slot, identity, lookupMain, double(total), static_cast<int>(total));
    c.lookupX = lookupX;
    c.divisorX = nx;
    return c;
}

}  // namespace Common

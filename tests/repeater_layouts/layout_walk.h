// Runs a layout's per-draw answers without a repeater: prepare at a time, then every row and
// copy in slot order with the copy's place, turn and order bookkeeping, so tests compare the
// layout's own numbers with the expected table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Atom/RepeaterLayout.h"

namespace LayoutTest {

struct Slot {
    int row = 0;
    int column = 0;
    std::int64_t rowIdentity = 0;
    int lookupY = 0;
    Common::LayoutCopy copy;
    Orvane::Vector2<double> position;  // with no scatter or transition offset
    double rotation = 0.0;             // with no scatter or transition rotation
};

struct Walk {
    int err = 0;
    Common::LayoutCounts counts;
    std::vector<Slot> slots;
};

inline Common::StaticParameters staticParameters(double dsX = 1.0, double dsY = 1.0) {
    Common::StaticParameters sp;
    sp.downsample = {dsX, dsY};
    sp.layerCentre = {320.0, 240.0};
    sp.downsampledCentre = {320.0 * dsX, 240.0 * dsY};
    return sp;
}

inline Walk walk(Common::RepeaterLayout& layout, const Common::StaticParameters& sp, double t = 0.0) {
    Walk w;
    w.err = layout.prepare(t, sp, w.counts);
    if (w.err != 0) return w;
    for (int r = 0; r < w.counts.rows; ++r) {
        const Common::LayoutRow row = layout.row(r);
        for (int k = 0; k < w.counts.columns; ++k) {
            const Common::LayoutCopy copy = layout.copy(row, k);
            w.slots.push_back({r, k, row.identity, row.lookupY, copy, layout.position(row, copy, {0.0, 0.0}),
                               layout.copyRotation(row, copy, 0.0)});
        }
    }
    return w;
}

// The layout's offset from the "Repeater Center" (output pixels at downsample 1).
inline void expectNear(const Orvane::Vector2<double>& got, const Orvane::Vector2<double>& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

}  // namespace LayoutTest

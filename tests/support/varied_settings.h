// The settings a drawer threading test varies over its shapes, from each shape's index n: draw mode, stroke,
// colours, blend, wipe and flips, so that every leaf and every band path is taken.
#pragma once

#include "orvane/color.h"

namespace TestSupport {

template <typename P>
void varySettings(P& p, int n, int threadCount) {
    p.threadCount = threadCount;
    p.drawMode = 1 + n % 3;
    p.strokeWidth = 0.7 + 0.9 * (n % 4);
    p.opacity = 0.85;
    p.fillColor = Orvane::Color<float>(1, 0.9f, 0.3f, 0.1f);
    p.strokeColor = Orvane::Color<float>(1, 0.1f, 0.4f, 0.9f);
    p.blendIndex = n % 17;
    p.wipe.type = n % 4;
    p.wipe.completion = p.wipe.type ? 0.4 : 0.0;
    p.wipe.divisionNumber = 1 + n % 3;
    p.wipe.delay = 0.3;
    p.wipe.direction = 25.0 * n;
    p.rotation = 0.2 * n;
    p.flipX = n % 5 == 0;
}

}  // namespace TestSupport

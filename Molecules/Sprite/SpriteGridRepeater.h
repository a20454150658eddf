// The Grid layout: a lattice of Number X x Number Y x Number Z points spanning Width x Height x
// Depth in the axis frame, walked layer by layer (Z), row by row (Y), column by column (X).
// "Even Row Offset" shifts every second row along X by that fraction of a column step. Each
// axis has its own order, transition group and delay besides the main ones.
#pragma once

#include "Sprite/SpriteLayoutRepeater.h"

namespace Common {

class SpriteGridRepeater : public SpriteLayoutRepeater {
public:
    using SpriteLayoutRepeater::SpriteLayoutRepeater;

protected:
    int initRepeater() override;
    // In 64 bits: the product of three counts may not fit an int.
    std::int64_t instanceCount() const override;
    // The main order's over the lattice and each axis order's over its count.
    unsigned long long orderTableEntries() const override;
    // A lattice of more than INT_MAX points is refused with PF_Err_OUT_OF_MEMORY, unwalked.
    int walkInstances(Walk& walk) override;

    // Count, size and alignment (a fraction) of one axis.
    struct Axis {
        int count = 0;
        double size = 0.0;
        double alignment = 0.0;

        double step() const { return count > 1 ? size / (count - 1) : 0.0; }
        double shift() const { return count > 1 ? (count - 1) * alignment : 0.0; }
    };

    Axis x_, y_, z_;
    double evenRowOffset_ = 0.0;  // fraction of a column step
};

}  // namespace Common

// Repeater Type "Grid" (and the separator before it): "Number X" x "Number Y" copies on a grid
// of "Width" x "Height" around the "Repeater Center", turned by "Rotation". Each axis aligns and
// slides as the line layout does; rows whose identity is odd move by "Even Row Offset" along
// the columns (the second row of an unshifted grid). Two axes: rows take the Y order.
#pragma once

#include <cstdint>

#include "Atom/CopyBasics.h"
#include "Atom/LayoutMath.h"
#include "Atom/RepeaterLayout.h"

namespace Common {

class GridLayout final : public RepeaterLayout, public CopyBasics {
public:
    explicit GridLayout(const PF_InData* inData) : math_(inData) {}

    int bind(int base, LayoutBinder& add) override;
    int prepare(double t, const StaticParameters& sp, LayoutCounts& counts) override;
    LayoutRow row(int r) const override;
    LayoutCopy copy(const LayoutRow& row, int k) const override;
    double childTime(double t, const OrderPositions& order, double scatterTime) const override;
    double copyRotation(const LayoutRow& row, const LayoutCopy& copy, double scatterRotation) const override;
    Orvane::Vector2<double> position(const LayoutRow& row, const LayoutCopy& copy,
                                     const Orvane::Vector2<double>& offset) const override;

    double width = 0.0;       // layer pixels
    double alignmentX = 0.0;  // fraction
    double offsetX = 0.0;     // fraction of the column count
    int numberY = 0;
    double delayY = 0.0;  // seconds per Y order position
    double height = 0.0;  // layer pixels
    double alignmentY = 0.0;
    double evenRowOffset = 0.0;  // fraction of a column spacing
    double offsetY = 0.0;        // fraction of the row count
    double rotation = 0.0;       // radians
    bool autoRotate = false;

private:
    // One axis of the grid, as the line layout has it.
    struct Axis {
        int count = 0;
        double spacing = 0.0;    // output pixels
        double alignment = 0.0;  // slots before the centre
        Slide slide;
        int drawn = 0;
    };
    Axis axis(int number, double size, double alignment, double offset, double downsample) const;

    HostMath math_;
    Axis x_, y_;
    std::int64_t total_ = 0;
    Turn turn_;  // u: along a row, v: across the rows
    Orvane::Vector2<double> downsample_;
};

}  // namespace Common

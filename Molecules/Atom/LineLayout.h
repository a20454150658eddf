// Repeater Type "Line" (and the separator before it): "Number X" copies spread evenly over a
// segment of "Width" through the "Repeater Center", turned by "Rotation", with "Alignment X"
// placing the centre on the segment. "Offset X" slides the copies along the segment with wrap
// around: the fraction of the slide moves them between their slots (one copy fewer is drawn
// then), the whole part re-labels them, so a copy keeps its identity, scatter and delay while
// it flows along.
#pragma once

#include <cstdint>

#include "Atom/CopyBasics.h"
#include "Atom/LayoutMath.h"
#include "Atom/RepeaterLayout.h"

namespace Common {

class LineLayout final : public RepeaterLayout, public CopyBasics {
public:
    explicit LineLayout(const PF_InData* inData) : math_(inData) {}

    int bind(int base, LayoutBinder& add) override;
    int prepare(double t, const StaticParameters& sp, LayoutCounts& counts) override;
    LayoutRow row(int r) const override { return singleRow(r); }
    LayoutCopy copy(const LayoutRow& row, int k) const override;
    double childTime(double t, const OrderPositions& order, double scatterTime) const override;
    double copyRotation(const LayoutRow& row, const LayoutCopy& copy, double scatterRotation) const override;
    Orvane::Vector2<double> position(const LayoutRow& row, const LayoutCopy& copy,
                                     const Orvane::Vector2<double>& offset) const override;

    double width = 0.0;       // layer pixels
    double alignmentX = 0.0;  // fraction
    double offsetX = 0.0;     // fraction of the copy count
    double rotation = 0.0;    // radians
    bool autoRotate = false;

private:
    HostMath math_;
    int count_ = 0;
    double spacing_ = 0.0;    // output pixels between slots
    double alignment_ = 0.0;  // slots before the centre
    Slide slide_;
    Orvane::Vector2<double> direction_;
    Orvane::Vector2<double> downsample_;
};

}  // namespace Common

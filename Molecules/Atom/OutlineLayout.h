// Repeater Types "Rectangle" and "Polygon": "Number X" copies at equal distances along the
// outline of a rounded rectangle ("Width", "Height", "Border Radius") or of a regular polygon
// ("Repeater Sides" inscribed in "Radius") centred on the "Repeater Center". "Central Angle" is
// the share of the outline covered, "Offset X" slides the copies along it (they keep their
// orders, delays and colours), "Rotation" turns outline and copy offsets together, and "Auto
// Rotate" turns each copy by "Rotation" plus the outline's angle at its point.
#pragma once

#include <functional>

#include "Atom/CopyBasics.h"
#include "Atom/LayoutMath.h"
#include "Atom/RepeaterLayout.h"
#include "Positioner/OutlinePosition.h"

namespace Common {

class OutlineLayout final : public RepeaterLayout, public CopyBasics {
public:
    enum class Shape { Rectangle, Polygon };

    OutlineLayout(PF_InData* inData, Shape shape) : inData_(inData), math_(inData), shape_(shape) {}
    Shape shape() const { return shape_; }

    int bind(int base, LayoutBinder& add) override;
    int prepare(double t, const StaticParameters& sp, LayoutCounts& counts) override;
    LayoutRow row(int r) const override { return singleRow(r); }
    LayoutCopy copy(const LayoutRow& row, int k) const override;
    double childTime(double t, const OrderPositions& order, double scatterTime) const override;
    double copyRotation(const LayoutRow& row, const LayoutCopy& copy, double scatterRotation) const override;
    Orvane::Vector2<double> position(const LayoutRow& row, const LayoutCopy& copy,
                                     const Orvane::Vector2<double>& offset) const override;

    int sides = 0;              // Polygon
    double centralAngle = 0.0;  // share of the outline (degrees / 360)
    double width = 0.0;         // Rectangle, layer pixels; below 0 counts as 0
    double height = 0.0;
    double borderRadius = 0.0;
    double radius = 0.0;   // Polygon, centre to vertex
    double offsetX = 0.0;  // share of the outline
    double rotation = 0.0;  // radians
    bool autoRotate = false;

private:
    std::function<OutlinePosition(double)> positioner(const StaticParameters& sp) const;

    PF_InData* inData_;
    HostMath math_;
    Shape shape_;
    int count_ = 0;
    std::function<OutlinePosition(double)> outline_;  // place and angle by share, downsampled
    Turn turn_;                                       // by "Rotation"
    Orvane::Vector2<double> downsample_;
};

}  // namespace Common

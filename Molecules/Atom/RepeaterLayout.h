// What a repeater layout decides for the repeater's per-copy drawing; everything else (orders,
// transitions, scatter, colour transition, the copy matrix, the children) is shared by the
// repeater core. Per draw the core calls prepare once, then for every row row(r) and for
// every copy of it copy(row, k); with the copy's order positions and scatter it asks for the
// child time, the copy rotation and the copy position. Rows and copies are visited from the
// last to the first when StaticParameters.order is 1; the slots a layout hands out depend only
// on the slot indices, never on the visiting direction. The draw modes pick a copy's child
// from the identities i and j alone, so they need nothing from the layout.
#pragma once

#include <utility>

#include "App/RenderParameters.h"
#include "OrvaneStream.h"
#include "orvane/vector.h"

namespace Common {

// Axes of a Repeater Type (the 0-based popup value, separators included): 2 for the Circle and
// Grid layouts and the separator before Grid, 1 for the other types 0..14, 0 for any other
// value. The Y order and Y transition group exist only with more than one axis.
int repeaterAxisCount(int repeaterType);

// The copy counts of one draw: the orders run over them.
struct LayoutCounts {
    int main = 0;  // N
    int x = 0;     // NX
    int y = 0;     // NY (two-axis layouts)
    int rows = 0;     // rows drawn
    int columns = 0;  // copies drawn per row
};

struct LayoutRow {
    int slot = 0;           // r, the visiting index
    int identity = 0;       // j: scatter key, draw-mode choice
    int lookupY = 0;        // sY, fed to the Y order
    double divisorY = 1.0;  // dY: the Y transition samples at oy / dY
};

struct LayoutCopy {
    int slot = 0;              // k, the visiting index within the row
    int identity = 0;          // i: scatter key, draw-mode choice
    int lookupMain = 0;        // sMain, fed to the main order
    int lookupX = 0;           // sX, fed to the X order
    double divisorMain = 1.0;  // dMain: the main transition samples at o / dMain
    double divisorX = 1.0;     // dX: the X transition samples at ox / dX
    int colorIndex = 0;        // c of the colour transition
    int colorCount = 0;        // n of the colour transition
};

// A copy's positions in the three orders: o = fMain(sMain), ox = fX(sX), oy = fY(sY).
struct OrderPositions {
    int main = 0;
    int x = 0;
    int y = 0;
};

// Binds one parameter of the Repeater group (by absolute index) to a layout member; the host
// error code. The repeater binds into its layout stream list, tests record the calls.
class LayoutBinder {
public:
    virtual ~LayoutBinder() = default;
    virtual int operator()(int index, double& target, Stream<double>::ConvertFunc convert) = 0;
    virtual int operator()(int index, int& target, Stream<int>::ConvertFunc convert) = 0;
    virtual int operator()(int index, bool& target, Stream<bool>::ConvertFunc convert) = 0;
    virtual int operator()(int index, Orvane::Vector2<double>& target,
                           Stream<Orvane::Vector2<double>>::ConvertFunc convert) = 0;
};

// A binder over one generic callable add(index, target, convert).
template <typename Add>
class LayoutBinderOf final : public LayoutBinder {
public:
    explicit LayoutBinderOf(Add add) : add_(std::move(add)) {}
    int operator()(int index, double& target, Stream<double>::ConvertFunc convert) override {
        return add_(index, target, std::move(convert));
    }
    int operator()(int index, int& target, Stream<int>::ConvertFunc convert) override {
        return add_(index, target, std::move(convert));
    }
    int operator()(int index, bool& target, Stream<bool>::ConvertFunc convert) override {
        return add_(index, target, std::move(convert));
    }
    int operator()(int index, Orvane::Vector2<double>& target,
                   Stream<Orvane::Vector2<double>>::ConvertFunc convert) override {
        return add_(index, target, std::move(convert));
    }

private:
    Add add_;
};

class RepeaterLayout {
public:
    virtual ~RepeaterLayout() = default;

    // Binds the layout's own parameters of the group at `base`, stopping at the first error.
    virtual int bind(int base, LayoutBinder& add) = 0;

    // Per-draw constants from the current parameter values. Rows or columns below 1 draw
    // nothing; a non-zero code ends the draw before any copy.
    virtual int prepare(const StaticParameters& sp, LayoutCounts& counts) = 0;
    virtual LayoutRow row(int r) const = 0;
    virtual LayoutCopy copy(const LayoutRow& row, int k) const = 0;
    // t minus the copy's delays minus the scatter time, in the layout's own factor order.
    virtual double childTime(double t, const OrderPositions& order, double scatterTime) const = 0;
    // The scatter and transition rotation plus the layout's own turn of the copy, if any.
    virtual double copyRotation(const LayoutRow& row, const LayoutCopy& copy, double scatterRotation) const = 0;
    // P, the copy's place in output pixels before the incoming matrix; offset is the folded
    // scatter and transition displacement in layer pixels.
    virtual Orvane::Vector2<double> position(const LayoutRow& row, const LayoutCopy& copy,
                                             const Orvane::Vector2<double>& offset) const = 0;
};

}  // namespace Common

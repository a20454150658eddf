// What a repeater layout decides for the repeater's per-copy drawing; everything else (orders,
// transitions, scatter, colour transition, the copy matrix, the children) is shared by the
// repeater core. Per draw the core calls prepare once, then for every row row(r) and for
// every copy of it copy(row, k); with the copy's order positions and scatter it asks for the
// child time, the copy rotation and the copy position. Rows and copies are visited from the
// last to the first when StaticParameters.order is 1; the slots a layout hands out depend only
// on the slot indices, never on the visiting direction. The draw modes pick a copy's child
// from the identities i and j alone, so they need nothing from the layout.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "Common/RenderParameters.h"
#include "OrvaneStream.h"
#include "orvane/vector.h"

namespace Common {

// Axes of a Repeater Type (the 0-based popup value, separators included): 2 for the Circle and
// Grid layouts and the separator before Grid, 1 for the other types 0..14, 0 for any other
// value. The Y order and Y transition group exist only with more than one axis.
int repeaterAxisCount(int repeaterType);

// The copy counts of one draw: the orders run over them. N is a product on two-axis layouts
// and may exceed what an order (or a Random order's table) can index: the repeater then
// draws nothing and reports out of memory.
struct LayoutCounts {
    std::int64_t main = 0;  // N
    int x = 0;              // NX
    int y = 0;              // NY (two-axis layouts)
    int rows = 0;           // rows drawn
    int columns = 0;        // copies drawn per row
};

// Identities take the whole slide of an offset (up to 10^7 copies times 10^4 turns), so they
// are 64-bit; lookup indices are wrapped into the counts and fit an int.
struct LayoutRow {
    int slot = 0;                // r, the visiting index
    std::int64_t identity = 0;   // j: scatter key, draw-mode choice
    int lookupY = 0;             // sY, fed to the Y order
    double divisorY = 1.0;       // dY: the Y transition samples at oy / dY
};

struct LayoutCopy {
    int slot = 0;                // k, the visiting index within the row
    std::int64_t identity = 0;   // i: scatter key, draw-mode choice
    int lookupMain = 0;          // sMain, fed to the main order
    int lookupX = 0;             // sX, fed to the X order
    double divisorMain = 1.0;    // dMain: the main transition samples at o / dMain
    double divisorX = 1.0;       // dX: the X transition samples at ox / dX
    int colorIndex = 0;          // c of the colour transition
    int colorCount = 0;          // n of the colour transition
    // Where the layout put the copy, for layouts that look it up from a source that can fail
    // (masks, text outlines): its place and turn in their own terms, and the host error of the
    // look-up, which ends the draw before the copy is drawn.
    Orvane::Vector2<double> place;
    double angle = 0.0;
    int status = 0;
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
    // Whether the parameter bound at index is animated (so re-read in every draw).
    virtual bool animated(int index) const = 0;
    // A setting that cannot vary in time, read once at the command's time.
    virtual int readOnce(int index, double& value) = 0;
};

// A binder over one generic callable add(index, target, convert), optionally told which
// parameters are animated and how to read a setting once (through add when not told).
template <typename Add>
class LayoutBinderOf final : public LayoutBinder {
public:
    using Animated = std::function<bool(int index)>;
    using ReadOnce = std::function<int(int index, double& value)>;

    explicit LayoutBinderOf(Add add, Animated animated = {}, ReadOnce readOnce = {})
        : add_(std::move(add)), animated_(std::move(animated)), readOnce_(std::move(readOnce)) {}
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
    bool animated(int index) const override { return animated_ && animated_(index); }
    int readOnce(int index, double& value) override {
        return readOnce_ ? readOnce_(index, value) : add_(index, value, Stream<double>::ConvertFunc{});
    }

private:
    Add add_;
    Animated animated_;
    ReadOnce readOnce_;
};

class RepeaterLayout {
public:
    virtual ~RepeaterLayout() = default;

    // Binds the layout's own parameters of the group at `base`, stopping at the first error.
    virtual int bind(int base, LayoutBinder& add) = 0;

    // Per-draw constants from the current parameter values at draw time t. Rows or columns
    // below 1 draw nothing; a non-zero code ends the draw before any copy.
    virtual int prepare(double t, const StaticParameters& sp, LayoutCounts& counts) = 0;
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

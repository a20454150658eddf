// The Line atom effect: its parameters, the shape's parameters shown and the others hidden,
// and the greying by type; the shared atom commands do the rest.
#include <iterator>

#include "Atom/AtomEffect.h"
#include "Atom/AtomEffectNames.h"
#include "Atom/GreyOut.h"
#include "Atom/GroupUiUpdate.h"
#include "Atom/LineAtomParams.h"
#include "Atom/OutlineParamRows.h"
#include "ElementCommands.h"
#include "orvane/plugin/entry.h"

namespace LineAtom {

namespace {

// getPluginName also returns this name.
constexpr const char* kMatchName = "OrvaneLineAtom";

// Only index 1 counts as Normal; updateLineParams treats any other value as Faded, as Atom::draw
// does with `type != 1`.
enum LineType { kNormal = 1 };

// The rows are listed in Param order from kShape to kInvert. The "Point Number" default of 4 is
// "Five", and the "Shape" default is Polyline.
constexpr Common::ParamRow kLineRows[] = {
    Common::popup("Shape", "Polyline|Circle|Polygon", LineAtom::kPolyline, Common::kStaticTwirly),
    Common::popup("Type", "Normal|Faded", kNormal),
    Common::popup("Point Number", "Two|Three|Four|Five", 4, Common::kStaticTwirly),
    Common::point("Point 1", 20, 60),
    Common::point("Point 2", 35, 40),
    Common::point("Point 3", 50, 60),
    Common::point("Point 4", 65, 40),
    Common::point("Point 5", 79, 60),
    Common::point("Center", 50, 50),
    Common::floatSlider("Radius", 300, 0, 100000, 0, 500, 1),
    Common::intSlider("Sides", 5, 3, 100, 3, 12),
    Common::angle("Phase", 0),
    Common::percentSlider("Length", 100, 0, 100, 0, 100, 1),
    Common::percentSlider("Alignment", 0, -100, 200, 0, 100, 1),
    Common::floatSlider("Thickness", 30, 0, 100000, 0, 100, 1),
    Common::percentSlider("Inner Thickness", 50, 0, 100, 0, 100, 2),
    Common::floatSlider("Power", 2, 0.00001, 100, 1, 3, 2),
    Common::checkbox("Invert", false),
};
// The 18 rows fill indices 2 to 19, so this check makes kFillStroke 20 and places the outline rows
// directly after "Invert".
static_assert(std::size(kLineRows) == Param::kFillStroke - Param::kShape, "the outline rows follow");

PF_Err addLineParams(PF_InData* in_data) {
    // The Line rows are added at kShape, then the shared outline rows at kFillStroke.
    if (const PF_Err err = Common::addParamRows(in_data, kLineRows, Param::kShape)) return err;
    return Common::addParamRows(in_data, Common::kOutlineRows, Param::kFillStroke);
}

// The points, "Center", "Radius", "Sides" and "Phase" are shown or hidden by "Shape" through
// the hidden flags of the calling effect's streams.
class ShapeVisibility : private Common::GroupUiUpdate {
public:
    ShapeVisibility(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[])
        : GroupUiUpdate(pluginId, in_data, suites, params, 0) {}

    PF_Err run() {
        PF_Err err = initEffect();
        // The ten streams from kPointNumber to kPhase are bound in index order, which is why
        // show() finds a stream at index - kPointNumber.
        for (int index = Param::kPointNumber; index <= Param::kPhase && !err; ++index) err = bind(index);
        if (err) return err;
        switch (value(Param::kShape)) {
            case LineAtom::kPolyline: {
                // A point is shown while its offset from kPoint1 is at most this value: popup 2
                // ("Three") shows Points 1 to 3, at offsets 0, 1 and 2.
                const A_long shownPoints = value(Param::kPointNumber);  // 1..4: one point fewer than shown
                err = show(Param::kPointNumber, true);
                for (int i = Param::kPoint1; i < Param::kCenter && !err; ++i) {
                    err = show(i, i - Param::kPoint1 <= shownPoints);
                }
                // In polyline mode, Center, Radius, Sides and Phase are hidden.
                for (int i = Param::kCenter; i <= Param::kPhase && !err; ++i) err = show(i, false);
                return err;
            }
            case LineAtom::kCircle:
            case LineAtom::kPolygon: {
                const bool polygon = value(Param::kShape) == LineAtom::kPolygon;
                // A circle or polygon hides "Point Number" and all five points, and shows Center
                // through Phase, with Sides shown only for the polygon.
                for (int i = Param::kPointNumber; i < Param::kCenter && !err; ++i) err = show(i, false);
                for (int i = Param::kCenter; i <= Param::kPhase && !err; ++i) {
                    err = show(i, i != Param::kSides || polygon);
                }
                return err;
            }
            // An unknown shape leaves visibility as it was.
            default: return PF_Err_NONE;
        }
    }

private:
    PF_Err show(int index, bool shown) const { return setShown(streams_[index - Param::kPointNumber], shown); }
};

PF_Err updateLineParams(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    int pluginId = 0;
    PF_Err err = Common::elementPluginId(in_data, suites, pluginId);
    if (!err) err = ShapeVisibility(pluginId, in_data, suites, params).run();
    if (err) return err;
    // Inner Thickness, Power and Invert are greyed unless the line is Faded; the outline rows from
    // kFillStroke are then greyed by the same flag.
    const bool faded = params[Param::kType]->u.pd.value != kNormal;
    err = Common::applyGreyStates(
        in_data, suites, params,
        {{Param::kInnerThickness, !faded}, {Param::kPower, !faded}, {Param::kInvert, !faded}});
    return err ? err : Common::greyOutlineOfType(in_data, suites, params, faded, Param::kFillStroke);
}

// The descriptor ties the match name, the parameter count, the wipe and repeater bases, and the
// functions that add and update parameters; runAtomCommand uses it for every command.
constexpr Common::AtomEffectDescriptor kLineAtom =
    Common::shapeAtomEffect(kMatchName, Param::kParamCount, Param::kWipe, Param::kRepeaterBase, addLineParams,
                            Common::addFillStrokeSettings, updateLineParams);

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace LineAtom

ORVANE_EXPORT PF_Err EntryPointFuncLineAtom(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                            PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    // Every host command is passed to the shared atom command runner with this effect's
    // descriptor.
    return Common::runAtomCommand(LineAtom::kLineAtom, cmd, in_data, out_data, params, output, extra);
}

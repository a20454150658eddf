// The Line, Noise, Curve, Path and Layer atom effects as the host sees them: their parameter
// lists as projects store them, the Line's shape shown and hidden through the hidden flags,
// each effect's greying, and the Curve atom's yellow guide.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Atom/CurveAtomParams.h"
#include "Atom/LayerAtomParams.h"
#include "Atom/LineAtomParams.h"
#include "Atom/NoiseAtomParams.h"
#include "Atom/PathAtomParams.h"
#include "atom_effect_fixture.h"
#include "param_expectations.h"
#include "sim/events.h"

namespace {

using namespace AtomEffectTest;

// Match names handed to apply() to add each atom effect to the layer; SCOPED_TRACE also prints
// them, so a failure names its effect.
constexpr const char* kLine = "OrvaneLineAtom";
constexpr const char* kNoise = "OrvaneNoiseAtom";
constexpr const char* kCurveAtomName = "OrvaneCurveAtom";
constexpr const char* kPathAtomName = "OrvanePathAtom";
constexpr const char* kLayer = "OrvaneLayerAtom";
// Popup text of the Path atom's "Path" choice. It has ten items, so expectParam wants num_choices
// of 10, and the row's default is item 1.
constexpr const char* kPaths = "Path 1|Path 2|Path 3|Path 4|Path 5|Path 6|Path 7|Path 8|Path 9|Path 10";

using IndexedParams = std::vector<std::pair<int, ExpectedParam>>;

// "Length" .. "Invert" of the Curve and Path atoms from index l on.
IndexedParams strokeRows(int l) {
    // Only the listed offsets are checked, and l + 14 .. l + 16 carry no row. With l = 7 (Curve),
    // "Length" is index 7, "Invert" 19, "Fill/Stroke" 20 and "Opacity" 24. With l = 10 (Path)
    // these are 10, 22, 23 and 27. The "Scale" group spans l + 5 .. l + 9, and the trailing space
    // in "Scale " is part of the expected name.
    return {
        {l, floatSlider(l, "Length", 100, 0, 100, 0, 100, 2, true)},
        {l + 1, floatSlider(l + 1, "Offset", 0, -1000000, 1000000, 0, 100, 2, true)},
        {l + 2, intSlider(l + 2, "Segment Number", 1, 1, 10000, 1, 10)},
        {l + 3, floatSlider(l + 3, "Segment Length", 100, 0, 100, 0, 100, 2, true)},
        {l + 4, floatSlider(l + 4, "Thickness", 30, 0, 100000, 0, 100, 1)},
        {l + 5, groupStart(l + 5, "Scale")},
        {l + 6, floatSlider(l + 6, "Scale In Point(sec)", 0, -3000, 3000, -10, 10, 5)},
        {l + 7, floatSlider(l + 7, "Scale Duration(sec)", 1, -3000, 3000, -10, 10, 5)},
        {l + 8, floatSlider(l + 8, "Scale ", 100, 0, 100, 0, 100, 2, true)},
        {l + 9, groupEnd(l + 9)},
        {l + 10, floatSlider(l + 10, "Inner Radius", 50, 0, 100, 0, 100, 2, true)},
        {l + 11, floatSlider(l + 11, "Power", 2, 0.00001, 100, 1, 3, 2)},
        {l + 12, checkbox(l + 12, "Invert", false)},
        {l + 13, popup(l + 13, "Fill/Stroke", "Fill|Stroke|Fill & Stroke", 1)},
        {l + 17, floatSlider(l + 17, "Opacity", 100, 0, 100, 0, 100, 1, true)},
    };
}

// The wipe, Settings and Repeater topics and "On" of a list whose wipe topic is at w and
// whose Settings group holds rows rows.
IndexedParams skeleton(int w, int rows) {
    // Settings starts 14 rows after the wipe topic, whose end sits at w + 13.
    const int s = w + 14;
    // The Settings rows run s + 1 .. s + rows and its end is at s + rows + 1, so "Repeater" opens
    // at r - 1 and its type popup is at r. For the Line, skeleton(25, 4) gives s = 39 and r = 46:
    // "Repeater" at 45, its end at 158, "On" at 159 and "New Group" at 160, the last of 161
    // parameters.
    const int r = s + rows + 3;
    return {
        {w, groupStart(w, "Wipe")},
        {w + 1, floatSlider(w + 1, "Wipe Completion", 0, 0, 100, 0, 100, 1, true)},
        {w + 13, groupEnd(w + 13)},
        {s, groupStart(s, "Settings")},
        {s + rows + 1, groupEnd(s)},
        {r - 1, groupStart(r - 1, "Repeater")},
        {r, popup(r, "Repeater Type",
                  "Point|(-|Line|Curve|Circle|Spiral|Polygon|Rectangle|Path|Text Layer|(-|Grid|(-|Plane|Disk", 1, kST)},
        {r + 112, groupEnd(r + 112)},
        {r + 113, checkbox(r + 113, "On", true)},
        {r + 114, checkbox(r + 114, "New Group", false, PF_ParamFlag_CANNOT_TIME_VARY)},
    };
}

// a arrives by value and is returned extended, so no list built inline is shared. Every row
// carries its own index, so the order of the two parts only sets the order the checks run in.
IndexedParams concat(IndexedParams a, const IndexedParams& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Indices without a row here, such as Points 2 to 4 and rows 22 and 23, are not checked. "Blend
// with Fill Color" at 40 is the first row of the Settings group, which skeleton(25, 4) opens at
// 39.
IndexedParams lineList() {
    return concat(
        {
            {2, popup(2, "Shape", "Polyline|Circle|Polygon", 1, kST)},
            {3, popup(3, "Type", "Normal|Faded", 1)},
            {4, popup(4, "Point Number", "Two|Three|Four|Five", 4, kST)},
            {5, point(5, "Point 1", 20, 60)},
            {9, point(9, "Point 5", 79, 60)},
            {10, point(10, "Center", 50, 50)},
            {11, floatSlider(11, "Radius", 300, 0, 100000, 0, 500, 1)},
            {12, intSlider(12, "Sides", 5, 3, 100, 3, 12)},
            {13, angle(13, "Phase", 0)},
            {14, floatSlider(14, "Length", 100, 0, 100, 0, 100, 1, true)},
            {15, floatSlider(15, "Alignment", 0, -100, 200, 0, 100, 1, true)},
            {16, floatSlider(16, "Thickness", 30, 0, 100000, 0, 100, 1)},
            {17, floatSlider(17, "Inner Thickness", 50, 0, 100, 0, 100, 2, true)},
            {18, floatSlider(18, "Power", 2, 0.00001, 100, 1, 3, 2)},
            {19, checkbox(19, "Invert", false)},
            {20, popup(20, "Fill/Stroke", "Fill|Stroke|Fill & Stroke", 1)},
            {21, color(21, "Fill Color", 0xFFFF0000)},
            {24, floatSlider(24, "Opacity", 100, 0, 100, 0, 100, 1, true)},
            {40, floatSlider(40, "Blend with Fill Color", 100, 0, 100, 0, 100, 1, true)},
        },
        skeleton(25, 4));
}

// groupEnd builds its row with flags 0, so the end of "Noise Transform" gets kT set here. "Blend
// with Highlight Color" at 47 and "Apply HLS to Shadow Color" at 50 are the first and last rows of
// the four-row Settings group, which skeleton(32, 4) opens at 46.
IndexedParams noiseList() {
    ExpectedParam uniform = checkbox(6, "Noise Uniform Scaling", true, kT);
    ExpectedParam transformEnd = groupEnd(10);
    transformEnd.flags = kT;
    return concat(
        {
            {2, groupStart(2, "Noise Details")},
            {3, groupStart(3, "Noise Transform")},
            {4, point(4, "Noise Anchor Point", 0, 0)},
            {6, uniform},
            {7, floatSlider(7, "Noise Scale X", 100, -1000000, 100000, 0, 100, 2, true)},
            {8, floatSlider(8, "Noise Scale Y", 100, -1000000, 100000, 0, 100, 2, true)},
            {9, angle(9, "Noise Rotation", 0)},
            {10, transformEnd},
            {11, intSlider(11, "Noise Octaves", 4, 1, 30, 1, 8)},
            {13, floatSlider(13, "Noise Brightness", 0, -100000, 100000, -100, 100, 1, true)},
            {14, floatSlider(14, "Noise Evolution", 0, -10000000, 10000000, 0, 2, 3)},
            {15, floatSlider(15, "Noise Evolution Cycle", 5, 1, 1000, 1, 20, 1)},
            {16, intSlider(16, "Noise Seed", 0, 0, 1000000, 0, 10)},
            {17, groupEnd(17)},
            {18, point(18, "Position", 50, 50)},
            {19, popup(19, "Shape", "Rectangle|Circle", 1)},
            {23, floatSlider(23, "Radius", 200, 0, 100000, 0, 500, 1)},
            {27, color(27, "Highlight Color", 0xFFFFFFFF)},
            {29, color(29, "Shadow Color", 0xFF000000)},
            {30, floatSlider(30, "Shadow Opacity", 0, 0, 100, 0, 100, 1, true)},
            {31, floatSlider(31, "Opacity", 100, 0, 100, 0, 100, 1, true)},
            {47, floatSlider(47, "Blend with Highlight Color", 100, 0, 100, 0, 100, 1, true)},
            {50, checkbox(50, "Apply HLS to Shadow Color", true)},
        },
        skeleton(32, 4));
}

// The four curve points sit at 3 .. 6, and only the first and last are checked. The stroke rows
// follow at 7 and end with "Opacity" at 24, just before the wipe topic at 25.
IndexedParams curveList() {
    return concat(concat({{2, popup(2, "Type", "Normal|Faded", 1)},
                          {3, point(3, "Point 1", 35, 50)},
                          {6, point(6, "Point 4", 65, 50)}},
                         strokeRows(7)),
                  skeleton(25, 4));
}

// The "Path Transform" group spans 4 .. 9, which pushes the stroke rows to 10 and the wipe topic
// to 28. That is three further than the Curve atom, hence 164 parameters against 161.
IndexedParams pathList() {
    return concat(concat({{2, popup(2, "Type", "Normal|Faded", 1)},
                          {3, popup(3, "Path", kPaths, 1, kST)},
                          {4, groupStart(4, "Path Transform")},
                          {5, point(5, "Path Anchor Point", 50, 50)},
                          {6, point(6, "Path Position", 50, 50)},
                          {7, floatSlider(7, "Path Scale", 100, -1000000, 1000000, 0, 100, 2, true)},
                          {8, angle(8, "Path Rotation", 0)},
                          {9, groupEnd(9)}},
                         strokeRows(10)),
                  skeleton(28, 4));
}

// Settings holds two rows here: skeleton(17, 2) opens it at 31, so "Blend with Color" is 32 and
// "Apply HLS to Color" 33. With r = 36, "New Group" lands at 150, the last of 151 parameters.
IndexedParams layerList() {
    return concat(
        {
            {2, popup(2, "Layer",
                      "Layer 1|Layer 2|Layer 3|Layer 4|Layer 5|Layer 6|Layer 7|Layer 8|Layer 9|Layer 10", 1)},
            {3, checkbox(3, "Freeze Frame", false)},
            {4, floatSlider(4, "Stretch", 100, 0.001, 10000, 50, 200, 2, true)},
            {5, floatSlider(5, "Time Offset(sec)", 0, -3000, 3000, -10, 10, 5)},
            {6, floatSlider(6, "Time(%)", 0, 0, 100, 0, 100, 2, true)},
            {9, floatSlider(9, "Scale", 100, -100000, 100000, 0, 100, 2, true)},
            {12, popup(12, "Color Mode", "HLS|Tint|Fill", 1)},
            {14, floatSlider(14, "Lightness", 100, 0, 10000, 0, 200, 1, true)},
            {16, color(16, "Color", 0xFFFF0000)},
            {32, floatSlider(32, "Blend with Color", 100, 0, 100, 0, 100, 1, true)},
            {33, checkbox(33, "Apply HLS to Color", true)},
        },
        skeleton(17, 2));
}

// Adds nothing to the shared fixture; apply, set, updateUi, hidden, greyed, host and layer all
// come from AtomEffectTest.
class LineToLayerEffectsTest : public AtomEffectTest::AtomEffectTest {};

TEST_F(LineToLayerEffectsTest, EachEffectAddsItsList) {
    // One row per effect: the total parameter count it must register and the rows to compare,
    // built by the list functions above.
    const struct {
        const char* matchName;
        int count;
        IndexedParams list;
    } cases[] = {{kLine, 161, lineList()},
                 {kNoise, 168, noiseList()},
                 {kCurveAtomName, 161, curveList()},
                 {kPathAtomName, 164, pathList()},
                 {kLayer, 151, layerList()}};
    // Each effect is compared just as apply left it, before any set, so every popup, checkbox,
    // slider, angle, point and colour value must still equal its default.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.matchName);
        Sim::EffectInstance* effect = apply(c.matchName);
        // ASSERT ends the whole test, so the later effects go unchecked once one fails to apply.
        ASSERT_NE(effect, nullptr);
        // The count ties in with each list: its last row, "New Group", always sits at count - 1.
        EXPECT_EQ(static_cast<int>(effect->params().size()), c.count);
        for (const auto& [index, expected] : c.list) {
            // The nested trace prints the effect and the index together on each mismatch.
            SCOPED_TRACE("parameter " + std::to_string(index));
            expectParam(effect->param(index), expected);
        }
    }
}

// Hidden flags of "Point Number", the five points, "Center", "Radius", "Sides" and "Phase"
// (H hidden, - shown), with the greyed flags of the faded rows and "Fill/Stroke".
TEST_F(LineToLayerEffectsTest, LineShowsItsShapesParametersAndGreysByType) {
    using P = LineAtom::Param;
    // All six steps reuse this one instance, so each step also shows that the flags set by the
    // step before it are undone.
    Sim::EffectInstance* line = apply(kLine);
    ASSERT_NE(line, nullptr);
    const struct {
        int shape, pointNumber, type, fillStroke;
        const char* hidden;  // 4 .. 13
        const char* greyed;  // 17 .. 23
    } steps[] = {
        {1, 4, 1, 1, "------HHHH", "GGG--GG"},  {1, 1, 1, 2, "---HHHHHHH", "GGG-G--"},
        {1, 2, 2, 2, "----HHHHHH", "---G-GG"},  {2, 2, 1, 3, "HHHHHH--H-", "GGG----"},
        {3, 2, 1, 3, "HHHHHH----", "GGG----"},  {4, 1, 1, 3, "HHHHHH----", "GGG----"},
    };
    // Shape 1 with point number 4 ("Five") shows "Point Number" and Points 1 .. 5 and hides Center
    // through Phase. Point number 1 ("Two") leaves only Points 1 and 2. Shape 2 shows Center,
    // Radius and Phase, and shape 3 adds Sides. Shape 4, outside the three items, expects the same
    // row as the Polygon step before it.
    for (const auto& step : steps) {
        SCOPED_TRACE("shape " + std::to_string(step.shape) + " points " + std::to_string(step.pointNumber));
        set(*line, P::kShape, {double(step.shape)});
        set(*line, P::kPointNumber, {double(step.pointNumber)});
        set(*line, P::kType, {double(step.type)});
        set(*line, P::kFillStroke, {double(step.fillStroke)});
        // The flags are read only after updateUi; the four sets alone are not expected to change
        // them.
        ASSERT_EQ(updateUi(*line), PF_Err_NONE);
        std::string hiddenRow, greyedRow;
        for (int i = P::kPointNumber; i <= P::kPhase; ++i) hiddenRow += hidden(*line, i) ? 'H' : '-';
        // Under Normal (type 1) the faded rows 17 .. 19 are greyed. Then "Fill" greys the last two
        // rows, "Stroke" greys "Fill Color", and "Fill & Stroke" greys none of 20 .. 23. Under
        // Faded (type 2) the faded rows come alive and "Fill/Stroke" itself is greyed, with 21 ..
        // 23 read as for "Fill" although its value is 2.
        for (int i = P::kInnerThickness; i <= P::kStrokeWidth; ++i) greyedRow += greyed(*line, i) ? 'G' : '-';
        EXPECT_EQ(hiddenRow, step.hidden);
        EXPECT_EQ(greyedRow, step.greyed);
        // The shape rows are only ever shown or hidden, never greyed, in any step.
        for (int i = P::kPointNumber; i <= P::kPhase; ++i) EXPECT_FALSE(greyed(*line, i)) << i;
    }
}

TEST_F(LineToLayerEffectsTest, NoiseGreysByUniformScalingAndShape) {
    using namespace NoiseAtom::Param;
    // One instance serves all four steps; the last repeats the first to show that the greying of
    // the steps between is undone.
    Sim::EffectInstance* noise = apply(kNoise);
    ASSERT_NE(noise, nullptr);
    const struct {
        int uniform, shape;
        const char* greyed;  // Scale Y, Width, Height, Phase, Radius
    } steps[] = {{1, 1, "G---G"}, {0, 2, "-GGG-"}, {0, 3, "-GGG-"}, {1, 1, "G---G"}};
    for (const auto& step : steps) {
        set(*noise, kNoiseUniformScaling, {double(step.uniform)});
        set(*noise, kShape, {double(step.shape)});
        // "Noise Uniform Scaling" on greys "Noise Scale Y". Shape 1 ("Rectangle") greys "Radius",
        // while shape 2 ("Circle") greys Width, Height and Phase instead. Shape 3, outside the two
        // popup items, expects the same row as the Circle step.
        ASSERT_EQ(updateUi(*noise), PF_Err_NONE);
        std::string row;
        for (int i : {int(kNoiseScaleY), int(kWidth), int(kHeight), int(kPhase), int(kRadius)}) {
            row += greyed(*noise, i) ? 'G' : '-';
        }
        EXPECT_EQ(row, step.greyed) << step.uniform << " " << step.shape;
    }
}

// Curve and Path: the faded rows, "Fill/Stroke", the colours and the stroke width.
TEST_F(LineToLayerEffectsTest, CurveAndPathGreyByTypeThenFillStroke) {
    // Indices differ between the two atoms, so each row names where its "Type" and "Inner Radius"
    // sit. In both, "Fill/Stroke" is three past "Inner Radius", as in strokeRows.
    const struct {
        const char* matchName;
        int type, innerRadius;
    } effects[] = {{kCurveAtomName, CurveAtom::Param::kType, CurveAtom::Param::kInnerRadius},
                   {kPathAtomName, PathAtom::Param::kType, PathAtom::Param::kInnerRadius}};
    const struct {
        int type, fillStroke;
        const char* greyed;  // Inner Radius .. Stroke Width
    } steps[] = {{1, 1, "GGG--GG"}, {1, 2, "GGG-G--"}, {1, 4, "GGG-G--"}, {2, 2, "---G-GG"}, {1, 3, "GGG----"}};
    for (const auto& e : effects) {
        Sim::EffectInstance* effect = apply(e.matchName);
        ASSERT_NE(effect, nullptr);
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(e.matchName) + " type " + std::to_string(step.type) + " fill/stroke " +
                         std::to_string(step.fillStroke));
            set(*effect, e.type, {double(step.type)});
            set(*effect, e.innerRadius + 3, {double(step.fillStroke)});
            ASSERT_EQ(updateUi(*effect), PF_Err_NONE);
            std::string row;
            // Seven rows from "Inner Radius": Power, Invert, Fill/Stroke and the three after it,
            // matching the Line's 17 .. 23.
            for (int i = e.innerRadius; i <= e.innerRadius + 6; ++i) row += greyed(*effect, i) ? 'G' : '-';
            EXPECT_EQ(row, step.greyed);
        }
    }
}

TEST_F(LineToLayerEffectsTest, LayerGreysByFreezeFrameAndColorMode) {
    using namespace LayerAtom::Param;
    Sim::EffectInstance* effect = apply(kLayer);
    ASSERT_NE(effect, nullptr);
    const struct {
        int freeze, mode;
        const char* greyed;  // Stretch, Time Offset, Time(%), Hue, Lightness, Saturation, Color
    } steps[] = {{0, 1, "--G---G"}, {1, 2, "GG-GGG-"}, {1, 4, "GG-GGG-"}, {0, 3, "--GGGG-"}, {0, 1, "--G---G"}};
    for (const auto& step : steps) {
        set(*effect, kFreezeFrame, {double(step.freeze)});
        set(*effect, kColorMode, {double(step.mode)});
        ASSERT_EQ(updateUi(*effect), PF_Err_NONE);
        std::string row;
        for (int i : {int(kStretch), int(kTimeOffset), int(kTimePercent), int(kHue), int(kLightness),
                      int(kSaturation), int(kColor)}) {
            row += greyed(*effect, i) ? 'G' : '-';
        }
        EXPECT_EQ(row, step.greyed) << step.freeze << " " << step.mode;
    }
}

// The Curve atom's guide: its three paths with one yellow pen of width 2, after the
// repeater's (whose layout is not a curve here), in the composition and layer windows only.
TEST_F(LineToLayerEffectsTest, CurveGuideStrokesItsThreePathsInYellow) {
    Sim::EffectInstance* curve = apply(kCurveAtomName);
    ASSERT_NE(curve, nullptr);
    set(*curve, CurveAtom::Param::kPoint1, {10, 20});
    set(*curve, CurveAtom::Param::kPoint1 + 1, {30, 5});
    set(*curve, CurveAtom::Param::kPoint1 + 2, {40, 35});
    set(*curve, CurveAtom::Param::kPoint1 + 3, {60, 25});
    // The recorded arguments are doubles, and a float 0.95 widened differs from the double literal
    // 0.95, so the expected value is built the same way.
    const double yellow = static_cast<double>(0.95f);
    // The windows run in order on one instance, and the drawbot records are cleared first so each
    // window's calls stand alone.
    for (const PF_WindowType window : {PF_Window_LAYER, PF_Window_COMP, PF_Window_EFFECT}) {
        SCOPED_TRACE("window " + std::to_string(window));
        host.records().drawbot.clear();
        Sim::EventSetup setup;
        setup.window = window;
        const std::vector<Sim::EventRecord> sent = Sim::sendEvent(host, layer, *curve, PF_Event_DRAW, setup);
        // sendEvent returns a record per event delivered, and exactly one is expected.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].result, PF_Err_NONE);
        // Only the Effect Controls window is left to the host: no handled flag and no drawbot
        // call.
        const bool drawn = window != PF_Window_EFFECT;
        EXPECT_EQ(sent[0].outFlags, drawn ? PF_EO_HANDLED_EVENT : PF_EO_NONE);
        std::vector<std::string> functions;
        std::vector<double> pen;
        for (const Sim::DrawbotCall& call : host.records().drawbot) {
            functions.push_back(call.function);
            // Overwritten at each NewPen, so pen ends up holding the arguments of the last pen
            // made.
            if (call.function == "NewPen") pen = call.args;
        }
        if (!drawn) {
            EXPECT_TRUE(functions.empty());
            continue;
        }
        // Three strokes and one Bézier: two straight control lines and the curve itself, laid out
        // as in guideCalls of the repeater guide test.
        EXPECT_EQ(std::count(functions.begin(), functions.end(), "StrokePath"), 3);
        EXPECT_EQ(std::count(functions.begin(), functions.end(), "BezierTo"), 1);
        ASSERT_GE(pen.size(), 5u);
        // The first five arguments are red, green, blue, alpha and width. Red and green both at
        // 0.95 give yellow, against the repeater guide's green pen of width 1.5.
        EXPECT_EQ(std::vector<double>(pen.begin(), pen.begin() + 5), (std::vector<double>{yellow, yellow, 0, 1, 2}));
    }
}

}  // namespace

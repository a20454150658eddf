// The parameter lists the atom effects add, as saved projects know them: every
// parameter's type, name, identifier, flags, default and ranges, and parameter setup
// that stops at the first parameter the host refuses.
#include <gtest/gtest.h>

#include <vector>

#include "atom_effect_fixture.h"
#include "param_expectations.h"
#include "sim/faults.h"

namespace {

using namespace AtomEffectTest;

// Ten pipe-separated choices for every "Molecule ID" popup checked below: Circle, Rectangle, the
// corner effects, Transform and the Repeater atom.
constexpr const char* kMoleculeIds =
    "Molecule 1|Molecule 2|Molecule 3|Molecule 4|Molecule 5|Molecule 6|Molecule 7|Molecule 8|Molecule 9|Molecule 10";
// Choices of the "Target" popup that only the Transform and Repeater atoms carry; both lists
// expect it with 2 where the other popups here pass 1.
constexpr const char* kTargets = "Last Atom|Last Group(Parent)|Last Group(Copy)|All Groups";
// Shared by "Wipe Order" in the Circle list and by the three "Order" popups of the Repeater group,
// so one string change moves all four expectations.
constexpr const char* kOrders = "Normal|Inverse|Random";

// Builds ten rows with identifiers id to id+9, with axis appended to each name ("" for the main
// axis, " X" or " Y"). The caller passes p+15, so for the main axis (p = 48) the rows sit at
// positions 53 to 62 but carry identifiers 63 to 72.
std::vector<ExpectedParam> transition(int id, const std::string& axis) {
    return {
        floatSlider(id, "In Point" + axis + "(sec)", 0, -3000, 3000, -10, 10, 5),
        floatSlider(id + 1, "Duration" + axis + "(sec)", 1, -3000, 3000, -10, 10, 5),
        point(id + 2, "Transition Position" + axis, 50, 50),
        floatSlider(id + 3, "Transition Scale" + axis, 100, -100000, 100000, 0, 100, 2, true),
        checkbox(id + 4, "Graphic Scaling Only" + axis, false),
        angle(id + 5, "Transition Rotation" + axis, 0),
        floatSlider(id + 6, "Transition Opacity" + axis, 100, 0, 100, 0, 100, 1, true),
        angle(id + 7, "Transition Hue" + axis, 0),
        floatSlider(id + 8, "Transition Lightness" + axis, 100, 0, 10000, 0, 200, 1, true),
        floatSlider(id + 9, "Transition Saturation" + axis, 100, 0, 10000, 0, 200, 1, true),
    };
}

// The Repeater group in position order; identifiers relative to the group's base.
std::vector<ExpectedParam> repeaterGroup() {
    // Positions 0 to 47, where each row's identifier equals its position; the axis blocks follow
    // at 48 and the scatter rows at 96, giving 112 rows in all.
    std::vector<ExpectedParam> rows = {
        popup(0, "Repeater Type",
              "Point|(-|Line|Curve|Circle|Spiral|Polygon|Rectangle|Path|Text Layer|(-|Grid|(-|Plane|Disk", 1, kST),
        point(1, "Repeater Center", 50, 50),
        point(2, "Repeater Point 1", 20, 50),
        point(3, "Repeater Point 2", 40, 25),
        point(4, "Repeater Point 3", 60, 75),
        point(5, "Repeater Point 4", 80, 50),
        popup(6, "Repeater Path", "Path 1|Path 2|Path 3|Path 4|Path 5|Path 6|Path 7|Path 8|Path 9|Path 10", 1),
        checkbox(7, "All Paths", false),
        popup(8, "Text Layer",
              "Text Layer 1|Text Layer 2|Text Layer 3|Text Layer 4|Text Layer 5|Text Layer 6|Text Layer 7|"
              "Text Layer 8|Text Layer 9|Text Layer 10",
              1),
        intSlider(9, "Outline Index", 0, 0, 1000000, 0, 10),
        checkbox(10, "All Outlines", true),
        groupStart(11, "Repeater Path Transform"),
        point(12, "Repeater Path Anchor Point", 50, 50),
        point(13, "Repeater Path Position", 50, 50),
        floatSlider(14, "Repeater Path Scale", 100, -1000000, 1000000, 0, 100, 2, true),
        angle(15, "Repeater Path Rotation", 0),
        groupEnd(16),
        popup(17, "Random Mode", "Number|Distance", 1, kST),
        floatSlider(18, "Random Distance", 100, 2, 1000000, 20, 300, 1),
        intSlider(19, "Random Seed", 0, 0, 1000000, 0, 10),
        floatSlider(20, "Delay(sec)", 0, -3000, 3000, -10, 10, 6),
        intSlider(21, "Number X", 1, 0, 10000000, 1, 20),
        floatSlider(22, "Delay X(sec)", 0, -3000, 3000, -10, 10, 6),
        floatSlider(23, "Width", 400, -1000000, 1000000, 0, 500, 1),
        floatSlider(24, "Alignment X", 50, -1000000, 1000000, 0, 100, 2, true),
        floatSlider(25, "Offset X", 0, -1000000, 1000000, 0, 100, 1, true),
        intSlider(26, "Number Y", 1, 0, 10000000, 1, 20),
        floatSlider(27, "Delay Y(sec)", 0, -3000, 3000, -10, 10, 6),
        floatSlider(28, "Height", 300, -1000000, 1000000, 0, 500, 1),
        floatSlider(29, "Alignment Y", 50, -1000000, 1000000, 0, 100, 2, true),
        floatSlider(30, "Offset Y", 0, -1000000, 1000000, 0, 100, 1, true),
        floatSlider(31, "Border Radius", 0, 0, 1000000, 0, 500, 1),
        floatSlider(32, "Even Row Offset", 0, -1000000, 1000000, 0, 100, 1, true),
        intSlider(33, "Repeater Sides", 5, 3, 100, 3, 12),
        angle(34, "Central Angle", 360),
        floatSlider(35, "Radius", 250, 0, 1000000, 0, 500, 1),
        floatSlider(36, "Radius 2", 500, 0, 1000000, 0, 500, 1),
        angle(37, "Rotation", 0),
        checkbox(38, "Auto Rotate", true, kT),
        groupStart(39, "Color Transition"),
        popup(40, "Color Transition Mode", "Normal|Per|Random", 1, kST),
        intSlider(41, "Color Transition Per", 3, 1, 1000000, 1, 10),
        intSlider(42, "Color Transition Seed", 0, -1000000, 1000000, 0, 10),
        floatSlider(43, "Color Transition In Point(sec)", 0, -3000, 3000, -10, 10, 5),
        floatSlider(44, "Color Transition Duration(sec)", 1, -3000, 3000, -10, 10, 5),
        color(45, "Color Transition Color", 0xFFFFFFFF),
        floatSlider(46, "Color Transition Opacity", 0, 0, 100, 0, 100, 1, true),
        groupEnd(47),
    };
    // Order and transition topics of the main, X and Y axes; each transition's
    // identifiers lie ten above its positions and the first is shared with its end.
    const char* axes[] = {"", " X", " Y"};
    // Each axis adds sixteen rows: Order start, popup, seed and end, then Transition start, ten
    // transition rows and Transition end.
    for (int axis = 0; axis < 3; ++axis) {
        // Blocks start at 48, 64 and 80, so the last one ends at 95, just before the scatter rows
        // at 96.
        const int p = 48 + 16 * axis;
        rows.push_back(groupStart(p, std::string("Order") + axes[axis]));
        rows.push_back(popup(p + 1, std::string("Order") + axes[axis], kOrders, 1, 0));
        rows.push_back(intSlider(p + 2, std::string("Order Seed") + axes[axis], 0, 0, 1000000, 0, 10, 0));
        rows.push_back(groupEnd(p + 3));
        rows.push_back(groupStart(p + 4, std::string("Transition") + axes[axis]));
        // For the X axis (p = 64) this gives identifiers 79 to 88 at positions 69 to 78.
        for (const ExpectedParam& row : transition(p + 15, axes[axis])) rows.push_back(row);
        // The end row sits at position p+15 and carries identifier p+15, the same one as the first
        // transition row. For the main axis that is 63 at position 63.
        rows.push_back(groupEnd(p + 15));
    }
    // Positions 96 to 111, each with an identifier equal to its position, like the first 48 rows.
    const std::vector<ExpectedParam> scatter = {
        groupStart(96, "Scatter"),
        floatSlider(97, "Scatter Time(sec)", 0, -3000, 3000, -10, 10, 5),
        floatSlider(98, "Scatter X", 0, -1000000, 1000000, -100, 100, 1),
        floatSlider(99, "Scatter Y", 0, -1000000, 1000000, -100, 100, 1),
        floatSlider(100, "Scatter Scale", 0, -10000, 10000, -100, 100, 1, true),
        checkbox(101, "Scatter Graphic Scaling Only", false),
        angle(102, "Scatter Rotation", 0),
        floatSlider(103, "Scatter Opacity", 0, -10000, 10000, -100, 100, 1, true),
        angle(104, "Scatter Hue", 0),
        floatSlider(105, "Scatter Lightness", 0, -10000, 10000, -100, 100, 1, true),
        floatSlider(106, "Scatter Saturation", 0, -10000, 10000, -100, 100, 1, true),
        intSlider(107, "Scatter Seed", 0, -1000000, 1000000, 0, 10),
        intSlider(108, "Seed for Scatter", 0, -1000000, 1000000, 0, 10),
        groupEnd(109),
        popup(110, "Draw Mode", "Simultaneously|Sequentially|Random", 1, 0),
        intSlider(111, "Draw Seed", 0, -1000000, 1000000, 0, 10),
    };
    // Appending here rather than earlier keeps the vector in position order, which the base test
    // relies on when it indexes group[k] as offset k.
    rows.insert(rows.end(), scatter.begin(), scatter.end());
    return rows;
}

// Index, then the expected parameter.
using IndexedParams = std::vector<std::pair<int, ExpectedParam>>;

// Only the indices listed are compared. The outer "Repeater" start at 37 and end at 150 bracket
// the 112 group rows at 38 to 149, which the base test checks, and "On" and "New Group" follow the
// end.
IndexedParams circleOwnAndSkeleton() {
    return {
        {1, popup(1, "Molecule ID", kMoleculeIds, 1, kST)},
        {2, popup(2, "Type", "Normal|Faded", 1)},
        {3, point(3, "Position", 50, 50)},
        {4, floatSlider(4, "Size", 300, 0, 100000, 0, 500, 1)},
        {5, floatSlider(5, "Scale", 100, 0, 100000, 0, 100, 2, true)},
        {6, floatSlider(6, "Inner Radius", 0, 0, 100, 0, 100, 2, true)},
        {7, floatSlider(7, "Central Angle", 100, 0, 100, 0, 100, 2, true)},
        {8, floatSlider(8, "Alignment", 50, 0, 100, 0, 100, 1, true)},
        {9, angle(9, "Phase", 0)},
        {10, floatSlider(10, "Power", 2, 0.00001, 100, 1, 3, 2)},
        {11, checkbox(11, "Invert", false)},
        {12, popup(12, "Fill/Stroke", "Fill|Stroke|Fill & Stroke", 1)},
        {13, color(13, "Fill Color", 0xFFFF0000)},
        {14, color(14, "Stroke Color", 0xFFFFFFFF)},
        {15, floatSlider(15, "Stroke Width", 20, 0, 10000, 0, 50, 1)},
        {16, floatSlider(16, "Opacity", 100, 0, 100, 0, 100, 1, true)},
        {17, groupStart(17, "Wipe")},
        {18, floatSlider(18, "Wipe Completion", 0, 0, 100, 0, 100, 1, true)},
        {19, floatSlider(19, "Wipe Delay", 0, 0, 10000, 0, 100, 1, true)},
        {20, popup(20, "Wipe Type", "Linear|Radial|Angular", 1)},
        {21, intSlider(21, "Wipe Division Number", 1, 1, 1000, 1, 10)},
        {22, floatSlider(22, "Wipe Alignment", 0, 0, 100, 0, 100, 1, true)},
        {23, angle(23, "Wipe Direction", 90)},
        {24, floatSlider(24, "Wipe Center X", 50, -10000, 10000, 0, 100, 1, true)},
        {25, floatSlider(25, "Wipe Center Y", 50, -10000, 10000, 0, 100, 1, true)},
        {26, popup(26, "Wipe Order", kOrders, 1)},
        {27, intSlider(27, "Wipe Order Seed", 0, 0, 1000000, 0, 10)},
        {28, popup(28, "Wipe Easing Type", "Linear|Quad|Cubic|Quart|Quint|Expo|Circ|Sine|Bounce", 1)},
        {29, popup(29, "Wipe Easing Mode", "In|Out|InOut", 1)},
        {30, groupEnd(30)},
        {31, groupStart(31, "Settings")},
        {32, floatSlider(32, "Blend with Fill Color", 100, 0, 100, 0, 100, 1, true)},
        {33, floatSlider(33, "Blend with Stroke Color", 0, 0, 100, 0, 100, 1, true)},
        {34, checkbox(34, "Apply HLS to Fill Color", true)},
        {35, checkbox(35, "Apply HLS to Stroke Color", true)},
        {36, groupEnd(31)},  // the settings end keeps its start's identifier
        {37, groupStart(37, "Repeater")},
        {150, groupEnd(150)},
        {151, checkbox(151, "On", true)},
        {152, checkbox(152, "New Group", false, PF_ParamFlag_CANNOT_TIME_VARY)},
    };
}

// The Settings end keeps its start's identifier (26, not 31).
IndexedParams rectangleOwnAndSkeleton() {
    // Wipe rows 14 to 23 and Settings rows 28 and 29 are left out, so only the edges of each group
    // and its neighbours pin the indices. The Repeater start at 32 and end at 145 bracket 112 rows
    // from 33.
    return {
        {1, popup(1, "Molecule ID", kMoleculeIds, 1, kST)},
        {2, point(2, "Position", 50, 50)},
        {3, floatSlider(3, "Width", 400, 0, 100000, 0, 500, 1)},
        {4, floatSlider(4, "Height", 300, 0, 100000, 0, 500, 1)},
        {5, floatSlider(5, "Scale", 100, 0, 100000, 0, 100, 2, true)},
        {6, angle(6, "Phase", 0)},
        {7, popup(7, "Fill/Stroke", "Fill|Stroke|Fill & Stroke", 1)},
        {8, color(8, "Fill Color", 0xFFFF0000)},
        {9, color(9, "Stroke Color", 0xFFFFFFFF)},
        {10, floatSlider(10, "Stroke Width", 20, 0, 10000, 0, 50, 1)},
        {11, floatSlider(11, "Opacity", 100, 0, 100, 0, 100, 1, true)},
        {12, groupStart(12, "Wipe")},
        {13, floatSlider(13, "Wipe Completion", 0, 0, 100, 0, 100, 1, true)},
        {24, popup(24, "Wipe Easing Mode", "In|Out|InOut", 1)},
        {25, groupEnd(25)},
        {26, groupStart(26, "Settings")},
        {27, floatSlider(27, "Blend with Fill Color", 100, 0, 100, 0, 100, 1, true)},
        {30, checkbox(30, "Apply HLS to Stroke Color", true)},
        {31, groupEnd(26)},
        {32, groupStart(32, "Repeater")},
        {145, groupEnd(145)},
        {146, checkbox(146, "On", true)},
        {147, checkbox(147, "New Group", false, PF_ParamFlag_CANNOT_TIME_VARY)},
    };
}

// "Scale" shows one decimal here; the Triangle's list is one index lower from "Scale" on,
// its Settings end carrying 25.
IndexedParams cornerOwnAndSkeleton(const std::vector<ExpectedParam>& points) {
    // Molecule ID comes first at index 1. The corner points then take their own identifiers as
    // indices, so they must run 2, 3, … without gaps for the rows after them to line up.
    IndexedParams list = {{1, popup(1, "Molecule ID", kMoleculeIds, 1, kST)}};
    for (const ExpectedParam& p : points) list.push_back({p.id, p});
    // With n points, "Scale" lands at n+2: 6 for the Quadrangle and 5 for the Triangle. Every
    // later row is an offset from it.
    const int s = static_cast<int>(points.size()) + 2;  // "Scale"
    const IndexedParams rest = {
        {s, floatSlider(s, "Scale", 100, 0, 100000, 0, 100, 1, true)},
        {s + 1, popup(s + 1, "Fill/Stroke", "Fill|Stroke|Fill & Stroke", 1)},
        {s + 2, color(s + 2, "Fill Color", 0xFFFF0000)},
        {s + 3, color(s + 3, "Stroke Color", 0xFFFFFFFF)},
        {s + 4, floatSlider(s + 4, "Stroke Width", 20, 0, 10000, 0, 50, 1)},
        {s + 5, floatSlider(s + 5, "Opacity", 100, 0, 100, 0, 100, 1, true)},
        {s + 6, groupStart(s + 6, "Wipe")},
        {s + 7, floatSlider(s + 7, "Wipe Completion", 0, 0, 100, 0, 100, 1, true)},
        {s + 19, groupEnd(s + 19)},
        {s + 20, groupStart(s + 20, "Settings")},
        {s + 24, checkbox(s + 24, "Apply HLS to Stroke Color", true)},
        {s + 25, groupEnd(s + 20)},
        {s + 26, groupStart(s + 26, "Repeater")},
        {s + 139, groupEnd(s + 139)},
        {s + 140, checkbox(s + 140, "On", true)},
        {s + 141, checkbox(s + 141, "New Group", false, PF_ParamFlag_CANNOT_TIME_VARY)},
    };
    // The Repeater start at s+26 and its end at s+139 are 113 apart, which leaves room for the
    // 112-row group starting one above the start.
    list.insert(list.end(), rest.begin(), rest.end());
    return list;
}

// With s = 6, Settings runs from 26 to 31 (its end carrying 26) and the Repeater start sits at 32,
// matching the Rectangle's indices and its base of 33.
IndexedParams quadrangleOwnAndSkeleton() {
    return cornerOwnAndSkeleton({point(2, "Point 1", 40, 40), point(3, "Point 2", 60, 40),
                                 point(4, "Point 3", 60, 60), point(5, "Point 4", 40, 60)});
}

// With s = 5, the Repeater start sits at 31 and its end at 144, which puts the group at base 32.
IndexedParams triangleOwnAndSkeleton() {
    return cornerOwnAndSkeleton(
        {point(2, "Point 1", 50, 40), point(3, "Point 2", 40, 60), point(4, "Point 3", 60, 60)});
}

// Index 1 is not checked for the Cross; the list starts at "Cap". Rows 9 to 11 and the inside of
// Wipe and Settings are skipped. The Repeater start at 33 and end at 146 put the group base at 34.
IndexedParams crossOwnAndSkeleton() {
    return {
        {2, popup(2, "Cap", "Butt|Round", 1)},
        {3, point(3, "Position", 50, 50)},
        {4, floatSlider(4, "Length", 100, 0, 100000, 0, 300, 1)},
        {5, floatSlider(5, "Thickness", 30, 0, 100000, 0, 100, 1)},
        {6, floatSlider(6, "Scale", 100, 0, 100000, 0, 100, 2, true)},
        {7, angle(7, "Phase", 0)},
        {8, popup(8, "Fill/Stroke", "Fill|Stroke|Fill & Stroke", 1)},
        {12, floatSlider(12, "Opacity", 100, 0, 100, 0, 100, 1, true)},
        {13, groupStart(13, "Wipe")},
        {14, floatSlider(14, "Wipe Completion", 0, 0, 100, 0, 100, 1, true)},
        {27, groupStart(27, "Settings")},
        {32, groupEnd(27)},
        {33, groupStart(33, "Repeater")},
        {146, groupEnd(146)},
        {147, checkbox(147, "On", true)},
        {148, checkbox(148, "New Group", false, PF_ParamFlag_CANNOT_TIME_VARY)},
    };
}

// Like the Cross, index 1 and rows 15 to 17 are not checked. The Repeater start at 39 and end at
// 152 give the base of 40 used below.
IndexedParams polygonOwnAndSkeleton() {
    return {
        {2, popup(2, "Type", "Normal|Faded", 1)},
        {3, point(3, "Position", 50, 50)},
        {4, floatSlider(4, "Size", 300, 0, 100000, 0, 500, 1)},
        {5, floatSlider(5, "Scale", 100, 0, 100000, 0, 100, 2, true)},
        {6, intSlider(6, "Sides", 5, 3, 100, 3, 12)},
        {7, floatSlider(7, "Starness", 0, 0, 100, 0, 100, 2, true)},
        {8, floatSlider(8, "Inner Radius", 0, 0, 100, 0, 100, 2, true)},
        {9, floatSlider(9, "Central Angle", 100, 0, 100, 0, 100, 2, true)},
        {10, floatSlider(10, "Alignment", 50, 0, 100, 0, 100, 1, true)},
        {11, angle(11, "Phase", 0)},
        {12, floatSlider(12, "Power", 2, 0.00001, 100, 1, 3, 2)},
        {13, checkbox(13, "Invert", false)},
        {14, popup(14, "Fill/Stroke", "Fill|Stroke|Fill & Stroke", 1)},
        {18, floatSlider(18, "Opacity", 100, 0, 100, 0, 100, 1, true)},
        {19, groupStart(19, "Wipe")},
        {20, floatSlider(20, "Wipe Completion", 0, 0, 100, 0, 100, 1, true)},
        {33, groupStart(33, "Settings")},
        {38, groupEnd(33)},
        {39, groupStart(39, "Repeater")},
        {152, groupEnd(152)},
        {153, checkbox(153, "On", true)},
        {154, checkbox(154, "New Group", false, PF_ParamFlag_CANNOT_TIME_VARY)},
    };
}

// Every index from 1 to 16 is listed. There is no Repeater group, which is why the Transform atom
// is absent from the base test.
IndexedParams transformList() {
    return {
        {1, popup(1, "Molecule ID", kMoleculeIds, 1, kST)},
        {2, popup(2, "Time Mode", "Relative|Absolute", 1)},
        {3, floatSlider(3, "Time(sec)", 0, -3000, 3000, -10, 10, 5)},
        {4, point(4, "Anchor Point", 50, 50)},
        {5, point(5, "Position", 50, 50)},
        {6, floatSlider(6, "Scale", 100, 0, 100000, 0, 100, 2, true)},
        {7, checkbox(7, "Graphic Scaling Only", false)},
        {8, angle(8, "Rotation", 0)},
        {9, floatSlider(9, "Opacity", 100, 0, 100, 0, 100, 1, true)},
        {10, color(10, "Color", 0xFFFFFFFF)},
        {11, floatSlider(11, "Color Opacity", 0, 0, 100, 0, 100, 1, true)},
        {12, angle(12, "Hue", 0)},
        {13, floatSlider(13, "Lightness", 100, 0, 10000, 0, 200, 1, true)},
        {14, floatSlider(14, "Saturation", 100, 0, 10000, 0, 200, 1, true)},
        {15, intSlider(15, "Seed", 0, -1000000, 1000000, 0, 10)},
        {16, popup(16, "Target", kTargets, 2, kST)},
    };
}

// Indices 2 to 113 hold the Repeater group at kRepeaterAtomBase, since 2 + 112 = 114 puts "Target"
// right after it. Only the two ends are checked here.
IndexedParams repeaterAtomEnds() {
    return {
        {1, popup(1, "Molecule ID", kMoleculeIds, 1, kST)},
        {114, popup(114, "Target", kTargets, 2, kST)},
    };
}

// Adds only a list comparison to the shared fixture, so each test gets a freshly loaded plug-in
// and the teardown's clean-host checks.
class AtomParamsTest : public AtomEffectTest::AtomEffectTest {
protected:
    // Index 0 must be the layer parameter before any listed index is compared. Indices missing
    // from the list pass unchecked, so a sparse list only pins the rows it names.
    void expectList(const Sim::EffectInstance& effect, const IndexedParams& list) {
        EXPECT_EQ(effect.param(0).def.param_type, PF_Param_LAYER);
        for (const auto& [index, expected] : list) {
            // The index goes into each failure message, because expectParam compares many fields
            // and would not say which parameter failed.
            SCOPED_TRACE("parameter " + std::to_string(index));
            expectParam(effect.param(index), expected);
        }
    }
};

// All eight effects are applied one after another to the fixture's single layer, so each one lands
// on top of the ones before it.
TEST_F(AtomParamsTest, EachEffectAddsItsList) {
    const struct {
        const char* matchName;
        IndexedParams list;
    } cases[] = {{kCircle, circleOwnAndSkeleton()},
                   {kRectangle, rectangleOwnAndSkeleton()},
                   {kQuadrangle, quadrangleOwnAndSkeleton()},
                   {kTriangle, triangleOwnAndSkeleton()},
                   {kCross, crossOwnAndSkeleton()},
                   {kPolygon, polygonOwnAndSkeleton()},
                   {kTransform, transformList()}, {kRepeater, repeaterAtomEnds()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.matchName);
        Sim::EffectInstance* effect = apply(c.matchName);
        // ASSERT leaves the whole test body, so a refused application skips the remaining cases
        // rather than dereferencing null.
        ASSERT_NE(effect, nullptr);
        expectList(*effect, c.list);
    }
}

// The Transform atom is not listed because its list in transformList ends at 16 with no group.
TEST_F(AtomParamsTest, TheRepeaterGroupLiesAtEachEffectsBase) {
    const std::vector<ExpectedParam> group = repeaterGroup();
    // Checked first because the loop below indexes the group by offset, and the outer Repeater
    // ends above assume exactly 112 rows.
    ASSERT_EQ(group.size(), 112u);
    const std::pair<const char*, int> bases[] = {
        {kCircle, kCircleRepeaterBase}, {kRectangle, 33}, {kQuadrangle, 33}, {kTriangle, 32}, {kCross, 34},
        {kPolygon, 40}, {kRepeater, kRepeaterAtomBase},
    };
    // Every base here is one above that effect's "Repeater" group start in the lists above, for
    // example 33 for the Rectangle, whose start is at 32.
    for (const auto& [matchName, base] : bases) {
        SCOPED_TRACE(matchName);
        Sim::EffectInstance* effect = apply(matchName);
        ASSERT_NE(effect, nullptr);
        for (int k = 0; k < static_cast<int>(group.size()); ++k) {
            SCOPED_TRACE("offset " + std::to_string(k));
            ExpectedParam expected = group[k];
            // Identifiers shift by the same base as positions, keeping the ten-offset of
            // transition rows. With the Rectangle's base of 33, offset 53 (the first main
            // transition row) is expected at index 86 with identifier 96.
            expected.id += base;
            expectParam(effect->param(base + k), expected);
        }
    }
}

// A refused parameter ends the setup with the host's code: nothing more is added, no
// interface is registered and no options button named.
TEST_F(AtomParamsTest, ARefusedParameterStopsTheSetup) {
    // Each case refuses a different AddParam call: the first or second parameter, group starts and
    // ends (Circle 17, 30, 36, 37, 150) and the last parameter of each effect (Circle 152,
    // Repeater 114, Transform 16).
    const struct {
        const char* matchName;
        int refused;  // 1 = the first parameter added (index 1)
    } cases[] = {
        {kCircle, 1},   {kCircle, 2},   {kCircle, 17},  {kCircle, 18},  {kCircle, 36},  {kCircle, 37},
        {kCircle, 38},  {kCircle, 60},  {kCircle, 92},  {kCircle, 149}, {kCircle, 150}, {kCircle, 152},
        {kRepeater, 1}, {kRepeater, 2}, {kRepeater, 55}, {kRepeater, 113}, {kRepeater, 114},
        {kTransform, 2}, {kTransform, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.matchName) + " refuses parameter " + std::to_string(c.refused));
        // Records and faults are reset per case so the call count and registered interfaces
        // reflect only this application, and the previous case's injected failure does not carry
        // over.
        host.records().clear();
        host.faults().reset();
        // Only the call with this number fails, with out-of-memory; the ones before it succeed, so
        // parameters 1 to refused-1 are added.
        host.faults().failCall(Sim::Call::AddParam, c.refused, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(driver.applyEffect(layer, type(c.matchName)), PF_Err_OUT_OF_MEMORY);
        // An exact count shows that setup made no further AddParam call after the refusal.
        EXPECT_EQ(host.faults().callCount(Sim::Call::AddParam), c.refused);
        EXPECT_TRUE(host.records().registeredUi.empty());
        // The effect UI suite, version 1, is never acquired during a refused setup.
        EXPECT_EQ(host.suites().acquireCount(kPFEffectUISuite, 1), 0);
    }
    // No case leaves an effect behind, because applyEffect is called here without asking for the
    // instance and every call is expected to fail.
    EXPECT_TRUE(layer.effects().empty());
}

}  // namespace

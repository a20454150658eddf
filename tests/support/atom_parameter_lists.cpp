/*
 * Builds the parameter lists of simulated atom effects for tests. Each list is written as a table
 * of Rows, and paramsOf turns those rows into Sim::Param values. Every shape atom shares the frame
 * that shapeAtomParams wraps around its own rows, and that frame's Repeater group is padded with
 * placeholder sliders. Most shape atoms end their own rows with the outline rows from
 * withOutlineRows. The noise and layer atoms supply their own rows and Settings rows directly. The
 * transform atom skips the frame and lists its 16 rows alone, and each public function builds a
 * fresh vector on every call.
 */
#include "support/atom_parameter_lists.h"

#include <cstdio>
#include <string>
#include <utility>

namespace TestSupport {

namespace {

// One parameter as a table row: its type, its name, the value as stored, and for popups the item
// labels joined by '|'. Items default to empty for every other type.
struct Row {
    PF_ParamType type;
    const char* name;
    std::vector<double> value;  // as the project stores it; empty for groups
    const char* items = "";
};

// Copies each row into a zeroed Sim::Param. snprintf cuts a name that is too long for def.name and
// always terminates it, and the "%s" format keeps any '%' in a name literal.
std::vector<Sim::Param> paramsOf(const std::vector<Row>& rows) {
    std::vector<Sim::Param> params;
    for (const Row& row : rows) {
        Sim::Param p{};
        p.def.param_type = row.type;
        std::snprintf(p.def.name, sizeof p.def.name, "%s", row.name);
        p.itemText = row.items;
        p.value = Sim::ParamValue(row.value);
        params.push_back(std::move(p));
    }
    return params;
}

// The ten item labels of every "Molecule ID" popup, shared by the shape lists and the transform
// list.
const char* const kMolecules =
    "Molecule 1|Molecule 2|Molecule 3|Molecule 4|Molecule 5|Molecule 6|Molecule 7|Molecule 8|Molecule 9|Molecule 10";

// Returned by value, so shapeAtomParams can move the twelve wipe rows out of a fresh vector.
std::vector<Row> wipeRows() {
    return {
        {PF_Param_FLOAT_SLIDER, "Wipe Completion", {0}},
        {PF_Param_FLOAT_SLIDER, "Wipe Delay", {0}},
        {PF_Param_POPUP, "Wipe Type", {1}, "Linear|Radial|Angular"},
        {PF_Param_SLIDER, "Wipe Division Number", {1}},
        {PF_Param_FLOAT_SLIDER, "Wipe Alignment", {0}},
        {PF_Param_ANGLE, "Wipe Direction", {90}},
        {PF_Param_FLOAT_SLIDER, "Wipe Center X", {50}},
        {PF_Param_FLOAT_SLIDER, "Wipe Center Y", {50}},
        {PF_Param_POPUP, "Wipe Order", {1}, "Normal|Inverse|Random"},
        {PF_Param_SLIDER, "Wipe Order Seed", {0}},
        {PF_Param_POPUP, "Wipe Easing Type", {1}, "Linear|Quad|Cubic|Quart|Quint|Expo|Circ|Sine|Bounce"},
        {PF_Param_POPUP, "Wipe Easing Mode", {1}, "In|Out|InOut"},
    };
}

// The default Settings group contents, used by every shape atom except noise and layer, which pass
// their own.
const std::vector<Row> kFillStrokeSettings = {
    {PF_Param_FLOAT_SLIDER, "Blend with Fill Color", {100}},
    {PF_Param_FLOAT_SLIDER, "Blend with Stroke Color", {0}},
    {PF_Param_CHECKBOX, "Apply HLS to Fill Color", {1}},
    {PF_Param_CHECKBOX, "Apply HLS to Stroke Color", {1}},
};

// A shape atom effect's list: "Molecule ID", its own rows, then the wipe, Settings and
// Repeater topics, "On" and "New Group".
std::vector<Sim::Param> shapeAtomParams(const std::vector<Row>& own,
                                        const std::vector<Row>& settings = kFillStrokeSettings) {
    std::vector<Row> rows = {{PF_Param_POPUP, "Molecule ID", {1}, kMolecules}};
    rows.insert(rows.end(), own.begin(), own.end());
    // Group start and end rows carry an empty value. Each start pushed here is closed by a later
    // GROUP_END row.
    rows.push_back({PF_Param_GROUP_START, "Wipe", {}});
    for (Row& row : wipeRows()) rows.push_back(std::move(row));
    // Closes the Wipe group and opens Settings, whose rows are inserted next.
    const std::vector<Row> tail = {
        {PF_Param_GROUP_END, "", {}},
        {PF_Param_GROUP_START, "Settings", {}},
    };
    rows.insert(rows.end(), tail.begin(), tail.end());
    rows.insert(rows.end(), settings.begin(), settings.end());
    // Closes Settings and opens the Repeater group, whose only named row is "Repeater Type".
    const std::vector<Row> repeater = {
        {PF_Param_GROUP_END, "", {}},
        {PF_Param_GROUP_START, "Repeater", {}},
        {PF_Param_POPUP, "Repeater Type", {1}, "Point|Line"},
    };
    rows.insert(rows.end(), repeater.begin(), repeater.end());
    // Placeholders fill the Repeater group so that its GROUP_END lands 112 rows after "Repeater
    // Type". For example, if that row sits at index 60, the size is 61 and repeaterEnd is 172.
    // Then 111 placeholders fill indices 61 to 171, and the end row goes to index 172.
    const std::size_t repeaterEnd = rows.size() - 1 + 112;  // "Repeater Type" is row size - 1
    while (rows.size() < repeaterEnd) rows.push_back({PF_Param_FLOAT_SLIDER, "Repeater Placeholder", {0}});
    rows.push_back({PF_Param_GROUP_END, "", {}});
    // "On" is stored as 1 and "New Group" as 0 in every shape atom.
    rows.push_back({PF_Param_CHECKBOX, "On", {1}});
    rows.push_back({PF_Param_CHECKBOX, "New Group", {0}});
    // With the default four Settings rows, the total is 137 plus the atom's own rows. For example,
    // the circle's 15 own rows give 152.
    return paramsOf(rows);
}

const char* const kFillStrokeItems = "Fill|Stroke|Fill & Stroke";

// "Fill/Stroke" to "Opacity", the rows that end a shape atom's own ones.
std::vector<Row> withOutlineRows(std::vector<Row> rows) {
    // Takes the rows by value and appends the five outline rows, so each caller's own list ends
    // with "Opacity".
    rows.insert(rows.end(), {
        {PF_Param_POPUP, "Fill/Stroke", {1}, kFillStrokeItems},
        {PF_Param_COLOR, "Fill Color", {1, 1, 0, 0}},
        {PF_Param_COLOR, "Stroke Color", {1, 1, 1, 1}},
        {PF_Param_FLOAT_SLIDER, "Stroke Width", {20}},
        {PF_Param_FLOAT_SLIDER, "Opacity", {100}},
    });
    return rows;
}

}  // namespace

// Ten circle rows plus the five outline rows make 15 own rows.
std::vector<Sim::Param> circleAtomParams() {
    return shapeAtomParams(withOutlineRows({
        {PF_Param_POPUP, "Type", {1}, "Normal|Faded"},
        {PF_Param_POINT, "Position", {50, 40}},
        {PF_Param_FLOAT_SLIDER, "Size", {300}},
        {PF_Param_FLOAT_SLIDER, "Scale", {100}},
        {PF_Param_FLOAT_SLIDER, "Inner Radius", {0}},
        {PF_Param_FLOAT_SLIDER, "Central Angle", {100}},
        {PF_Param_FLOAT_SLIDER, "Alignment", {50}},
        {PF_Param_ANGLE, "Phase", {0}},
        {PF_Param_FLOAT_SLIDER, "Power", {2}},
        {PF_Param_CHECKBOX, "Invert", {0}},
    }));
}

// Five own rows for the rectangle, ten once the outline rows are added.
std::vector<Sim::Param> rectangleAtomParams() {
    return shapeAtomParams(withOutlineRows({
        {PF_Param_POINT, "Position", {50, 40}},
        {PF_Param_FLOAT_SLIDER, "Width", {400}},
        {PF_Param_FLOAT_SLIDER, "Height", {300}},
        {PF_Param_FLOAT_SLIDER, "Scale", {100}},
        {PF_Param_ANGLE, "Phase", {0}},
    }));
}

std::vector<Sim::Param> crossAtomParams() {
    return shapeAtomParams(withOutlineRows({
        {PF_Param_POPUP, "Cap", {1}, "Butt|Round"},
        {PF_Param_POINT, "Position", {50, 40}},
        {PF_Param_FLOAT_SLIDER, "Length", {100}},
        {PF_Param_FLOAT_SLIDER, "Thickness", {30}},
        {PF_Param_FLOAT_SLIDER, "Scale", {100}},
        {PF_Param_ANGLE, "Phase", {0}},
    }));
}

// Repeats the circle's rows with "Sides" and "Starness" inserted after "Scale", for 17 own rows in
// all.
std::vector<Sim::Param> polygonAtomParams() {
    return shapeAtomParams(withOutlineRows({
        {PF_Param_POPUP, "Type", {1}, "Normal|Faded"},
        {PF_Param_POINT, "Position", {50, 40}},
        {PF_Param_FLOAT_SLIDER, "Size", {300}},
        {PF_Param_FLOAT_SLIDER, "Scale", {100}},
        {PF_Param_SLIDER, "Sides", {5}},
        {PF_Param_FLOAT_SLIDER, "Starness", {0}},
        {PF_Param_FLOAT_SLIDER, "Inner Radius", {0}},
        {PF_Param_FLOAT_SLIDER, "Central Angle", {100}},
        {PF_Param_FLOAT_SLIDER, "Alignment", {50}},
        {PF_Param_ANGLE, "Phase", {0}},
        {PF_Param_FLOAT_SLIDER, "Power", {2}},
        {PF_Param_CHECKBOX, "Invert", {0}},
    }));
}

// The quadrangle and the triangle below differ only in their point rows before "Scale": four
// points here, three there.
std::vector<Sim::Param> quadrangleAtomParams() {
    return shapeAtomParams(withOutlineRows({
        {PF_Param_POINT, "Point 1", {20, 20}},
        {PF_Param_POINT, "Point 2", {60, 20}},
        {PF_Param_POINT, "Point 3", {60, 40}},
        {PF_Param_POINT, "Point 4", {20, 40}},
        {PF_Param_FLOAT_SLIDER, "Scale", {100}},
    }));
}

std::vector<Sim::Param> triangleAtomParams() {
    return shapeAtomParams(withOutlineRows({
        {PF_Param_POINT, "Point 1", {40, 20}},
        {PF_Param_POINT, "Point 2", {20, 40}},
        {PF_Param_POINT, "Point 3", {60, 40}},
        {PF_Param_FLOAT_SLIDER, "Scale", {100}},
    }));
}

// Always lists five point rows, whatever "Point Number" holds. That makes 18 rows, 23 with the
// outline rows.
std::vector<Sim::Param> lineAtomParams() {
    return shapeAtomParams(withOutlineRows({
        {PF_Param_POPUP, "Shape", {1}, "Polyline|Circle|Polygon"},
        {PF_Param_POPUP, "Type", {1}, "Normal|Faded"},
        {PF_Param_POPUP, "Point Number", {4}, "Two|Three|Four|Five"},
        {PF_Param_POINT, "Point 1", {10, 30}},
        {PF_Param_POINT, "Point 2", {20, 10}},
        {PF_Param_POINT, "Point 3", {30, 30}},
        {PF_Param_POINT, "Point 4", {40, 10}},
        {PF_Param_POINT, "Point 5", {50, 30}},
        {PF_Param_POINT, "Center", {32, 24}},
        {PF_Param_FLOAT_SLIDER, "Radius", {15}},
        {PF_Param_SLIDER, "Sides", {5}},
        {PF_Param_ANGLE, "Phase", {0}},
        {PF_Param_FLOAT_SLIDER, "Length", {100}},
        {PF_Param_FLOAT_SLIDER, "Alignment", {0}},
        {PF_Param_FLOAT_SLIDER, "Thickness", {4}},
        {PF_Param_FLOAT_SLIDER, "Inner Thickness", {50}},
        {PF_Param_FLOAT_SLIDER, "Power", {2}},
        {PF_Param_CHECKBOX, "Invert", {0}},
    }));
}

// Noise bypasses withOutlineRows. Its "Noise Details" group nests "Noise Transform", and each
// group is closed by its own GROUP_END row. That gives 30 own rows, which with its four Settings
// rows makes 167 in all.
std::vector<Sim::Param> noiseAtomParams() {
    return shapeAtomParams(
        {
            {PF_Param_GROUP_START, "Noise Details", {}},
            {PF_Param_GROUP_START, "Noise Transform", {}},
            {PF_Param_POINT, "Noise Anchor Point", {0, 0}},
            {PF_Param_POINT, "Noise Position", {0, 0}},
            {PF_Param_CHECKBOX, "Noise Uniform Scaling", {1}},
            {PF_Param_FLOAT_SLIDER, "Noise Scale X", {100}},
            {PF_Param_FLOAT_SLIDER, "Noise Scale Y", {100}},
            {PF_Param_ANGLE, "Noise Rotation", {0}},
            {PF_Param_GROUP_END, "", {}},
            {PF_Param_SLIDER, "Noise Octaves", {4}},
            {PF_Param_FLOAT_SLIDER, "Noise Contrast", {100}},
            {PF_Param_FLOAT_SLIDER, "Noise Brightness", {0}},
            {PF_Param_FLOAT_SLIDER, "Noise Evolution", {0}},
            {PF_Param_FLOAT_SLIDER, "Noise Evolution Cycle", {5}},
            {PF_Param_SLIDER, "Noise Seed", {0}},
            {PF_Param_GROUP_END, "", {}},
            {PF_Param_POINT, "Position", {32, 24}},
            {PF_Param_POPUP, "Shape", {1}, "Rectangle|Circle"},
            {PF_Param_FLOAT_SLIDER, "Width", {400}},
            {PF_Param_FLOAT_SLIDER, "Height", {300}},
            {PF_Param_ANGLE, "Phase", {0}},
            {PF_Param_FLOAT_SLIDER, "Radius", {200}},
            {PF_Param_FLOAT_SLIDER, "Scale", {100}},
            {PF_Param_FLOAT_SLIDER, "Inner Radius", {50}},
            {PF_Param_FLOAT_SLIDER, "Power", {2}},
            {PF_Param_COLOR, "Highlight Color", {1, 1, 1, 1}},
            {PF_Param_FLOAT_SLIDER, "Highlight Opacity", {100}},
            {PF_Param_COLOR, "Shadow Color", {1, 0, 0, 0}},
            {PF_Param_FLOAT_SLIDER, "Shadow Opacity", {0}},
            {PF_Param_FLOAT_SLIDER, "Opacity", {100}},
        },
        {
            {PF_Param_FLOAT_SLIDER, "Blend with Highlight Color", {100}},
            {PF_Param_FLOAT_SLIDER, "Blend with Shadow Color", {0}},
            {PF_Param_CHECKBOX, "Apply HLS to Highlight Color", {1}},
            {PF_Param_CHECKBOX, "Apply HLS to Shadow Color", {1}},
        });
}

// "Length" to the "Scale" group of the Curve and Path atoms, then their faded rows.
std::vector<Row> strokeRows() {
    // The slider inside the "Scale" group is named "Scale " with a trailing space, a different
    // string from the group's name. All 13 rows are moved into the curve and path lists.
    return {
        {PF_Param_FLOAT_SLIDER, "Length", {100}},
        {PF_Param_FLOAT_SLIDER, "Offset", {0}},
        {PF_Param_SLIDER, "Segment Number", {1}},
        {PF_Param_FLOAT_SLIDER, "Segment Length", {100}},
        {PF_Param_FLOAT_SLIDER, "Thickness", {4}},
        {PF_Param_GROUP_START, "Scale", {}},
        {PF_Param_FLOAT_SLIDER, "Scale In Point(sec)", {0}},
        {PF_Param_FLOAT_SLIDER, "Scale Duration(sec)", {1}},
        {PF_Param_FLOAT_SLIDER, "Scale ", {100}},
        {PF_Param_GROUP_END, "", {}},
        {PF_Param_FLOAT_SLIDER, "Inner Radius", {50}},
        {PF_Param_FLOAT_SLIDER, "Power", {2}},
        {PF_Param_CHECKBOX, "Invert", {0}},
    };
}

// Five curve rows, then the 13 stroke rows, then the outline rows: 23 own rows.
std::vector<Sim::Param> curveAtomParams() {
    std::vector<Row> rows = {
        {PF_Param_POPUP, "Type", {1}, "Normal|Faded"},
        {PF_Param_POINT, "Point 1", {10, 24}},
        {PF_Param_POINT, "Point 2", {20, 10}},
        {PF_Param_POINT, "Point 3", {40, 38}},
        {PF_Param_POINT, "Point 4", {54, 24}},
    };
    for (Row& row : strokeRows()) rows.push_back(std::move(row));
    return shapeAtomParams(withOutlineRows(std::move(rows)));
}

// Eight rows including the "Path Transform" group, then the 13 stroke rows and the outline rows:
// 26 own rows.
std::vector<Sim::Param> pathAtomParams() {
    std::vector<Row> rows = {
        {PF_Param_POPUP, "Type", {1}, "Normal|Faded"},
        {PF_Param_POPUP, "Path", {1}, "Path 1|Path 2|Path 3|Path 4|Path 5|Path 6|Path 7|Path 8|Path 9|Path 10"},
        {PF_Param_GROUP_START, "Path Transform", {}},
        {PF_Param_POINT, "Path Anchor Point", {32, 24}},
        {PF_Param_POINT, "Path Position", {32, 24}},
        {PF_Param_FLOAT_SLIDER, "Path Scale", {100}},
        {PF_Param_ANGLE, "Path Rotation", {0}},
        {PF_Param_GROUP_END, "", {}},
    };
    for (Row& row : strokeRows()) rows.push_back(std::move(row));
    return shapeAtomParams(withOutlineRows(std::move(rows)));
}

// The layer atom has 15 own rows and only two Settings rows, 150 rows in all.
std::vector<Sim::Param> layerAtomParams() {
    return shapeAtomParams(
        {
            {PF_Param_POPUP, "Layer", {1},
             "Layer 1|Layer 2|Layer 3|Layer 4|Layer 5|Layer 6|Layer 7|Layer 8|Layer 9|Layer 10"},
            {PF_Param_CHECKBOX, "Freeze Frame", {0}},
            {PF_Param_FLOAT_SLIDER, "Stretch", {100}},
            {PF_Param_FLOAT_SLIDER, "Time Offset(sec)", {0}},
            {PF_Param_FLOAT_SLIDER, "Time(%)", {0}},
            {PF_Param_POINT, "Position", {32, 24}},
            {PF_Param_FLOAT_SLIDER, "Size", {16}},
            {PF_Param_FLOAT_SLIDER, "Scale", {100}},
            {PF_Param_ANGLE, "Rotation", {0}},
            {PF_Param_FLOAT_SLIDER, "Opacity", {100}},
            {PF_Param_POPUP, "Color Mode", {1}, "HLS|Tint|Fill"},
            {PF_Param_ANGLE, "Hue", {0}},
            {PF_Param_FLOAT_SLIDER, "Lightness", {100}},
            {PF_Param_FLOAT_SLIDER, "Saturation", {100}},
            {PF_Param_COLOR, "Color", {1, 1, 0, 0}},
        },
        {
            {PF_Param_FLOAT_SLIDER, "Blend with Color", {100}},
            {PF_Param_CHECKBOX, "Apply HLS to Color", {1}},
        });
}

// Built straight from paramsOf, so it has no Wipe, Settings or Repeater group and no "On" or "New
// Group" checkbox. "Target" starts at 2, where most popups here start at 1.
std::vector<Sim::Param> transformAtomParams() {
    return paramsOf({
        {PF_Param_POPUP, "Molecule ID", {1}, kMolecules},
        {PF_Param_POPUP, "Time Mode", {1}, "Relative|Absolute"},
        {PF_Param_FLOAT_SLIDER, "Time(sec)", {0}},
        {PF_Param_POINT, "Anchor Point", {50, 40}},
        {PF_Param_POINT, "Position", {50, 40}},
        {PF_Param_FLOAT_SLIDER, "Scale", {100}},
        {PF_Param_CHECKBOX, "Graphic Scaling Only", {0}},
        {PF_Param_ANGLE, "Rotation", {0}},
        {PF_Param_FLOAT_SLIDER, "Opacity", {100}},
        {PF_Param_COLOR, "Color", {1, 1, 1, 1}},
        {PF_Param_FLOAT_SLIDER, "Color Opacity", {0}},
        {PF_Param_ANGLE, "Hue", {0}},
        {PF_Param_FLOAT_SLIDER, "Lightness", {100}},
        {PF_Param_FLOAT_SLIDER, "Saturation", {100}},
        {PF_Param_SLIDER, "Seed", {0}},
        {PF_Param_POPUP, "Target", {2}, "Last Atom|Last Group(Parent)|Last Group(Copy)|All Groups"},
    });
}

}  // namespace TestSupport

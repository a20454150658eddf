// Global setup and parameter setup of the Molecules effect: version and flags, the
// global data, and the 127 parameters exactly as saved projects know them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Common/MoleculesParams.h"
#include "OrvaneGlobalData.h"
#include "molecules_fixture.h"
#include "sim/effect.h"

namespace MoleculesTest {
namespace {

using namespace Molecules;

// One expected parameter: its index, which also serves as its identifier, with its name, type and
// flags.
struct Row {
    int index;
    std::string name;
    PF_ParamType type;
    PF_ParamFlags flags;
};

// Appends ten rows named "stem 1" to "stem 10", numbered after the current last row. For example,
// with 8 rows present, first is 9 and the rows become 9–18.
void tenOf(std::vector<Row>& rows, const char* stem, PF_ParamType type, PF_ParamFlags flags) {
    const int first = static_cast<int>(rows.size()) + 1;
    for (int n = 1; n <= 10; ++n)
        rows.push_back({first + n - 1, std::string(stem) + " " + std::to_string(n), type, flags});
}

// The index is the row's position counted from 1. Index 0 is never described, and inserting a row
// shifts every later index.
void add(std::vector<Row>& rows, std::string name, PF_ParamType type, PF_ParamFlags flags) {
    rows.push_back({static_cast<int>(rows.size()) + 1, std::move(name), type, flags});
}

// The order of these calls is the parameter order saved projects rely on. C is collapse, F is
// cannot-time-vary and S is supervise.
std::vector<Row> expectedRows() {
    constexpr PF_ParamType popup = PF_Param_POPUP, topic = PF_Param_GROUP_START, end = PF_Param_GROUP_END,
                           check = PF_Param_CHECKBOX, real = PF_Param_FLOAT_SLIDER, layerType = PF_Param_LAYER;
    std::vector<Row> rows;
    add(rows, "Mode", popup, C | F);
    add(rows, "Setup", topic, C);
    add(rows, "Molecule ID", popup, C | F);
    add(rows, "Atom Type", popup, C | F);
    // Indices 5 and 6 have no name. Their items ("Add Elements?…", "Change Molecule ID?…") are
    // checked in the popup test.
    add(rows, "", popup, C | F | S);
    add(rows, "", popup, C | F | S);
    add(rows, "", end, C);
    add(rows, "Layers", topic, C);
    // This makes Layer 1–10 indices 9–18, after Mode (1), Setup (2), Molecule ID (3), Atom Type
    // (4), the two unnamed popups and the group end (7) and topic (8).
    tenOf(rows, "Layer", layerType, 0);
    add(rows, "", end, C);
    add(rows, "Paths", topic, C);
    tenOf(rows, "Path", PF_Param_PATH, 0);
    add(rows, "", end, C);
    add(rows, "Text Layers", topic, C);
    // Only the text layers are supervised among the four blocks of ten.
    tenOf(rows, "Text Layer", layerType, S);
    add(rows, "", end, C);
    add(rows, "Maps", topic, C);
    tenOf(rows, "Map", layerType, 0);
    add(rows, "", end, C);
    add(rows, "Shading", topic, C);
    for (const char* name : {"Enable Shading"}) add(rows, name, check, C);
    for (const char* name : {"Ambient", "Diffuse"}) add(rows, name, real, C);
    add(rows, "Override Falloff", check, C);
    for (const char* name : {"Falloff Radius", "Falloff Distance"}) add(rows, name, real, C);
    add(rows, "", end, C);
    add(rows, "Motion Blur", topic, C);
    // The topic and the popup both carry the name "Motion Blur", at indices 64 and 65.
    add(rows, "Motion Blur", popup, C);
    add(rows, "Motion Blur Samples", PF_Param_SLIDER, C);
    add(rows, "Override Shutter Parameters", check, C);
    for (const char* name : {"Shutter Angle", "Shutter Phase"}) add(rows, name, real, C);
    add(rows, "", end, C);
    add(rows, "Molecule", popup, C);
    add(rows, "All Molecules", check, C);
    add(rows, "Time Mode", popup, C);
    add(rows, "Time(sec)", real, C);
    for (const char* name : {"Anchor Point", "Position"}) add(rows, name, PF_Param_POINT, C);
    for (const char* name : {"Scale", "Perspective Amount"}) add(rows, name, real, C);
    add(rows, "Rotation", PF_Param_ANGLE, C);
    add(rows, "Auto Rotate", popup, C);
    add(rows, "Opacity", real, C);
    add(rows, "Color", PF_Param_COLOR, C);
    add(rows, "Color Opacity", real, C);
    add(rows, "Hue", PF_Param_ANGLE, C);
    for (const char* name : {"Lightness", "Saturation"}) add(rows, name, real, C);
    add(rows, "Seed", PF_Param_SLIDER, C);
    add(rows, "Order", popup, C);
    add(rows, "Z Sorting", check, C);
    add(rows, "Blending Mode", popup, C);
    for (const char* name : {"On Original", "On"}) add(rows, name, check, C);
    add(rows, "Settings", topic, C);
    add(rows, "Molecule Layers", topic, C);
    // Molecule Layer 1–10 become indices 95–104, inside the Molecule Layers group (94–105) of
    // Settings (93).
    tenOf(rows, "Molecule Layer", layerType, 0);
    add(rows, "", end, C);
    add(rows, "Time Resolution[/frame]", real, C);
    add(rows, "Infinite Time Resolution", check, C);
    add(rows, "Visibility", topic, C);
    for (const char* name : {"Near Vanish", "Near Fade Distance", "Far Fade Distance", "Far Vanish"}) {
        add(rows, name, real, C);
    }
    add(rows, "Z Depth", check, C);
    add(rows, "Z Distance 1", real, C);
    add(rows, "Z Color 1", PF_Param_COLOR, C);
    add(rows, "Z Distance 2", real, C);
    add(rows, "Z Color 2", PF_Param_COLOR, C);
    add(rows, "", end, C);
    add(rows, "Grow Bounds", check, C);
    add(rows, "Active Only", check, C | F);
    // This end, at index 121, closes the Settings group opened at 93.
    add(rows, "", end, C);
    add(rows, "Utility", topic, C);
    // Prefix is index 123, the text parameter whose default is a handle.
    add(rows, "Prefix", PF_Param_ARBITRARY_DATA, C | F | S);
    add(rows, "", popup, C | F | S);
    // This group end, at index 125, carries no flags, unlike the others.
    add(rows, "", end, 0);
    // The last row is index 126, so the table has 126 rows.
    add(rows, "", popup, C | F | S);
    return rows;
}

class ParameterSetup : public EffectTest {};

// The element effects must already be installed when global setup runs. So the file is dropped,
// the two effects are installed under the element names and the file is loaded again.
TEST_F(ParameterSetup, GlobalSetupReportsVersionFlagsAndTheElementKeys) {
    file.reset();
    const AEGP_InstalledEffectKey circle = host.projectServices().installStandIn("OrvaneCircleAtom", {});
    const AEGP_InstalledEffectKey map = host.projectServices().installStandIn("OrvaneMoleculeMap", {});
    std::string error;
    file = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
    ASSERT_NE(file, nullptr) << error;
    type = file->find("OrvaneMolecules");
    // The version and both flag words are pinned as whole values.
    EXPECT_EQ(type->version, 0x80601u);
    EXPECT_EQ(type->outFlags, 0x06088002);
    EXPECT_EQ(type->outFlags2, 0x1487);
    EXPECT_STREQ(Molecules::getPluginName(), "OrvaneMolecules");

    PF_OutData reported{};
    // The loaded handle is kept and restored at the end, so the fixture's teardown sees the handle
    // the file was loaded with.
    const PF_Handle loaded = type->globalData;
    // An empty string from setupMismatch is taken to mean that what global setup reported agrees
    // with the type's record.
    ASSERT_EQ(Sim::globalSetup(host, *type, &reported), PF_Err_NONE);
    EXPECT_EQ(Sim::setupMismatch(*type, reported), "");
    // The global data is read as GlobalData sized by kRenderParamCount. This holds only while the
    // effect allocates that same layout.
    const auto* globals = static_cast<const Common::GlobalData<kRenderParamCount>*>(*type->globalData);
    // Key slots follow the zero-based positions of the Atom Type items: Circle is item 7 and Map
    // is item 28. Slot 0 is Line, which this file provides itself. Slot 11 is a "(-" separator and
    // stays 0.
    EXPECT_EQ(globals->common.installedKeys[7], circle);
    EXPECT_EQ(globals->common.installedKeys[28], map);
    EXPECT_NE(globals->common.installedKeys[0], 0);  // the Line atom of this file
    EXPECT_EQ(globals->common.installedKeys[11], 0);
    // The rendering definitions in value-number order: index and kind of the named ones.
    const struct {
        int value, index, kind;
    } defs[] = {{kValueMode, 1, 3},
                {kValueLayer1, 9, 0},
                {kValuePath1 + 9, 30, 1},
                {kValueTextLayer1, 33, 0},
                {kValueMap1 + 9, 54, 0},
                {kValueEnableShading, 57, 2},
                {kValueMotionBlur, 65, 3},
                {kValueMotionBlurSamples, 66, 3},
                {kValueShutterPhase, 69, 4},
                {kValueAnchorPoint, 75, 6},
                {kValueRotation, 79, 5},
                {kValueColor, 82, 8},
                {kValueOn, 92, 2},
                {kValueMoleculeLayer1 + 9, 104, 0},
                {kValueTimeResolution, 106, 4},
                {kValueZColor2, 117, 8},
                {kValueActiveOnly, 120, 2},
                {kValueBake, 124, 3}};
    for (const auto& d : defs) {
        EXPECT_EQ(globals->params[d.value].index, d.index) << d.value;
        EXPECT_EQ(globals->params[d.value].kind, d.kind) << d.value;
    }
    // The bake record takes the unnamed popup's empty name. Its validMax of 4 is that popup's item
    // count.
    EXPECT_STREQ(globals->params[kValueBake].name, "");
    EXPECT_EQ(globals->params[kValueBake].validMax.integer, 4);
    // This matches the Shutter Phase slider minimum of -180 in the float slider table.
    EXPECT_EQ(globals->params[kValueShutterPhase].sliderMin.real, -180.0);
    // Setdown runs before the saved handle is put back, so only the handle made by this setup is
    // freed.
    EXPECT_EQ(Sim::globalSetdown(host, *type), PF_Err_NONE);
    type->globalData = loaded;
}

// The rendering definitions in value-number order: each names the parameter it describes,
// with that parameter's name and the kind its value is taken as; popups range over their items.
TEST_F(ParameterSetup, EveryRenderingDefinitionDescribesItsParameter) {
    // Kind 7 is not used by any rendering value.
    enum Kind { kLayer = 0, kPath = 1, kCheck = 2, kInteger = 3, kReal = 4, kAngle = 5, kPoint = 6, kColour = 8 };
    std::vector<std::pair<int, int>> expected;  // index, kind
    // Appends first..last inclusive, all with one kind. A list entry's position is its value
    // number, so value 0 is index 1 (Mode) and value 1 is index 9 (Layer 1).
    const auto run = [&](int first, int last, int kind) {
        for (int index = first; index <= last; ++index) expected.emplace_back(index, kind);
    };
    // Indices left out, such as 2–8 and 19–20, have no rendering value: topics, group ends and
    // popups like Molecule ID and Atom Type.
    run(1, 1, kInteger);
    run(9, 18, kLayer);
    run(21, 30, kPath);
    run(33, 42, kLayer);
    run(45, 54, kLayer);
    run(57, 57, kCheck), run(58, 59, kReal), run(60, 60, kCheck), run(61, 62, kReal);
    run(65, 66, kInteger), run(67, 67, kCheck), run(68, 69, kReal);
    run(71, 71, kInteger), run(72, 72, kCheck), run(73, 73, kInteger), run(74, 74, kReal), run(75, 76, kPoint);
    run(77, 78, kReal), run(79, 79, kAngle), run(80, 80, kInteger), run(81, 81, kReal), run(82, 82, kColour);
    run(83, 83, kReal), run(84, 84, kAngle), run(85, 86, kReal), run(87, 88, kInteger), run(89, 89, kCheck);
    run(90, 90, kInteger), run(91, 92, kCheck);
    run(95, 104, kLayer);
    run(106, 106, kReal), run(107, 107, kCheck);
    run(109, 112, kReal), run(113, 113, kCheck), run(114, 114, kReal), run(115, 115, kColour);
    run(116, 116, kReal), run(117, 117, kColour);
    run(119, 120, kCheck);
    run(124, 124, kInteger);
    // If a run is missing or extra, the size differs from kRenderParamCount and the loop below is
    // not reached.
    ASSERT_EQ(expected.size(), std::size_t(kRenderParamCount));

    const auto* globals = static_cast<const Common::GlobalData<kRenderParamCount>*>(*type->globalData);
    for (int value = 0; value < kRenderParamCount; ++value) {
        SCOPED_TRACE("value " + std::to_string(value));
        const Orvane::Plugin::ParameterDef& record = globals->params[value];
        const PF_ParamDef& def = effect->param(expected[value].first).def;
        EXPECT_EQ(record.index, expected[value].first);
        EXPECT_EQ(record.kind, expected[value].second);
        // A record must carry the very name shown on its parameter, so renaming one without the
        // other fails here.
        EXPECT_EQ(std::string(record.name), std::string(def.name));
        // A popup's record takes integers from 1 to its item count, with the same default. For
        // Motion Blur (3 items), that is 1..3 with default 1.
        if (def.param_type == PF_Param_POPUP) {
            EXPECT_EQ(record.defaultValue.integer, def.u.pd.dephault);
            EXPECT_EQ(record.validMin.integer, 1);
            EXPECT_EQ(record.validMax.integer, def.u.pd.num_choices);
        }
    }
}

TEST_F(ParameterSetup, AddsTheParametersWithTheirNamesIdentifiersAndFlags) {
    const std::vector<Row> rows = expectedRows();
    // There are 126 rows against 127 parameters because index 0 is not in the table.
    ASSERT_EQ(rows.size(), 126u);
    ASSERT_EQ(effect->params().size(), 127u);
    for (const Row& row : rows) {
        const PF_ParamDef& def = effect->param(row.index).def;
        EXPECT_EQ(def.uu.id, row.index);
        EXPECT_EQ(std::string(def.name), row.name) << row.index;
        EXPECT_EQ(def.param_type, row.type) << row.index;
        EXPECT_EQ(def.flags, row.flags) << row.index;
    }
    // Exactly one custom UI registration is expected, taking composition, layer and effect events.
    ASSERT_EQ(host.records().registeredUi.size(), 1u);
    EXPECT_EQ(host.records().registeredUi[0].events,
              PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER | PF_CustomEFlag_EFFECT);
}

// Each items string is the popup's '|'-separated list as stored on the parameter. "(-" entries
// count as choices too.
TEST_F(ParameterSetup, PopupsCarryTheirItemsAndDefaults) {
    const struct {
        int index;
        int dephault;
        const char* items;
    } popups[] = {
        {1, 1, "Preview|Sprite|Sprite Z|Texture Z"},
        {3, 1,
         "Molecule 1|Molecule 2|Molecule 3|Molecule 4|Molecule 5|Molecule 6|Molecule 7|Molecule 8|Molecule 9|"
         "Molecule 10"},
        {4, 8,
         "Line|Cross|Curve|Path|Triangle|Quadrangle|Rectangle|Circle|Polygon|Noise|Layer|(-|Repeater|Transform|(-|"
         "Locus|Point|Transporter|Exploder|Emitter|(-|Molecule Repeater|Molecule Transform|(-|Noise Field|Effector|"
         "Transition Effector|Distortion|Map"},
        {5, 1,
         "Add Elements?|One Element|Two Elements|Three Elements|Four Elements|Five Elements|Six Elements|"
         "Seven Elements|Eight Elements|Nine Elements|Ten Elements"},
        {6, 1,
         "Change Molecule ID?|Molecule 1|Molecule 2|Molecule 3|Molecule 4|Molecule 5|Molecule 6|Molecule 7|"
         "Molecule 8|Molecule 9|Molecule 10"},
        {65, 1, "Off|On|Comp Settings"},
        {71, 1,
         "Molecule 1|Molecule 2|Molecule 3|Molecule 4|Molecule 5|Molecule 6|Molecule 7|Molecule 8|Molecule 9|"
         "Molecule 10"},
        {73, 1, "Relative|Absolute"},
        {80, 2, "Off|On|On(Flip)"},
        {88, 1, "Ascending|Descending"},
        {90, 1,
         "Normal|(-|Add|Multiply|Screen|Overlay|Soft Light|Hard Light|(-|Color Dodge|Color Burn|(-|Darken|"
         "Lighten|Difference|Exclusion|(-|Hue|Saturation|Luminosity"},
        {124, 1, "Bake Current Frame Molecules?|Execute(Light)|Execute(Shape)|Execute(Shape/Expression)"},
        {126, 1, "Refresh Cache?|Execute"},
    };
    for (const auto& p : popups) {
        const Sim::Param& param = effect->param(p.index);
        const std::string items = p.items;
        EXPECT_EQ(param.itemText, items) << p.index;
        // The choice count is one more than the number of bars: "Off|On|Comp Settings" has two
        // bars and so three choices.
        EXPECT_EQ(param.def.u.pd.num_choices, 1 + std::count(items.begin(), items.end(), '|')) << p.index;
        EXPECT_EQ(param.def.u.pd.dephault, p.dephault) << p.index;
        // On a fresh instance, each popup's value equals its default.
        EXPECT_EQ(param.def.u.pd.value, p.dephault) << p.index;
    }
}

// The expected bounds are floats because the slider's range fields are compared as floats. The
// value field is wider, so it is compared against a converted double.
TEST_F(ParameterSetup, FloatSlidersCarryTheirRangesPrecisionAndDisplay) {
    const struct {
        int index;
        float dephault, validMin, validMax, sliderMin, sliderMax;
        int precision;
        bool percent;
    } floats[] = {
        {58, 100, 0, 10000, 0, 100, 2, true},
        {59, 100, 0, 10000, 0, 100, 2, true},
        {61, 500, 0, 100000, 100, 1000, 1, false},
        {62, 500, 0, 100000, 100, 1000, 1, false},
        {68, 180, 0, 3600, 0, 360, 1, false},
        {69, -90, -1800, 1800, -180, 180, 1, false},
        {74, 0, -3000, 3000, -10, 10, 5, false},
        {77, 100, -100000, 100000, 0, 100, 1, true},
        {78, 100, 0, 10000, 0, 200, 1, true},
        {81, 100, 0, 100, 0, 100, 1, true},
        {83, 0, 0, 100, 0, 100, 1, true},
        {85, 100, 0, 10000, 0, 200, 1, true},
        {86, 100, 0, 10000, 0, 200, 1, true},
        {106, 1, 0.00001f, 1000, 0.1f, 20, 5, false},
        {109, 10, 1, 1000000, 1, 200, 1, false},
        {110, 200, 0, 1000000, 0, 200, 1, false},
        {111, 5000, 0, 1000000, 3000, 5000, 1, false},
        {112, 30000, 1, 1000000, 30000, 50000, 1, false},
        {114, 0, 0, 1000000, 0, 100, 1, false},
        {116, 10000, 0, 1000000, 5000, 20000, 1, false},
    };
    for (const auto& f : floats) {
        const PF_FloatSliderDef& fs = effect->param(f.index).def.u.fs_d;
        EXPECT_EQ(fs.value, double(f.dephault)) << f.index;
        EXPECT_EQ(fs.dephault, f.dephault) << f.index;
        EXPECT_EQ(fs.valid_min, f.validMin) << f.index;
        EXPECT_EQ(fs.valid_max, f.validMax) << f.index;
        EXPECT_EQ(fs.slider_min, f.sliderMin) << f.index;
        EXPECT_EQ(fs.slider_max, f.sliderMax) << f.index;
        EXPECT_EQ(fs.precision, f.precision) << f.index;
        // Percent display is the only display flag any of these sliders may carry.
        EXPECT_EQ(fs.display_flags, f.percent ? PF_ValueDisplayFlag_PERCENT : 0) << f.index;
    }
}

TEST_F(ParameterSetup, OtherControlsCarryTheirDefaults) {
    // All Molecules, Z Sorting, On and Active Only start checked. The checkboxes in the next line
    // start unchecked.
    for (int index : {72, 89, 92, 120}) EXPECT_EQ(effect->param(index).def.u.bd.dephault, 1) << index;
    for (int index : {57, 60, 67, 91, 107, 113, 119}) EXPECT_EQ(effect->param(index).def.u.bd.dephault, 0) << index;
    const struct {
        int index, dephault, validMin, validMax, sliderMin, sliderMax;
    } sliders[] = {{66, 8, 1, 256, 1, 32}, {87, 0, -1000000, 1000000, 0, 10}};
    for (const auto& s : sliders) {
        const PF_SliderDef& sd = effect->param(s.index).def.u.sd;
        EXPECT_EQ(sd.dephault, s.dephault);
        EXPECT_EQ(sd.valid_min, s.validMin);
        EXPECT_EQ(sd.valid_max, s.validMax);
        EXPECT_EQ(sd.slider_min, s.sliderMin);
        EXPECT_EQ(sd.slider_max, s.sliderMax);
    }
    const struct {
        int index;
        A_u_char grey;
    } colors[] = {{82, 255}, {115, 255}, {117, 0}};
    for (const auto& c : colors) {
        const PF_Pixel& px = effect->param(c.index).def.u.cd.dephault;
        EXPECT_EQ(px.alpha, 255);
        EXPECT_EQ(px.red, c.grey);
        EXPECT_EQ(px.green, c.grey);
        EXPECT_EQ(px.blue, c.grey);
    }
    // Anchor Point and Position both default to 50.0 on each axis in 16.16 fixed point, with
    // bounds not restricted.
    for (int index : {75, 76}) {
        const PF_PointDef& td = effect->param(index).def.u.td;
        EXPECT_EQ(td.x_dephault, 50 << 16);
        EXPECT_EQ(td.y_dephault, 50 << 16);
        EXPECT_FALSE(td.restrict_bounds);
    }
    for (int index : {79, 84}) EXPECT_EQ(effect->param(index).def.u.ad.dephault, 0);
    for (int index = 21; index <= 30; ++index) EXPECT_EQ(effect->param(index).def.u.path_d.dephault, 0);

    const PF_ParamDef& prefix = effect->param(kParamPrefix).def;
    // The arbitrary data identifier equals the parameter's index.
    EXPECT_EQ(prefix.u.arb_d.id, kParamPrefix);
    EXPECT_EQ(prefix.ui_flags & PF_PUI_TOPIC, PF_PUI_TOPIC);
    ASSERT_NE(prefix.u.arb_d.value, nullptr);
    // The default text is UTF-16 in the value handle.
    const auto* units = static_cast<const unsigned short*>(*prefix.u.arb_d.value);
    // The length argument of 9 keeps the embedded terminating zero, so the check needs eight
    // letters followed by a zero unit.
    EXPECT_EQ(std::u16string(units, units + 9), std::u16string(u"Instance\0", 9));
}

TEST_F(ParameterSetup, AFailedAddStopsTheSetupWithItsError) {
    for (int nth : {1, 40, 123, 126}) {  // the first, a rendering one, the text and the last
        // The counters are cleared, so each nth counts from the start of a new apply.
        host.faults().reset();
        host.faults().failCall(Sim::Call::AddParam, nth, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(driver.applyEffect(layer, *type), PF_Err_OUT_OF_MEMORY) << nth;
        EXPECT_EQ(host.faults().callCount(Sim::Call::AddParam), nth) << nth;
    }
    host.faults().reset();
    // The first handle made during setup belongs to the Prefix default. When it fails, adds 1–122
    // have run and add 123 is never called.
    host.faults().failCall(Sim::Call::NewHandle, 1);  // the text's default value
    EXPECT_EQ(driver.applyEffect(layer, *type), PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(host.faults().callCount(Sim::Call::AddParam), 122);
    // After the failed applies, only the fixture's own instance remains on the layer.
    EXPECT_EQ(layer.effects().size(), 1u);
}

// Each case fails the first call of one kind. Handle failures come back as internal struct damage,
// and a failed registration returns its own error.
TEST_F(ParameterSetup, GlobalSetupFailuresLeaveNoGlobalDataBehind) {
    const struct {
        std::string_view call;
        PF_Err expected;
    } cases[] = {{Sim::Call::NewHandle, PF_Err_INTERNAL_STRUCT_DAMAGED},
                 {Sim::Call::LockHandle, PF_Err_INTERNAL_STRUCT_DAMAGED},
                 {Sim::Call::Register, PF_Err_OUT_OF_MEMORY}};
    const PF_Handle loaded = type->globalData;
    for (const auto& c : cases) {
        host.faults().reset();
        host.faults().failCall(c.call, 1, PF_Err_OUT_OF_MEMORY);
        const std::size_t before = host.handles().liveHandles();
        EXPECT_EQ(Sim::globalSetup(host, *type), c.expected) << c.call;
        // Every handle made before the failure must be freed, so the live count returns to where
        // it started.
        EXPECT_EQ(host.handles().liveHandles(), before) << c.call;
        // A failed setup must not replace the global data the file was loaded with.
        EXPECT_EQ(type->globalData, loaded);
    }
}

}  // namespace
}  // namespace MoleculesTest

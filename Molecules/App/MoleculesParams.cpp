// The Molecules parameter list, described once in index order: the description yields
// both the rendering definitions (value-number order follows index order) and the way
// each of the 126 parameters is added.
#include "App/MoleculesCommands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "orvane/custom_data/text_data_utf16.h"
#include "orvane/string.h"
#include "pf_extras.h"

namespace Molecules {

namespace {

using Orvane::Plugin::ParameterDef;
using Value = Orvane::Plugin::ParameterUnionValue;

// Single-letter flag aliases keep each buildLayout call on one line.
constexpr PF_ParamFlags C = PF_ParamFlag_COLLAPSE_TWIRLY;
constexpr PF_ParamFlags F = PF_ParamFlag_CANNOT_TIME_VARY;
constexpr PF_ParamFlags S = PF_ParamFlag_SUPERVISE;

// Popup items are separated by '|'. itemCount counts every entry, '(-' separators included, so
// kAtomTypeItems gives a valid maximum of 29, and its default 8 selects Circle.
constexpr const char* kModeItems = "Preview|Sprite|Sprite Z|Texture Z";
constexpr const char* kMoleculeItems =
    "Molecule 1|Molecule 2|Molecule 3|Molecule 4|Molecule 5|Molecule 6|Molecule 7|Molecule 8|Molecule 9|Molecule 10";
constexpr const char* kAtomTypeItems =
    "Line|Cross|Curve|Path|Triangle|Quadrangle|Rectangle|Circle|Polygon|Noise|Layer|(-|Repeater|Transform|(-|Locus|"
    "Point|Transporter|Exploder|Emitter|(-|Molecule Repeater|Molecule Transform|(-|Noise Field|Effector|"
    "Transition Effector|Distortion|Map";
// The first entry is the prompt shown at the default value 1; choosing another entry is left to
// the command handlers.
constexpr const char* kAddElementsItems =
    "Add Elements?|One Element|Two Elements|Three Elements|Four Elements|Five Elements|Six Elements|Seven Elements|"
    "Eight Elements|Nine Elements|Ten Elements";
constexpr const char* kChangeMoleculeIdItems =
    "Change Molecule ID?|Molecule 1|Molecule 2|Molecule 3|Molecule 4|Molecule 5|Molecule 6|Molecule 7|Molecule 8|"
    "Molecule 9|Molecule 10";
constexpr const char* kMotionBlurItems = "Off|On|Comp Settings";
constexpr const char* kTimeModeItems = "Relative|Absolute";
constexpr const char* kAutoRotateItems = "Off|On|On(Flip)";
constexpr const char* kOrderItems = "Ascending|Descending";
constexpr const char* kBlendingModeItems =
    "Normal|(-|Add|Multiply|Screen|Overlay|Soft Light|Hard Light|(-|Color Dodge|Color Burn|(-|Darken|Lighten|"
    "Difference|Exclusion|(-|Hue|Saturation|Luminosity";
constexpr const char* kBakeItems =
    "Bake Current Frame Molecules?|Execute(Light)|Execute(Shape)|Execute(Shape/Expression)";
constexpr const char* kRefreshItems = "Refresh Cache?|Execute";
// The default text of Prefix, converted to UTF-16 when that parameter is added.
constexpr const char* kPrefixDefault = "Instance";
// The custom UI receives events from the composition window, the layer window and the effect
// controls.
constexpr A_long kCustomUIEvents = PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER | PF_CustomEFlag_EFFECT;

// How a parameter is added.
enum class Control {
    TopicStart,
    TopicEnd,
    Layer,
    Path,
    Popup,
    Checkbox,
    Float,
    Percent,
    Slider,
    Angle,
    Color,
    Point,
    Text
};

// One parameter to add. A rendering row holds its value number into Layout::defs and leaves def
// empty. Any other row carries its own def with value -1, and setupParams uses that value to
// choose which record to pass.
struct Row {
    Control control;
    PF_ParamFlags flags;
    int value;          // value number of a rendering parameter; -1 for the others
    ParameterDef def;   // the others: name, index and popup values
    const char* items;  // popups
    int precision;      // floats
};

// rows[i] is parameter i + 1, because record() numbers each row by its position when it is made.
struct Layout {
    std::vector<ParameterDef> defs;  // rendering definitions, value-number order
    std::vector<Row> rows;           // parameters 1..126
};

// Counts the entries between separators, e.g. "Off|On|Comp Settings" gives 3; an empty string
// still gives 1.
int itemCount(const char* items) { return 1 + static_cast<int>(std::count(items, items + std::strlen(items), '|')); }

class LayoutBuilder {
public:
    // Moves the layout out, leaving the builder empty; buildLayout calls it once, as its last
    // step.
    Layout take() { return std::move(layout_); }

    void topic(const char* name) { other(Control::TopicStart, C, record(name, Orvane::Plugin::kKindNone)); }
    // An end row has an empty name; buildLayout passes 0 flags only for the Utility topic's end.
    void topicEnd(PF_ParamFlags flags = C) { other(Control::TopicEnd, flags, record("", Orvane::Plugin::kKindNone)); }
    // A popup read only by the command handlers.
    void commandPopup(const char* name, PF_ParamFlags flags, int dephault, const char* items) {
        other(Control::Popup, flags, popupRecord(name, dephault, items), items);
    }
    void text(const char* name, PF_ParamFlags flags) {
        other(Control::Text, flags, record(name, Orvane::Plugin::kKindNone));
    }

    // The same record as commandPopup, but the row is listed among the rendering definitions, so
    // its value is checked out for rendering.
    void popup(const char* name, PF_ParamFlags flags, int dephault, const char* items) {
        rendering(Control::Popup, flags, popupRecord(name, dephault, items), items);
    }
    // Ten numbered parameters: "<stem> 1" .. "<stem> 10".
    void layers(const char* stem, PF_ParamFlags flags) {
        numbered(Control::Layer, stem, flags, Orvane::Plugin::kKindNone);
    }
    // Paths are added with no flags and are recorded with the integer kind.
    void paths(const char* stem) { numbered(Control::Path, stem, 0, Orvane::Plugin::kKindInteger); }
    void checkbox(const char* name, PF_ParamFlags flags, bool on) {
        ParameterDef def = record(name, Orvane::Plugin::kKindCheckbox);
        def.defaultValue = Value::fromBool(on);
        rendering(Control::Checkbox, flags, def);
    }
    void real(const char* name, double dephault, double validMin, double validMax, double sliderMin, double sliderMax,
              int precision) {
        rendering(Control::Float, C, floatRecord(name, dephault, validMin, validMax, sliderMin, sliderMax), nullptr,
                  precision);
    }
    void percent(const char* name, double dephault, double validMin, double validMax, double sliderMin,
                 double sliderMax, int precision) {
        rendering(Control::Percent, C, floatRecord(name, dephault, validMin, validMax, sliderMin, sliderMax), nullptr,
                  precision);
    }
    void slider(const char* name, int dephault, int validMin, int validMax, int sliderMin, int sliderMax) {
        // Recorded with the popup kind and integer limits; only its Control makes addRow add it as
        // a slider.
        ParameterDef def = record(name, Orvane::Plugin::kKindPopup);
        def.defaultValue = Value::fromInteger(dephault);
        def.validMin = Value::fromInteger(validMin);
        def.validMax = Value::fromInteger(validMax);
        def.sliderMin = Value::fromInteger(sliderMin);
        def.sliderMax = Value::fromInteger(sliderMax);
        rendering(Control::Slider, C, def);
    }
    void angle(const char* name) { rendering(Control::Angle, C, record(name, Orvane::Plugin::kKindAngle)); }
    void point(const char* name) {
        ParameterDef def = record(name, Orvane::Plugin::kKindPoint);
        def.defaultValue = Value::fromPoint(50.0, 50.0);  // percent of the layer: its centre
        rendering(Control::Point, C, def);
    }
    // One grey level is used for all three channels, e.g. 1.0 gives white and 0.0 gives black.
    void color(const char* name, float grey) {
        ParameterDef def = record(name, Orvane::Plugin::kKindColor);
        def.defaultValue = Value::fromColor(grey, grey, grey);
        rendering(Control::Color, C, def);
    }

private:
    // Indexes start at 1: with three rows already added, the next record gets index 4.
    int nextIndex() const { return static_cast<int>(layout_.rows.size()) + 1; }

    // snprintf truncates a long name to fit def.name and always terminates it. The index is fixed
    // when the record is made, so rows must be added in their final order.
    ParameterDef record(const char* name, int kind) const {
        ParameterDef def{};
        std::snprintf(def.name, sizeof def.name, "%s", name);
        def.kind = kind;
        def.index = nextIndex();
        return def;
    }
    ParameterDef popupRecord(const char* name, int dephault, const char* items) const {
        ParameterDef def = record(name, Orvane::Plugin::kKindPopup);
        def.defaultValue = Value::fromInteger(dephault);
        def.validMin = Value::fromInteger(1);
        def.validMax = Value::fromInteger(itemCount(items));
        return def;
    }
    ParameterDef floatRecord(const char* name, double dephault, double validMin, double validMax, double sliderMin,
                             double sliderMax) const {
        ParameterDef def = record(name, Orvane::Plugin::kKindFloat);
        def.defaultValue = Value::fromDouble(dephault);
        def.validMin = Value::fromDouble(validMin);
        def.validMax = Value::fromDouble(validMax);
        def.sliderMin = Value::fromDouble(sliderMin);
        def.sliderMax = Value::fromDouble(sliderMax);
        return def;
    }
    // Each numbered parameter, 1 to kSlotCount, gets its own index and its own value number.
    void numbered(Control control, const char* stem, PF_ParamFlags flags, int kind) {
        for (int n = 1; n <= kSlotCount; ++n) {
            const std::string name = std::string(stem) + " " + std::to_string(n);
            rendering(control, flags, record(name.c_str(), kind));
        }
    }
    // The value number is the size of defs before the push, so rows and defs stay in step: Mode,
    // the first row, gets value 0 and index 1.
    void rendering(Control control, PF_ParamFlags flags, const ParameterDef& def, const char* items = nullptr,
                   int precision = 0) {
        layout_.rows.push_back(
            {control, flags, static_cast<int>(layout_.defs.size()), ParameterDef{}, items, precision});
        layout_.defs.push_back(def);
    }
    // Non-rendering rows keep their own def, which gives addRow their name and index.
    void other(Control control, PF_ParamFlags flags, const ParameterDef& def, const char* items = nullptr) {
        layout_.rows.push_back({control, flags, -1, def, items, 0});
    }

    Layout layout_;
};

// Call order is parameter order. Each call appends one row, or kSlotCount rows for the numbered
// groups, so inserting a call shifts every later index and value number that the kParam and kValue
// constants used elsewhere refer to.
Layout buildLayout() {
    LayoutBuilder b;
    b.popup("Mode", C | F, kModePreview, kModeItems);
    b.topic("Setup");
    // The Setup popups are command rows: they take indexes but no value numbers.
    b.commandPopup("Molecule ID", C | F, 1, kMoleculeItems);
    b.commandPopup("Atom Type", C | F, 8, kAtomTypeItems);
    b.commandPopup("", C | F | S, 1, kAddElementsItems);
    b.commandPopup("", C | F | S, 1, kChangeMoleculeIdItems);
    b.topicEnd();
    b.topic("Layers");
    b.layers("Layer", 0);
    b.topicEnd();
    b.topic("Paths");
    b.paths("Path");
    b.topicEnd();
    b.topic("Text Layers");
    b.layers("Text Layer", S);
    b.topicEnd();
    b.topic("Maps");
    b.layers("Map", 0);
    b.topicEnd();
    b.topic("Shading");
    b.checkbox("Enable Shading", C, false);
    b.percent("Ambient", 100, 0, 10000, 0, 100, 2);
    b.percent("Diffuse", 100, 0, 10000, 0, 100, 2);
    b.checkbox("Override Falloff", C, false);
    b.real("Falloff Radius", 500, 0, 100000, 100, 1000, 1);
    b.real("Falloff Distance", 500, 0, 100000, 100, 1000, 1);
    b.topicEnd();
    b.topic("Motion Blur");
    b.popup("Motion Blur", C, kMotionBlurOff, kMotionBlurItems);
    b.slider("Motion Blur Samples", 8, 1, 256, 1, 32);
    b.checkbox("Override Shutter Parameters", C, false);
    b.real("Shutter Angle", 180, 0, 3600, 0, 360, 1);
    b.real("Shutter Phase", -90, -1800, 1800, -180, 180, 1);
    b.topicEnd();
    b.popup("Molecule", C, 1, kMoleculeItems);
    b.checkbox("All Molecules", C, true);
    b.popup("Time Mode", C, kTimeRelative, kTimeModeItems);
    b.real("Time(sec)", 0, -3000, 3000, -10, 10, 5);
    b.point("Anchor Point");
    b.point("Position");
    b.percent("Scale", 100, -100000, 100000, 0, 100, 1);
    b.percent("Perspective Amount", 100, 0, 10000, 0, 200, 1);
    b.angle("Rotation");
    b.popup("Auto Rotate", C, kAutoRotateOn, kAutoRotateItems);
    b.percent("Opacity", 100, 0, 100, 0, 100, 1);
    b.color("Color", 1.0f);
    b.percent("Color Opacity", 0, 0, 100, 0, 100, 1);
    b.angle("Hue");
    b.percent("Lightness", 100, 0, 10000, 0, 200, 1);
    b.percent("Saturation", 100, 0, 10000, 0, 200, 1);
    b.slider("Seed", 0, -1000000, 1000000, 0, 10);
    b.popup("Order", C, kOrderAscending, kOrderItems);
    b.checkbox("Z Sorting", C, true);
    b.popup("Blending Mode", C, 1, kBlendingModeItems);
    b.checkbox("On Original", C, false);
    b.checkbox("On", C, true);
    // The Settings topic opens here and closes after Active Only, with Molecule Layers and
    // Visibility nested inside it.
    b.topic("Settings");
    b.topic("Molecule Layers");
    b.layers("Molecule Layer", 0);
    b.topicEnd();
    b.real("Time Resolution[/frame]", 1, 0.00001, 1000, 0.1, 20, 5);
    b.checkbox("Infinite Time Resolution", C, false);
    b.topic("Visibility");
    b.real("Near Vanish", 10, 1, 1000000, 1, 200, 1);
    b.real("Near Fade Distance", 200, 0, 1000000, 0, 200, 1);
    b.real("Far Fade Distance", 5000, 0, 1000000, 3000, 5000, 1);
    b.real("Far Vanish", 30000, 1, 1000000, 30000, 50000, 1);
    b.checkbox("Z Depth", C, false);
    b.real("Z Distance 1", 0, 0, 1000000, 0, 100, 1);
    b.color("Z Color 1", 1.0f);
    b.real("Z Distance 2", 10000, 0, 1000000, 5000, 20000, 1);
    b.color("Z Color 2", 0.0f);
    b.topicEnd();
    b.checkbox("Grow Bounds", C, false);
    b.checkbox("Active Only", C | F, true);
    b.topicEnd();
    b.topic("Utility");
    // The arbitrary-data text parameter that the custom UI and the arbitrary callbacks serve.
    b.text("Prefix", C | F | S);
    // This unnamed popup is a rendering row, unlike the refresh popup after it.
    b.popup("", C | F | S, kBakeNone, kBakeItems);
    b.topicEnd(0);
    b.commandPopup("", C | F | S, 1, kRefreshItems);
    return b.take();
}

// Built on first use; a function-local static is initialised once, even when first calls arrive on
// several threads.
const Layout& layout() {
    static const Layout built = buildLayout();
    return built;
}

// The text parameter with its own title-row UI; the host owns the default value once
// the parameter is added.
PF_Err addPrefix(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef& def, const ParameterDef& record) {
    def.param_type = PF_Param_ARBITRARY_DATA;
    // Both ids take the row's index, the same index every other parameter is added under.
    def.uu.id = record.index;
    // The topic UI flag with zero width and height gives the parameter its custom UI in the title
    // row.
    def.ui_flags = PF_PUI_TOPIC;
    def.ui_width = 0;
    def.ui_height = 0;
    in_data->utils->ansi.strcpy(def.name, record.name);
    def.u.arb_d.id = static_cast<A_short>(record.index);
    PF_Handle dephault = nullptr;
    PF_Err err = Orvane::TextDataUTF16::NewDefaultData(in_data, out_data, nullptr, &dephault,
                                                       Orvane::convertUTF8toUTF16<unsigned short>(kPrefixDefault));
    if (err) return err;
    def.u.arb_d.dephault = dephault;
    err = in_data->inter.add_param(in_data->effect_ref, -1, &def);
    // If adding fails, the default handle made above is disposed of here; on success it is not
    // touched again.
    if (err) in_data->utils->host_dispose_handle(dephault);
    return err;
}

// Sets the flags, then hands def to the helper for the row's Control. The switch names every
// Control, so the final return is reached only for a value outside the enum.
PF_Err addRow(PF_InData* in_data, PF_OutData* out_data, const Row& row, const ParameterDef& record) {
    using namespace Orvane::Plugin;
    PF_ParamDef def{};
    def.flags = row.flags;
    switch (row.control) {
        case Control::TopicStart: return addTopic(in_data, def, record.index, record.name);
        case Control::TopicEnd: return addTopicEnd(in_data, def, record.index);
        case Control::Layer: return addLayer(in_data, def, record);
        case Control::Path: return addPath(in_data, def, record);
        case Control::Popup: return addPopup(in_data, def, record, row.items);
        case Control::Checkbox: return addCheckbox(in_data, def, record, "");
        case Control::Float: return addFloat(in_data, def, record, row.precision);
        case Control::Percent: return addPercent(in_data, def, record, row.precision);
        case Control::Slider: return addSlider(in_data, def, record);
        case Control::Angle: return addAngle(in_data, def, record);
        case Control::Color: return addColor(in_data, def, record);
        case Control::Point: return addPoint(in_data, def, record, false);
        case Control::Text: return addPrefix(in_data, out_data, def, record);
    }
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
}

}  // namespace

// defs must have room for the whole table; the entries are copied in value-number order.
void copyParamDefs(Orvane::Plugin::ParameterDef* defs) {
    const std::vector<ParameterDef>& table = layout().defs;
    std::copy(table.begin(), table.end(), defs);
}

// A rendering row is added from the caller's defs, not from the built table, and every other row
// from its own def. The first failure stops the loop, and the parameters already added stay added.
PF_Err setupParams(PF_InData* in_data, PF_OutData* out_data, const Orvane::Plugin::ParameterDef* defs) {
    if (!defs || !in_data->utils || !in_data->inter.add_param || !in_data->inter.register_ui) {
        return PF_Err_BAD_CALLBACK_PARAM;
    }
    for (const Row& row : layout().rows) {
        const ParameterDef& record = row.value >= 0 ? defs[row.value] : row.def;
        if (const PF_Err err = addRow(in_data, out_data, row, record)) return err;
    }
    PF_CustomUIInfo ui{};
    ui.events = kCustomUIEvents;
    if (const PF_Err err = in_data->inter.register_ui(in_data->effect_ref, &ui)) return err;
    // Set only after every parameter and the UI registration have succeeded.
    out_data->num_params = kParamCount;
    return PF_Err_NONE;
}

}  // namespace Molecules

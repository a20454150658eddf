/*
 * Turns one scene value into the numbers stored for one effect parameter. toParamValue wraps the
 * value and its path in a Converter, switches on the parameter's declared type, and calls the one
 * Converter method that reads that kind of value. Each method first checks which alternative the
 * Literal holds, then checks its range, and throws SceneError at the path when the value does not
 * fit. Layers are stored counted from 1, with 0 meaning none. A mask given by layer and number is
 * resolved through the layer list to the identifier the host gave that mask.
 */
#include "param_value.h"

#include <cmath>
#include <sstream>

#include "scene_error.h"
#include "sim/shown_text.h"

namespace Render {
namespace {

// Uses the stream's default precision of 6 significant digits, so a bound of 0.1234567 appears in
// a message as 0.123457.
std::string shown(double v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

// Message for a mask number past the layer's last mask; for example, a count of 3 gives "the layer
// has masks 1 to 3".
std::string masksOf(size_t count) {
    if (count == 0) return "the layer has no masks";
    if (count == 1) return "the layer has only mask 1";
    return "the layer has masks 1 to " + std::to_string(count);
}

class Converter {
   public:
    // Keeps references to the value and the path, not copies, so a Converter must not outlive the
    // arguments it was built from.
    Converter(const Literal& value, const std::string& path) : value_(value), path_(path) {}

    // Because fail never returns, the methods below that end in a fail call need no return
    // statement after it.
    [[noreturn]] void fail(const std::string& reason) const { throw SceneError(path_, reason); }

    double number() const {
        if (const double* v = std::get_if<double>(&value_)) return *v;
        fail("expected a number");
    }

    // The range is enforced only when min < max, so a parameter whose valid_min and valid_max are
    // equal accepts any number. With a range of 0 to 100, a value of 150 fails.
    double numberWithin(double min, double max) const {
        const double v = number();
        if (min < max && (v < min || v > max)) fail("expected a number from " + shown(min) + " to " + shown(max));
        return v;
    }

    double wholeNumber(double min, double max) const {
        const double v = number();
        if (v != std::floor(v) || v < min || v > max)
            fail("expected a whole number from " + shown(min) + " to " + shown(max));
        return v;
    }

    std::vector<double> numbers(size_t count, const char* what) const {
        const auto* list = std::get_if<std::vector<double>>(&value_);
        if (!list || list->size() != count) fail(std::string("expected ") + what);
        return *list;
    }

    // Channels are checked to lie in 0..1, then reordered so alpha comes first; a missing alpha
    // becomes 1. For example, [0.2, 0.4, 0.6] is stored as {1, 0.2, 0.4, 0.6}.
    std::vector<double> color() const {
        const auto* list = std::get_if<std::vector<double>>(&value_);
        if (!list || (list->size() != 3 && list->size() != 4)) fail("expected a colour [r, g, b] or [r, g, b, a]");
        for (double c : *list)
            if (c < 0 || c > 1) fail("expected colour channels from 0 to 1");
        return {list->size() == 4 ? (*list)[3] : 1.0, (*list)[0], (*list)[1], (*list)[2]};
    }

    // A number is accepted only as a whole 0 or 1, so 0.5 fails.
    double checkbox() const {
        if (const bool* on = std::get_if<bool>(&value_)) return *on ? 1 : 0;
        if (std::holds_alternative<double>(value_)) return wholeNumber(0, 1);
        fail("expected true or false");
    }

    // The item list is split at '|' and matched exactly, counting from 1. With "Red|Green|Blue",
    // the text "Green" gives 2. When an item appears twice, the first match wins. A number is
    // taken as the item's number, from 1 to count.
    double popupItem(const std::string& items, int count) const {
        const auto* text = std::get_if<std::string>(&value_);
        if (!text) return wholeNumber(1, count);
        std::istringstream list(items);
        std::string item;
        for (int number = 1; std::getline(list, item, '|'); ++number)
            if (item == *text) return number;
        fail("no item " + Sim::quotedText(*text) + " in \"" + items + "\"");
    }

    // A layer index in the scene counts from 0 but is stored plus 1, so index 0 becomes 1 and
    // false becomes 0 for none. A name picks the first layer that has it. With no layers, the
    // whole-number range 0 to -1 refuses every index.
    double layer(const std::vector<ValueLayer>& layers) const {
        if (const bool* on = std::get_if<bool>(&value_)) {
            if (*on) fail("expected a layer's name or index, or false for none");
            return 0;
        }
        if (const auto* name = std::get_if<std::string>(&value_)) {
            for (size_t i = 0; i < layers.size(); ++i)
                if (layers[i].name == *name) return double(i + 1);
            fail("no layer is named " + Sim::quotedText(*name));
        }
        return wholeNumber(0, double(layers.size()) - 1) + 1;
    }

    // A mask by its layer and number, or the host's identifier of a mask as it is.
    double mask(const std::vector<ValueLayer>& layers) const {
        // A plain number is taken as a host mask identifier as it is. A fault recorded while the
        // object was parsed is raised only here, at the place where that fault lies.
        const auto* choice = std::get_if<MaskChoice>(&value_);
        if (!choice) return wholeNumber(0, 1'000'000);
        if (choice->fault) throw *choice->fault;
        // The double-or-string layer is widened to a Literal so that layer() can check it against
        // its own path. That layer can never be a bool, so the result is at least 1 and the index
        // minus 1 stays in range.
        const Literal layer = std::visit([](const auto& v) { return Literal(v); }, choice->layer);
        const size_t index = size_t(Converter(layer, choice->layerPath).layer(layers)) - 1;
        const std::vector<AEGP_MaskIDVal>& ids = layers[index].maskIds;
        if (choice->number > long(ids.size())) throw SceneError(choice->numberPath, masksOf(ids.size()));
        return double(ids[size_t(choice->number) - 1]);
    }

   private:
    const Literal& value_;
    const std::string& path_;
};

// PF_Fixed is 16.16 fixed point: 65536 gives 1.0 and 32768 gives 0.5.
double fixedToDouble(PF_Fixed v) { return v / 65536.0; }

}  // namespace

// Scalar kinds return a vector of one value, colours return four values and points return two or
// three. Angles have no range check. Any type not listed, such as a group, falls through to the
// refusal below the switch.
std::vector<double> toParamValue(const Literal& value, const Sim::Param& param, const std::vector<ValueLayer>& layers,
                                 const std::string& path) {
    const Converter convert(value, path);
    const PF_ParamDefUnion& u = param.def.u;
    switch (param.def.param_type) {
        case PF_Param_LAYER: return {convert.layer(layers)};
        case PF_Param_SLIDER: return {convert.numberWithin(u.sd.valid_min, u.sd.valid_max)};
        case PF_Param_FIX_SLIDER:
            return {convert.numberWithin(fixedToDouble(u.fd.valid_min), fixedToDouble(u.fd.valid_max))};
        case PF_Param_FLOAT_SLIDER: return {convert.numberWithin(u.fs_d.valid_min, u.fs_d.valid_max)};
        case PF_Param_ANGLE: return {convert.number()};
        case PF_Param_CHECKBOX: return {convert.checkbox()};
        case PF_Param_POPUP: return {convert.popupItem(param.itemText, u.pd.num_choices)};
        case PF_Param_COLOR: return convert.color();
        case PF_Param_POINT: return convert.numbers(2, "a point [x, y]");
        case PF_Param_POINT_3D: return convert.numbers(3, "a point [x, y, z]");
        case PF_Param_PATH: return {convert.mask(layers)};
    }
    convert.fail("this parameter takes no value");
}

}  // namespace Render

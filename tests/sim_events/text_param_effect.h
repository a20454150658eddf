// A small stand-in effect with one UTF-16 text parameter (index 1), built in-process
// around the framework's text-parameter functions, and a project with it applied.
#pragma once

#include <cstring>
#include <memory>

#include "orvane/custom_data/text_data_utf16.h"
#include "orvane/plugin/entry.h"
#include "sim/driver.h"
#include "support/sim_support.h"

namespace SimEvents {

// kPluginId goes with every stream call. kTextIndex is the text parameter's index, after the input
// layer at 0. kTextId is both the parameter's id and the arbitrary-data id handed to HandleData.
constexpr int kPluginId = 1;
constexpr int kTextIndex = 1;
constexpr A_short kTextId = 7;

// Adds the text parameter with a default made by NewDefaultData. num_params counts the input layer
// plus the text, giving 2.
inline PF_Err addTextParam(PF_InData* in, PF_OutData* out) {
    PF_ParamDef def{};
    def.param_type = PF_Param_ARBITRARY_DATA;
    std::strcpy(def.name, "Prefix");
    def.uu.id = kTextId;
    def.u.arb_d.id = kTextId;
    def.ui_flags = PF_PUI_CONTROL;
    PF_Err err = Orvane::TextDataUTF16::NewDefaultData(in, out, nullptr, &def.u.arb_d.dephault, {});
    // If making the default fails, the parameter is not added, yet num_params is still set to 2
    // below.
    if (!err) err = in->inter.add_param(in->effect_ref, -1, &def);
    out->num_params = 2;
    return err;
}

inline PF_Err textEffectEntry(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef* params[],
                              PF_LayerDef* output, void* extra) {
    // Arbitrary-data callbacks and events go to the framework's text-parameter handlers. Every
    // other command is answered with no error.
    return Orvane::guardCommand([&]() -> PF_Err {
        switch (cmd) {
            case PF_Cmd_PARAMS_SETUP: return addTextParam(in, out);
            case PF_Cmd_ARBITRARY_CALLBACK:
                return Orvane::TextDataUTF16::HandleData(in, out, params, output,
                                                         static_cast<PF_ArbParamsExtra*>(extra), kTextId);
            case PF_Cmd_EVENT:
                return Orvane::TextDataUTF16::HandleEvent(kPluginId, in, out, params, output,
                                                          static_cast<PF_EventExtra*>(extra), kTextIndex);
            default: return PF_Err_NONE;
        }
    });
}

// One composition with one layer carrying the text effect.
struct TextProject {
    // Installs the type with the host's project services and applies it to the layer. The result
    // is kept in applied rather than asserted here, so each test checks it itself.
    explicit TextProject(Sim::Host& host) {
        type.matchName = "TextStandIn";
        type.name = "Text Stand-In";
        type.entry = textEffectEntry;
        host.projectServices().install(type);
        Sim::Driver driver(host);
        applied = driver.applyEffect(layer, type, &effect);
    }

    Sim::EffectType type;
    Sim::Project project;
    // These references bind in declaration order, so project must precede comp, and comp must
    // precede layer.
    Sim::Composition& comp = project.addComposition(200, 100);
    Sim::Layer& layer = comp.addSolidLayer("Text", {1.0, 0.2, 0.2, 0.2});
    Sim::EffectInstance* effect = nullptr;
    PF_Err applied = PF_Err_NONE;
};

// The UTF-16 units of a handle up to its first zero unit.
inline Orvane::UTF16String textOf(Sim::Host& host, PF_Handle h) {
    const auto* units = static_cast<const unsigned short*>(host.handles().lock(h));
    // A 1024-byte handle gives 512 units. The loop stops at the first zero unit or at the end, so
    // the result is never longer than 512.
    const std::size_t count = host.handles().size(h) / 2;
    Orvane::UTF16String text;
    for (std::size_t i = 0; i < count && units[i]; ++i) text.push_back(units[i]);
    host.handles().unlock(h);
    return text;
}

// Widens each byte to one unit. This is a faithful conversion for ASCII input only.
inline Orvane::UTF16String units(const std::string& ascii) { return Orvane::UTF16String(ascii.begin(), ascii.end()); }

}  // namespace SimEvents

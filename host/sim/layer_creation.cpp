// Layers made and set up through the AEGP suites: shape and light layers, layer
// flags, names, in points and durations, light types. New layers go to the bottom of
// the composition's layer stack, so the numbers of the layers already there (which
// layer parameters name) stay as they are. A light is always 3D and starts as a spot
// light at (centre x, centre y, 0). Names arrive as UTF-16 and are kept as UTF-8
// (unpaired surrogates become U+FFFD). Every call counts under its name in Faults, and
// every change can be undone (sim/undo.h).
#include <string>

#include "sim/host.h"
#include "sim/undo.h"
#include "sim/internal/layer_creation.h"
#include "sim/internal/layer_handles.h"
#include "sim/internal/streams.h"

namespace Sim {

namespace {

AEGP_LayerH handleOf(Layer& layer) { return reinterpret_cast<AEGP_LayerH>(&layer); }

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u < 0xDC00; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u < 0xE000; }

// The NUL-terminated UTF-16 text as UTF-8.
std::string utf8Of(const A_UTF16Char* text) {
    std::string out;
    for (const A_UTF16Char* p = text; *p; ++p) {
        char32_t c = *p;
        if (isHighSurrogate(c) && isLowSurrogate(p[1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(p[1]) - 0xDC00);
            ++p;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

bool singleFlag(AEGP_LayerFlags flag) { return flag > 0 && (flag & (flag - 1)) == 0; }

}  // namespace

A_Err createVectorLayerInComp(AEGP_CompH compH, AEGP_LayerH* layerPH) {
    Host* host;
    if (layerPH) *layerPH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_CreateVectorLayerInComp", compH && layerPH)) return err;
    Composition* comp = compOf(compH);
    Layer& shape = comp->addShapeLayer("Shape Layer");
    recordEdit(*host, "AEGP_CreateVectorLayerInComp", [comp, &shape] { comp->removeLayer(shape); });
    *layerPH = handleOf(shape);
    return A_Err_NONE;
}

A_Err createLightInComp(const A_UTF16Char* nameZ, AEGP_CompH compH, const A_FloatPoint* centerPT,
                        AEGP_LayerH* layerPH) {
    Host* host;
    if (layerPH) *layerPH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_CreateLightInComp", nameZ && compH && centerPT && layerPH)) return err;
    Composition* comp = compOf(compH);
    Layer& light = comp->addLightLayer(utf8Of(nameZ), AEGP_LightType_SPOT);
    recordEdit(*host, "AEGP_CreateLightInComp", [comp, &light] { comp->removeLayer(light); });
    light.flags = AEGP_LayerFlag_LAYER_IS_3D;
    light.property(AEGP_LayerStream_POSITION)->value.setConstant({centerPT->x, centerPT->y, 0.0});
    *layerPH = handleOf(light);
    return A_Err_NONE;
}

A_Err setLayerFlag(AEGP_LayerH layerH, AEGP_LayerFlags flag, A_Boolean value) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_SetLayerFlag", layerH != nullptr)) return err;
    if (!singleFlag(flag)) return A_Err_PARAMETER;
    Layer& layer = *layerOf(layerH);
    recordEdit(*host, "AEGP_SetLayerFlag", [&layer, old = layer.flags] { layer.flags = old; });
    layer.flags = value ? (layer.flags | flag) : (layer.flags & ~flag);
    return A_Err_NONE;
}

A_Err setLayerName(AEGP_LayerH layerH, const A_UTF16Char* nameZ) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_SetLayerName", layerH && nameZ)) return err;
    Layer& layer = *layerOf(layerH);
    recordEdit(*host, "AEGP_SetLayerName", [&layer, old = layer.name()] { layer.setName(old); });
    layer.setName(utf8Of(nameZ));
    return A_Err_NONE;
}

// Only the composition time mode: layer time 0 lies at the in point here, so an in
// point in layer time names no other time.
A_Err setLayerInPointAndDuration(AEGP_LayerH layerH, AEGP_LTimeMode mode, const A_Time* inPointPT,
                                 const A_Time* durationPT) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_SetLayerInPointAndDuration", layerH && inPointPT && durationPT)) {
        return err;
    }
    if (mode != AEGP_LTimeMode_CompTime || inPointPT->scale == 0 || durationPT->scale == 0) return A_Err_PARAMETER;
    if (durationPT->value < 0) return A_Err_PARAMETER;
    Layer& layer = *layerOf(layerH);
    recordEdit(*host, "AEGP_SetLayerInPointAndDuration",
               [&layer, inPoint = layer.inPoint, duration = layer.duration] {
                   layer.inPoint = inPoint;
                   layer.duration = duration;
               });
    layer.inPoint = double(inPointPT->value) / double(inPointPT->scale);
    layer.duration = double(durationPT->value) / double(durationPT->scale);
    return A_Err_NONE;
}

A_Err setLightType(AEGP_LayerH layerH, AEGP_LightType type) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_SetLightType", layerH != nullptr)) return err;
    if (layerOf(layerH)->objectType != AEGP_ObjectType_LIGHT) return A_Err_PARAMETER;
    if (type < AEGP_LightType_PARALLEL || type > AEGP_LightType_AMBIENT) return A_Err_PARAMETER;
    Layer& light = *layerOf(layerH);
    recordEdit(*host, "AEGP_SetLightType", [&light, old = light.lightType] { light.lightType = old; });
    light.lightType = type;
    return A_Err_NONE;
}

}  // namespace Sim

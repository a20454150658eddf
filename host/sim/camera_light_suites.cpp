// Cameras and lights: "AEGP Camera Suite" 2, "AEGP Light Suite" 2, and the layer
// parent and flags and effect camera calls of the Layer and PF Interface suites.
//
// The camera-to-world matrix is the camera layer's matrix with its parents
// (sim/internal/layer_matrix.h): row vectors, +z forward, y down, aimed at the point of
// interest or along its path as its flags say. The image-plane distance is the Zoom
// stream. Without a camera layer the default camera sits at (w / 2, h / 2, -zoom) looking
// along +z with the zoom of a 50 mm lens on 36 mm film (w x 50 / 36).
#include <cmath>

#include "sim/command_scope.h"
#include "sim/host.h"
#include "sim/internal/camera_lights.h"
#include "sim/internal/layer_matrix.h"
#include "sim/internal/layer_creation.h"
#include "sim/internal/layer_handles.h"
#include "sim/internal/streams.h"
#include "sim/internal/suites.h"
#include "sim/suite_registry.h"

namespace Sim {

namespace {

// The top video-active camera layer of the effect's composition at composition seconds.
Layer* activeCamera(CommandScope& scope, double seconds) {
    const Layer* own = scope.setup().layer;
    if (!own) return nullptr;
    for (auto& layer : own->composition().layers()) {
        if (layer->objectType == AEGP_ObjectType_CAMERA && layer->visibleAt(seconds)) return layer.get();
    }
    return nullptr;
}

A_Err scopeCall(const char* call, PF_ProgPtr effect_ref, const A_Time* time, bool present, CommandScope** scope,
                double* seconds) {
    Host* host = Host::active();
    *scope = CommandScope::of(effect_ref);
    if (!host || !*scope || !time || !present || time->scale == 0 || !(*scope)->setup().layer) return A_Err_PARAMETER;
    *seconds = double(time->value) / double(time->scale);
    return injected(*host, call);
}

A_Err getLightType(AEGP_LayerH layerH, AEGP_LightType* typeP) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetLightType", layerH && typeP)) return err;
    if (layerOf(layerH)->objectType != AEGP_ObjectType_LIGHT) return A_Err_PARAMETER;
    *typeP = layerOf(layerH)->lightType;
    return A_Err_NONE;
}

A_Err getCameraType(AEGP_LayerH layerH, AEGP_CameraType* typeP) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetCameraType", layerH && typeP)) return err;
    if (layerOf(layerH)->objectType != AEGP_ObjectType_CAMERA) return A_Err_PARAMETER;
    *typeP = layerOf(layerH)->cameraType;
    return A_Err_NONE;
}

A_Err getCameraFilmSize(AEGP_LayerH layerH, AEGP_FilmSizeUnits* unitsP, A_FpLong* sizeP) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetCameraFilmSize", layerH && unitsP)) return err;
    if (layerOf(layerH)->objectType != AEGP_ObjectType_CAMERA) return A_Err_PARAMETER;
    *unitsP = layerOf(layerH)->filmSizeUnits;
    if (sizeP) *sizeP = layerOf(layerH)->filmSize;
    return A_Err_NONE;
}

const AEGP_CameraSuite2 kCameraSuite = {getCameraType, getCameraFilmSize};
const AEGP_LightSuite2 kLightSuite = {getLightType, setLightType};

}  // namespace

A_Err getLayerParent(AEGP_LayerH layerH, AEGP_LayerH* parentPH) {
    Host* host;
    if (parentPH) *parentPH = nullptr;
    if (A_Err err = startCall(&host, "AEGP_GetLayerParent", layerH && parentPH)) return err;
    *parentPH = reinterpret_cast<AEGP_LayerH>(layerOf(layerH)->parent);
    return A_Err_NONE;
}

A_Err getLayerFlags(AEGP_LayerH layerH, AEGP_LayerFlags* flagsP) {
    Host* host;
    if (A_Err err = startCall(&host, "AEGP_GetLayerFlags", layerH && flagsP)) return err;
    *flagsP = layerOf(layerH)->flags;
    return A_Err_NONE;
}

A_Err getEffectCamera(PF_ProgPtr effect_ref, const A_Time* comp_timePT, AEGP_LayerH* cameraPH) {
    if (cameraPH) *cameraPH = nullptr;
    CommandScope* scope;
    double seconds;
    if (A_Err err = scopeCall("AEGP_GetEffectCamera", effect_ref, comp_timePT, cameraPH, &scope, &seconds)) return err;
    *cameraPH = reinterpret_cast<AEGP_LayerH>(activeCamera(*scope, seconds));
    return A_Err_NONE;
}

A_Err getEffectCameraMatrix(PF_ProgPtr effect_ref, const A_Time* comp_timePT, A_Matrix4* matrixP,
                            A_FpLong* distancePF, A_short* widthPS, A_short* heightPS) {
    CommandScope* scope;
    double seconds;
    if (A_Err err = scopeCall("AEGP_GetEffectCameraMatrix", effect_ref, comp_timePT,
                              matrixP && distancePF && widthPS && heightPS, &scope, &seconds)) {
        return err;
    }
    const Composition& comp = scope->setup().layer->composition();
    Mat4 m;
    double zoom = comp.width * 50.0 / 36.0;
    if (Layer* camera = activeCamera(*scope, seconds)) {
        m = worldMatrix(*camera, seconds);
        zoom = camera->property(AEGP_LayerStream_ZOOM)->value.at(camera->layerTime(seconds))[0];
    } else {
        m.m[3][0] = comp.width * 0.5;
        m.m[3][1] = comp.height * 0.5;
        m.m[3][2] = -zoom;
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrixP->mat[r][c] = m.m[r][c];
    *distancePF = zoom;
    *widthPS = static_cast<A_short>(comp.width);
    *heightPS = static_cast<A_short>(comp.height);
    return A_Err_NONE;
}

void addCameraLightSuites(SuiteRegistry& registry) {
    registry.add(kAEGPCameraSuite, kAEGPCameraSuiteVersion2, &kCameraSuite);
    registry.add(kAEGPLightSuite, kAEGPLightSuiteVersion2, &kLightSuite);
}

}  // namespace Sim

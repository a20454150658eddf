/*
 * Builds the list of lights for the effect's composition and gives the light subclasses their
 * shared reading steps. create walks the composition's layers in index order and keeps the
 * video-active light layers. makeLight picks the subclass from the host's light type, and create
 * then runs each new light's init, stopping at the first host error. The protected helpers all
 * read at the layer and composition time stored in the base: reader opens the layer's streams,
 * readColor and readAim pull from that reader and record failures in it, and toWorld maps layer
 * points through the parent matrix.
 */
#include "Light/Light.h"

#include "Light/Lights.h"
#include "aegp_layer_suite.h"
#include "aegp_light_suite.h"
#include "aegp_pf_interface_suite.h"
#include "orvane/transform/layer_stream_reader.h"
#include "orvane/transform/transform.h"
#include "orvane/utility/version.h"

namespace Common {

namespace {

// Parallel and ambient lights take no falloff settings. A NONE or unknown type gives null, which
// create skips without an error.
std::unique_ptr<Light> makeLight(AEGP_LightType type, int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites,
                                 AEGP_LayerH layer, A_Time time, bool overrideFalloff, double radius,
                                 double distance) {
    switch (type) {
        case AEGP_LightType_PARALLEL:
            return std::make_unique<ParallelLight>(pluginId, in_data, suites, layer, time);
        case AEGP_LightType_SPOT:
            return std::make_unique<SpotLight>(pluginId, in_data, suites, layer, time, overrideFalloff, radius,
                                               distance);
        case AEGP_LightType_POINT:
            return std::make_unique<PointLight>(pluginId, in_data, suites, layer, time, overrideFalloff, radius,
                                                distance);
        case AEGP_LightType_AMBIENT:
            return std::make_unique<AmbientLight>(pluginId, in_data, suites, layer, time);
        default:
            return nullptr;
    }
}

}  // namespace

PF_Err Light::create(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, A_Time time, bool overrideFalloff,
                     double falloffRadius, double falloffDistance, std::vector<std::unique_ptr<Light>>& lights) {
    // Hosts before kFirstFalloffGeneration have no falloff streams, so the effect's radius and
    // distance are used there even when the override is off.
    const bool useGivenFalloff =
        overrideFalloff || Orvane::getAEGPVersion(in_data->version) < kFirstFalloffGeneration;
    const AEGP_LayerSuite13* layers = suites.LayerSuite13();
    AEGP_LayerH effectLayer = nullptr;
    AEGP_CompH comp = nullptr;
    A_long count = 0;
    PF_Err err = suites.PFInterfaceSuite1()->AEGP_GetEffectLayer(in_data->effect_ref, &effectLayer);
    if (!err) err = layers->AEGP_GetLayerParentComp(effectLayer, &comp);
    if (!err) err = layers->AEGP_GetCompNumLayers(comp, &count);
    // The !err test ends the walk after any failed host call, including the ones whose branch only
    // continues, and after a failed init.
    for (A_long i = 0; i < count && !err; ++i) {
        AEGP_LayerH layer = nullptr;
        if ((err = layers->AEGP_GetCompLayerByIndex(comp, i, &layer))) break;
        A_Boolean active = false;
        if ((err = layers->AEGP_IsVideoActive(layer, AEGP_LTimeMode_CompTime, &time, &active)) || !active) continue;
        AEGP_ObjectType objectType = AEGP_ObjectType_NONE;
        if ((err = layers->AEGP_GetLayerObjectType(layer, &objectType)) || objectType != AEGP_ObjectType_LIGHT) {
            continue;
        }
        AEGP_LightType lightType = AEGP_LightType_NONE;
        if ((err = suites.LightSuite2()->AEGP_GetLightType(layer, &lightType))) break;
        std::unique_ptr<Light> light = makeLight(lightType, pluginId, in_data, suites, layer, time, useGivenFalloff,
                                                 falloffRadius, falloffDistance);
        if (!light) continue;
        err = light->init();
        lights.push_back(std::move(light));
    }
    return err;
}

Orvane::LayerStreamReader Light::reader() const {
    return Orvane::LayerStreamReader(pluginId_, in_data_, suites_, layer_, time_);
}

Orvane::Color<float> Light::readColor(Orvane::LayerStreamReader& reader) const {
    const AEGP_ColorVal color = reader.color(AEGP_LayerStream_COLOR);
    const double intensity = reader.scalar(AEGP_LayerStream_INTENSITY);
    // Colour components are fractions and intensity is a percentage: red 0.8 at intensity 50 gives
    // 0.4, while alpha is not scaled. Any error already in the reader also yields the all-zero
    // colour.
    if (reader.error()) return {};
    return {static_cast<float>(color.alphaF), static_cast<float>(color.redF * intensity * 0.01),
            static_cast<float>(color.greenF * intensity * 0.01), static_cast<float>(color.blueF * intensity * 0.01)};
}

PF_Err Light::toWorld(const Orvane::Vector3<double>& point, Orvane::Vector3<double>* world) const {
    Orvane::Matrix4<double> parents;
    // world is written even when the parent matrix call fails; the error is returned beside it.
    const PF_Err err = Orvane::getParentModelMatrix(pluginId_, in_data_, suites_, layer_, time_, &parents);
    *world = Orvane::transformPoint(parents, point);
    return err;
}

void Light::readAim(Orvane::LayerStreamReader& reader, Orvane::Vector3<double>* pointOfInterest,
                    Orvane::Vector3<double>* position) const {
    const Orvane::Vector3<double> anchor = reader.vector(AEGP_LayerStream_ANCHORPOINT);
    const Orvane::Vector3<double> local = reader.vector(AEGP_LayerStream_POSITION);
    // Each step runs only while the reader has no error, and fail stores toWorld's error in the
    // reader. On failure the later output may stay unwritten, and the caller sees the error
    // through the reader.
    if (!reader.error()) reader.fail(toWorld(anchor, pointOfInterest));
    if (!reader.error()) reader.fail(toWorld(local, position));
}

int Light::hostGeneration() const { return Orvane::getAEGPVersion(in_data_->version); }

}  // namespace Common

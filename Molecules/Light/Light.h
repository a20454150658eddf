// A light layer of the composition, read once per evaluation time and then asked to
// shade points: a Lambert term with the host's colour, intensity, cone and falloff
// settings; no shadows, no specular term.
#pragma once

#include <memory>
#include <vector>

#include <boost/noncopyable.hpp>

#include "AEGP_SuiteHandler.h"
#include "orvane/color.h"
#include "orvane/vector.h"
#include "pf_effect.h"

namespace Orvane {
class LayerStreamReader;
}

namespace Common {

class Light : boost::noncopyable {
public:
    Light(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer, A_Time time)
        : pluginId_(pluginId), in_data_(in_data), suites_(suites), layer_(layer), time_(time) {}
    virtual ~Light() = default;

    // Reads the layer's streams at the stored composition time; the first host error.
    virtual PF_Err init() = 0;
    // Adds this light's contribution to all four components of the accumulator.
    virtual void shade(const Orvane::Vector3<double>& position, float ambient, float diffuse,
                       Orvane::Color<float>& accumulator) const = 0;
    virtual void shade(const Orvane::Vector3<double>& position, const Orvane::Vector3<double>& normal, float ambient,
                       float diffuse, Orvane::Color<float>& accumulator) const = 0;

    // One light per active light layer of the effect's composition at a composition
    // time, in layer order. A light whose init failed is kept; later layers are skipped.
    static PF_Err create(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, A_Time time,
                         bool overrideFalloff, double falloffRadius, double falloffDistance,
                         std::vector<std::unique_ptr<Light>>& lights);

protected:
    // Reads in composition time; the caller takes the reader's error.
    Orvane::LayerStreamReader reader() const;
    // Colour x intensity; all zero when the intensity cannot be read.
    Orvane::Color<float> readColor(Orvane::LayerStreamReader& reader) const;
    // A layer-space point in world space, through the layer's parents.
    PF_Err toWorld(const Orvane::Vector3<double>& point, Orvane::Vector3<double>* world) const;
    // The layer's point of interest (its anchor) and position, in world space.
    void readAim(Orvane::LayerStreamReader& reader, Orvane::Vector3<double>* pointOfInterest,
                 Orvane::Vector3<double>* position) const;
    // The host's effect API generation; falloff streams exist from kFirstFalloffGeneration on.
    int hostGeneration() const;
    static constexpr int kFirstFalloffGeneration = 4;

    int pluginId_;
    PF_InData* in_data_;
    AEGP_SuiteHandler& suites_;
    AEGP_LayerH layer_;
    A_Time time_;
};

}  // namespace Common

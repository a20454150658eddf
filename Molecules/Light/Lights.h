// The four light types of the host.
#pragma once

#include "Light/Falloff.h"
#include "Light/Light.h"

namespace Common {

class AmbientLight : public Light {
public:
    using Light::Light;
    PF_Err init() override;
    void shade(const Orvane::Vector3<double>& position, float ambient, float diffuse,
               Orvane::Color<float>& accumulator) const override;
    void shade(const Orvane::Vector3<double>& position, const Orvane::Vector3<double>& normal, float ambient,
               float diffuse, Orvane::Color<float>& accumulator) const override;

private:
    Orvane::Color<float> color_;
};

// A light whose falloff the effect may override with its own radius and distance.
class FalloffLight : public Light {
public:
    // overrideFalloff: use the given radius and distance instead of the layer's.
    FalloffLight(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, AEGP_LayerH layer, A_Time time,
                 bool overrideFalloff, double falloffRadius, double falloffDistance)
        : Light(pluginId, in_data, suites, layer, time),
          falloff_{true, falloffRadius, falloffDistance},
          overrideFalloff_(overrideFalloff) {}

protected:
    // The layer's own falloff, unless overridden or the host has none.
    void readFalloff(Orvane::LayerStreamReader& streams);

    Falloff falloff_;

private:
    bool overrideFalloff_;
};

class PointLight : public FalloffLight {
public:
    using FalloffLight::FalloffLight;
    PF_Err init() override;
    void shade(const Orvane::Vector3<double>& position, float ambient, float diffuse,
               Orvane::Color<float>& accumulator) const override;
    void shade(const Orvane::Vector3<double>& position, const Orvane::Vector3<double>& normal, float ambient,
               float diffuse, Orvane::Color<float>& accumulator) const override;

private:
    Orvane::Color<float> color_;
    Orvane::Vector3<double> position_;
};

class ParallelLight : public Light {
public:
    using Light::Light;
    PF_Err init() override;
    void shade(const Orvane::Vector3<double>& position, float ambient, float diffuse,
               Orvane::Color<float>& accumulator) const override;
    void shade(const Orvane::Vector3<double>& position, const Orvane::Vector3<double>& normal, float ambient,
               float diffuse, Orvane::Color<float>& accumulator) const override;

private:
    // The falloff factor at the point's depth along the direction; empty when unlit.
    std::optional<double> reach(const Orvane::Vector3<double>& position) const;

    Falloff falloff_{false, 1e10, 0.0};
    Orvane::Color<float> color_;
    Orvane::Vector3<double> position_;
    Orvane::Vector3<double> pointOfInterest_;
    Orvane::Vector3<double> direction_;  // unit, or zero
};

class SpotLight : public FalloffLight {
public:
    using FalloffLight::FalloffLight;
    PF_Err init() override;
    void shade(const Orvane::Vector3<double>& position, float ambient, float diffuse,
               Orvane::Color<float>& accumulator) const override;
    void shade(const Orvane::Vector3<double>& position, const Orvane::Vector3<double>& normal, float ambient,
               float diffuse, Orvane::Color<float>& accumulator) const override;

private:
    // Falloff and cone factors, and the unit direction from the light to the point;
    // empty when the point is out of reach or outside the cone.
    struct Beam {
        double falloff;
        double cone;
        Orvane::Vector3<double> direction;
    };
    std::optional<Beam> beam(const Orvane::Vector3<double>& position) const;

    Orvane::Color<float> color_;
    Orvane::Vector3<double> pointOfInterest_;
    Orvane::Vector3<double> position_;
    Orvane::Vector3<double> axis_;
    double halfConeAngle_ = 0.0;  // radians
    double coneFeather_ = 0.0;    // 0..1
};

}  // namespace Common

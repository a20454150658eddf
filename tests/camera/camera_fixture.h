// A command of a stand-in effect on the first layer of the test composition, with
// helpers that turn the second layer or new layers into cameras, lights and parents.
#pragma once

#include <vector>

#include "support/project_support.h"

namespace CameraTests {

class CameraFixture : public TestSupport::ProjectTest {
protected:
    void SetUp() override {
        subject = &applyStandIn(layer, "Subject", {TestSupport::sliderParam("Slider", 0)});
        commandFor(*subject, 0.0);
    }

    static void set(Sim::Layer& on, A_long which, std::vector<double> value) {
        on.property(which)->value.setConstant(std::move(value));
    }
    Sim::Layer& addLight(A_long type, std::vector<double> position) {
        Sim::Layer& light = comp.addSolidLayer("Light", {1, 1, 1, 1});
        light.objectType = AEGP_ObjectType_LIGHT;
        light.lightType = type;
        set(light, AEGP_LayerStream_POSITION, std::move(position));
        return light;
    }

    Sim::EffectInstance* subject = nullptr;
};

}  // namespace CameraTests

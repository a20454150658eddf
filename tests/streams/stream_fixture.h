// An effect "Subject" on the first layer with one parameter of each stream type,
// and a command of it at layer time 0.5 s (15/30).
#pragma once

#include "support/project_support.h"

namespace StreamTests {

enum Index { kSlider = 1, kPoint = 2, kPoint3D = 3, kColor = 4, kLayer = 5, kCheckbox = 6 };

class StreamFixture : public TestSupport::ProjectTest {
protected:
    void SetUp() override {
        subject = &applyStandIn(layer, "Subject",
                                {TestSupport::sliderParam("Slider", 7), TestSupport::pointParam("Point", 3.5, -2),
                                 TestSupport::point3DParam("P3", 1, 2, 3),
                                 TestSupport::colorParam("Color", 1, 0.25, 0.5, 0.75),
                                 TestSupport::layerParam("Layer", 2), TestSupport::checkboxParam("Check", true)});
        commandFor(*subject, 0.5);
        ASSERT_EQ(suites.PFInterfaceSuite1()->AEGP_GetNewEffectForEffect(1, inData()->effect_ref, &effectRef),
                  A_Err_NONE);
    }
    void TearDown() override {
        suites.EffectSuite2()->AEGP_DisposeEffect(effectRef);
        ProjectTest::TearDown();
    }

    // Reads logged since the last call.
    std::vector<Sim::StreamRead> takeReads() {
        auto reads = host.projectServices().streamReads();
        host.projectServices().clearLogs();
        return reads;
    }
    int calls(const char* name) { return host.faults().callCount(name); }

    Sim::EffectInstance* subject = nullptr;
    AEGP_EffectRefH effectRef = nullptr;
};

}  // namespace StreamTests

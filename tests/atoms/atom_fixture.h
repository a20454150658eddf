// Atoms built on stand-in element effects of the simulated host: a project whose first layer
// carries the effect, one command of that effect, its effect handle, the render records of a
// plain draw, and an atom that records what it is asked to draw.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Atom/Atom.h"
#include "orvane/effect/effect_handle.h"
#include "support/atom_parameter_lists.h"
#include "support/project_support.h"

namespace AtomTesting {

inline constexpr int kPluginId = 7;

// One draw call an atom received.
struct DrawRecord {
    std::string name;
    double t;
    Orvane::Matrix3<double> m;
    Common::TransformParameters tp;
    Common::DynamicParameters dp;
};

// Records each draw into a shared log and answers with a chosen code.
class RecordingAtom : public Common::Atom {
public:
    RecordingAtom(AEGP_SuiteHandler& suites, std::string name, std::vector<DrawRecord>& log, int result = 0)
        : Atom(kPluginId, nullptr, suites, nullptr), name_(std::move(name)), log_(log), result_(result) {}

    int draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
             const Common::StaticParameters&) override {
        log_.push_back({name_, t, m, tp, dp});
        return result_;
    }

private:
    std::string name_;
    std::vector<DrawRecord>& log_;
    int result_;
};

// An instance as the molecule model starts it: unit scales and opacity, no rotation, no
// instance colour, neutral HLS shift.
inline Common::TransformParameters unitTransform() { return {1.0, 1.0, 1.0, 0.0, 1.0}; }
inline Common::DynamicParameters neutralColours() {
    Common::DynamicParameters dp;
    dp.hls = Orvane::Color<float>(0.0f, 0.0f, 1.0f, 1.0f);
    return dp;
}

class AtomTest : public TestSupport::ProjectTest {
protected:
    void TearDown() override {
        handle.reset();
        TestSupport::ProjectTest::TearDown();
    }

    Sim::EffectInstance& applyCircle() {
        return applyStandIn(layer, "OrvaneCircleAtom", TestSupport::circleAtomParams());
    }
    Sim::EffectInstance& applyTransform() {
        return applyStandIn(layer, "OrvaneTransformAtom", TestSupport::transformAtomParams());
    }
    // A command of the effect at layer seconds and the handle the atoms read it through.
    std::shared_ptr<Orvane::EffectHandle> handleFor(Sim::EffectInstance& effect, double seconds = 0.0) {
        commandFor(effect, seconds);
        handle = std::make_shared<Orvane::EffectHandle>(kPluginId, inData(), suites);
        EXPECT_EQ(handle->init(), PF_Err_NONE);
        return handle;
    }
    static void set(Sim::EffectInstance& effect, int index, std::vector<double> value) {
        effect.param(index).value.setConstant(std::move(value));
    }
    // Reads of parameter index of the effect so far.
    int readsOf(const Sim::EffectInstance& effect, int index) {
        int count = 0;
        for (const Sim::StreamRead& read : host.projectServices().streamReads()) {
            if (read.owner == &effect && read.index == index) ++count;
        }
        return count;
    }

    // Full resolution, one thread, normal blend, drawn into output (may be null).
    static void plainRender(Common::StaticParameters& sp, PF_LayerDef* output = nullptr,
                            Orvane::Bpc bpc = Orvane::Bpc::Bits8) {
        sp.downsample = {1.0, 1.0};
        sp.threadCount = 1;
        sp.output = output;
        sp.bpc = bpc;
    }

    std::shared_ptr<Orvane::EffectHandle> handle;
};

}  // namespace AtomTesting

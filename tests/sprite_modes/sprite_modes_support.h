// Helpers of the sprite-mode tests: each mode's application with its members open, its atoms
// recording atoms made from element stand-ins, and a project whose first layer carries a
// Molecules stand-in. Tests put test generators and effectors on the application or install
// them under a generator or effector kind's match name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "App/SpriteAppBase.h"
#include "App/SpriteElementFactory.h"
#include "App/TextureApp.h"
#include "Common/AtomName.h"
#include "molecules_app/app_test_support.h"
#include "support/test_effector.h"
#include "support/test_generator.h"

namespace SpriteModesTest {

using MoleculesAppTest::DrawLog;

// One draw of a recording atom, with the Texture Z record as it stood at the draw.
struct TextureDraw {
    std::string label;
    Common::SpriteStaticParameters record;  // functions not copied
};

// A mode's application whose atoms are recording atoms ("Molecule ID" at 1, label at 2).
template <typename Mode>
class Probe : public Mode {
public:
    using Mode::Mode;
    using Mode::generators_;
    using Mode::spriteEffectors_;
    using Mode::staticParameters_;

    std::shared_ptr<DrawLog> log = std::make_shared<DrawLog>();
    std::vector<TextureDraw> textureDraws;

protected:
    int createAtom(Orvane::Vector2<double>, std::shared_ptr<Orvane::EffectHandle> effect, int,
                   std::shared_ptr<Common::Atom>& out) override {
        double id = 0.0, label = 0.0;
        int err = Orvane::getEffectValue<double>(this->pluginId_, this->in_data_, this->suites_, effect->get(), 1,
                                                 this->now(), AEGP_LTimeMode_LayerTime, false, &id);
        if (!err) {
            err = Orvane::getEffectValue<double>(this->pluginId_, this->in_data_, this->suites_, effect->get(), 2,
                                                 this->now(), AEGP_LTimeMode_LayerTime, false, &label);
        }
        if (err) return err;
        out = std::make_shared<Recorder>(this, std::to_string(int(label)), int(id) - 1);
        return 0;
    }

private:
    // Records the draw, and the Texture Z record when there is one.
    class Recorder : public MoleculesAppTest::RecordingAtom {
    public:
        Recorder(Probe* probe, std::string label, int moleculeIndex)
            : RecordingAtom(probe->in_data_, probe->suites_, std::move(label), moleculeIndex, probe->log),
              probe_(probe) {}
        int draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp,
                 Common::DynamicParameters dp, const Common::StaticParameters& sp) override {
            if (const auto* record = sp.spriteStaticParameters.get()) {
                Common::SpriteStaticParameters copy;
                copy.matrix = record->matrix;
                copy.position = record->position;
                copy.frame = record->frame;
                copy.perspectiveRatio = record->perspectiveRatio;
                copy.zColor1 = record->zColor1;
                copy.zColor2 = record->zColor2;
                probe_->textureDraws.push_back({label, copy});
            }
            return RecordingAtom::draw(t, m, tp, dp, sp);
        }

    private:
        Probe* probe_;
    };
};

class SpriteModesFixture : public MoleculesAppTest::MoleculesAppFixture {
protected:
    // A generator on the application's stack at a point, drawing a molecule slot.
    template <typename App>
    TestSupport::TestGenerator& addGenerator(App& app, Orvane::Vector3<double> point, int moleculeIndex = 0) {
        auto generator = std::make_shared<TestSupport::TestGenerator>(1, inData(), suites);
        generator->point = point;
        generator->moleculeIndex = moleculeIndex;
        app.generators_.push_back(generator);
        return *generator;
    }

    template <typename App>
    TestSupport::TestEffector& addEffector(App& app, std::string label) {
        app.spriteEffectors_.push_back(
            std::make_unique<TestSupport::TestEffector>(1, inData(), suites, std::move(label), effectorLog));
        return static_cast<TestSupport::TestEffector&>(*app.spriteEffectors_.back());
    }

    // The application of a mode for a smart render at a layer time; the caller runs it.
    template <typename Mode>
    std::unique_ptr<Probe<Mode>> probeAt(int mode, double seconds = 0.0) {
        setValue(Molecules::kValueMode, Orvane::Plugin::ParameterUnionValue::fromInteger(mode));
        smartRender(seconds);
        return std::make_unique<Probe<Mode>>(&global, inData(), scope->outData(), scope->smartRenderExtra(),
                                             values.data(), false);
    }

    // Identity global matrix: anchor and position at the origin.
    void placeAtOrigin() {
        setValue(Molecules::kValueAnchorPoint, Orvane::Plugin::ParameterUnionValue::fromPoint(0, 0));
        setValue(Molecules::kValuePosition, Orvane::Plugin::ParameterUnionValue::fromPoint(0, 0));
    }
    void setReal(int number, double v) { setValue(number, Orvane::Plugin::ParameterUnionValue::fromDouble(v)); }
    void setInt(int number, int v) { setValue(number, Orvane::Plugin::ParameterUnionValue::fromInteger(v)); }
    void setBool(int number, bool v) { setValue(number, Orvane::Plugin::ParameterUnionValue::fromBool(v)); }

    std::shared_ptr<TestSupport::TestEffector::Log> effectorLog = std::make_shared<TestSupport::TestEffector::Log>();
};

// Where a draw puts the molecule's origin (its layer centre before the plane matrix).
inline Orvane::Vector2<double> placedCentre(const MoleculesAppTest::Draw& d, Orvane::Vector2<double> centre) {
    return Orvane::transformPoint(d.matrix, centre);
}

}  // namespace SpriteModesTest

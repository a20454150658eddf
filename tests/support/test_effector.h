// A sprite effector for tests: it records each call (its label, the time and how many
// sprites it was handed) in a log it may share with other effectors, and can move every
// sprite to another molecule slot or fail.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SpriteEffector/SpriteEffectorBase.h"

namespace TestSupport {

class TestEffector : public Common::SpriteEffectorBase {
public:
    struct Call {
        std::string label;
        double time;
        std::size_t sprites;
    };
    using Log = std::vector<Call>;

    TestEffector(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites, std::string label,
                 std::shared_ptr<Log> log, std::shared_ptr<Orvane::EffectHandle> effect = nullptr);

    int effect(double time, const Common::StaticParameters& sp, std::vector<Common::Sprite>& sprites) override;

    const std::string label;
    int moveToMolecule = -2;  // when not -2, every sprite's molecule index becomes this
    int failWith = 0;         // returned after recording when not 0

private:
    std::shared_ptr<Log> log_;
};

}  // namespace TestSupport

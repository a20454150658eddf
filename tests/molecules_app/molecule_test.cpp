// Common::Molecule: how atoms and Repeater/Transform effectors are grouped by "New Group" and
// "Target", and the order and error handling of drawing.
#include <gtest/gtest.h>

#include <sstream>

#include "App/Molecule.h"
#include "molecules_app/app_test_support.h"
#include "sim/command_scope.h"
#include "support/sim_support.h"

namespace {

using namespace MoleculesAppTest;

class MoleculeTest : public TestSupport::HostTest {
protected:
    void TearDown() override {
        suites.ReleaseAllSuites();
        HostTest::TearDown();
    }

    // Applies a script of words: a lowercase label adds an atom ("+" after it: "New Group",
    // "!" after it: its draw fails with 7); an uppercase label and a digit adds an effector
    // with that target.
    void run(Common::Molecule& molecule, const std::string& script) {
        std::istringstream words(script);
        std::string word;
        while (words >> word) {
            const std::string label(1, word[0]);
            if (std::isupper(static_cast<unsigned char>(word[0]))) {
                molecule.addEffector(std::make_shared<TestEffector>(scope.inData(), suites, label, word[1] - '0'));
            } else {
                const bool newGroup = word.find('+') != std::string::npos;
                const int error = word.find('!') != std::string::npos ? 7 : 0;
                molecule.addAtom(
                    std::make_shared<RecordingAtom>(scope.inData(), suites, label, 0, log, newGroup, error));
            }
        }
    }

    Common::StaticParameters staticWithOrder(int order) {
        Common::StaticParameters sp;
        sp.order = order;
        return sp;
    }

    Sim::CommandScope scope{host};
    AEGP_SuiteHandler suites{host.basicSuite()};
    std::shared_ptr<DrawLog> log = std::make_shared<DrawLog>();
};

TEST_F(MoleculeTest, AtomsAndEffectorsArePlacedByNewGroupAndTarget) {
    struct Case {
        const char* script;
        const char* structure;
    };
    const Case cases[] = {
        {"a b", "G(a,b)"},
        {"a b+", "G(a) G(b)"},
        {"R1 R2 R3 R4 a", "G(a)"},          // nothing to wrap before the first atom
        {"a b R1", "G(a,R(b))"},            // Last Atom
        {"a b R2", "R(a,b)"},               // Last Group(Parent): the group is dropped
        {"a b R2 c", "G(R(a,b),c)"},        // later atoms group with the repeated group
        {"a b R2 c+", "R(a,b) G(c)"},       // unless they start a new group
        {"a b R2 S2", "S(R(a,b))"},         // a wrapper is wrapped whole
        {"a R1 S1", "G(S(R(a)))"},
        {"a b R3", "G(a,b) R(a,b)"},        // Last Group(Copy) keeps the group
        {"a b+ R4", "R(G(a),G(b))"},        // All Groups
        {"a R2 b+ S4 c", "G(S(R(a),G(b)),c)"},
        {"a b R0 S5", "G(a,b)"},            // targets outside 1..4 are dropped
    };
    for (const Case& c : cases) {
        Common::Molecule molecule(1, scope.inData(), suites, 0);
        run(molecule, c.script);
        EXPECT_EQ(describe(molecule.effectors()), c.structure) << c.script;
    }
}

TEST_F(MoleculeTest, AnEffectorAlreadyAtTheTopIsNotPlacedAgain) {
    for (int target = 1; target <= 4; ++target) {
        Common::Molecule molecule(1, scope.inData(), suites, 0);
        run(molecule, "a b");
        auto effector = std::make_shared<TestEffector>(scope.inData(), suites, "R", 3);
        molecule.addEffector(effector);
        effector->target = target;
        EXPECT_EQ(molecule.addEffector(effector), 0);
        EXPECT_EQ(describe(molecule.effectors()), "G(a,b) R(a,b)") << target;
    }
}

TEST_F(MoleculeTest, RepeaterAndTransformElementsBeforeTheFirstAtomChangeNothing) {
    Common::Molecule molecule(1, scope.inData(), suites, 0);
    EXPECT_EQ(molecule.addRepeater({50, 40}, 0, nullptr), 0);
    EXPECT_EQ(molecule.addTransform(nullptr), 0);
    EXPECT_TRUE(molecule.effectors().empty());
}

TEST_F(MoleculeTest, OrderOneDrawsTheTopLevelLastFirst) {
    struct Case {
        int order;
        std::vector<std::string> draws;
    };
    // G(a,b) R(a,b) G(c): effectors reverse their children under the same order.
    for (const Case& c : {Case{2, {"a", "b", "a", "b", "c"}}, Case{1, {"c", "b", "a", "b", "a"}}}) {
        log->clear();
        Common::Molecule molecule(1, scope.inData(), suites, 0);
        run(molecule, "a b R3 c+");
        Common::TransformParameters tp;
        tp.scaleX = tp.opacity = 1.0;
        EXPECT_EQ(molecule.draw(0.5, Orvane::Matrix3<double>(), tp, {}, staticWithOrder(c.order)), 0);
        EXPECT_EQ(labelsOf(*log), c.draws) << c.order;
    }
}

TEST_F(MoleculeTest, TheFirstDrawErrorStopsTheMolecule) {
    Common::Molecule molecule(1, scope.inData(), suites, 0);
    run(molecule, "a b!+ c+");
    Common::TransformParameters tp;
    tp.scaleX = tp.opacity = 1.0;
    EXPECT_EQ(molecule.draw(0.0, Orvane::Matrix3<double>(), tp, {}, staticWithOrder(2)), 7);
    EXPECT_EQ(labelsOf(*log), (std::vector<std::string>{"a", "b"}));
}

}  // namespace

// Installed effect keys from match names.
#include <gtest/gtest.h>

#include "Common/AtomName.h"
#include "orvane/effect/effect_key.h"
#include "support/project_support.h"

namespace {

// Each test starts with three effects installed in the host, and keys maps each of their match
// names to the key the install returned.
class EffectKeyTest : public TestSupport::ProjectTest {
protected:
    void SetUp() override {
        for (const char* name : {"OrvaneLineAtom", "OrvaneMolecules", "OrvaneCircleAtom"}) {
            keys[name] = host.projectServices().installStandIn(name, {});
        }
        scope = std::make_unique<Sim::CommandScope>(host);
    }
    // Counts are cumulative since the test began, so a test reads the count before an action to
    // isolate that action's calls.
    int calls(const char* name) { return host.faults().callCount(name); }

    std::map<std::string, int> keys;
};

TEST_F(EffectKeyTest, FindsInstalledKeysByExactMatchName) {
    struct Case {
        const char* name;
        int key;
    };
    // Matching is exact: a change of case or a missing letter gives 0, as do the empty and the
    // null name, and none of these is an error.
    for (const Case& c : {Case{"OrvaneMolecules", keys["OrvaneMolecules"]},
                          Case{"OrvaneLineAtom", keys["OrvaneLineAtom"]},
                          Case{"orvanemolecules", 0}, Case{"OrvaneMolecule", 0}, Case{"", 0}, Case{nullptr, 0}}) {
        // Starting at -1 shows that a miss writes 0 rather than leaving the key untouched.
        int key = -1;
        ASSERT_EQ(Orvane::getEffectKey(inData(), suites, c.name, key), PF_Err_NONE);
        EXPECT_EQ(key, c.key) << (c.name ? c.name : "(null)");
    }
    // The walk stops at the match.
    const int before = calls("AEGP_GetNextInstalledEffect");
    int key = 0;
    ASSERT_EQ(Orvane::getEffectKey(inData(), suites, "OrvaneLineAtom", key), PF_Err_NONE);
    // One step is enough because OrvaneLineAtom was the first effect installed in SetUp.
    EXPECT_EQ(calls("AEGP_GetNextInstalledEffect"), before + 1);
}

TEST_F(EffectKeyTest, AtomTypeSeparatorsAndUninstalledElementsGiveZero) {
    std::vector<std::string> names;
    for (int type = 0; type < 29; ++type) names.push_back(Common::getAtomName(type));
    std::map<std::string, int> found;
    ASSERT_EQ(Orvane::getEffectKeys(inData(), suites, names, found), PF_Err_NONE);
    EXPECT_EQ(found[""], 0);
    // The test expects type 0 and type 7 to resolve to installed effects, while type 1 names an
    // element with no installed effect and so maps to 0.
    EXPECT_EQ(found[Common::getAtomName(0)], keys["OrvaneLineAtom"]);
    EXPECT_EQ(found[Common::getAtomName(7)], keys["OrvaneCircleAtom"]);
    EXPECT_EQ(found[Common::getAtomName(1)], 0);
    // Each of these types is also looked up on its own, and each gives key 0 without an error.
    for (int separator : {11, 14, 20, 23}) {
        int key = -1;
        ASSERT_EQ(Orvane::getEffectKey(inData(), suites, Common::getAtomName(separator), key), PF_Err_NONE);
        EXPECT_EQ(key, 0) << separator;
    }
}

TEST_F(EffectKeyTest, KeysOfManyNamesInOneWalk) {
    // The stale entry must vanish, so the map is cleared before filling; the duplicated name
    // yields a single entry.
    std::map<std::string, int> found{{"stale", 9}};
    ASSERT_EQ(Orvane::getEffectKeys(inData(), suites, {"OrvaneMolecules", "OrvaneLineAtom", "OrvaneLineAtom"}, found),
              PF_Err_NONE);
    EXPECT_EQ(found, (std::map<std::string, int>{{"OrvaneLineAtom", keys["OrvaneLineAtom"]},
                                                 {"OrvaneMolecules", keys["OrvaneMolecules"]}}));
    // Two steps suffice because OrvaneLineAtom and OrvaneMolecules were the first two effects
    // installed.
    EXPECT_EQ(calls("AEGP_GetNextInstalledEffect"), 2);  // returned once both were found

    ASSERT_EQ(Orvane::getEffectKeys(inData(), suites, {}, found), PF_Err_NONE);
    EXPECT_TRUE(found.empty());
    // With no names there is nothing to find early, so all three effects are visited: 2 earlier
    // calls plus 3 gives 5.
    EXPECT_EQ(calls("AEGP_GetNextInstalledEffect"), 5);  // an empty list walks to the end
}

TEST_F(EffectKeyTest, AHostErrorStopsTheWalkAndIsReturned) {
    // AEGP_GetEffectMatchName is set to fail with code 53, and that code comes back from
    // getEffectKeys unchanged.
    host.faults().failCall("AEGP_GetEffectMatchName", 2, 53);
    std::map<std::string, int> found;
    EXPECT_EQ(Orvane::getEffectKeys(inData(), suites, {"OrvaneMolecules", "OrvaneCircleAtom"}, found), 53);
    // Every requested name still gets an entry, each 0, even though the walk stopped early.
    EXPECT_EQ(found, (std::map<std::string, int>{{"OrvaneCircleAtom", 0}, {"OrvaneMolecules", 0}}));
    EXPECT_EQ(calls("AEGP_GetNextInstalledEffect"), 2);
    host.faults().failCall("AEGP_GetNumInstalledEffects", 1, 59);
    int key = -1;
    EXPECT_EQ(Orvane::getEffectKey(inData(), suites, "OrvaneMolecules", key), 59);
    // A failure before the walk begins still writes 0 over the -1.
    EXPECT_EQ(key, 0);
}

}  // namespace

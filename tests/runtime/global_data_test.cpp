/*
 * Tests how Common::initGlobalCommonData fills its record. It first registers the plugin and keeps
 * the id of the last registration, named "Error!". It then stores the installed key of each effect
 * whose match name belongs to an element type, and every other type reads zero. Any failure is
 * returned with every key zero, and a failed registration stops the call before the installed
 * effects are counted. The last test pins the memory layout of GlobalData<N>.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "Common/AtomName.h"
#include "OrvaneGlobalData.h"
#include "runtime_fixture.h"
#include "sim/faults.h"
#include "sim/host.h"

namespace {

using namespace RuntimeTest;

class GlobalDataTest : public TestSupport::HostTest {
protected:
    AEGP_InstalledEffectKey install(const char* matchName) {
        return host.projectServices().installStandIn(matchName, {});
    }
    PF_Err initialise(Common::GlobalCommonData* record) {
        Sim::CommandScope scope(host);
        AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
        return Common::initGlobalCommonData(scope.inData(), suites, record);
    }
};

TEST_F(GlobalDataTest, FindsTheInstalledElementsByMatchName) {
    install("OrvaneSomethingElse");
    const AEGP_InstalledEffectKey circle = install("OrvaneCircleAtom");
    install("");  // an effect without a match name is no separator's
    const AEGP_InstalledEffectKey map = install("OrvaneMoleculeMap");
    const AEGP_InstalledEffectKey line = install("OrvaneLineAtom");

    Common::GlobalCommonData record;
    // The -1 filler shows that every slot is written, because element types with no matching
    // effect must come back as 0.
    std::fill(std::begin(record.installedKeys), std::end(record.installedKeys), -1);
    ASSERT_EQ(initialise(&record), PF_Err_NONE);
    ASSERT_FALSE(host.records().registrations.empty());
    EXPECT_EQ(host.records().registrations.back().name, "Error!");
    EXPECT_EQ(record.pluginId, host.records().registrations.back().id);
    for (int type = 0; type < Common::kElementTypeCount; ++type) {
        // Only three installed names match: type 0 gets the line key, type 7 the circle key and
        // type 28 the map key, while "OrvaneSomethingElse" and the empty name match no type.
        const int expected = type == 0 ? line : type == 7 ? circle : type == 28 ? map : 0;
        EXPECT_EQ(record.installedKeys[type], expected) << Common::getAtomName(type);
    }
}

TEST_F(GlobalDataTest, FailedRegistrationLeavesEveryKeyZero) {
    install("OrvaneCircleAtom");
    host.faults().failCall(Sim::Call::Register, 1, A_Err_GENERIC);
    Common::GlobalCommonData record;
    std::fill(std::begin(record.installedKeys), std::end(record.installedKeys), -1);
    EXPECT_EQ(initialise(&record), A_Err_GENERIC);
    for (int key : record.installedKeys) EXPECT_EQ(key, 0);
    EXPECT_EQ(host.faults().callCount("AEGP_GetNumInstalledEffects"), 0);
}

TEST_F(GlobalDataTest, AFailedLookupIsReturned) {
    install("OrvaneCircleAtom");
    host.faults().failCall("AEGP_GetNumInstalledEffects", 1, A_Err_GENERIC);
    Common::GlobalCommonData record;
    EXPECT_EQ(initialise(&record), A_Err_GENERIC);
    for (int key : record.installedKeys) EXPECT_EQ(key, 0);
    // A null record is refused with PF_Err_BAD_CALLBACK_PARAM.
    EXPECT_EQ(initialise(nullptr), PF_Err_BAD_CALLBACK_PARAM);
}

TEST(GlobalData, TheDefinitionsFollowTheCommonRecordDirectly) {
    // The params array starts exactly where the common record ends, and nothing follows it. For N
    // = 98 the whole size is the record plus 98 definitions.
    EXPECT_EQ(offsetof(Common::GlobalData<98>, params), sizeof(Common::GlobalCommonData));
    EXPECT_EQ(sizeof(Common::GlobalData<98>),
              sizeof(Common::GlobalCommonData) + 98 * sizeof(Orvane::Plugin::ParameterDef));
}

}  // namespace

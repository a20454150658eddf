// Loading plug-in files: the test plug-in's registry, global setup checked
// against each record, setdown at unload, and the load errors.
#include <gtest/gtest.h>

#include "sim/driver.h"
#include "sim/plugin_file.h"
#include "support/sim_support.h"

namespace {

class PluginFileTest : public TestSupport::HostTest {};

// The file is loaded inside a block so that it unloads at the block's end. The command records
// then start with global setup and end with global setdown.
TEST_F(PluginFileTest, LoadsTheTestPluginAndSetsEveryEffectUpAndDown) {
    std::string error;
    {
        // load returns null and fills error on failure, and the assertion prints that error.
        auto file = Sim::PluginFile::load(host, ORVANE_TEST_PLUGIN, &error);
        ASSERT_NE(file, nullptr) << error;
        ASSERT_FALSE(file->effects().empty());
        Sim::Driver driver(host);
        for (const auto& effect : file->effects()) {
            EXPECT_EQ(effect->category, "Orvane");
            EXPECT_EQ(effect->version, 0x80601u);
            EXPECT_NE(effect->entry, nullptr);
            EXPECT_NE(effect->globalData, nullptr) << effect->matchName;
            EXPECT_EQ(file->find(effect->matchName), effect.get());
            std::string about;
            EXPECT_EQ(driver.about(*effect, &about), PF_Err_NONE);
            // rfind from position 0 can only match at the start, so this checks that the about
            // text begins with the match name and the version.
            EXPECT_EQ(about.rfind(effect->matchName + ", v1.0.0\r", 0), 0u) << about;
        }
        EXPECT_EQ(file->find("NoSuchEffect"), nullptr);
        // Each effect holds one global handle while the file is loaded.
        EXPECT_EQ(host.handles().liveHandles(), file->effects().size());  // one global handle each
    }
    const auto& commands = host.records().commands;
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front().cmd, PF_Cmd_GLOBAL_SETUP);
    EXPECT_EQ(commands.back().cmd, PF_Cmd_GLOBAL_SETDOWN);
}

TEST_F(PluginFileTest, ItsEffectsAreInstalledBeforeTheirSetupAndUninstalledAtUnload) {
    std::string error;
    std::vector<AEGP_InstalledEffectKey> keys;
    {
        auto file = Sim::PluginFile::load(host, ORVANE_TEST_PLUGIN, &error);
        ASSERT_NE(file, nullptr) << error;
        for (const auto& effect : file->effects()) {
            // Each effect is expected to have a nonzero installed key by the time load returns.
            const AEGP_InstalledEffectKey key = host.projectServices().keyOf(effect.get());
            ASSERT_NE(key, 0) << effect->matchName;
            keys.push_back(key);
        }
        // The installed keys are expected in the same order as the file's effects.
        EXPECT_EQ(host.projectServices().installedKeys(), keys);
    }
    // Unloading uninstalls every effect, so none of the kept keys still resolves.
    EXPECT_TRUE(host.projectServices().installedKeys().empty());
    for (const AEGP_InstalledEffectKey key : keys) EXPECT_EQ(host.projectServices().installed(key), nullptr);
}

TEST_F(PluginFileTest, TheShippedPluginLoads) {
    std::string error;
    auto file = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
    ASSERT_NE(file, nullptr) << error;
    for (const auto& effect : file->effects()) EXPECT_NE(effect->entry, nullptr) << effect->matchName;
}

TEST_F(PluginFileTest, AFailedGlobalSetupNamesTheEffectAndUndoesTheOthers) {
    std::string error;
    // This first load only finds the second effect's match name; reset unloads it before the
    // failing load.
    auto probe = Sim::PluginFile::load(host, ORVANE_TEST_PLUGIN, &error);
    ASSERT_NE(probe, nullptr) << error;
    ASSERT_GE(probe->effects().size(), 2u);
    const std::string second = probe->effects()[1]->matchName;
    probe.reset();

    // The second LockHandle call fails, so the second effect's global setup fails and load returns
    // null; the message names that effect.
    host.faults().failCall(Sim::Call::LockHandle, 2);  // the second effect's global handle
    EXPECT_EQ(Sim::PluginFile::load(host, ORVANE_TEST_PLUGIN, &error), nullptr);
    EXPECT_EQ(error, "effect " + second + ": global setup failed with error 512");
}

TEST_F(PluginFileTest, LoadErrorsNameTheFile) {
    std::string error;
    EXPECT_EQ(Sim::PluginFile::load(host, "/nonexistent/plugin.so", &error), nullptr);
    // Only the start is compared, because the system's own reason follows the colon.
    EXPECT_EQ(error.rfind("cannot open plug-in file /nonexistent/plugin.so: ", 0), 0u) << error;
    // A library that opens but has no PF_EffectRegistry symbol is refused with its own message.
    EXPECT_EQ(Sim::PluginFile::load(host, "libm.so.6", &error), nullptr);
    EXPECT_EQ(error, "plug-in file libm.so.6 has no registry (PF_EffectRegistry)");
    // The file is named escaped, once.
    EXPECT_EQ(Sim::PluginFile::load(host, "/nonexistent/plug\x1b[31min\n.so", &error), nullptr);
    EXPECT_EQ(error, R"(cannot open plug-in file /nonexistent/plug\u001b[31min\n.so: cannot open shared object file: )"
                     "No such file or directory");
    // None of these failed loads sends any command.
    EXPECT_TRUE(host.records().commands.empty());
}

// setupMismatch returns an empty string when the version and both flag words match. Each case
// below changes one field and expects a message with both hex values, printed without leading
// zeros.
TEST(SetupMismatchTest, ComparesVersionAndBothFlagWords) {
    Sim::EffectType type;
    type.version = 0x80601;
    type.outFlags = 0x06208020;
    type.outFlags2 = 0x1480;
    struct Case {
        A_u_long version;
        A_long flags, flags2;
        std::string expected;
    };
    for (const Case& c : {Case{0x80601, 0x06208020, 0x1480, ""},
                          Case{0x80602, 0x06208020, 0x1480, "global setup reports version 0x80602 but its record says 0x80601"},
                          Case{0x80601, 0x06200020, 0x1480,
                               "global setup reports out flags 0x6200020 but its record says 0x6208020"},
                          Case{0x80601, 0x06208020, 0x1400,
                               "global setup reports out flags 2 0x1400 but its record says 0x1480"}}) {
        PF_OutData out{};
        out.my_version = c.version;
        out.out_flags = c.flags;
        out.out_flags2 = c.flags2;
        EXPECT_EQ(Sim::setupMismatch(type, out), c.expected);
    }
}

}  // namespace

// The shipped plug-in file loaded into a simulated host, with a driver and an empty project. At the end the
// project and the plug-in go, and the host must hold nothing and have caught no exception from the plug-in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sim/driver.h"
#include "sim/host.h"
#include "sim/plugin_file.h"
#include "sim/project.h"

template <typename Base = testing::Test>
class LoadedPluginFixture : public Base {
protected:
    void SetUp() override {
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        ASSERT_TRUE(file) << error;
    }
    void TearDown() override {
        project = Sim::Project();
        file.reset();
        std::string why;
        EXPECT_TRUE(host.clean(&why)) << why;
        EXPECT_EQ(host.records().escapedExceptions, 0);
    }

    Sim::Host host;
    Sim::Driver driver{host};
    Sim::Project project;
    std::unique_ptr<Sim::PluginFile> file;
};

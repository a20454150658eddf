// The Windows registry resource: records decoded field by field, and the resources
// that are cut short or empty refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sim/registry_resource.h"

namespace {

// Writes the string followed by a NUL, the form each text field of a record takes.
void putText(std::vector<unsigned char>& bytes, const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    bytes.push_back(0);
}

// Writes v as four bytes, least significant first.
void putWord(std::vector<unsigned char>& bytes, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>(v >> shift));
}

// A record is the kind, name, category and entry point, then six words (registry version 2, spec
// 13.28, version, out flags, out flags 2), then the match name.
std::vector<unsigned char> record(const std::string& name, const std::string& matchName, std::uint32_t flags) {
    std::vector<unsigned char> bytes;
    putText(bytes, "eFKT");
    putText(bytes, name);
    putText(bytes, "Orvane");
    putText(bytes, "EntryPointFunc" + name);
    for (std::uint32_t v : {2u, 13u, 28u, 0x80601u, flags, 0x1480u}) putWord(bytes, v);
    putText(bytes, matchName);
    return bytes;
}

// Two records placed end to end are expected to decode as two entries, with every field read back
// in order.
TEST(RegistryResource, DecodesRecordsBackToBack) {
    std::vector<unsigned char> bytes = record("Molecules", "OrvaneMolecules", 0x06088002u);
    const auto second = record("Circle", "OrvaneCircleAtom", 0x86208020u);  // top bit set: flags stay bit-exact
    bytes.insert(bytes.end(), second.begin(), second.end());

    std::vector<Sim::RegistryResourceEntry> entries;
    std::string why;
    ASSERT_TRUE(Sim::decodeRegistryResource(bytes.data(), bytes.size(), entries, &why)) << why;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, "eFKT");
    EXPECT_EQ(entries[0].name, "Molecules");
    EXPECT_EQ(entries[0].category, "Orvane");
    EXPECT_EQ(entries[0].entryPoint, "EntryPointFuncMolecules");
    EXPECT_EQ(entries[0].registryVersion, 2);
    EXPECT_EQ(entries[0].specMajor, 13);
    EXPECT_EQ(entries[0].specMinor, 28);
    EXPECT_EQ(entries[0].version, 0x80601u);
    EXPECT_EQ(entries[0].outFlags, 0x06088002);
    EXPECT_EQ(entries[0].outFlags2, 0x1480);
    EXPECT_EQ(entries[0].matchName, "OrvaneMolecules");
    // outFlags is compared as unsigned so that the set top bit is checked exactly.
    EXPECT_EQ(static_cast<std::uint32_t>(entries[1].outFlags), 0x86208020u);
    EXPECT_EQ(entries[1].matchName, "OrvaneCircleAtom");
}

TEST(RegistryResource, RefusesEmptyAndCutShortResources) {
    const std::vector<unsigned char> whole = record("Molecules", "OrvaneMolecules", 1);
    std::vector<Sim::RegistryResourceEntry> entries;
    std::string why;
    // A size of 0 is refused as empty, and a null pointer with a nonzero size is refused too.
    EXPECT_FALSE(Sim::decodeRegistryResource(whole.data(), 0, entries, &why));
    EXPECT_EQ(why, "empty registry resource");
    EXPECT_FALSE(Sim::decodeRegistryResource(nullptr, 10, entries, &why));
    // Every cut inside the record: in a string, before its NUL, or inside a word.
    for (std::size_t size = 1; size < whole.size(); ++size) {
        // Each size from 1 to one byte short of the whole record is refused as record 0 cut short,
        // and no partial entry is kept.
        EXPECT_FALSE(Sim::decodeRegistryResource(whole.data(), size, entries, &why)) << size;
        EXPECT_TRUE(entries.empty());
        EXPECT_EQ(why, "registry record 0 is cut short");
    }
}

}  // namespace

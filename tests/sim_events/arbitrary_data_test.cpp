// The host's arbitrary-data cycle and project save and load, with the UTF-16 text
// parameter of a small stand-in effect.
#include <gtest/gtest.h>

#include <random>

#include "sim/arbitrary_data.h"
#include "sim/command_scope.h"
#include "text_param_effect.h"

namespace {

using Orvane::TextDataUTF16;
using Orvane::UTF16String;
using SimEvents::kPluginId;
using SimEvents::kTextIndex;
using SimEvents::textOf;
using SimEvents::units;

// Each test builds its own TextProject on the fixture's host. Helpers reach the text parameter two
// ways: through the arbitrary-data callbacks (dataOf), or through the effect-reference path the
// effect itself uses (setText and getText).
class ArbitraryDataTest : public TestSupport::HostTest {
protected:
    // Binds the project's layer, effect and text index into a Sim::ArbitraryData. Its methods
    // (newValue, copy, flatten, unflatten, interpolate, compare, dispose) each drive one
    // arbitrary-data callback of the effect.
    Sim::ArbitraryData dataOf(SimEvents::TextProject& p) {
        return Sim::ArbitraryData(host, p.layer, *p.effect, kTextIndex);
    }

    // Writes the text through the Stream suite, as the effect does.
    PF_Err setText(SimEvents::TextProject& p, const UTF16String& text) {
        return withEffect(p, [&](PF_InData* in, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect) {
            TextDataUTF16::Data data{};
            // At most 511 units are copied, and longer input is cut silently: a 600-unit string
            // keeps its first 511. Because data starts zeroed, the units after the text stay zero,
            // and textOf stops at the first zero.
            std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 511), data.units);
            return TextDataUTF16::SetData(kPluginId, in, suites, effect, kTextIndex, &data);
        });
    }

    // A failed read is reported through EXPECT_EQ but does not stop the test. The caller then gets
    // the text of the still-zeroed buffer.
    UTF16String getText(SimEvents::TextProject& p) {
        TextDataUTF16::Data data{};
        EXPECT_EQ(withEffect(p, [&](PF_InData* in, AEGP_SuiteHandler& suites, AEGP_EffectRefH effect) {
                      return TextDataUTF16::GetData(kPluginId, in, suites, effect, kTextIndex, &data);
                  }),
                  PF_Err_NONE);
        return data.text();
    }

    // Runs use inside a command scope set up for the project's effect and layer, so inData's
    // effect_ref names that effect. Returns the first error from making the reference or from use.
    template <typename Use>
    PF_Err withEffect(SimEvents::TextProject& p, Use use) {
        Sim::CommandSetup setup;
        setup.effect = p.effect;
        setup.layer = &p.layer;
        Sim::CommandScope scope(host, setup);
        AEGP_SuiteHandler suites(host.basicSuite());
        AEGP_EffectRefH effect = nullptr;
        // If this call fails, use is skipped and effect stays null, so the dispose below does
        // nothing.
        PF_Err err = suites.PFInterfaceSuite1()->AEGP_GetNewEffectForEffect(kPluginId, scope.inData()->effect_ref,
                                                                            &effect);
        if (!err) err = use(scope.inData(), suites, effect);
        // Disposal does not depend on err, so a failing use still releases the reference it was
        // given.
        if (effect) suites.EffectSuite3()->AEGP_DisposeEffect(effect);
        return err;
    }
};

// Applying the effect must leave a default and a separate value handle. The value is 1024 bytes,
// which is 512 UTF-16 units: up to 511 units of text plus a zero. It starts as empty text.
TEST_F(ArbitraryDataTest, ApplyingTakesTheDefaultAndCopiesItAsTheValue) {
    SimEvents::TextProject p(host);
    ASSERT_EQ(p.applied, PF_Err_NONE);
    const PF_ArbitraryDef& arb = p.effect->param(kTextIndex).def.u.arb_d;
    ASSERT_NE(arb.dephault, nullptr);
    ASSERT_NE(arb.value, nullptr);
    EXPECT_NE(arb.value, arb.dephault);
    EXPECT_EQ(host.handles().size(arb.value), 1024u);
    EXPECT_TRUE(textOf(host, arb.value).empty());
}

// Walks every callback of the cycle over one set of handles, then disposes all four handles made
// here.
TEST_F(ArbitraryDataTest, EveryCallbackOfTheCycle) {
    SimEvents::TextProject p(host);
    Sim::ArbitraryData data = dataOf(p);
    ASSERT_EQ(setText(p, units("left")), PF_Err_NONE);

    PF_Handle fresh = nullptr, copy = nullptr, between = nullptr, restored = nullptr;
    ASSERT_EQ(data.newValue(&fresh), PF_Err_NONE);
    EXPECT_TRUE(textOf(host, fresh).empty());
    // Copies the stored value, which setText has just made "left".
    ASSERT_EQ(data.copy(data.value(), &copy), PF_Err_NONE);
    EXPECT_EQ(textOf(host, copy), units("left"));
    A_u_long size = 0;
    ASSERT_EQ(data.flatSize(copy, &size), PF_Err_NONE);
    EXPECT_EQ(size, 1024u);
    std::vector<std::uint8_t> flat;
    ASSERT_EQ(data.flatten(copy, &flat), PF_Err_NONE);
    ASSERT_EQ(flat.size(), 1024u);
    // The first unit is 'l', 0x006C, and its low byte comes first in the flat bytes.
    EXPECT_EQ(flat[0], 'l');
    EXPECT_EQ(flat[1023], 0);  // the unused tail is zero-filled
    ASSERT_EQ(data.unflatten(flat, &restored), PF_Err_NONE);
    EXPECT_EQ(textOf(host, restored), units("left"));
    // With weight 0.75 between "left" and the empty value, the result is still the whole "left",
    // not a blend.
    ASSERT_EQ(data.interpolate(copy, fresh, 0.75, &between), PF_Err_NONE);
    EXPECT_EQ(textOf(host, between), units("left"));  // texts do not interpolate

    A_long result = -1;
    // A copy and its flatten/unflatten round trip compare equal; the copy and the empty fresh
    // value do not.
    ASSERT_EQ(data.compare(copy, restored, &result), PF_Err_NONE);
    EXPECT_EQ(result, PF_ArbCompare_EQUAL);
    ASSERT_EQ(data.compare(copy, fresh, &result), PF_Err_NONE);
    EXPECT_EQ(result, PF_ArbCompare_NOT_EQUAL);

    for (PF_Handle h : {fresh, copy, between, restored}) EXPECT_EQ(data.dispose(h), PF_Err_NONE);
}

// After a write through the stream path, both the stream read and the parameter's own value handle
// show the new text.
TEST_F(ArbitraryDataTest, StreamValuesCarryACopyOfTheHandle) {
    SimEvents::TextProject p(host);
    ASSERT_EQ(setText(p, units("abc")), PF_Err_NONE);
    EXPECT_EQ(getText(p), units("abc"));
    EXPECT_EQ(textOf(host, p.effect->param(kTextIndex).def.u.arb_d.value), units("abc"));
}

TEST_F(ArbitraryDataTest, LongestTextSurvivesASaveAndLoad) {
    UTF16String text;
    // Each high and low surrogate pair is one character in two units. So 255 pairs plus '!' fill
    // exactly the 511 units setText keeps, and the save carries a full buffer.
    for (int i = 0; i < 255; ++i) text += {static_cast<unsigned short>(0xD83D), static_cast<unsigned short>(0xDE00)};
    text.push_back('!');  // 255 characters in 511 units
    SimEvents::TextProject saved(host);
    ASSERT_EQ(setText(saved, text), PF_Err_NONE);
    std::vector<std::uint8_t> file;
    ASSERT_EQ(Sim::saveProject(host, saved.project, &file), PF_Err_NONE);
    // The saved file is a 20-byte header followed by the 1024 flat bytes of the one value.
    EXPECT_EQ(file.size(), 20u + 1024u);

    // A second, separate project receives the file, so the text can only come from the load.
    SimEvents::TextProject loaded(host);
    ASSERT_EQ(Sim::loadProject(host, loaded.project, file), PF_Err_NONE);
    EXPECT_EQ(getText(loaded), text);

    std::vector<std::uint8_t> again;
    ASSERT_EQ(Sim::saveProject(host, loaded.project, &again), PF_Err_NONE);
    EXPECT_EQ(again, file);  // saving is deterministic
}

// Each damaged file must fail with PF_Err_INTERNAL_STRUCT_DAMAGED and leave the current text
// untouched.
TEST_F(ArbitraryDataTest, DamagedProjectsChangeNothing) {
    SimEvents::TextProject p(host);
    ASSERT_EQ(setText(p, units("kept")), PF_Err_NONE);
    std::vector<std::uint8_t> file;
    ASSERT_EQ(Sim::saveProject(host, p.project, &file), PF_Err_NONE);

    // A non-zero cutTo truncates the file to that length. Otherwise the byte at index word is
    // overwritten with value. For example, 10 cuts inside the 20-byte header, and 500 cuts inside
    // the 1024 value bytes.
    struct Case {
        const char* what;
        std::size_t cutTo;
        std::size_t word;
        std::uint8_t value;
    } const cases[] = {
        {"cut inside the header", 10, 0, 0},
        {"cut inside the bytes", 500, 0, 0},
        {"names a missing layer", 0, 4, 9},
        {"names a parameter that is no arbitrary data", 0, 12, 0},
    };
    // The text changes after saving, so a load that applied anything at all would show something
    // other than "current".
    ASSERT_EQ(setText(p, units("current")), PF_Err_NONE);
    for (const Case& c : cases) {
        std::vector<std::uint8_t> damaged = file;
        if (c.cutTo) damaged.resize(c.cutTo);
        if (!c.cutTo) damaged[c.word] = c.value;
        EXPECT_EQ(Sim::loadProject(host, p.project, damaged), PF_Err_INTERNAL_STRUCT_DAMAGED) << c.what;
        EXPECT_EQ(getText(p), units("current")) << c.what;
    }
}

// Runs 200 random buffers with a fixed seed, so every run sees the same bytes. Each buffer must
// still unflatten into a full 1024-byte handle.
TEST_F(ArbitraryDataTest, UnflattenOfRandomBuffersIsBoundedAndTerminated) {
    SimEvents::TextProject p(host);
    Sim::ArbitraryData data = dataOf(p);
    std::mt19937 random(12345);
    for (int round = 0; round < 200; ++round) {
        // Sizes from 0 to 2099 bytes cover buffers shorter than, equal to and longer than the
        // 1024-byte value.
        std::vector<std::uint8_t> bytes(random() % 2100);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        PF_Handle h = nullptr;
        ASSERT_EQ(data.unflatten(bytes, &h), PF_Err_NONE);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(host.handles().size(h), 1024u);
        // At most 511 means a zero unit always lies within the 512 units, whatever the input bytes
        // were.
        EXPECT_LE(textOf(host, h).size(), 511u);
        EXPECT_EQ(data.dispose(h), PF_Err_NONE);
    }
}

}  // namespace
